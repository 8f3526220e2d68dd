#pragma once
// What the rural property window and its list windows share: the code fields' descriptions and
// searches, and an edit followed by its unit.
#include <QString>
#include <QWidget>

#include <memory>

#include "framework/CampoCodigo.h"
#include "ledgerpatch/entities/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

namespace propriedade {

// `destino` of the row := `coluna` of `tabela` whose `chave` is the row's `campo`; empty for an
// empty or unknown code.
void EscreveDescricao(db::Dataset& ds, const char* campo, const char* destino, const char* tabela, const char* coluna,
                      const char* chave);

// The searches of units of measure, cultures and varieties (single lists); Null when cancelled.
db::Value PesquisaUnidade();
db::Value PesquisaCultura();
db::Value PesquisaVariedade();

// A code edit of a list window, its search button and its description beside it: the exit writes
// the description (EscreveDescricao), the button and F3 run `pesquisa`.
std::unique_ptr<fw::CampoCodigo> CampoLista(entidade::CamposDetalhe& j, ui::TDBEdit*& edit, ui::TSpeedButton*& botao,
                                            const char* nomeEdit, const char* nomeBotao, const char* codigo,
                                            const QString& rotulo, const char* descricao, const char* tabela,
                                            const char* coluna, const char* chave, db::Value (*pesquisa)());

// `edit` with the text of its unit after it, as one row of a form.
QWidget* ComUnidade(QWidget* edit, const QString& unidade);

}  // namespace propriedade
