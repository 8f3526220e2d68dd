#pragma once
// The database's own bound on how deep a statement may nest (its parsers', SQLite's): a clerk's
// criterion nested too deep. Kept apart from OraError.h, which nearly every unit includes.
#include "platform/db/OraError.h"

namespace db {

bool isDepthRefusal(const OraError& e);
// What the clerk reads for it.
inline constexpr const char* kDepthRefusalText =
    "O critério tem parênteses ou operadores aninhados demais para o banco de dados; simplifique-o. (ORA-03001)";

}  // namespace db
