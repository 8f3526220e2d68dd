#include "platform/db/Catalog.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <set>

namespace db {

namespace {

// Changes ASCII letters only and ignores the locale, so the bytes of accented UTF-8 characters
// pass through unchanged.
std::string upper(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Makes a name usable as one SQL identifier. The quotes matter because a stored name contains its
// owner's dot, which SQLite would otherwise read as schema.table. A quote inside the name is
// doubled.
std::string quoteName(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

// Copies the column, because SQLite's pointer lasts only until the next step or finalize. NULL
// becomes an empty string, so callers cannot tell the two apart.
std::string text(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

// The name is compared exactly, including case, and a view of that name does not count. A failed
// prepare reads as "not there".
bool tableExists(sqlite3* db, const char* name) {
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", -1, &st, nullptr) ==
        SQLITE_OK) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, which works because name
        // outlives the statement.
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return found;
}

// Shared by all catalogs of the process, so two loads never get the same version, even in
// different Catalog objects.
std::atomic<uint64_t> g_loads{0};

}  // namespace

// The field type a declared column type gives, as the old engine typed Oracle columns:
// NUMBER(p) / NUMBER(p,0) / INTEGER are integers, other numbers floats, DATE a date-time.
FieldType fieldTypeOfDeclared(const std::string& declared) {
    std::string t = upper(declared);
    // Tests for a part of the name, so "CHAR" also covers VARCHAR2 and NCHAR. The first test that
    // matches decides, which makes their order significant.
    auto has = [&](const char* w) { return t.find(w) != std::string::npos; };
    if (t.empty()) return FieldType::Unknown;
    if (has("DATE") || has("TIMESTAMP")) return FieldType::DateTime;
    if (has("CHAR") || has("CLOB") || has("TEXT") || has("LONG")) return FieldType::String;
    if (has("BLOB") || has("RAW")) return FieldType::Blob;
    if (has("INT")) return FieldType::Integer;
    if (has("NUMBER") || has("NUMERIC") || has("DECIMAL")) {
        size_t open = t.find('(');
        // A bare NUMBER has no fixed scale and may hold fractions, so it cannot be an integer.
        if (open == std::string::npos) return FieldType::Float;
        size_t comma = t.find(',', open);
        if (comma == std::string::npos) return FieldType::Integer;
        size_t i = comma + 1;
        while (i < t.size() && t[i] == ' ') ++i;
        int scale = 0;
        bool digits = false;
        bool neg = false;
        if (i < t.size() && t[i] == '-') neg = true, ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') scale = scale * 10 + (t[i++] - '0'), digits = true;
        if (!digits) return FieldType::Float;
        // NUMBER(10,2) gives Float, while NUMBER(10,0) and NUMBER(5,-2) give Integer, since a
        // negative scale rounds to the left of the decimal point.
        return (scale == 0 || neg) ? FieldType::Integer : FieldType::Float;
    }
    if (has("FLOAT") || has("REAL") || has("DOUB")) return FieldType::Float;
    return FieldType::Unknown;
}

// Only the type names the DDL translator writes get a rule: the stand-in's own tables (declared
// TEXT, REAL ...) keep SQLite's typing.
void storeRuleOfDeclared(const std::string& declared, ColumnInfo& c) {
    std::string t = upper(declared);
    c.store = ColumnInfo::Store::None;
    c.precision = c.scale = 0;
    size_t open = t.find('(');
    // Without a parenthesis, open is npos and the whole text is the base. Trailing blanks are then
    // cut, so "VARCHAR2 (20)" still matches the exact comparisons below.
    std::string base = t.substr(0, open);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::vector<int> args;
    if (open != std::string::npos) {
        size_t i = open + 1;
        // Collects the numbers in the parentheses: "(10,-2)" gives 10 and -2. Whatever follows a
        // number is skipped up to the comma or parenthesis, so "(20 BYTE)" gives 20, and "*" reads
        // as 0.
        while (i < t.size() && t[i] != ')') {
            while (i < t.size() && t[i] == ' ') ++i;
            bool neg = i < t.size() && t[i] == '-';
            if (neg) ++i;
            int v = 0;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') v = v * 10 + (t[i++] - '0');
            args.push_back(neg ? -v : v);
            while (i < t.size() && t[i] != ',' && t[i] != ')') ++i;
            if (i < t.size() && t[i] == ',') ++i;
        }
    }
    if (base == "NUMBER") {
        c.store = ColumnInfo::Store::Number;
        // A bare NUMBER keeps precision 0, which tells it apart from NUMBER(p), where the scale
        // defaults to 0.
        if (!args.empty()) {
            c.precision = args[0];
            c.scale = args.size() > 1 ? args[1] : 0;
        }
    } else if (base == "INTEGER") {
        c.store = ColumnInfo::Store::Number;  // Oracle's INTEGER is NUMBER(38)
        c.precision = 38;
    } else if (base == "FLOAT") {
        // The argument is left out because Oracle counts FLOAT precision in binary digits, not
        // decimal ones.
        c.store = ColumnInfo::Store::Number;
    } else if (base == "VARCHAR2") {
        c.store = ColumnInfo::Store::Text;
        c.precision = args.empty() ? 0 : args[0];
    } else if (base == "CHAR") {
        c.store = ColumnInfo::Store::Padded;
        // In Oracle CHAR without a length means one character. A missing VARCHAR2 length is
        // recorded as 0 instead.
        c.precision = args.empty() ? 1 : args[0];
    } else if (base == "DATE") {
        c.store = ColumnInfo::Store::Date;
    } else if (base == "TIMESTAMP") {
        c.store = ColumnInfo::Store::Timestamp;
    }
}

// Expects columns whose names are already in upper case, as load() stores them. Returns null if
// there is no such column.
const ColumnInfo* TableInfo::column(const std::string& n) const {
    std::string u = upper(n);
    for (const auto& c : columns)
        if (c.name == u) return &c;
    return nullptr;
}

// Can be called again at any time. The old contents go first, and a null db leaves an empty
// catalog that still gets a new version, so a holder of the old number can notice the change.
void Catalog::load(sqlite3* db) {
    tables_.clear();
    byShortName_.clear();
    sequences_.clear();
    constraints_.clear();
    version_ = ++g_loads;
    if (!db) return;

    std::vector<std::pair<std::string, bool>> names;
    sqlite3_stmt* st = nullptr;
    // In LIKE an underscore matches any character, so it is escaped to exclude only names that
    // really begin with "sqlite_".
    if (sqlite3_prepare_v2(db,
                           "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                           -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(text(st, 0), text(st, 1) == "view");
    }
    sqlite3_finalize(st);

    for (const auto& [name, isView] : names) {
        TableInfo info;
        info.name = upper(name);
        info.isView = isView;
        std::string pragma = "PRAGMA table_info(" + quoteName(name) + ")";
        st = nullptr;
        if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                ColumnInfo c;
                c.name = upper(text(st, 1));
                c.declType = text(st, 2);
                c.type = fieldTypeOfDeclared(c.declType);
                storeRuleOfDeclared(c.declType, c);
                c.notNull = sqlite3_column_int(st, 3) != 0;
                info.columns.push_back(std::move(c));
            }
        }
        sqlite3_finalize(st);
        std::string key = info.name;
        size_t dot = key.find('.');
        std::string shortName = dot == std::string::npos ? key : key.substr(dot + 1);
        // Indexes each table without its owner: MERIX_VEN.PEDIDO is also found as PEDIDO. If a
        // second owner has a PEDIDO, the entry becomes empty and stays so, because an empty value
        // differs from any later key as well.
        auto it = byShortName_.find(shortName);
        if (it == byShortName_.end())
            byShortName_[shortName] = key;
        else if (it->second != key)
            it->second.clear();  // ambiguous: the statement must qualify it
        tables_[key] = std::move(info);
    }

    // The table is optional. Without it the catalog has no sequences, and loading goes on.
    if (tableExists(db, "SYS.SEQUENCES")) {
        st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT NAME FROM \"SYS.SEQUENCES\"", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) sequences_[upper(text(st, 0))] = true;
        sqlite3_finalize(st);
    }
    if (tableExists(db, "SYS.CONSTRAINTS")) {
        st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT OWNER, CONSTRAINT_NAME, CONSTRAINT_TYPE, TABLE_NAME, COLUMNS, R_CONSTRAINT_NAME "
                               "FROM \"SYS.CONSTRAINTS\"",
                               -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                ConstraintInfo c;
                c.owner = upper(text(st, 0));
                c.name = upper(text(st, 1));
                std::string type = text(st, 2);
                // A missing type counts as a unique constraint. The letter is kept as stored, and
                // the lookups compare it with upper-case 'P', 'U' and 'R'.
                c.type = type.empty() ? 'U' : type[0];
                c.table = upper(text(st, 3));
                c.refConstraint = upper(text(st, 5));
                std::string cols = upper(text(st, 4));
                size_t a = 0;
                // Splits the column list at commas, trims blanks and drops empty pieces, so "A,
                // B," gives A and B in their stored order.
                while (a <= cols.size() && !cols.empty()) {
                    size_t b = cols.find(',', a);
                    std::string one = cols.substr(a, b == std::string::npos ? std::string::npos : b - a);
                    while (!one.empty() && one.front() == ' ') one.erase(0, 1);
                    while (!one.empty() && one.back() == ' ') one.pop_back();
                    if (!one.empty()) c.columns.push_back(one);
                    if (b == std::string::npos) break;
                    a = b + 1;
                }
                constraints_.push_back(std::move(c));
            }
        }
        sqlite3_finalize(st);
    }
}

