#include "framework/ExpressaoSQL.h"

#include <unordered_set>

#include "framework/C_ClausulaSQL.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Functions.h"
#include "platform/db/Lexer.h"
#include "platform/db/OraError.h"

namespace fw {

ExpressaoInvalida::ExpressaoInvalida(Motivo m, std::string t)
    : std::invalid_argument("Expressão inválida: " + (t.empty() ? std::string("incompleta") : t)),
      motivo(m),
      trecho(std::move(t)) {}

bool DataSQL(const std::string& texto, std::string& sql) {
    double dias = 0;
    std::string t = ClausulaSQL::Trim(texto);
    if (t.empty() || !db::parseDateTimeLocale(t, dias)) return false;
    sql = "TO_DATE('" + db::formatDateTime("dd/mm/yyyy", dias) + "', 'DD-MM-YYYY')";
    return true;
}

namespace {

using db::sql::Tok;
using Motivo = ExpressaoInvalida::Motivo;

// Words that are never a field: they would start other SQL inside the expression.
bool reservada(const std::string& u) {
    static const std::unordered_set<std::string> palavras = {
        "SELECT", "FROM",    "WHERE",   "UNION", "INTERSECT", "MINUS",  "INSERT", "UPDATE", "DELETE",   "MERGE",
        "DROP",   "CREATE",  "ALTER",   "GRANT", "REVOKE",    "EXEC",   "EXECUTE", "BEGIN", "END",      "DECLARE",
        "CALL",   "AND",     "OR",      "NOT",   "NULL",      "LIKE",   "IN",     "IS",     "BETWEEN",  "ESCAPE",
        "EXISTS", "PRIOR",   "CONNECT", "START", "WITH",      "GROUP",  "ORDER",  "BY",     "HAVING",   "AS",
        "DISTINCT", "ALL",   "ANY",     "SOME",  "CASE",      "WHEN",   "THEN",   "ELSE",   "NEXTVAL",  "CURRVAL",
        "INTO",   "VALUES",  "SET",     "TABLE", "FOR",       "LOCK",   "COMMIT", "ROLLBACK",
    };
    return palavras.count(u) != 0;
}

// A scalar function the database registers on every connection, called with `n` arguments. The
// translator's own targets ("ora_...") are not for callers.
bool funcaoRegistrada(const std::string& nome, int n) {
    const std::string minusculo = ClausulaSQL::Minusculas(nome);
    if (minusculo.rfind("ora_", 0) == 0) return false;
    for (const auto& f : db::registeredFunctions())
        if (f.name == minusculo && (f.args < 0 || f.args == n)) return true;
    return false;
}

struct Parte {
    std::string sql;
    bool condicao = false;  // true or false for a row, rather than a value
};

class Leitor {
public:
    Leitor(const std::string& texto, const std::vector<std::string>* campos) : campos_(campos) {
        std::vector<db::sql::Token> todos;
        try {
            todos = db::sql::lex(texto);
        } catch (const db::OraError&) {
            throw ExpressaoInvalida(Motivo::TextoInvalido, texto);
        }
        for (auto& t : todos) {
            if (t.kind == Tok::Comment) throw ExpressaoInvalida(Motivo::TextoInvalido, t.text);
            if (t.kind != Tok::Space && t.kind != Tok::End) toks_.push_back(t);
        }
    }

    std::string condicao() {
        Parte p = ou();
        if (!p.condicao) recusa();
        fimDoTexto();
        return p.sql;
    }

