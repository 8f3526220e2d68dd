#pragma once
// What the translator needs to know of the database: tables and views with their columns and
// declared types, constraints (for Oracle-style error texts), sequences. Read from the file's own
// schema and the stand-in's dictionary tables, reloaded after DDL.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Value.h"

struct sqlite3;

namespace db {

struct ColumnInfo {
    std::string name;  // upper case
    FieldType type = FieldType::Unknown;  // DATE columns are DateTime
    bool notNull = false;
    std::string declType;  // as declared in the file: "NUMBER(10,2)", "VARCHAR2(40)", "DATE" ...
    // How a stored value is made to fit the column (worked out once per catalog load).
    enum class Store : char {
        None,     // kept as given (SQLite's own types, BLOB, CLOB)
        Number,   // NUMBER / INTEGER / FLOAT: text converted; precision > 0 rounds to scale
        Text,     // VARCHAR2(n): length checked (length 0: no limit)
        Padded,   // CHAR(n): length checked, blank-padded
        Date,     // DATE: text converted, fractions of a second dropped
        Timestamp,// TIMESTAMP: text converted
    };
    Store store = Store::None;
    int precision = 0;  // Number: 0 = no limit (NUMBER, FLOAT); Text/Padded: the length
    int scale = 0;      // Number with precision: digits after the point (negative: rounds left of it)
};

// The storage rule of a declared column type ("NUMBER(15,2)", "VARCHAR2(40)", "DATE" ...).
void storeRuleOfDeclared(const std::string& declared, ColumnInfo& column);

// The field type a declared column type gives: NUMBER(p) / NUMBER(p,0) / INTEGER are integers,
// other numbers floats, DATE and TIMESTAMP date-times, character types strings.
FieldType fieldTypeOfDeclared(const std::string& declared);

struct TableInfo {
    std::string name;  // "SCHEMA.TABLE", upper case, also the SQLite table name
    bool isView = false;
    std::vector<ColumnInfo> columns;
    const ColumnInfo* column(const std::string& name) const;  // case-insensitive
};

struct ConstraintInfo {
    std::string owner, name, table;  // "MERIX_VEN", "PK_PEDIDO", "MERIX_VEN.PEDIDO"
    char type = 'U';                  // P primary, U unique, R foreign, C check
    std::vector<std::string> columns;
    std::string refConstraint;  // R: the parent key's constraint name
};

class Catalog {
public:
    void load(sqlite3* db);
    uint64_t version() const { return version_; }  // changes on every load
    const TableInfo* table(const std::string& qualifiedName) const;  // "MERIX_VEN.PEDIDO", any case
    // An unqualified name resolves to DUAL, to a table of the connection's default schema, or to
    // the one schema that has a table of that name (Oracle's public synonyms).
    const TableInfo* resolve(const std::string& name, const std::string& defaultSchema = {}) const;
    bool hasSequence(const std::string& qualifiedName) const;
    // "SQ_X" -> "MERIX.SQ_X": the default schema's, else the one schema that has it; "" if none.
    std::string resolveSequence(const std::string& name, const std::string& defaultSchema = {}) const;
    const ConstraintInfo* uniqueConstraintOn(const std::string& table, const std::vector<std::string>& cols) const;
    const ConstraintInfo* constraint(const std::string& name) const;
    // the table's primary key (or its first constraint of `type`)
    const ConstraintInfo* primaryKey(const std::string& table, char type = 'P') const;
    // constraints of a table ("SCHEMA.TABLE"), and foreign keys whose parent key is on it
    std::vector<const ConstraintInfo*> constraintsOf(const std::string& table) const;
    std::vector<const ConstraintInfo*> referencing(const std::string& table) const;

private:
    uint64_t version_ = 0;
    std::map<std::string, TableInfo> tables_;
    std::map<std::string, std::string> byShortName_;  // TABLE -> SCHEMA.TABLE ("" when ambiguous)
    std::map<std::string, bool> sequences_;
    std::vector<ConstraintInfo> constraints_;
};

}  // namespace db