// Takes the full stored name and tries no default owner; resolve() does that.
const TableInfo* Catalog::table(const std::string& qualifiedName) const {
    auto it = tables_.find(upper(qualifiedName));
    return it == tables_.end() ? nullptr : &it->second;
}

// Tries the default schema, then a table stored without an owner, then the unique short name. A
// name with a dot is looked up only as written, so a wrong owner gives null even if the table
// exists elsewhere.
const TableInfo* Catalog::resolve(const std::string& name, const std::string& defaultSchema) const {
    std::string u = upper(name);
    if (u.find('.') != std::string::npos) return table(u);
    if (!defaultSchema.empty())
        if (const TableInfo* t = table(upper(defaultSchema) + "." + u)) return t;
    if (const TableInfo* t = table(u)) return t;
    auto it = byShortName_.find(u);
    // An empty entry marks a short name shared by several owners, so the result is null rather
    // than an arbitrary choice.
    if (it == byShortName_.end() || it->second.empty()) return nullptr;
    return table(it->second);
}

bool Catalog::hasSequence(const std::string& qualifiedName) const {
    return sequences_.count(upper(qualifiedName)) != 0;
}

// Returns the full upper-case name, or an empty string if nothing fits. The default schema wins
// over the search through all owners.
std::string Catalog::resolveSequence(const std::string& name, const std::string& defaultSchema) const {
    std::string u = upper(name);
    if (u.find('.') != std::string::npos) return sequences_.count(u) ? u : std::string();
    if (!defaultSchema.empty()) {
        std::string q = upper(defaultSchema) + "." + u;
        if (sequences_.count(q)) return q;
    }
    std::string found;
    for (const auto& [seq, unused] : sequences_) {
        size_t dot = seq.find('.');
        if (dot != std::string::npos && seq.compare(dot + 1, std::string::npos, u) == 0) {
            // A second owner with the same sequence name makes the short name ambiguous, so the
            // search gives up.
            if (!found.empty()) return {};
            found = seq;
        }
    }
    return found;
}