    std::string colunas() {
        std::string r;
        for (;;) {
            r += valor(soma());
            if (fim()) break;
            if (sinal(",")) {
                ++i_;
                r += ", ";
                continue;
            }
            r += " " + apelido();
            if (fim()) break;
            espera(",");
            r += ", ";
        }
        return r;
    }

private:
    bool fim() const { return i_ >= toks_.size(); }
    const db::sql::Token& atual() const {
        if (fim()) throw ExpressaoInvalida(Motivo::Incompleto, {});
        return toks_[i_];
    }
    bool palavra(const char* p, size_t adiante = 0) const {
        return i_ + adiante < toks_.size() && toks_[i_ + adiante].kind == Tok::Ident && toks_[i_ + adiante].upper == p;
    }
    bool sinal(const char* s, size_t adiante = 0) const {
        return i_ + adiante < toks_.size() && toks_[i_ + adiante].kind == Tok::Op && toks_[i_ + adiante].text == s;
    }
    void espera(const char* s) {
        if (!sinal(s) && !palavra(s)) recusa();
        ++i_;
    }
    void fimDoTexto() const {
        if (!fim()) recusa();
    }
    [[noreturn]] void recusa() const {
        if (fim()) throw ExpressaoInvalida(Motivo::Incompleto, {});
        throw ExpressaoInvalida(Motivo::TextoInvalido, toks_[i_].text);
    }
    // A value where one is needed (not a condition).
    std::string valor(const Parte& p) const {
        if (p.condicao) recusa();
        return p.sql;
    }
    // A condition where one is needed.
    std::string condicaoDe(const Parte& p) const {
        if (!p.condicao) recusa();
        return p.sql;
    }

