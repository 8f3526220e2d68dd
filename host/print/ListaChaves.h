#pragma once
// The key lists the print windows hand to the layouts: MERIX.CLAUSULA_IN rows of one key, each
// number bound (never pasted into the statement).
#include <vector>

#include "platform/db/Connection.h"

namespace host {

// Replaces the numbers of key `chave` with `numeros`, in their order.
void GravaListaChaves(db::Connection& c, int chave, const std::vector<long long>& numeros);

}  // namespace host
