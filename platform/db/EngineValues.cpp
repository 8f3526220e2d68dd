// Values between the engine and SQLite, and SQLite errors as Oracle errors.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/db/EngineInternal.h"

namespace db::engine {

// The cast matters: std::toupper is undefined for negative values, which bytes above 127 are where
// char is signed.
std::string upper(std::string s) {
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The index of the raw variant tells what the value holds: 0 null, 1 integer, 2 float, 3 text, 4
// date, 5 blob. The case labels here and in resultValue depend on that order and must change with
// it. The declared type matters only for integers, text and dates.
void bindValue(sqlite3_stmt* st, int idx, const Value& v, FieldType declared) {
    // Binds straight from the value (no copy); '' binds as NULL, and a declared numeric or date
    // type converts a text value as the old engine did.
    int rc = SQLITE_OK;
    const auto& raw = v.raw();
    switch (raw.index()) {
        case 0: rc = sqlite3_bind_null(st, idx); break;
        // An integer meant for a date column is bound as a floating day number, so 45000 goes in
        // as 45000.0, the same form that real dates take.
        case 1:
            rc = declared == FieldType::DateTime ? sqlite3_bind_double(st, idx, double(std::get<1>(raw)))
                                                 : sqlite3_bind_int64(st, idx, std::get<1>(raw));
            break;
        case 2: rc = sqlite3_bind_double(st, idx, std::get<2>(raw)); break;
        case 3: {
            const auto& s = std::get<3>(raw);
            if (s.empty()) rc = sqlite3_bind_null(st, idx);
            else if (declared == FieldType::Integer || declared == FieldType::Float)
                rc = sqlite3_bind_double(st, idx, v.asFloat());
            else if (declared == FieldType::DateTime)
                rc = sqlite3_bind_double(st, idx, v.asDate().days);
            else
                rc = sqlite3_bind_text(st, idx, s.data(), int(s.size()), SQLITE_TRANSIENT);
            break;
        }
        // A date is stored as its day number unless the target is declared as text, in which case
        // its textual form is bound. That text is a local variable, so SQLite must take its own
        // copy, which SQLITE_TRANSIENT asks for.
        case 4:
            if (declared == FieldType::String) {
                const std::string t = v.asString();
                rc = sqlite3_bind_text(st, idx, t.data(), int(t.size()), SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_double(st, idx, std::get<4>(raw).days);
            }
            break;
        case 5: {
            const auto& b = std::get<5>(raw);
            // sqlite3_bind_blob binds NULL when given a null pointer, which data() of an empty
            // vector may be. The zero-length zeroblob keeps an empty blob distinct from NULL.
            rc = b.empty() ? sqlite3_bind_zeroblob(st, idx, 0)
                           : sqlite3_bind_blob(st, idx, b.data(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    // One check covers all the binds above; the connection is recovered from the statement because
    // the caller does not pass it.
    if (rc != SQLITE_OK) raise(sqlite3_db_handle(st), rc, nullptr);
}

Value columnValue(sqlite3_stmt* st, int i, FieldType type) {
    // One column lookup, then the value's own accessors (each sqlite3_column_* call looks the
    // column up again). The connection is used by one thread at a time, so the unprotected value
    // is safe to read.
    return fromSqlite(sqlite3_column_value(st, i), type);
}

// Gives out the value fromSqlite would return, but hands text to assignText directly instead of
// building a temporary std::string for it. Values of other storage classes take the ordinary path.
void fromSqliteInto(sqlite3_value* v, FieldType type, Value& out) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        out = fromSqlite(v, type);
        return;
    }
    // The text has to be fetched before its length: sqlite3_value_text may convert the value to
    // UTF-8, and sqlite3_value_bytes then reports the size of that form.
    auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    int n = sqlite3_value_bytes(v);
    if (n == 0 || !p) out = Value();
    else out.assignText(p, size_t(n));
}

// Follows the storage class SQLite reports for this value, not the declared type, so a REAL in an
// integer column stays a float. The type only turns numbers into dates: an integer 45000 read as
// DateTime becomes the date of day 45000.0. Text in a date column is returned as text.
Value fromSqlite(sqlite3_value* v, FieldType type) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
            int64_t n = sqlite3_value_int64(v);
            if (type == FieldType::DateTime) return Value::date(double(n));
            return Value((long long)n);
        }
        case SQLITE_FLOAT: {
            double d = sqlite3_value_double(v);
            if (type == FieldType::DateTime) return Value::date(d);
            return Value(d);
        }
        case SQLITE_TEXT: {
            auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            int n = sqlite3_value_bytes(v);
            // Empty text reads back as null, matching bindValue, which stores an empty string as
            // NULL.
            if (n == 0 || !p) return {};
            return Value(std::string(p, size_t(n)));
        }
        case SQLITE_BLOB: {
            int n = sqlite3_value_bytes(v);
            // For a blob of length zero SQLite returns a null pointer; with n equal to 0 the range
            // is empty and so is the Blob.
            auto p = static_cast<const unsigned char*>(sqlite3_value_blob(v));
            return Value(Blob(p, p + n));
        }
        default: return {};
    }
}

// Hands the result of an SQL function back to SQLite. Dates leave as their day number, as in
// bindValue. The normalized value is local to this call, so text and blobs must be copied by
// SQLite before it goes away.
void resultValue(sqlite3_context* ctx, const Value& in) {
    Value v = in.oracleNormalized();
    const auto& raw = v.raw();
    switch (raw.index()) {
        case 0: sqlite3_result_null(ctx); break;
        case 1: sqlite3_result_int64(ctx, std::get<1>(raw)); break;
        case 2: sqlite3_result_double(ctx, std::get<2>(raw)); break;
        case 3: {
            const auto& s = std::get<3>(raw);
            sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case 4: sqlite3_result_double(ctx, std::get<4>(raw).days); break;
        case 5: {
            const auto& b = std::get<5>(raw);
            sqlite3_result_blob(ctx, b.data(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

namespace {

// Searching backwards from position 0 can only match at the start, so the rest of a long message
// is not scanned.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// "MERIX_VEN.PEDIDO.CODIGO" -> table "MERIX_VEN.PEDIDO", column "CODIGO" (split at the last dot).
void splitColumn(const std::string& item, std::string& table, std::string& col) {
    auto dot = item.rfind('.');
    if (dot == std::string::npos) {
        table.clear();
        col = item;
    } else {
        table = item.substr(0, dot);
        col = item.substr(dot + 1);
    }
}

// Returns an empty string when the text is all whitespace, since b then reaches e.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Takes the part before the first dot: "A.B" gives "A", and a name without a dot gives an empty
// owner.
std::string ownerOf(const std::string& table) {
    auto dot = table.find('.');
    return dot == std::string::npos ? std::string() : table.substr(0, dot);
}

}  // namespace

// Translates SQLite's last error by its message first and by its code only when no text matches,
// because the message names the column or constraint. With a connection, both are read from it, so
// no other call may be made on that connection in between; without one, rc alone is used. A null
// catalog is allowed and only costs the constraint's real name.
OraError mapError(sqlite3* db, int rc, const Catalog* catalog) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int ext = db ? sqlite3_extended_errcode(db) : rc;

    // Errors raised by our own functions and triggers already carry their Oracle code.
    if (msg.size() > 11 && startsWith(msg, "ORA-") && std::isdigit(static_cast<unsigned char>(msg[4])) &&
        msg[9] == ':') {
        // In "ORA-01920: text" the five digits start at offset 4, the colon is at 9 and the
        // message begins at 11. So the code is 1920 and the prefix is cut off.
        int code = std::atoi(msg.substr(4, 5).c_str());
        return OraError(code, msg.substr(11));
    }
    if (startsWith(msg, "UNIQUE constraint failed: ") || startsWith(msg, "PRIMARY KEY constraint failed")) {
        std::string list = msg.substr(msg.find(':') + 2);
        std::vector<std::string> cols;
        std::string table;
        // Walks the comma-separated columns. For "A.B.X, A.B.Y" the table is A.B and the columns
        // are X and Y; b ends one past the list's length, which stops the loop.
        size_t b = 0;
        while (b <= list.size()) {
            size_t e = list.find(',', b);
            if (e == std::string::npos) e = list.size();
            std::string t, c;
            splitColumn(trim(list.substr(b, e - b)), t, c);
            table = t;
            cols.push_back(upper(c));
            b = e + 1;
        }
        table = upper(table);
        // The catalog finds the constraint by its table and column list, both in upper case. When
        // it has no match, the table's name takes the constraint's place in the message.
        if (catalog)
            if (const ConstraintInfo* ci = catalog->uniqueConstraintOn(table, cols))
                return OraError(ora::UniqueViolated, "unique constraint (" + ci->owner + "." + ci->name + ") violated");
        return OraError(ora::UniqueViolated, "unique constraint (" + table + ") violated");
    }
    if (startsWith(msg, "NOT NULL constraint failed: ")) {
        std::string t, c;
        splitColumn(trim(msg.substr(28)), t, c);
        std::string owner = ownerOf(t);
        // Skips the owner and its dot. "A.B.C" gives the quoted path "A"."B"."C", while "B.C" has
        // no owner and gives two parts.
        std::string name = owner.empty() ? t : t.substr(owner.size() + 1);
        std::string path = owner.empty() ? "\"" + name + "\".\"" + c + "\""
                                         : "\"" + owner + "\".\"" + name + "\".\"" + c + "\"";
        return OraError(ora::CannotInsertNull, "cannot insert NULL into (" + path + ")");
    }
    if (startsWith(msg, "CHECK constraint failed: ")) {
        // SQLite's message ends with the constraint's name, which is raised to upper case for the
        // catalog lookup and for the fallback text.
        std::string name = upper(trim(msg.substr(25)));
        if (catalog)
            if (const ConstraintInfo* ci = catalog->constraint(name))
                return OraError(ora::CheckViolated, "check constraint (" + ci->owner + "." + ci->name + ") violated");
        return OraError(ora::CheckViolated, "check constraint (" + name + ") violated");
    }
    if (size_t at = msg.find(" values for "); at != std::string::npos && msg.find(" columns", at) != std::string::npos) {
        // "N values for M columns": an INSERT's values against its column list
        size_t from = msg.rfind(' ', at - 1);
        // In "2 values for 3 columns" at is 1, so given is read from the start of the text as 2.
        // Skipping the 12 characters of " values for " gives 3 for wanted, and 2 < 3 means not
        // enough values.
        long given = std::atol(msg.c_str() + (from == std::string::npos ? 0 : from + 1));
        long wanted = std::atol(msg.c_str() + at + 12);
        return given < wanted ? OraError(947, "not enough values") : OraError(913, "too many values");
    }
    if (startsWith(msg, "no such table: ")) return OraError(ora::TableNotExists, "table or view does not exist");
    if (startsWith(msg, "no such column: "))
        return OraError(ora::InvalidIdentifier, "\"" + upper(msg.substr(16)) + "\": invalid identifier");
    if (startsWith(msg, "no such function: "))
        return OraError(ora::InvalidIdentifier, "\"" + upper(msg.substr(18)) + "\": invalid identifier");
    // SQLite's own bounds on a statement's size: its parser's stack, the depth of an expression,
    // the terms of a compound SELECT, the arguments of a call, the tables of a join.
    if (msg == "parser stack overflow" || startsWith(msg, "Expression tree is too large") ||
        startsWith(msg, "too many terms in compound SELECT") || startsWith(msg, "too many arguments on function") ||
        (startsWith(msg, "at most ") && msg.find(" tables in a join") != std::string::npos))
        return OraError(ora::Unsupported, "statement too large for the stand-in database (" + msg + ")");
    // SQLite writes the offending token before the words "syntax error", so they are searched for
    // anywhere in the message rather than at its start.
    if (msg.find("syntax error") != std::string::npos || startsWith(msg, "incomplete input"))
        return OraError(ora::InvalidSql, "invalid SQL statement (" + msg + ")");

    // The low byte of an extended code is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY. The full code is still needed to tell a stale snapshot from a plain
    // lock wait.
    switch (ext & 0xff) {
        case SQLITE_BUSY:
            if (ext == SQLITE_BUSY_SNAPSHOT)
                return OraError(8177, "can't serialize access for this transaction");
            return OraError(30006, "resource busy; acquire with WAIT timeout expired");
        case SQLITE_LOCKED: return OraError(30006, "resource busy; acquire with WAIT timeout expired");
        case SQLITE_MISMATCH: return OraError(ora::InvalidNumber, "invalid number");
        case SQLITE_INTERRUPT: return OraError(1013, "user requested cancel of current operation");
        case SQLITE_TOOBIG: return OraError(1489, "result of string concatenation is too long");
        case SQLITE_READONLY: return OraError(16000, "database open for read-only access");
        case SQLITE_CANTOPEN: return OraError(1034, "ORACLE not available (" + msg + ")");
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return OraError(1578, "ORACLE data block corrupted (" + msg + ")");
        case SQLITE_FULL: return OraError(1653, "unable to extend table (" + msg + ")");
        case SQLITE_RANGE: return OraError(ora::NotAllVariablesBound, "not all variables bound");
        case SQLITE_CONSTRAINT: return OraError(ora::CheckViolated, "check constraint (" + msg + ") violated");
        default: break;
    }
    // Errors with no counterpart above keep SQLite's extended code and message in the text, so the
    // cause can still be found.
    return OraError(600, "internal error code, arguments: [sqlite " + std::to_string(ext) + "], [" + msg + "]");
}

// Never returns. Callers such as Stmt::row rely on that and have no return statement after it.
void raise(sqlite3* db, int rc, const Catalog* catalog) { throw mapError(db, rc, catalog); }

const std::string& CountCursor::columnName(int) const {
    // The function returns a reference, so the empty string must outlive the call; one static
    // object serves every index.
    static const std::string empty;
    return empty;
}

}  // namespace db::engine
