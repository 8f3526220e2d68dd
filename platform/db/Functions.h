#pragma once
// Oracle's built-in functions on SQLite: NVL, DECODE, SUBSTR, INSTR, TO_CHAR, TO_DATE, TRUNC,
// ROUND, dates, UPPER/LOWER with accents, the concatenation that ignores NULL, and ora_call() into
// the package registry. Registered on every connection.
struct sqlite3;

namespace db {
class Connection;
void registerOracleFunctions(sqlite3* db, Connection* conn);
}  // namespace db
