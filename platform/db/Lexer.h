#pragma once
// Tokens of Oracle SQL and PL/SQL text. Whitespace and comments are kept as tokens, so a statement
// can be rebuilt from its tokens with every ticket comment ("/*PRG#4358*/") where it stood.
#include <string>
#include <vector>

namespace db::sql {

enum class Tok {
    Ident,        // unquoted identifier or keyword (may contain $ and #); `upper` holds it in upper case
    QuotedIdent,  // "Name": text without the quotes, case kept
    String,       // 'it''s': text with the quotes undone
    Number,       // 12, 1.5, .5, 1e10
    Bind,         // :name or :1 (text = the name without the colon)
    Op,           // || := => <= >= <> != ( ) , ; . + - * / = < > % @ and (+) as one token
    Comment,      // -- to end of line, or /* ... */ (text = the whole comment)
    Space,        // whitespace run
    End,
};

struct Token {
    Tok kind = Tok::End;
    std::string text;   // as described above
    std::string upper;  // Ident: upper-case text; Space/Comment: empty; others: same as text
    size_t pos = 0;     // byte offset in the source
    size_t len = 0;     // byte length in the source
};

// Raises db::OraError (ORA-01756 "quoted string not properly terminated", ORA-01740 for an
// unterminated quoted identifier, ORA-00911 "invalid character") on malformed text.
std::vector<Token> lex(const std::string& text);

// The source text of tokens [from, to).
std::string sourceOf(const std::string& text, const std::vector<Token>& toks, size_t from, size_t to);

}  // namespace db::sql
