/*
 * Reads an expression by recursive descent and builds a new list of tokens from it, so the
 * returned SQL is composed here rather than copied. Each rewrite creates a Leitor, whose
 * constructor lexes and filters the text; its methods descend from OR to single operands, sharing
 * one cursor and one depth count, and pass their pieces up in a Parte. The finished list is
 * written out, lexed again and compared before it is returned. Refusals leave as
 * ExpressaoInvalida, while DataSQL works apart from the reader and reports failure by its result.
 */
#include "framework/ExpressaoSQL.h"

#include <iterator>
#include <unordered_set>

#include "framework/C_ClausulaSQL.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Functions.h"
#include "platform/db/Lexer.h"
#include "platform/db/OraError.h"

namespace fw {

namespace {
std::string mensagemDe(ExpressaoInvalida::Motivo m, const std::string& t) {
    using M = ExpressaoInvalida::Motivo;
    switch (m) {
        case M::QuebraDeLinha: return "Expressão inválida: quebra de linha num texto: " + t;
        case M::ProfundoDemais: return "Expressão inválida: aninhamento de mais de " + t + " níveis";
        default: break;
    }
    // Running out of tokens is reported with an empty fragment, which reads here as "incompleta".
    return "Expressão inválida: " + (t.empty() ? std::string("incompleta") : t);
}
}  // namespace

// The base class is initialised first, so the message is built from `t` before the last
// initialiser moves it away.
ExpressaoInvalida::ExpressaoInvalida(Motivo m, std::string t)
    : std::invalid_argument(mensagemDe(m, t)), motivo(m), trecho(std::move(t)) {}

// Writes the date back in one fixed form whatever the typed spelling; `sql` is left untouched when
// the result is false.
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
    // NULL is listed although it is a valid literal: primario accepts it before asking here, so
    // the entry only stops it from serving as an alias or part of a qualified name. Quoted names
    // are not tested against this list.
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
    // A negative `args` accepts any number of arguments. The loop goes on past an entry whose name
    // matches but whose count does not, so a function may be registered once per count.
    for (const auto& f : db::registeredFunctions())
        if (f.name == minusculo && (f.args < 0 || f.args == n)) return true;
    return false;
}

// One token of the rewritten text. The writer builds tokens, not text, so that the text it hands
// back can be lexed again and compared with what it meant to write: two tokens written side by
// side must never join into another one (`-` `-1` into a comment, say).
struct Peca {
    Tok tipo;
    std::string texto;   // a text's or quoted name's content; otherwise the token as written
    bool cola = false;   // written right after the previous token, without a blank
};
using Pecas = std::vector<Peca>;

Peca sinalDe(std::string s, bool cola = false) { return {Tok::Op, std::move(s), cola}; }
Peca palavraDe(std::string s) { return {Tok::Ident, std::move(s)}; }

// With `colaPrimeira` the first piece moved in is glued to what precedes it; otherwise it keeps
// its own flag.
void junta(Pecas& destino, Pecas origem, bool colaPrimeira = false) {
    if (colaPrimeira && !origem.empty()) origem.front().cola = true;
    destino.insert(destino.end(), std::make_move_iterator(origem.begin()), std::make_move_iterator(origem.end()));
}

// Blanks come only from the `cola` flags: the pieces NVL, glued (, glued A, glued comma, 0 and
// glued ) give `NVL(A, 0)`. Texts and quoted names hold bare content in their pieces and get their
// quotes here.
std::string escreve(const Pecas& pecas) {
    std::string r;
    for (size_t k = 0; k < pecas.size(); ++k) {
        const Peca& p = pecas[k];
        if (k && !p.cola) r += ' ';
        if (p.tipo == Tok::String)
            r += ClausulaSQL::Literal(p.texto);
        else if (p.tipo == Tok::QuotedIdent)
            r += ClausulaSQL::Identificador(p.texto);
        else
            r += p.texto;
    }
    return r;
}

// The written text read back by the database's lexer gives exactly the tokens meant.
bool mesmosTokens(const std::string& sql, const Pecas& pecas) {
    std::vector<db::sql::Token> lidos;
    try {
        lidos = db::sql::lex(sql);
    } catch (const db::OraError&) {
        // Text that the lexer rejects counts as a mismatch, so the caller has a single failure to
        // report.
        return false;
    }
    size_t k = 0;
    for (const auto& t : lidos) {
        if (t.kind == Tok::Space || t.kind == Tok::End) continue;
        // The bound is tested first because the text may yield more tokens than were meant; the
        // final comparison of `k` catches the opposite case, fewer tokens.
        if (k >= pecas.size() || t.kind != pecas[k].tipo || t.text != pecas[k].texto) return false;
        ++k;
    }
    return k == pecas.size();
}

