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
// unterminated quoted identifier, ORA-01742 "comment not properly terminated", ORA-00911
// "invalid character", also for a NUL byte anywhere) on malformed text.
std::vector<Token> lex(const std::string& text);

// Nesting deeper than this many levels (parentheses, operator chains, sub-queries, set
// operations, PL/SQL blocks and statements) is refused before it can exhaust the stack: the
// parsers, the translator and the block runner recurse once per level.
constexpr int kMaxNesting = 250;

// The error for nesting past kMaxNesting (ORA-03001, naming the limit).
[[noreturn]] void nestingTooDeep();

// Counts one level of nesting while it lives.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : depth_(depth) {
        if (++depth_ > kMaxNesting) {
            --depth_;
            nestingTooDeep();
        }
    }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& depth_;
};

// The source text of tokens [from, to).
std::string sourceOf(const std::string& text, const std::vector<Token>& toks, size_t from, size_t to);

}  // namespace db::sql
