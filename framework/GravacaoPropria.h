#pragma once
// A detail window that saves its row itself, without a transaction of its own: the row (in a
// query with cached updates, the window's own or the opener's, set as MainTable) is applied and
// the cache cleared, so the change is committed with the next commit of the shared connection
// (the window that opened it keeps a transaction open). The protocol:
//   - "Grava" saves and closes with OK; "Novo" saves a row in edit or insert first, then inserts;
//     "Sair" closes with Cancel;
//   - closing with the row in edit or insert asks "Deseja gravar os dados?" (Yes saves and a
//     failed save keeps the window open, No drops the change, Cancel stays);
//   - a refused apply puts the row back in edit and the error goes on;
//   - B_Grava is enabled exactly while the row is in edit or insert, and AtualizaRotulos runs on
//     every data change of the source given to LigaFonte.
// The closing question and the apply are also free functions, for windows that save otherwise
// (in a transaction of their own, say) but ask and apply the same way.
#include <functional>

#include "framework/C_DetailGrid2.h"
#include "platform/ui/DBControls.h"

namespace fw {

// "Deseja gravar os dados?" (Yes, No, Cancel) as a window closes with pending work: Yes runs
// `grava` (through ui::dispatch: a failure was told and keeps the window open), No runs
// `descarta` when given and closes, Cancel keeps the window open.
void PerguntaGravarAoFechar(bool& podeFechar, TDetalheBase& janela, const std::function<void()>& grava,
                            const std::function<void()>& descarta = {});
// Applies `q`'s cached updates and clears the cache; a refused apply puts the row back in edit
// and the error goes on.
void AplicaCache(db::Query& q);

class TGravacaoPropria : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TGravacaoPropria(QWidget* owner, const char* name, const QString& caption);

    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;

    // Applies MainTable's cached updates and clears the cache, then DepoisDeSalvar; true then.
    // A refused apply puts the row back in edit and raises (db::EAbort once the refusal was
    // told to the user).
    bool Salva();
    // MainTable is in edit or insert.
    bool EmEdicao() const;

protected:
    // The data source the window's controls are bound to: its data changes drive B_Grava and
    // AtualizaRotulos.
    void LigaFonte(ui::TDataSource* ds);
    // A new row after the save-first step of "Novo".
    virtual void NovaLinha();
    // Just before the apply (a key drawn for the row, say).
    virtual void AntesDeAplicar() {}
    // After a save (the opener re-reads its grid, say).
    virtual void DepoisDeSalvar() {}
    // The description labels, run on every data change; `campo` is the field that changed, null
    // for a whole row.
    virtual void AtualizaRotulos(db::Field* campo) {}

private:
    bool rotulando_ = false;
};

}  // namespace fw
