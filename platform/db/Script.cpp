#include "platform/db/Script.h"

#include <cctype>

namespace db {

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Significant words at the start of the text, upper case, skipping comments.
std::vector<std::string> leadingWords(const std::string& text, size_t count) {
    std::vector<std::string> words;
    size_t i = 0, n = text.size();
    while (i < n && words.size() < count) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            std::string w;
            while (i < n && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) {
                w += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
                ++i;
            }
            words.push_back(w);
        } else {
            break;
        }
    }
    return words;
}

bool startsBlock(const std::string& text) {
    auto w = leadingWords(text, 2);
    if (w.empty()) return false;
    if (w[0] == "DECLARE" || w[0] == "BEGIN") return true;
    // Stored code ends with "/" as in SQL*Plus.
    return !storedCodeKind(text).empty();
}

}  // namespace

std::string storedCodeKind(const std::string& text) {
    auto w = leadingWords(text, 4);
    if (w.empty() || w[0] != "CREATE") return {};
    size_t k = 1;
    if (k + 1 < w.size() && w[k] == "OR" && w[k + 1] == "REPLACE") k += 2;
    if (k >= w.size()) return {};
    for (const char* kind : {"PROCEDURE", "FUNCTION", "PACKAGE", "TRIGGER", "TYPE"})
        if (w[k] == kind) return kind;
    return {};
}

void ScriptSplitter::scan(const std::string& line, size_t offset) {
    endsWithSemicolon_ = false;
    size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        char c = line[i];
        if (inComment_) {
            if (c == '*' && i + 1 < n && line[i + 1] == '/') {
                inComment_ = false;
                ++i;
            }
            continue;
        }
        if (inString_) {
            if (c == '\'') inString_ = false;  // '' inside a string reopens it at the next quote
            endsWithSemicolon_ = false;
            continue;
        }
        if (inQuoted_) {
            if (c == '"') inQuoted_ = false;
            endsWithSemicolon_ = false;
            continue;
        }
        if (c == '-' && i + 1 < n && line[i + 1] == '-') break;  // rest of the line is a comment
        if (c == '/' && i + 1 < n && line[i + 1] == '*') {
            inComment_ = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        hasText_ = true;
        if (c == '\'') {
            inString_ = true;
            endsWithSemicolon_ = false;
        } else if (c == '"') {
            inQuoted_ = true;
            endsWithSemicolon_ = false;
        } else {
            endsWithSemicolon_ = (c == ';');
            if (endsWithSemicolon_) semiPos_ = offset + i;
        }
    }
}

std::optional<std::string> ScriptSplitter::addLine(const std::string& rawLine) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();

    // A "/" line ends a block also inside an open comment, as SQL*Plus reads it: the engine then
    // refuses the unclosed comment instead of the comment swallowing the rest of the script.
    if (!inString_ && !inQuoted_ && trim(line) == "/") {
        if (!hasText_ && !inComment_) {  // a lone "/" with nothing pending
            buffer_.clear();
            return std::nullopt;
        }
        std::string stmt = trim(buffer_);
        if (!block_ && !inComment_ && !stmt.empty() && stmt.back() == ';') stmt.pop_back();
        *this = ScriptSplitter();
        return stmt;
    }

    if (!buffer_.empty()) buffer_ += '\n';
    size_t offset = buffer_.size();
    buffer_ += line;
    scan(line, offset);
    if (!block_ && hasText_ && startsBlock(buffer_)) block_ = true;
    if (inComment_ && !block_) {
        // A ";" at the end of a line ends the statement even inside a /* comment, as in SQL*Plus,
        // so "DELETE FROM T /* WHERE ID = 1;" goes to the engine, which refuses the unclosed
        // comment, and the next lines are statements of their own.
        std::string t = trim(line);
        if (!t.empty() && t.back() == ';') {
            std::string stmt = trim(buffer_.substr(0, offset + line.rfind(';')));
            *this = ScriptSplitter();
            return stmt;
        }
        return std::nullopt;
    }
    if (!hasText_) {
        // Blank lines and comments between statements are dropped.
        if (!inComment_) buffer_.clear();
        return std::nullopt;
    }
    if (block_ || !endsWithSemicolon_ || inString_ || inQuoted_ || inComment_) return std::nullopt;

    // The closing ";" and a comment after it are not part of the statement.
    std::string stmt = trim(buffer_.substr(0, semiPos_));
    *this = ScriptSplitter();
    return stmt;
}

std::optional<std::string> ScriptSplitter::finish() {
    // A comment left open is returned too, so that the engine refuses it.
    bool had = hasText_ || inComment_;
    std::string stmt = trim(buffer_);
    *this = ScriptSplitter();
    if (!had) return std::nullopt;
    return stmt;
}

std::vector<std::string> splitScript(const std::string& script) {
    std::vector<std::string> out;
    ScriptSplitter sp;
    size_t pos = 0;
    while (pos <= script.size()) {
        size_t nl = script.find('\n', pos);
        if (nl == std::string::npos) nl = script.size();
        if (auto s = sp.addLine(script.substr(pos, nl - pos))) out.push_back(*s);
        pos = nl + 1;
    }
    if (auto s = sp.finish()) out.push_back(*s);
    return out;
}

}  // namespace db
