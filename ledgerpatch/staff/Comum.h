#pragma once
// What the staff and livestock kind windows share: the entity's kind row, the closing question,
// the hidden "&Novo".
#include <functional>

#include "platform/db/Value.h"

namespace fw {
class TDetalheBase;
}

namespace staff {

// Inserts the entity's relationship row of kind `tipo` when it has none (within the caller's
// transaction).
void GravaRelacaoTipo(const db::Value& entidade, double tipo);
// "Deseja gravar os dados?" as the kind windows ask it when closing: Yes runs `grava` (the window
// closes only when it succeeds), No closes, Cancel keeps the window open.
void PerguntaAoFechar(bool& podeFechar, fw::TDetalheBase& janela, const std::function<void()>& grava);
// The kind windows offer no "&Novo": its button and menu item go.
void EscondeNovo(fw::TDetalheBase& janela);

}  // namespace staff
