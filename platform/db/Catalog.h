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
};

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
    const ConstraintInfo* uniqueConstraintOn(const std::string& table, const std::vector<std::string>& cols) const;
    const ConstraintInfo* constraint(const std::string& name) const;

private:
    uint64_t version_ = 0;
    std::map<std::string, TableInfo> tables_;
    std::map<std::string, std::string> byShortName_;  // TABLE -> SCHEMA.TABLE ("" when ambiguous)
    std::map<std::string, bool> sequences_;
    std::vector<ConstraintInfo> constraints_;
};

}  // namespace db
