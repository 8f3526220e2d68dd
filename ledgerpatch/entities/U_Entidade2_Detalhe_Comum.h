#pragma once
// What the units of the entity detail window share.
#include <string>
#include <vector>

#include "platform/db/Query.h"

class QWidget;
class TF_Entidade2_Detalhe;

namespace entidade {

const std::vector<std::string>& ColunasEntidade();
// Null, or only blanks.
bool Vazio(db::Field& f);
bool Editando(const db::Dataset& ds);
// Shows a refusal (`icone` one of ui::MB_ICON*; the application's title when `titulo` is empty),
// focuses `foco` and ends the handler silently.
[[noreturn]] void Recusa(const std::string& texto, unsigned icone, QWidget* foco, const std::string& titulo);
// The kind datasets of the window (U_Entidade2_Detalhe_Tipos.cpp).
void CriaDatasetsTipos(TF_Entidade2_Detalhe& d);

}  // namespace entidade
