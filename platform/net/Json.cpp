/*
 * Turns JSON text into a tree of Json values and back into compact text. Parsing is one
 * left-to-right descent: value() looks at the next character and hands over to object(), array()
 * or str(), which move the shared offset i_ and leave it just past what they read. The first
 * problem throws JsonError, so a caller never gets half a tree. Numbers and Booleans are held as
 * text, which lets dumpTo() write them back unchanged.
 */
#include "platform/net/Json.h"

#include <cstdio>

#include "platform/text/Utf8.h"

namespace net {

namespace {

// Tests the whole text against the JSON number grammar, so the parser and Json::number() accept
// the same forms. "-0.5e3" passes sign, lone zero, fraction and exponent and ends with i at 6, its
// size; an empty text or "-" stops before a first digit.
bool IsJsonNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    if (i >= s.size()) return false;
    // A leading zero stands alone: for "01" i stops at 1, nothing below takes the second digit,
    // and the final length test returns false.
    if (s[i] == '0') {
        ++i;
    } else if (s[i] >= '1' && s[i] <= '9') {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    } else {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        const size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        // At least one digit must follow the point, so "1." is refused; the exponent below has the
        // same rule for "1e" and "1e+".
        if (i == start) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == start) return false;
    }
    return i == s.size();
}

void AppendUtf8(std::string& out, unsigned cp) { text::appendUtf8(out, cp); }

