#pragma once
// The global search windows as the entity registries call them: the library's instance when it
// has one, else one made for the call.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Value.h"

namespace entidade {

// The first generation: `sql` reads :WordSearch in its LIKE when `palavra` is set; `binds` give
// its other parameters.
db::Value PesquisaGlobal(const std::string& sql, int resultado, bool palavra,
                         const std::vector<std::pair<std::string, db::Value>>& binds = {});

db::Value PesquisaGlobal2(const std::string& sql, int resultado, int campo, int operador,
                          const std::vector<std::pair<std::string, db::Value>>& binds = {});
db::Value PesquisaGlobal5(const std::string& sql, int resultado, int campo, int operador, const std::string& ordem,
                          const std::vector<std::pair<std::string, db::Value>>& binds = {});
// The fifth generation's single-list search (no word typed), ordered by `ordem`.
db::Value PesquisaGlobal5Unica(const std::string& sql, int resultado, const std::string& ordem);

}  // namespace entidade