// What each reading method returns. The two flags default to false, so a Parte built from pieces
// alone is a plain value.
struct Parte {
    Pecas pecas;
    bool condicao = false;  // true or false for a row, rather than a value
    // Survives only while the part is passed up unchanged: an operator builds a new Parte, so `(A)
    // + 1` no longer has it set.
    bool entreParenteses = false;  // the whole part is one bracket
};

// Nesting (parentheses, calls, NOT and sign chains) stops where the database's parser stops: the
// reader recurses once per level.
class Nivel {
public:
    explicit Nivel(int& profundidade) : profundidade_(profundidade) {
        if (++profundidade_ > db::sql::kMaxNesting) {
            // A constructor that throws gets no destructor call, so the count has to be restored
            // here by hand.
            --profundidade_;
            throw ExpressaoInvalida(Motivo::ProfundoDemais, std::to_string(db::sql::kMaxNesting));
        }
    }
    ~Nivel() { --profundidade_; }
    Nivel(const Nivel&) = delete;
    Nivel& operator=(const Nivel&) = delete;

private:
    int& profundidade_;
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
            // A line break inside a text or name would carry the rest of it onto a line of its own.
            if ((t.kind == Tok::String || t.kind == Tok::QuotedIdent) && t.text.find_first_of("\r\n") != std::string::npos)
                throw ExpressaoInvalida(Motivo::QuebraDeLinha, t.text);
            // Blanks and the end mark are dropped, so the parser can look ahead by plain index and
            // reaching the end is a test on size. Line breaks between tokens disappear here too,
            // since the writer puts in its own blanks.
            if (t.kind != Tok::Space && t.kind != Tok::End) toks_.push_back(t);
        }
    }

    // A lone value is refused: `SALDO` ends as Incompleto because the cursor is already at the
    // end, while `SALDO )` names the bracket.
    std::string condicao() {
        Parte p = ou();
        if (!p.condicao) recusa();
        fimDoTexto();
        return confere(p.pecas);
    }

    // Reads values separated by commas, each with an optional alias, and drops the word AS: `A, B
    // AS X` comes back as `A, B X`. A trailing comma fails as Incompleto, because the next turn of
    // the loop needs an operand.
    std::string colunas() {
        Pecas r;
        for (;;) {
            junta(r, valor(soma()));
            if (fim()) break;
            if (sinal(",")) {
                ++i_;
                r.push_back(sinalDe(",", true));
                continue;
            }
            r.push_back(apelido());
            if (fim()) break;
            espera(",");
            r.push_back(sinalDe(",", true));
        }
        return confere(r);
    }