    Parte ou() {
        Parte p = e();
        while (palavra("OR")) {
            std::string esq = condicaoDe(p);
            ++i_;
            p = {esq + " OR " + condicaoDe(e()), true};
        }
        return p;
    }
    Parte e() {
        Parte p = nao();
        while (palavra("AND")) {
            std::string esq = condicaoDe(p);
            ++i_;
            p = {esq + " AND " + condicaoDe(nao()), true};
        }
        return p;
    }
    Parte nao() {
        if (palavra("NOT")) {
            ++i_;
            return {"NOT " + condicaoDe(nao()), true};
        }
        return predicado();
    }
    Parte predicado() {
        Parte p = soma();
        static const char* const comparacoes[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
        for (const char* c : comparacoes)
            if (sinal(c)) {
                std::string esq = valor(p);
                ++i_;
                const std::string op = std::string(c) == "!=" || std::string(c) == "^=" ? "<>" : c;
                return {esq + " " + op + " " + valor(soma()), true};
            }
        if (palavra("IS")) {
            std::string esq = valor(p);
            ++i_;
            bool negado = palavra("NOT");
            if (negado) ++i_;
            espera("NULL");
            return {esq + (negado ? " IS NOT NULL" : " IS NULL"), true};
        }
        std::string negado;
        if (palavra("NOT") && (palavra("LIKE", 1) || palavra("BETWEEN", 1) || palavra("IN", 1))) {
            ++i_;
            negado = "NOT ";
        }
        if (palavra("LIKE")) {
            std::string esq = valor(p);
            ++i_;
            return {esq + " " + negado + "LIKE " + valor(soma()), true};
        }
        if (palavra("BETWEEN")) {
            std::string esq = valor(p);
            ++i_;
            std::string a = valor(soma());
            espera("AND");
            return {esq + " " + negado + "BETWEEN " + a + " AND " + valor(soma()), true};
        }
        if (palavra("IN")) {
            std::string esq = valor(p);
            ++i_;
            espera("(");
            std::string lista = valor(soma());
            while (sinal(",")) {
                ++i_;
                lista += ", " + valor(soma());
            }
            espera(")");
            return {esq + " " + negado + "IN (" + lista + ")", true};
        }
        return p;
    }
    Parte soma() {
        Parte p = produto();
        while (sinal("+") || sinal("-") || sinal("||")) {
            std::string esq = valor(p);
            std::string op = toks_[i_++].text;
            p = {esq + " " + op + " " + valor(produto())};
        }
        return p;
    }
    Parte produto() {
        Parte p = unario();
        while (sinal("*") || sinal("/")) {
            std::string esq = valor(p);
            std::string op = toks_[i_++].text;
            p = {esq + " " + op + " " + valor(unario())};
        }
        return p;
    }
    Parte unario() {
        if (sinal("-") || sinal("+")) {
            std::string op = toks_[i_++].text;
            return {op + valor(unario())};
        }
        return primario();
    }
    Parte primario() {
        const db::sql::Token& t = atual();
        switch (t.kind) {
            case Tok::String:
                ++i_;
                return {ClausulaSQL::Literal(t.text)};
            case Tok::Number:
                ++i_;
                return {t.text};
            case Tok::QuotedIdent:
                ++i_;
                return {campo(t.text)};
            case Tok::Ident:
                if (t.upper == "NULL") {
                    ++i_;
                    return {"NULL"};
                }
                if (reservada(t.upper)) recusa();
                if (sinal("(", 1)) return {t.upper == "TO_DATE" ? data() : funcao()};
                return {nomeDeCampo()};
            case Tok::Op:
                if (t.text == "(") {
                    ++i_;
                    Parte dentro = ou();
                    espera(")");
                    return {"( " + dentro.sql + " )", dentro.condicao};
                }
                break;
            default:
                break;
        }
        recusa();
    }
    std::string funcao() {
        const std::string nome = toks_[i_].upper;
        i_ += 2;  // name and "("
        std::vector<std::string> args;
        if (!sinal(")")) {
            args.push_back(valor(soma()));
            while (sinal(",")) {
                ++i_;
                args.push_back(valor(soma()));
            }
        }
        espera(")");
        if (!funcaoRegistrada(nome, int(args.size()))) throw ExpressaoInvalida(Motivo::TextoInvalido, nome);
        std::string r = nome + "(";
        for (size_t k = 0; k < args.size(); ++k) r += (k ? ", " : "") + args[k];
        return r + ")";
    }
    // A field: one of the listed names, or (without a list) a plain or qualified column name.
    std::string nomeDeCampo() {
        if (campos_) {
            const db::sql::Token& t = toks_[i_++];
            return campo(t.text);
        }
        std::string nome = toks_[i_++].text;
        while (sinal(".")) {
            ++i_;
            const db::sql::Token& parte = atual();
            if (parte.kind != Tok::Ident || reservada(parte.upper)) recusa();
            nome += "." + parte.text;
            ++i_;
        }
        if (sinal("(")) recusa();  // a package routine
        return nome;
    }
    std::string campo(const std::string& nome) {
        if (!campos_) {
            if (nome.find('"') != std::string::npos) throw ExpressaoInvalida(Motivo::TextoInvalido, nome);
            return "\"" + nome + "\"";
        }
        const std::string chave = ClausulaSQL::Maiusculas(nome);
        for (const auto& c : *campos_)
            if (ClausulaSQL::Maiusculas(c) == chave) return ClausulaSQL::Identificador(c);
        throw ExpressaoInvalida(Motivo::CampoDesconhecido, nome);
    }
    std::string apelido() {
        if (palavra("AS")) ++i_;
        const db::sql::Token& t = atual();
        if (t.kind == Tok::Ident && !reservada(t.upper)) {
            ++i_;
            return t.text;
        }
        if (t.kind == Tok::QuotedIdent && t.text.find('"') == std::string::npos) {
            ++i_;
            return "\"" + t.text + "\"";
        }
        recusa();
    }
    std::string data() {
        i_ += 2;  // TO_DATE (
        const db::sql::Token& t = atual();
        if (t.kind != Tok::String) recusa();
        std::string texto = t.text;
        ++i_;
        if (sinal(",")) {
            ++i_;
            const db::sql::Token& m = atual();
            std::string mascara = ClausulaSQL::Maiusculas(m.text);
            if (m.kind != Tok::String || (mascara != "DD-MM-YYYY" && mascara != "DD/MM/YYYY")) recusa();
            ++i_;
        }
        espera(")");
        std::string barras = texto;
        for (char& c : barras)
            if (c == '-') c = '/';
        std::string sql;
        if (!DataSQL(barras, sql)) throw ExpressaoInvalida(Motivo::DataInvalida, texto);
        return sql;
    }

    const std::vector<std::string>* campos_;
    std::vector<db::sql::Token> toks_;
    size_t i_ = 0;
};

}  // namespace

std::string ReescreveCondicao(const std::string& texto, const std::vector<std::string>* campos) {
    if (ClausulaSQL::Trim(texto).empty()) return {};
    return Leitor(texto, campos).condicao();
}

std::string ReescreveColunas(const std::string& texto) {
    if (ClausulaSQL::Trim(texto).empty()) throw ExpressaoInvalida(Motivo::Incompleto, {});
    return Leitor(texto, nullptr).colunas();
}

}  // namespace fw
