#pragma once
// The global search windows as the entity registries call them: the library's instance when it
// has one, else one made for the call.
#include <string>

#include "platform/db/Value.h"

namespace entidade {

db::Value PesquisaGlobal2(const std::string& sql, int resultado, int campo, int operador);
db::Value PesquisaGlobal5(const std::string& sql, int resultado, int campo, int operador, const std::string& ordem);

}  // namespace entidade
