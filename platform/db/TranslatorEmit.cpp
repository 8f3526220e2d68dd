// The emitter's entry points: a statement, an expression, a column's stored expression; and the
// SQL quoting the translator shares.
#include "platform/db/TranslatorEmitInternal.h"

namespace db::sqlx {

// Turns a parsed statement or a single expression into SQL text for SQLite. The free functions
// each build an Emitter over a Translation: the emitter returns the SQL, while bind names collect
// in the Translation in the order they are first met. Expressions for data definitions use a
// throwaway Translation, just to detect binds; statements fill the caller's. The quoting helpers
// serve both paths.
std::string upperAscii(std::string s) {
    // Only the bytes a to z change, so multi-byte UTF-8 characters pass through intact whatever
    // the locale.
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string quotedSql(const std::string& name) {
    std::string q;
    q.reserve(name.size() + 2);
    q += '"';
    for (char c : name) {
        // A quote inside the name is doubled: A"B becomes "A""B".
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

std::string identSql(const std::string& name, bool quoted) {
    // The empty test also guards the name[0] read below.
    if (quoted || name.empty()) return quotedSql(name);
    bool plain = (name[0] >= 'A' && name[0] <= 'Z') || name[0] == '_';
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) plain = false;
    // A reserved word has to be quoted even if its characters are plain: ITEM_1 stays bare, ORDER
    // becomes "ORDER".
    if (plain && sqlite3_keyword_check(name.c_str(), int(name.size()))) plain = false;
    return plain ? name : quotedSql(name);
}

std::string stringSql(const std::string& text) {
    // Oracle treats the empty string as NULL.
    if (text.empty()) return "NULL";
    std::string q = "'";
    for (char c : text) {
        if (c == '\'') q += '\'';
        q += c;
    }
    return q + "'";
}

namespace emit {

std::string Emitter::bind(const std::string& n) {
    auto it = binds_.find(n);
    if (it != binds_.end()) return "?" + std::to_string(it->second);
    tr_.paramNames.push_back(n);
    // Numbers are 1-based positions in paramNames, so binds A, B, A give ?1, ?2, ?1. binds_ and
    // paramNames must be saved and restored together.
    int idx = int(tr_.paramNames.size());
    binds_[n] = idx;
    return "?" + std::to_string(idx);
}

void Emitter::invalidIdentifier(const std::vector<std::string>& parts, size_t count) const {
    std::string t;
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        if (i) t += '.';
        t += '"' + parts[i] + '"';
    }
    throw OraError(ora::InvalidIdentifier, t + ": invalid identifier");
}

const Routine* Emitter::routineFor(const std::vector<std::string>& parts, size_t count, std::string& full) const {
    std::string n;
    for (size_t i = 0; i < count; ++i) {
        if (i) n += '.';
        n += upperAscii(parts[i]);
    }
    const Registry& reg = Registry::instance();
    if (const Routine* r = reg.routine(n)) {
        full = r->name.empty() ? n : upperAscii(r->name);
        return r;
    }
    // The name as written wins; the default schema is tried second, and not for a three-part name,
    // which has no room for another prefix.
    if (!schema_.empty() && count < 3) {
        std::string q = schema_ + "." + n;
        if (const Routine* r = reg.routine(q)) {
            full = r->name.empty() ? q : upperAscii(r->name);
            return r;
        }
    }
    return nullptr;
}

std::string Emitter::sequence(const std::vector<std::string>& parts, size_t count, bool nextval) {
    std::string n;
    for (size_t i = 0; i < count; ++i) {
        if (i) n += '.';
        n += parts[i];
    }
    std::string full;
    if (count >= 2) {
        full = n;
    } else {
        // a sequence made by another process may be missing from this catalog: the engine checks
        full = cat_.resolveSequence(n, schema_);
        // Qualifying the name lets SEQ and SCHEMA.SEQ share one entry in drawn_, so the second
        // NEXTVAL of either becomes ora_currval.
        if (full.empty()) full = schema_.empty() ? n : schema_ + "." + n;
    }
    // Oracle draws one number per row however often the row names NEXTVAL: the first reference
    // of the statement draws it (SQLite computes a row's values in order), the others read it
    if (nextval && !drawn_.insert(full).second) nextval = false;
    return std::string(nextval ? "ora_nextval(" : "ora_currval(") + stringSql(full) + ")";
}

}  // namespace emit

using emit::Cols;
using emit::Emitter;

std::string translateExpression(Node* n, const Catalog& catalog, const std::string& defaultSchema) {
    Translation t;
    Emitter e(catalog, defaultSchema, t);
    std::string out = e.plainExpr(n);
    // Binds are recorded while the expression is emitted, so this test must follow plainExpr.
    if (!t.paramNames.empty()) throw OraError(1027, "bind variables not allowed for data definition operations");
    return out;
}

std::string translateStoredExpression(Node* n, const ColumnInfo& column, const std::string& table,
                                      const Catalog& catalog, const std::string& defaultSchema) {
    Translation t;
    Emitter e(catalog, defaultSchema, t);
    std::string out = e.storedExpr(column, table, n);
    if (!t.paramNames.empty()) throw OraError(1027, "bind variables not allowed for data definition operations");
    return out;
}

void emitStatement(const std::string& text, const std::vector<sql::Token>& toks, StatementKind kind,
                   const Catalog& catalog, const std::string& defaultSchema, Translation& tr) {
    Arena arena;
    Parser p(text, toks, arena);
    Emitter e(catalog, defaultSchema, tr);
    if (kind == StatementKind::Select) {
        Query* q = p.parseQuery();
        p.expectEnd();
        addLockColumns(q, arena, catalog, defaultSchema, tr);
        Cols cols;
        tr.sql.push_back(e.query(q, nullptr, &cols));
        // Five columns with two lock tables leave three. The min stops the unsigned subtraction
        // from wrapping when there are fewer columns than lock tables.
        cols.resize(cols.size() - std::min(cols.size(), tr.lockTables.size()));  // the hidden rowids
        // A star stands for an unknown number of columns, so names and types could not be matched
        // by position; neither list is filled then.
        bool star = false;
        for (const auto& c : cols)
            if (c.first == "*") star = true;
        if (!star) {
            for (const auto& c : cols) {
                tr.columnNames.push_back(c.first);
                tr.columnTypes.push_back(c.second);
            }
        }
        return;
    }
    // Every kind other than Select is parsed as DML and adds no column names or types here.
    Dml* d = p.parseDml();
    p.expectEnd();
    tr.sql.push_back(e.dml(d));
}

}  // namespace db::sqlx
