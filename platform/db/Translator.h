#pragma once
// Oracle SQL -> SQLite SQL. Each statement is translated once per text (and catalog version)
// and cached by the connection. What cannot be translated fails with OraError naming the
// construct; nothing is silently run in another meaning.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Catalog.h"
#include "platform/db/Value.h"

namespace db {

enum class StatementKind {
    Select,      // returns rows
    Dml,         // INSERT / UPDATE / DELETE (rows affected)
    Ddl,         // CREATE / DROP / ALTER / COMMENT / GRANT ...; catalog reloads afterwards
    Block,       // anonymous PL/SQL block: run by the block runner on the original text
    Commit,
    Rollback,
    LockTable,   // LOCK TABLE t IN EXCLUSIVE MODE
    SetRole,     // SET ROLE r IDENTIFIED BY pw
    CreateUser,  // CREATE USER u IDENTIFIED BY pw / ALTER USER ... / CREATE ROLE r [IDENTIFIED BY pw] / ALTER ROLE r IDENTIFIED BY pw
    Grant,       // GRANT role TO user
    Savepoint,   // SAVEPOINT x / ROLLBACK TO x
};

// A bind written straight to a column (INSERT ... VALUES (:x)): the column's rule, applied to
// the value as it is bound (no per-row call in the statement).
struct BindRule {
    ColumnInfo::Store store = ColumnInfo::Store::None;
    int precision = 0, scale = 0;
    std::string column;  // "SCHEMA"."TABLE"."COLUMN", for the error text
};

struct Translation {
    StatementKind kind = StatementKind::Select;
    // SQLite statements to run in order; a Select has exactly one. DDL may expand to several
    // (table, triggers enforcing named constraints, dictionary rows).
    std::vector<std::string> sql;
    // For each SQLite parameter, in SQLite's numbering (?1, ?2 ...), the Oracle bind name in upper
    // case without the colon; the same name may appear several times.
    std::vector<std::string> paramNames;
    // Parameters used as numbers (compared with a number, in arithmetic, written to a NUMBER
    // column): a text bound to one is read as a number under the session's NLS (ORA-01722).
    // Indexed as paramNames; may be shorter.
    std::vector<bool> numericParams;
    std::vector<BindRule> bindRules;  // indexed as paramNames; may be shorter
    // Inferred type of each select-list column (DateTime for SYSDATE, TRUNC(SYSDATE)-90, DATE
    // columns ...); Unknown = take the stored value's type.
    std::vector<FieldType> columnTypes;
    // Column names as Oracle reports them (upper case unless quoted alias).
    std::vector<std::string> columnNames;
    // SELECT ... FOR UPDATE: the tables whose rows it locks ("SCHEMA.TABLE"), whose rowids are
    // the statement's hidden last columns, in this order; the wait in seconds (-1 the default,
    // -2 NOWAIT).
    bool forUpdate = false;
    std::vector<std::string> lockTables;
    int lockWait = -1;
    // LockTable: the table; SetRole/CreateUser/Grant/Savepoint: the words that matter.
    std::string object, secret, extra;
};

// `defaultSchema` resolves unqualified names first (the connection's user).
std::shared_ptr<const Translation> translate(const std::string& oracleSql, const Catalog& catalog,
                                             const std::string& defaultSchema = {});

// The statement's kind without translating it (cheap; used to route blocks).
StatementKind classify(const std::string& oracleSql);

}  // namespace db