private:
    // The text handed back, once it is known to read as written.
    std::string confere(const Pecas& pecas) const {
        std::string sql = escreve(pecas);
        // Both public rewrites return through this check, so a change to the spacing rules that
        // made tokens merge would raise an error instead of yielding different SQL.
        if (!mesmosTokens(sql, pecas)) throw ExpressaoInvalida(Motivo::EscritaDivergente, sql);
        return sql;
    }
    bool fim() const { return i_ >= toks_.size(); }
    const db::sql::Token& atual() const {
        if (fim()) throw ExpressaoInvalida(Motivo::Incompleto, {});
        return toks_[i_];
    }
    // Compares the upper-cased form, so `p` must be given in capitals and the typed case does not
    // matter. A quoted "OR" is another kind of token and is not taken for the operator.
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
    // Reports the token under the cursor, so callers must refuse before advancing past the
    // offending one.
    [[noreturn]] void recusa() const {
        if (fim()) throw ExpressaoInvalida(Motivo::Incompleto, {});
        throw ExpressaoInvalida(Motivo::TextoInvalido, toks_[i_].text);
    }
    // A value where one is needed (not a condition).
    Pecas valor(Parte p) const {
        // The part has been read by now, so the refusal names what follows it: in `(A = 1) + 2`
        // that is the `+`.
        if (p.condicao) recusa();
        return std::move(p.pecas);
    }
    // A condition where one is needed.
    Pecas condicaoDe(Parte p) const {
        if (!p.condicao) recusa();
        return std::move(p.pecas);
    }

    // Without an OR the part passes through with its flags, value or condition alike; its kind is
    // checked only once an operator demands one. The bracket case of primario relies on this to
    // read both kinds with one call.
    Parte ou() {
        Parte p = e();
        while (palavra("OR")) {
            Pecas r = condicaoDe(std::move(p));
            ++i_;
            r.push_back(palavraDe("OR"));
            junta(r, condicaoDe(e()));
            p = {std::move(r), true};
        }
        return p;
    }
    Parte e() {
        Parte p = nao();
        // Chains are read in a loop, so a long run of ANDs uses up no nesting levels; only the
        // operands recurse.
        while (palavra("AND")) {
            Pecas r = condicaoDe(std::move(p));
            ++i_;
            r.push_back(palavraDe("AND"));
            junta(r, condicaoDe(nao()));
            p = {std::move(r), true};
        }
        return p;
    }
    Parte nao() {
        // NOT takes a single predicate, tighter than AND: in `NOT A = 1 AND B = 2` only the first
        // comparison is negated.
        if (palavra("NOT")) {
            Nivel nivel(profundidade_);
            ++i_;
            Pecas r{palavraDe("NOT")};
            junta(r, condicaoDe(nao()));
            return {std::move(r), true};
        }
        return predicado();
    }
    // Reads one value and at most one test on it. Comparisons do not chain: in `A = B = C` the
    // second `=` is left under the cursor and refused by whoever called. With no test the bare
    // value is returned.
    Parte predicado() {
        Parte p = soma();
        static const char* const comparacoes[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
        for (const char* c : comparacoes)
            if (sinal(c)) {
                Pecas r = valor(std::move(p));
                ++i_;
                // The spellings `!=` and `^=` are written back as `<>`; the other operators stay
                // as read.
                const std::string op = std::string(c) == "!=" || std::string(c) == "^=" ? "<>" : c;
                r.push_back(sinalDe(op));
                junta(r, valor(soma()));
                return {std::move(r), true};
            }
        if (palavra("IS")) {
            Pecas r = valor(std::move(p));
            ++i_;
            bool negado = palavra("NOT");
            if (negado) ++i_;
            espera("NULL");
            r.push_back(palavraDe("IS"));
            if (negado) r.push_back(palavraDe("NOT"));
            r.push_back(palavraDe("NULL"));
            return {std::move(r), true};
        }
        bool negado = false;
        // NOT is consumed only when the next word can follow it. In `A NOT = 1` it stays under the
        // cursor and is refused there.
        if (palavra("NOT") && (palavra("LIKE", 1) || palavra("BETWEEN", 1) || palavra("IN", 1))) {
            ++i_;
            negado = true;
        }
        // Moves the left operand out of `p`, so it may run only once; each branch that calls it
        // returns. The cursor must be on the keyword, with any NOT already consumed.
        auto inicio = [&](const char* palavraChave) {
            Pecas r = valor(std::move(p));
            ++i_;
            if (negado) r.push_back(palavraDe("NOT"));
            r.push_back(palavraDe(palavraChave));
            return r;
        };
        if (palavra("LIKE")) {
            Pecas r = inicio("LIKE");
            junta(r, valor(soma()));
            return {std::move(r), true};
        }
        if (palavra("BETWEEN")) {
            Pecas r = inicio("BETWEEN");
            junta(r, valor(soma()));
            // This AND belongs to BETWEEN and has to be consumed here. The bounds are read by
            // soma, which stops at AND, so in `A BETWEEN 1 AND 2 AND B = 3` only the second AND
            // reaches e().
            espera("AND");
            r.push_back(palavraDe("AND"));
            junta(r, valor(soma()));
            return {std::move(r), true};
        }
        if (palavra("IN")) {
            Pecas r = inicio("IN");
            espera("(");
            Nivel nivel(profundidade_);
            r.push_back(sinalDe("("));
            // At least one value is required, so `IN ()` is refused, and a sub-query stops at
            // SELECT, a reserved word.
            junta(r, valor(soma()), true);
            while (sinal(",")) {
                ++i_;
                r.push_back(sinalDe(",", true));
                junta(r, valor(soma()));
            }
            espera(")");
            r.push_back(sinalDe(")", true));
            return {std::move(r), true};
        }
        return p;
    }
    // Addition, subtraction and concatenation share one level and are read left to right, below
    // products: `A + B * 2` takes `B * 2` as its right operand.
    Parte soma() {
        Parte p = produto();
        while (sinal("+") || sinal("-") || sinal("||")) {
            Pecas r = valor(std::move(p));
            r.push_back(sinalDe(toks_[i_++].text));
            junta(r, valor(produto()));
            p = {std::move(r)};
        }
        return p;
    }
    Parte produto() {
        Parte p = unario();
        while (sinal("*") || sinal("/")) {
            Pecas r = valor(std::move(p));
            r.push_back(sinalDe(toks_[i_++].text));
            junta(r, valor(unario()));
            p = {std::move(r)};
        }
        return p;
    }
    // A sign is written next to its operand; an operand that starts with a sign itself goes in
    // brackets: "- -1" glued would be "--1", a comment, and a blank between the two is not enough
    // for every writer downstream (the database's own translator glues them again).
    Parte unario() {
        if (sinal("-") || sinal("+")) {
            Nivel nivel(profundidade_);
            Pecas r{sinalDe(toks_[i_++].text)};
            Pecas operando = valor(unario());
            // The operand has at least one piece, so front() is valid. For `- -1` the inner call
            // returns a sign glued to 1, and the result is written `-( -1 )`.
            const bool outroSinal = operando.front().tipo == Tok::Op &&
                                    (operando.front().texto == "-" || operando.front().texto == "+");
            if (outroSinal) r.push_back(sinalDe("(", true));
            junta(r, std::move(operando), !outroSinal);
            if (outroSinal) r.push_back(sinalDe(")"));
            return {std::move(r)};
        }
        return primario();
    }
    Parte primario() {
        // The reference stays valid after the cursor moves, because toks_ is not changed once the
        // constructor is done. At the end of the text atual() throws Incompleto.
        const db::sql::Token& t = atual();
        switch (t.kind) {
            case Tok::String:
                ++i_;
                return {{Peca{Tok::String, t.text}}};
            case Tok::Number:
                ++i_;
                return {{Peca{Tok::Number, t.text}}};
            case Tok::QuotedIdent:
                ++i_;
                return {{campo(t.text)}};
            case Tok::Ident:
                if (t.upper == "NULL") {
                    ++i_;
                    return {{palavraDe("NULL")}};
                }
                if (reservada(t.upper)) recusa();
                // One token of look-ahead separates a call from a field. TO_DATE has its own
                // reader because its arguments are checked as a date, not as general values.
                if (sinal("(", 1)) return {t.upper == "TO_DATE" ? data() : funcao()};
                return {nomeDeCampo()};
            case Tok::Op:
                if (t.text == "(") {
                    Nivel nivel(profundidade_);
                    ++i_;
                    Parte dentro = ou();
                    espera(")");
                    // A bracket right around another one says nothing more: it is written once,
                    // so that what the reader takes (up to its nesting bound) the database nests
                    // too, whose parser gives up far sooner on brackets alone.
                    if (dentro.entreParenteses) return dentro;
                    // The content's kind is carried up, so `(A + 1)` may be multiplied and `(A =
                    // 1)` may be joined by AND. `((A))` comes out as `( A )`.
                    Pecas r{sinalDe("(")};
                    junta(r, std::move(dentro.pecas));
                    r.push_back(sinalDe(")"));
                    return {std::move(r), dentro.condicao, true};
                }
                break;
            default:
                break;
        }
        recusa();
    }
    Pecas funcao() {
        Nivel nivel(profundidade_);
        const std::string nome = toks_[i_].upper;
        i_ += 2;  // name and "("
        std::vector<Pecas> args;
        if (!sinal(")")) {
            args.push_back(valor(soma()));
            while (sinal(",")) {
                ++i_;
                args.push_back(valor(soma()));
            }
        }
        espera(")");
        // Checked after the arguments because the match depends on their count; a bad argument is
        // therefore reported before an unknown function.
        if (!funcaoRegistrada(nome, int(args.size()))) throw ExpressaoInvalida(Motivo::TextoInvalido, nome);
        Pecas r{palavraDe(nome), sinalDe("(", true)};
        for (size_t k = 0; k < args.size(); ++k) {
            if (k) r.push_back(sinalDe(",", true));
            junta(r, std::move(args[k]), k == 0);
        }
        r.push_back(sinalDe(")", true));
        return r;
    }
    // A field: one of the listed names, or (without a list) a plain or qualified column name.
    Pecas nomeDeCampo() {
        // With a list only a single name is taken: a following `.` stays unread and is refused by
        // the caller.
        if (campos_) {
            const db::sql::Token& t = toks_[i_++];
            return {campo(t.text)};
        }
        Pecas r{palavraDe(toks_[i_++].text)};
        while (sinal(".")) {
            ++i_;
            const db::sql::Token& parte = atual();
            // Each part after a dot must be a plain, unreserved word, so a quoted part is refused,
            // and a text ending in the dot fails as Incompleto.
            if (parte.kind != Tok::Ident || reservada(parte.upper)) recusa();
            r.push_back(sinalDe(".", true));
            r.push_back({Tok::Ident, parte.text, true});
            ++i_;
        }
        if (sinal("(")) recusa();  // a package routine
        return r;
    }
    Peca campo(const std::string& nome) {
        if (!campos_) {
            if (nome.find('"') != std::string::npos) throw ExpressaoInvalida(Motivo::TextoInvalido, nome);
            return {Tok::QuotedIdent, nome};
        }
        // The listed spelling is the one written, not the typed one: with `Valor` in the list,
        // `VALOR` becomes `"Valor"`. If two entries differ only in case, the first wins.
        const std::string chave = ClausulaSQL::Maiusculas(nome);
        for (const auto& c : *campos_)
            if (ClausulaSQL::Maiusculas(c) == chave) return {Tok::QuotedIdent, c};
        throw ExpressaoInvalida(Motivo::CampoDesconhecido, nome);
    }
    Peca apelido() {
        // AS is optional, but once read a name must follow: `A AS` fails as Incompleto, and `A
        // FROM` is refused because FROM is reserved.
        if (palavra("AS")) ++i_;
        const db::sql::Token& t = atual();
        if (t.kind == Tok::Ident && !reservada(t.upper)) {
            ++i_;
            return palavraDe(t.text);
        }
        if (t.kind == Tok::QuotedIdent && t.text.find('"') == std::string::npos) {
            ++i_;
            return {Tok::QuotedIdent, t.text};
        }
        recusa();
    }
    Pecas data() {
        i_ += 2;  // TO_DATE (
        const db::sql::Token& t = atual();
        if (t.kind != Tok::String) recusa();
        std::string texto = t.text;
        ++i_;
        if (sinal(",")) {
            ++i_;
            const db::sql::Token& m = atual();
            std::string mascara = ClausulaSQL::Maiusculas(m.text);
            // The mask may be left out; if given it must be one of these two texts, in any case.
            // The cursor is still on it, so the refusal names it.
            if (m.kind != Tok::String || (mascara != "DD-MM-YYYY" && mascara != "DD/MM/YYYY")) recusa();
            ++i_;
        }
        espera(")");
        std::string barras = texto;
        // Hyphens become slashes for the parser only; a refusal still quotes the date as typed.
        // `TO_DATE('05-03-2024')` is written `TO_DATE('05/03/2024', 'DD-MM-YYYY')`.
        for (char& c : barras)
            if (c == '-') c = '/';
        double dias = 0;
        std::string limpo = ClausulaSQL::Trim(barras);
        if (limpo.empty() || !db::parseDateTimeLocale(limpo, dias)) throw ExpressaoInvalida(Motivo::DataInvalida, texto);
        return {palavraDe("TO_DATE"), sinalDe("(", true), {Tok::String, db::formatDateTime("dd/mm/yyyy", dias), true},
                sinalDe(",", true), {Tok::String, "DD-MM-YYYY"}, sinalDe(")", true)};
    }

    // Null means that any column may be named. The list is not owned and must live as long as the
    // reader.
    const std::vector<std::string>* campos_;
    std::vector<db::sql::Token> toks_;
    // The cursor only moves forward: choices are made by looking ahead, never by backing up.
    size_t i_ = 0;
    int profundidade_ = 0;
};

}  // namespace

std::string ReescreveCondicao(const std::string& texto, const std::vector<std::string>* campos) {
    if (ClausulaSQL::Trim(texto).empty()) return {};
    return Leitor(texto, campos).condicao();
}

std::string ReescreveColunas(const std::string& texto) {
    // A blank condition can be left out of a statement, but a blank column list is refused.
    if (ClausulaSQL::Trim(texto).empty()) throw ExpressaoInvalida(Motivo::Incompleto, {});
    return Leitor(texto, nullptr).colunas();
}

}  // namespace fw
