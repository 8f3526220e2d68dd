#pragma once
// How a SELECT reads each of its result columns from the stored tables: the conflict check of a
// save compares a written column with what the row read, and a column read through an expression
// (ROUND(IT.QUANTIDADE, 3) QUANTIDADE) is compared through that same expression.
#include <map>
#include <string>
#include <vector>

#include "platform/db/Catalog.h"

namespace db {

struct ColumnRead {
    // The stored table ("SCHEMA.TABLE") the expression reads; "" when it reads none, several, or
    // something the check cannot read again on the row alone (a sub-query, a bind, an aggregate,
    // a window function, a package call, a pseudo-column).
    std::string table;
    // Every stored column the expression reads that the reading could name, comparable or not:
    // (table, column).
    std::vector<std::pair<std::string, std::string>> reads;
    int source = -1;  // which table of the statement's FROM lists (a table read twice is two)
    // The expression as text pieces: piece[i] is Oracle text, followed by the column
    // columnAt[i] when i < columnAt.size() (written with the qualifier the caller gives).
    std::vector<std::string> pieces;
    std::vector<std::string> columnAt;
    bool comparable() const { return !table.empty(); }
    // The expression over the row of `table` named by `qualifier` ("" or "ALIAS.").
    std::string text(const std::string& qualifier) const;
};

// By result column name (as the cursor names it, upper case unless quoted). Columns the reading
// could not follow (a set operation, a source it does not know) are absent; so is every column
// when the text does not parse.
std::map<std::string, ColumnRead> columnReads(const std::string& selectSql, const Catalog& catalog,
                                              const std::string& defaultSchema);

}  // namespace db
