#pragma once
// Anonymous PL/SQL blocks: a small interpreter for the subset the ERP's code uses (DECLARE with
// scalar variables, BEGIN..END, SQL with binds, SELECT INTO, IF/ELSIF/ELSE, FOR r IN (SELECT)
// LOOP, SQL%NOTFOUND/%ROWCOUNT, procedure calls, COMMIT, ROLLBACK, RAISE_APPLICATION_ERROR,
// EXCEPTION WHEN OTHERS/NO_DATA_FOUND).
#include <string>

#include "platform/db/Params.h"

namespace db {

class Connection;

// Runs `block` (text from BEGIN or DECLARE to the final END;) on `conn`. Host binds (:name) are
// read from and OUT values written to `binds`. The block's changes are one unit: an unhandled
// error undoes what the block did (not what came before it) and is raised as OraError.
void runBlock(Connection& conn, const std::string& block, ParamList* binds);

}  // namespace db
