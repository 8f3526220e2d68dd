#pragma once
// What the staff and livestock kind windows share: the entity's kind row, the closing question,
// the hidden "&Novo".
#include <functional>

#include <string>
#include <vector>

#include "framework/Telas.h"
#include "platform/db/Value.h"

namespace db {
class Dataset;
class Query;
class OraError;
enum class UpdateAction;
}  // namespace db
namespace fw {
class TDetalheBase;
}
class QWidget;
namespace ui {
class TDBText;
}

namespace staff {

// Inserts the entity's relationship row of kind `tipo` when it has none (within the caller's
// transaction).
void GravaRelacaoTipo(const db::Value& entidade, double tipo);
// Writes the kind row `q` (posted) and the entity's relationship row of kind `tipo` in one
// transaction; a new row draws its key `chave` from `sequencia` as it is written. A refusal
// leaves the row in editing with what was typed and raises.
void GravaComRelacaoTipo(db::Query& q, const char* chave, const char* sequencia, double tipo);
// "Deseja gravar os dados?" as the kind windows ask it when closing (fw::PerguntaGravarAoFechar):
// Yes runs `grava` (the window closes only when it succeeds), No closes, Cancel keeps it open.
void PerguntaAoFechar(bool& podeFechar, fw::TDetalheBase& janela, const std::function<void()>& grava);
// The record as the window showed it (after the show's own defaults and alignments) or last saved
// it: a close asks to save only when the clerk changed something since.
class ValoresMostrados {
public:
    void Guarda(db::Dataset& ds);
    // A field whose value differs from the one kept, or a large field written since.
    bool Alterado(db::Dataset& ds) const;

private:
    std::vector<std::string> valores_;
    bool guardado_ = false;
};
// The kind windows offer no "&Novo": its button and menu item go.
void EscondeNovo(fw::TDetalheBase& janela);

// A small kind window laid out in its .ui: the widget the .ui fills, in the window's client area
// in place of the detail fields' own form (`campos`, hidden).
QWidget* AreaDaTela(fw::TDetalheBase& janela, QWidget* campos);
template <class Tela>
void MontaTela(fw::TDetalheBase& janela, QWidget* campos, Tela& tela) {
    QWidget* area = AreaDaTela(janela, campos);
    tela.setupUi(area);
    fw::RotulosSeguemCampos(area);
}
// The entity's code and name at the head of a kind window, bold in navy.
void CabecalhoEntidade(ui::TDBText* texto);

// A list's one-row window shown modally over its opener (`global` pointing to it meanwhile) and
// released after; `prepara` readies it before the show.
template <class J, class Prepara>
void AbreJanela(QWidget* dono, J*& global, Prepara prepara) {
    global = new J(dono);
    J* j = global;
    struct Libera {
        J* j;
        ~Libera() { j->Free(); }
    } libera{j};
    prepara(*j);
    j->ShowModal();
}
// "Deseja excluir esta linha (<`nome` of the row>)?" and, on Yes, `sql` run with the row's
// CODIGO_FUNCIONARIO and `chave`; the list is re-read either way. An empty list asks nothing.
void ExcluiLinha(db::Query& lista, const char* nome, const char* sql, const char* chave);

// A refused apply of those windows: `texto` when the database names `restricao`, else its own
// message; then the apply ends without a further message.
void MensagemRestricao(const db::OraError& e, const char* restricao, const char* texto, db::UpdateAction& acao);

}  // namespace staff