void DumpString(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, because where char is signed the bytes of multi-byte UTF-8 characters would be
    // negative, pass the c < 0x20 test and be written as escapes.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

class Parser {
public:
    // Keeps only a view, so the text must outlive the parser; the strings built from it are
    // copies.
    explicit Parser(std::string_view t) : t_(t) {}

    Json document() {
        Json v = value(0);
        space();
        // Only white space may follow the value: "1 2" fails at offset 2 instead of yielding 1.
        if (i_ != t_.size()) fail("text after the value");
        return v;
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw JsonError("invalid JSON at offset " + std::to_string(i_) + ": " + what);
    }
    void space() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    bool literal(std::string_view word) {
        // Leaves i_ alone on a mismatch, so the next word can be tried. Only a prefix is compared:
        // "truex" gives true here, and the x is refused by whichever method reads on.
        if (t_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }

    Json value(int depth) {
        // The outermost value has depth 0 and each container adds one, so a value at depth 256 is
        // read and one at 257 throws before recursing further.
        if (depth > Json::kMaxDepth) fail("nested too deeply");
        space();
        if (i_ >= t_.size()) fail("value expected");
        const char c = t_[i_];
        if (c == '{') return object(depth);
        if (c == '[') return array(depth);
        if (c == '"') return Json::string(str());
        if (literal("true")) return Json::boolean(true);
        if (literal("false")) return Json::boolean(false);
        if (literal("null")) return Json();
        const size_t start = i_;
        // Takes the longest run of number characters first and judges it afterwards, so "1-2" is
        // refused whole and not read as 1.
        while (i_ < t_.size() && (std::string_view("+-.eE").find(t_[i_]) != std::string_view::npos ||
                                  (t_[i_] >= '0' && t_[i_] <= '9')))
            ++i_;
        const std::string_view num = t_.substr(start, i_ - start);
        if (num.empty() || !IsJsonNumber(num)) {
            // Go back, so that the message names where the bad value begins and not where the run
            // ended.
            i_ = start;
            fail("value expected");
        }
        return Json::number(std::string(num));
    }

    Json object(int depth) {
        Json o = Json::object();
        ++i_;
        space();
        // The empty object is handled apart because the loop demands a name first; for the same
        // reason a comma before the closing brace fails.
        if (i_ < t_.size() && t_[i_] == '}') {
            ++i_;
            return o;
        }
        for (;;) {
            space();
            if (i_ >= t_.size() || t_[i_] != '"') fail("member name expected");
            std::string name = str();
            space();
            if (i_ >= t_.size() || t_[i_] != ':') fail("':' expected");
            ++i_;
            // Uses add() and not set(), so that repeated names all stay, in the order read.
            o.add(std::move(name), value(depth + 1));
            space();
            if (i_ < t_.size() && t_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < t_.size() && t_[i_] == '}') {
                ++i_;
                return o;
            }
            fail("',' or '}' expected");
        }
    }

    Json array(int depth) {
        Json a = Json::array();
        ++i_;
        space();
        if (i_ < t_.size() && t_[i_] == ']') {
            ++i_;
            return a;
        }
        for (;;) {
            // A value must follow each comma, so [1,] fails in value() at the closing bracket.
            a.append(value(depth + 1));
            space();
            if (i_ < t_.size() && t_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < t_.size() && t_[i_] == ']') {
                ++i_;
                return a;
            }
            fail("',' or ']' expected");
        }
    }

    unsigned hex4() {
        // Checked once for all four digits, so the loop can index t_ without a test of its own.
        if (i_ + 4 > t_.size()) fail("short \\u escape");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else fail("bad \\u escape");
        }
        return v;
    }

    std::string str() {
        // The callers have already seen the quote at i_; on return i_ is just past the closing
        // one.
        ++i_;  // opening quote
        std::string out;
        for (;;) {
            if (i_ >= t_.size()) fail("unterminated string");
            const unsigned char c = static_cast<unsigned char>(t_[i_++]);
            if (c == '"') return out;
            if (c < 0x20) fail("control character in a string");
            if (c != '\\') {
                out += char(c);
                continue;
            }
            if (i_ >= t_.size()) fail("unterminated string");
            const char e = t_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = hex4();
                    if (cp >= 0xD800 && cp < 0xDC00 && t_.substr(i_, 2) == "\\u") {
                        i_ += 2;
                        const unsigned lo = hex4();
                        if (lo >= 0xDC00 && lo < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                        else fail("bad surrogate pair");
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: fail("bad escape");
            }
        }
    }

    std::string_view t_;
    size_t i_ = 0;
};

}  // namespace

Json Json::string(std::string text) {
    Json j(Kind::String);
    j.text_ = std::move(text);
    return j;
}

Json Json::number(std::string text) {
    // Checked here because dumpTo() writes this text with neither quotes nor escapes, so anything
    // else would break the output.
    if (!IsJsonNumber(text)) throw JsonError("not a JSON number: " + text);
    Json j(Kind::Number);
    j.text_ = std::move(text);
    return j;
}

Json Json::number(long long value) { return number(std::to_string(value)); }

Json Json::boolean(bool value) {
    Json j(Kind::Bool);
    j.text_ = value ? "true" : "false";
    return j;
}

Json& Json::add(std::string name, Json value) {
    if (kind_ != Kind::Object) throw JsonError("not an object");
    members_.emplace_back(std::move(name), std::move(value));
    // The reference holds only until the next member is added, since the vector may then move its
    // elements; append() has the same limit.
    return members_.back().second;
}

Json& Json::set(const std::string& name, Json value) {
    if (kind_ != Kind::Object) throw JsonError("not an object");
    // Later members of the same name stay: set("a", 3) on {"a":1,"a":2} leaves {"a":3,"a":2}.
    for (auto& m : members_)
        if (m.first == name) return m.second = std::move(value);
    return add(name, std::move(value));
}

// Other kinds have no members, so they give a null pointer instead of throwing. The pointer refers
// into this value and ends with it.
const Json* Json::find(std::string_view name) const {
    for (const auto& m : members_)
        if (m.first == name) return &m.second;
    return nullptr;
}

Json& Json::append(Json value) {
    if (kind_ != Kind::Array) throw JsonError("not an array");
    elements_.push_back(std::move(value));
    return elements_.back();
}

std::string Json::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

void Json::dumpTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool:
        case Kind::Number: out += text_; break;
        case Kind::String: DumpString(out, text_); break;
        case Kind::Array: {
            out += '[';
            for (size_t i = 0; i < elements_.size(); ++i) {
                if (i) out += ',';
                elements_[i].dumpTo(out);
            }
            out += ']';
            break;
        }
        case Kind::Object: {
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                DumpString(out, members_[i].first);
                out += ':';
                members_[i].second.dumpTo(out);
            }
            out += '}';
            break;
        }
    }
}

Json Json::parse(std::string_view text) { return Parser(text).document(); }

}  // namespace net
