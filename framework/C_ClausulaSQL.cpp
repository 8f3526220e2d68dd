#include "framework/C_ClausulaSQL.h"

#include <QString>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace ClausulaSQL {

namespace {

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

void addIfText(std::vector<std::string>& v, const std::string& s) {
    if (!blank(s)) v.push_back(s);
}

struct Pos {
    int line = -1;
    size_t col = std::string::npos;
};

// Last occurrence of `marca` in lines [0, lastLine], on lastLine only before column `limit`.
Pos findLast(const std::vector<std::string>& l, const std::string& marca, int lastLine, size_t limit) {
    for (int i = lastLine; i >= 0; --i) {
        std::string_view s = l[size_t(i)];
        if (i == lastLine && limit != std::string::npos) s = s.substr(0, limit);
        size_t at = s.rfind(marca);
        if (at != std::string::npos) return {i, at};
    }
    return {};
}

}  // namespace

Partes Divide(const std::vector<std::string>& l, const std::string& marcaWhere) {
    Partes p;
    p.textoMarcaWhere = marcaWhere;
    const std::string mw = marcaWhere, mo = kMarcaOrderBy;
    const int n = int(l.size());
    Pos o = n ? findLast(l, mo, n - 1, std::string::npos) : Pos{};
    Pos w = o.line >= 0 ? findLast(l, mw, o.line, o.col) : (n ? findLast(l, mw, n - 1, std::string::npos) : Pos{});
    p.marcaWhere = w.line >= 0;
    p.marcaOrderBy = o.line >= 0;

    // Where the base ends: at the WHERE marker, else at the ORDER BY marker, else the end.
    Pos end = p.marcaWhere ? w : o;
    int baseLines = end.line >= 0 ? end.line : n;
    for (int i = 0; i < baseLines; ++i) p.base.push_back(l[size_t(i)]);
    if (end.line >= 0) addIfText(p.base, l[size_t(end.line)].substr(0, end.col));

    if (p.marcaWhere) {
        size_t after = w.col + mw.size();
        if (o.line == w.line) {
            addIfText(p.where, l[size_t(w.line)].substr(after, o.col - after));
        } else {
            addIfText(p.where, l[size_t(w.line)].substr(after));
            int stop = o.line >= 0 ? o.line : n;
            for (int i = w.line + 1; i < stop; ++i) p.where.push_back(l[size_t(i)]);
            if (o.line >= 0) addIfText(p.where, l[size_t(o.line)].substr(0, o.col));
        }
    }
    if (p.marcaOrderBy) {
        addIfText(p.orderBy, l[size_t(o.line)].substr(o.col + mo.size()));
        for (int i = o.line + 1; i < n; ++i) p.orderBy.push_back(l[size_t(i)]);
    }
    return p;
}

Partes Divide(const db::StringList& sql, const std::string& marcaWhere) { return Divide(sql.lines(), marcaWhere); }

std::vector<std::string> Junta(const Partes& p) {
    std::vector<std::string> out = p.base;
    if (p.marcaWhere) out.push_back(p.textoMarcaWhere);
    if (p.marcaWhere || !p.where.empty()) out.insert(out.end(), p.where.begin(), p.where.end());
    if (p.marcaOrderBy) out.push_back(kMarcaOrderBy);
    if (p.marcaOrderBy || !p.orderBy.empty()) out.insert(out.end(), p.orderBy.begin(), p.orderBy.end());
    return out;
}

void Escreve(db::StringList& sql, const Partes& p) {
    std::vector<std::string> linhas = Junta(p);
    sql.Clear();  // as before: a cleared text starts its query with fresh parameters
    sql.setLines(std::move(linhas));
}

void MontaLayout(db::StringList& sql, const std::string& abre, const std::string& instrucao,
                 const std::string& fecha, const std::string& campoOrdem) {
    sql.Clear();
    sql.Add(abre);
    sql.Add(instrucao);
    sql.Add(fecha);
    sql.Add(kMarcaWhere);
    sql.Add(kMarcaOrderBy);
    if (!blank(campoOrdem)) sql.Add(LinhaOrderBy(Trim(campoOrdem)));
}

void TrocaWhere(db::StringList& sql, const std::vector<std::string>& linhas, const std::string& marcaWhere) {
    Partes p = Divide(sql, marcaWhere);
    p.marcaWhere = true;
    p.where = linhas;
    Escreve(sql, p);
}

void TrocaOrderBy(db::StringList& sql, const std::vector<std::string>& linhas, const std::string& marcaWhere) {
    Partes p = Divide(sql, marcaWhere);
    p.marcaWhere = true;
    p.marcaOrderBy = true;
    p.orderBy = linhas;
    Escreve(sql, p);
}

std::string Literal(const std::string& valor) {
    std::string out = "'";
    for (char c : valor) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string Identificador(const std::string& nome) {
    std::string out = "\"";
    for (char c : nome) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

const std::vector<std::string>& OperadoresPesquisa2() {
    static const std::vector<std::string> ops{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    return ops;
}

const std::vector<std::string>& OperadoresPesquisa5() {
    static const std::vector<std::string> ops{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return ops;
}

namespace {

// The SQL operator and the value with its percent signs.
std::pair<std::string, std::string> operadorEValor(const std::string& operador, const std::string& valor) {
    std::string v = Trim(valor);
    if (operador == "Contendo") return {"LIKE", "%" + v + "%"};
    if (operador == "Iniciado") return {"LIKE", v + "%"};
    if (operador == "Finalizado") return {"LIKE", "%" + v};
    for (const char* op : {"=", "<", "<=", ">", ">=", "<>"})
        if (operador == op) return {operador, v};
    throw std::invalid_argument("Operador de pesquisa desconhecido: " + operador);
}

bool validParamName(const std::string& n) {
    if (n.empty() || !std::isalpha(static_cast<unsigned char>(n[0]))) return false;
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

std::string Predicado(const std::string& operador, const std::string& valor) {
    auto [op, v] = operadorEValor(operador, valor);
    return op + " " + Literal(v) + " ";
}

PredicadoLigado PredicadoComParametro(const std::string& operador, const std::string& valor,
                                      const std::string& nomeParametro) {
    if (!validParamName(nomeParametro)) throw std::invalid_argument("Nome de parâmetro inválido: " + nomeParametro);
    auto [op, v] = operadorEValor(operador, valor);
    return {op + " :" + nomeParametro + " ", v};
}

std::string ColunaPesquisa(const std::string& campo, Caixa caixa) {
    switch (caixa) {
        case Caixa::Maiusculas: return "Upper(" + Identificador(campo) + ")";
        case Caixa::Minusculas: return "Lower(" + Identificador(campo) + ")";
        case Caixa::Identico: break;
    }
    return Identificador(campo);
}

std::string TextoPesquisa(const std::string& texto, Caixa caixa) {
    switch (caixa) {
        case Caixa::Maiusculas: return Maiusculas(texto);
        case Caixa::Minusculas: return Minusculas(texto);
        case Caixa::Identico: break;
    }
    return texto;
}

std::string LinhaWhere(const std::string& campo, Caixa caixa, const std::string& operador,
                       const std::string& texto) {
    return "WHERE " + ColunaPesquisa(campo, caixa) + " " + Predicado(operador, TextoPesquisa(texto, caixa));
}

std::string LinhaOrderBy(const std::string& campo) { return "ORDER BY " + Identificador(campo); }

std::string Trim(const std::string& s) {
    // Control characters and blanks, as the old run time's Trim.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Minusculas(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

}  // namespace ClausulaSQL
