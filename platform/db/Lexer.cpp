/*
 * Cuts SQL and PL/SQL text into tokens in a single left-to-right pass and can hand back the exact
 * source behind a run of them. Each turn of the main loop picks a branch by the current byte,
 * moves the index past one token and records it, or throws an OraError. The tokens therefore lie
 * end to end over the whole text, blanks and comments included, and empty text gives an empty list
 * with no end marker. Offsets and lengths always refer to the source, which lets the slicing
 * function ignore the processed token text.
 */
#include "platform/db/Lexer.h"

#include "platform/db/OraError.h"

namespace db::sql {

namespace {

// Bytes from 0x80 up count as letters, so a multi-byte UTF-8 name stays in one token. Digits, _, $
// and # can continue a name but not begin one; a leading underscore ends in ORA-00911.
bool isIdentStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }
bool isIdentChar(unsigned char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
}
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Changes ASCII letters only: bytes of multi-byte characters pass through untouched, and the
// length stays the same.
std::string upperAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

}  // namespace

void nestingTooDeep() {
    throw OraError(ora::Unsupported, "nesting deeper than " + std::to_string(kMaxNesting) +
                                         " levels is not supported by the stand-in database");
}

std::vector<Token> lex(const std::string& text) {
    // SQLite ends a statement's text at a NUL, which would cut it short wherever the byte stood.
    if (text.find('\0') != std::string::npos) throw OraError(911, "invalid character");
    std::vector<Token> out;
    out.reserve(text.size() / 3 + 4);
    const size_t n = text.size();
    size_t i = 0;
    // The span is kept apart from the text because they can differ: 'it''s' covers 7 source bytes
    // but its text has 4. The text is moved into the token last, since the upper-case form is
    // still read from it before that.
    auto push = [&](Tok kind, size_t start, size_t end, std::string t) {
        Token tok;
        tok.kind = kind;
        tok.pos = start;
        tok.len = end - start;
        if (kind == Tok::Ident)
            tok.upper = upperAscii(t);
        else if (kind != Tok::Space && kind != Tok::Comment)
            tok.upper = t;
        tok.text = std::move(t);
        out.push_back(std::move(tok));
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t start = i;
        if (isSpace(c)) {
            while (i < n && isSpace(static_cast<unsigned char>(text[i]))) ++i;
            push(Tok::Space, start, i, text.substr(start, i - start));
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            while (i < n && text[i] != '\n') ++i;
            push(Tok::Comment, start, i, text.substr(start, i - start));
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t e = text.find("*/", i + 2);
            // Oracle refuses an unclosed comment; running the statement cut at it could widen
            // what it does (a DELETE without its WHERE).
            if (e == std::string::npos) throw OraError(1742, "comment not properly terminated");
            i = e + 2;
            push(Tok::Comment, start, i, text.substr(start, i - start));
        } else if (c == '\'') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < n) {
                // A doubled quote adds one quote and the string goes on; a single one closes it.
                // In '''' the second and third quotes give the text ' and the fourth ends the
                // token.
                if (text[i] == '\'') {
                    if (i + 1 < n && text[i + 1] == '\'') {
                        s += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                s += text[i++];
            }
            if (!closed) throw OraError(1756, "quoted string not properly terminated");
            push(Tok::String, start, i, std::move(s));
        } else if (c == '"') {
            size_t e = text.find('"', i + 1);
            if (e == std::string::npos) throw OraError(1740, "missing double quote in identifier");
            if (e == i + 1) throw OraError(1741, "illegal zero-length identifier");
            i = e + 1;
            push(Tok::QuotedIdent, start, i, text.substr(start + 1, e - start - 1));
        } else if (isIdentStart(c)) {
            while (i < n && isIdentChar(static_cast<unsigned char>(text[i]))) ++i;
            push(Tok::Ident, start, i, text.substr(start, i - start));
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(static_cast<unsigned char>(text[i + 1])) &&
                                  !(start > 0 && isIdentChar(static_cast<unsigned char>(text[start - 1]))))) {
            while (i < n && isDigit(static_cast<unsigned char>(text[i]))) ++i;
            // "1..5" never occurs in SQL; a dot followed by a dot stays an operator.
            if (i < n && text[i] == '.' && !(i + 1 < n && text[i + 1] == '.')) {
                // For .5 the digit loop above reads nothing and the dot is taken here. A trailing
                // dot, as in 12., also stays with the number.
                ++i;
                while (i < n && isDigit(static_cast<unsigned char>(text[i]))) ++i;
            }
            if (i < n && (text[i] == 'e' || text[i] == 'E')) {
                // Looks ahead with j and moves i only once a digit is found, so 1e10 is one
                // number, but 1em gives the number 1 and the identifier em.
                size_t j = i + 1;
                if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
                if (j < n && isDigit(static_cast<unsigned char>(text[j]))) {
                    i = j;
                    while (i < n && isDigit(static_cast<unsigned char>(text[i]))) ++i;
                }
            }
            push(Tok::Number, start, i, text.substr(start, i - start));
        } else if (c == ':' && i + 1 < n &&
                   (isIdentChar(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '"')) {
            // An assignment does not get here, because = is no identifier byte; := is left to the
            // operator table below.
            ++i;
            if (text[i] == '"') {
                size_t e = text.find('"', i + 1);
                if (e == std::string::npos) throw OraError(1740, "missing double quote in identifier");
                std::string name = text.substr(i + 1, e - i - 1);
                i = e + 1;
                push(Tok::Bind, start, i, std::move(name));
            } else {
                while (i < n && isIdentChar(static_cast<unsigned char>(text[i]))) ++i;
                // Case is kept, in the upper field too, so :Id and :id yield different names.
                push(Tok::Bind, start, i, text.substr(start + 1, i - start - 1));
            }
        } else {
            // (+) with optional blanks inside is one token: the outer-join marker.
            if (c == '(') {
                // j and k only look ahead. If the closing parenthesis is not found, as in (+5), i
                // has not moved and the parenthesis becomes an ordinary operator.
                size_t j = i + 1;
                while (j < n && isSpace(static_cast<unsigned char>(text[j]))) ++j;
                if (j < n && text[j] == '+') {
                    size_t k = j + 1;
                    while (k < n && isSpace(static_cast<unsigned char>(text[k]))) ++k;
                    if (k < n && text[k] == ')') {
                        i = k + 1;
                        push(Tok::Op, start, i, "(+)");
                        continue;
                    }
                }
            }
            // Pairs are tried before single characters, otherwise <= would split into < and =.
            static const char* const two[] = {"||", ":=", "=>", "<=", ">=", "<>", "!=", "^=", "..", "**"};
            bool done = false;
            if (i + 1 < n) {
                for (const char* t : two) {
                    if (text[i] == t[0] && text[i + 1] == t[1]) {
                        i += 2;
                        // ^= is stored as <>, so later code needs no case for it, while != keeps
                        // its own spelling. The source span still covers the two bytes as written.
                        push(Tok::Op, start, i, std::string(t) == "^=" ? "<>" : std::string(t));
                        done = true;
                        break;
                    }
                }
            }
            if (done) continue;
            // A character that is valid only inside a pair, such as ! or ^, is refused when it
            // stands alone.
            switch (c) {
                case '(': case ')': case ',': case ';': case '.': case '+': case '-': case '*': case '/':
                case '=': case '<': case '>': case '%': case '@': case ':': case '|':
                    ++i;
                    push(Tok::Op, start, i, std::string(1, char(c)));
                    break;
                default:
                    throw OraError(911, "invalid character");
            }
        }
    }
    return out;
}

// Slices the original text instead of joining token texts, so quotes, letter case, comments and
// blanks come back as written. The text must be the one the tokens were lexed from. For "a  = 1",
// tokens 0 to 3 (a, blanks, =) give bytes 0 to 4, "a  =".
std::string sourceOf(const std::string& text, const std::vector<Token>& toks, size_t from, size_t to) {
    if (from >= to || from >= toks.size()) return {};
    // An end past the list means up to the last token.
    if (to > toks.size()) to = toks.size();
    size_t a = toks[from].pos;
    size_t b = toks[to - 1].pos + toks[to - 1].len;
    // Keeps substr from throwing when the offsets do not fit the given text.
    if (a > text.size() || b > text.size() || b < a) return {};
    return text.substr(a, b - a);
}

}  // namespace db::sql
