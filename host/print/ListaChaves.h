#pragma once
// The key lists the print windows hand to the layouts: MERIX.CLAUSULA_IN rows of one key, each
// number bound (never pasted into the statement).
#include <vector>

#include "platform/db/Connection.h"

namespace host {

// The most numbers one statement of GravaListaChaves adds (a power of two).
inline constexpr std::size_t kMaxNumerosPorInsercao = 64;

// Replaces the numbers of key `chave` with `numeros`, in their order.
void GravaListaChaves(db::Connection& c, int chave, const std::vector<long long>& numeros);

}  // namespace host
