#pragma once
// The statement layout that search, browse and filter windows rewrite: a base statement, then the
// line "/* Clausula WHERE */" with the search condition after it, then the line
// "/* Clausula ORDER BY */" with the sort after it. The windows never parse SQL; they only replace
// what lies between and after these two markers.
//
// Values typed by the user reach a statement only as string literals with every single quote
// doubled (Literal, Predicado) or as bound parameters (PredicadoComParametro); identifiers only
// double-quoted with embedded double quotes doubled (Identificador).
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace ClausulaSQL {

inline constexpr const char* kMarcaWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcaOrderBy = "/* Clausula ORDER BY */";

// A statement split at its markers. A marker found inside a line splits that line: what stands
// before the marker belongs to the part before it, what follows to the part after it.
struct Partes {
    std::vector<std::string> base;     // lines before the WHERE marker (or the ORDER BY marker)
    bool marcaWhere = false;           // the WHERE marker is (to be) written
    std::vector<std::string> where;    // lines between the WHERE marker and the ORDER BY marker
    bool marcaOrderBy = false;         // the ORDER BY marker is (to be) written
    std::vector<std::string> orderBy;  // lines after the ORDER BY marker
    std::string textoMarcaWhere = kMarcaWhere;  // the WHERE marker this statement uses
};

// Splits at the last ORDER BY marker and the last WHERE marker before it. A window whose
// statement marks its condition with another text (the entity list's
// "/*CONTINUACAO DA CLAUSULA WHERE*/") passes that text as `marcaWhere`.
Partes Divide(const std::vector<std::string>& linhas, const std::string& marcaWhere = kMarcaWhere);
Partes Divide(const db::StringList& sql, const std::string& marcaWhere = kMarcaWhere);
// The lines again: base, [WHERE marker, where], [ORDER BY marker, orderBy].
std::vector<std::string> Junta(const Partes& p);
void Escreve(db::StringList& sql, const Partes& p);

// The layout of the search windows: `abre` (for instance "SELECT * FROM ("), the caller's
// statement, `fecha` (")"), the WHERE marker, the ORDER BY marker and, when `campoOrdem` is not
// blank, ORDER BY and that field (trimmed) double-quoted.
void MontaLayout(db::StringList& sql, const std::string& abre, const std::string& instrucao,
                 const std::string& fecha, const std::string& campoOrdem = {});

// Replaces everything between the markers with `linhas` (the WHERE marker is written when it was
// missing); the sort after the ORDER BY marker stays.
void TrocaWhere(db::StringList& sql, const std::vector<std::string>& linhas,
                const std::string& marcaWhere = kMarcaWhere);
// Replaces everything after the ORDER BY marker with `linhas` (the markers are written when they
// were missing); the condition between the markers stays.
void TrocaOrderBy(db::StringList& sql, const std::vector<std::string>& linhas,
                  const std::string& marcaWhere = kMarcaWhere);

// 'text' with every single quote doubled.
std::string Literal(const std::string& valor);
// "name" with every double quote doubled.
std::string Identificador(const std::string& nome);

// Operator lists of the search windows, in their order (the windows' DefaultOperator counts from 1).
const std::vector<std::string>& OperadoresPesquisa2();  // "Contendo" first
const std::vector<std::string>& OperadoresPesquisa5();  // "Iniciado", "Finalizado", "Contendo", ...

// The predicate for one operator name and one value: the trimmed value as a literal; "Contendo"
// LIKE '%v%', "Iniciado" LIKE 'v%', "Finalizado" LIKE '%v', any comparison operator of the lists
// that operator and the literal. Ends with a blank. An operator outside the lists raises
// std::invalid_argument (it would otherwise be written into the statement as it stands).
std::string Predicado(const std::string& operador, const std::string& valor);

// The same predicate with the value bound: `texto` says ":name" instead of the literal and
// `valor` is what to bind (with the percent signs of the LIKE operators).
struct PredicadoLigado {
    std::string texto;
    std::string valor;
};
PredicadoLigado PredicadoComParametro(const std::string& operador, const std::string& valor,
                                      const std::string& nomeParametro);

// Letter case of a word search.
enum class Caixa { Maiusculas, Minusculas, Identico };

// The column expression of a word search: Upper("F"), Lower("F") or "F".
std::string ColunaPesquisa(const std::string& campo, Caixa caixa);
// The search text in that case (accented letters included).
std::string TextoPesquisa(const std::string& texto, Caixa caixa);
// "WHERE <coluna> <predicado>" for a word search over `campo`.
std::string LinhaWhere(const std::string& campo, Caixa caixa, const std::string& operador,
                       const std::string& texto);
// "ORDER BY "F"".
std::string LinhaOrderBy(const std::string& campo);

// Text helpers shared by the windows.
std::string Trim(const std::string& s);
std::string Maiusculas(const std::string& s);  // UTF-8, accented letters too
std::string Minusculas(const std::string& s);

}  // namespace ClausulaSQL
