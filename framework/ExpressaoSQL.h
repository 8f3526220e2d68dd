#pragma once
// The checked expression language of text that reaches a statement from a person (a filter's
// criterion) or from a caller's column list (lookups). The text never reaches the statement as
// written: it is read and written again from what was read.
//
// It holds fields, literals (texts, numbers, NULL, TO_DATE of a dd/mm/yyyy date), arithmetic
// (+ - * /), concatenation (||), calls of the scalar functions the database registers on every
// connection, comparisons, LIKE, BETWEEN, IN lists, IS [NOT] NULL, NOT, AND, OR and parentheses.
// Anything else (sub-queries, binds, `;`, comments, package calls, other SQL) is refused, and so
// are line breaks inside texts and nesting past the database's own limit. The written text is
// lexed again before it is handed back and must give exactly the tokens the writer meant.
#include <stdexcept>
#include <string>
#include <vector>

namespace fw {

class ExpressaoInvalida : public std::invalid_argument {
public:
    enum class Motivo {
        TextoInvalido,      // `trecho` is the word or sign that cannot stand there
        Incompleto,         // the text ends too early
        CampoDesconhecido,  // `trecho` names no field that may be named
        DataInvalida,       // `trecho` is a date that does not exist
        QuebraDeLinha,      // `trecho` is a text or quoted name that holds a line break
        ProfundoDemais,     // nesting deeper than `trecho` levels (the database's own limit)
        EscritaDivergente,  // `trecho`, as written again, would not read as meant (never expected)
    };
    ExpressaoInvalida(Motivo motivo, std::string trecho);
    Motivo motivo;
    std::string trecho;
};

// A condition (true or false for a row). With `campos`, only those fields may be named
// (case-insensitive; written double-quoted as listed); without, any plain or qualified column
// name may (written as typed; the database checks it). An empty text gives an empty condition.
std::string ReescreveCondicao(const std::string& texto, const std::vector<std::string>* campos);

// "TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY')" for a date typed as dd/mm/yyyy; false when invalid.
bool DataSQL(const std::string& texto, std::string& sql);

// A comma list of column expressions, each optionally followed by an alias ([AS] name), for the
// select list of a statement; any column name may be named.
std::string ReescreveColunas(const std::string& texto);

}  // namespace fw
