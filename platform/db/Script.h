#pragma once
// Splits a script into statements the way the administrator's shell reads them: a statement ends
// with ";" at the end of a line; a PL/SQL block (DECLARE / BEGIN ...) ends with a line holding only
// "/". Text inside quotes never ends a statement, nor does a ";" inside a comment unless it ends
// the line: as in SQL*Plus, a ";" at the end of a line (or a "/" line) ends the statement also
// inside an open /* comment, which the engine then refuses (ORA-01742).
#include <optional>
#include <string>
#include <vector>

namespace db {

class ScriptSplitter {
public:
    // Feeds one line (without its line break). Returns a statement when this line completes one:
    // a statement without its closing ";", or a block up to and including its final "END;".
    std::optional<std::string> addLine(const std::string& line);
    // At the end of input: what is left (a statement without ";" or a block without "/"), if any
    // text other than blanks and closed comments is left.
    std::optional<std::string> finish();
    // True while a statement (or an open comment) has been started and not completed.
    bool pending() const { return hasText_ || inComment_; }
    // True while the pending text is a block (ended only by "/").
    bool inBlock() const { return block_; }

private:
    void scan(const std::string& line, size_t offset);
    std::string buffer_;
    bool hasText_ = false;  // buffer holds more than blanks and comments
    bool block_ = false;
    bool inString_ = false;      // inside '...'
    bool inQuoted_ = false;      // inside "..."
    bool inComment_ = false;     // inside /* ... */
    bool endsWithSemicolon_ = false;  // the last significant character of the line was ";"
    size_t semiPos_ = 0;              // where that ";" is in buffer_
};

std::vector<std::string> splitScript(const std::string& script);

// "PACKAGE", "PROCEDURE", "FUNCTION", "TRIGGER" or "TYPE" when the text creates stored code
// (CREATE [OR REPLACE] ...), else empty.
std::string storedCodeKind(const std::string& text);

}  // namespace db