// Compares the columns as sets, so (B, A) finds a key on (A, B), while a key with one column more
// or less does not match. tableName must be spelled as in the constraint table, with its owner if
// stored so.
const ConstraintInfo* Catalog::uniqueConstraintOn(const std::string& tableName,
                                                  const std::vector<std::string>& cols) const {
    std::string t = upper(tableName);
    std::set<std::string> want;
    for (const auto& c : cols) want.insert(upper(c));
    for (const auto& c : constraints_) {
        if ((c.type != 'U' && c.type != 'P') || c.table != t) continue;
        std::set<std::string> have(c.columns.begin(), c.columns.end());
        if (have == want) return &c;
    }
    return nullptr;
}

const ConstraintInfo* Catalog::primaryKey(const std::string& tableName, char type) const {
    std::string t = upper(tableName);
    for (const auto& c : constraints_)
        if (c.table == t && c.type == type) return &c;
    return nullptr;
}

std::vector<const ConstraintInfo*> Catalog::constraintsOf(const std::string& tableName) const {
    std::string t = upper(tableName);
    std::vector<const ConstraintInfo*> out;
    for (const auto& c : constraints_)
        if (c.table == t) out.push_back(&c);
    return out;
}

// Finds the foreign keys that point at a table. A foreign key names a constraint, not a table, so
// the inner loop looks for a primary or unique key of that name on tableName.
std::vector<const ConstraintInfo*> Catalog::referencing(const std::string& tableName) const {
    std::string t = upper(tableName);
    std::vector<const ConstraintInfo*> out;
    for (const auto& c : constraints_) {
        if (c.type != 'R' || c.refConstraint.empty()) continue;
        for (const auto& k : constraints_)
            if (k.name == c.refConstraint && k.table == t && (k.type == 'P' || k.type == 'U')) {
                out.push_back(&c);
                // Stops at the first matching key so that a foreign key is listed only once.
                break;
            }
    }
    return out;
}

// Accepts NAME or OWNER.NAME. Without an owner, the first loaded constraint of that name is
// returned.
const ConstraintInfo* Catalog::constraint(const std::string& name) const {
    std::string u = upper(name);
    std::string owner;
    size_t dot = u.find('.');
    if (dot != std::string::npos) owner = u.substr(0, dot), u = u.substr(dot + 1);
    for (const auto& c : constraints_)
        if (c.name == u && (owner.empty() || c.owner == owner)) return &c;
    return nullptr;
}

}  // namespace db
