/*
 * Saves a detail window's row through MainTable's cached updates. Salva runs AntesDeAplicar,
 * AplicaCache and DepoisDeSalvar in that order, and an error in one skips the rest. MainTable's
 * state, read through EmEdicao, decides whether closing asks, whether "Novo" saves first and
 * whether B_Grava is enabled.
 */
#include "framework/GravacaoPropria.h"

#include "platform/db/Query.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace fw {

TGravacaoPropria::TGravacaoPropria(QWidget* owner, const char* name, const QString& caption)
    : TF_DetailGrid2(owner, name) {
    setCaption(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    OnCloseQuery = [this](bool& podeFechar) {
        if (!EmEdicao()) return;
        PerguntaGravarAoFechar(podeFechar, *this, [this] { Salva(); }, [this] {
            // Cancel drops the edit in progress, CancelUpdates the changes already posted to the
            // cache.
            MainTable->Cancel();
            MainTable->CancelUpdates();
        });
    };
}

void PerguntaGravarAoFechar(bool& podeFechar, TDetalheBase& janela, const std::function<void()>& grava,
                            const std::function<void()>& descarta) {
    switch (ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
        case ui::IDYES:
            podeFechar = ui::dispatch(grava, &janela);
            break;
        case ui::IDNO:
            if (descarta) descarta();
            podeFechar = true;
            break;
        default:
            podeFechar = false;
    }
}

void AplicaCache(db::Query& q) {
    try {
        q.ApplyUpdates();
    } catch (...) {
        // CommitUpdates is skipped here, so the refused change stays in the cache for another try.
        if (q.Active() && q.State() == db::dsBrowse && !q.IsEmpty()) q.Edit();
        throw;
    }
    q.CommitUpdates();
}

void TGravacaoPropria::LigaFonte(ui::TDataSource* ds) {
    ds->OnStateChange = [this](db::DataSource&) { B_Grava->setEnabled(EmEdicao()); };
    ds->OnDataChange = [this](db::DataSource&, db::Field* campo) {
        B_Grava->setEnabled(EmEdicao());
        // A label update that changes data itself would come back here: the flag ends that nested
        // call, after B_Grava was refreshed. It is reset on an error too, or the labels would stay
        // frozen.
        if (rotulando_) return;
        rotulando_ = true;
        try {
            AtualizaRotulos(campo);
        } catch (...) {
            rotulando_ = false;
            throw;
        }
        rotulando_ = false;
    };
}

bool TGravacaoPropria::EmEdicao() const {
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}

void TGravacaoPropria::FormShow() {}

void TGravacaoPropria::NovaLinha() { MainTable->Insert(); }

void TGravacaoPropria::B_NovoClick() {
    // Salva answers true or throws, so a refused save leaves by exception and no row is inserted.
    if (EmEdicao() && !Salva()) return;
    NovaLinha();
}

void TGravacaoPropria::B_GravaClick() {
    if (Salva()) setModalResult(ui::mrOk);
}

void TGravacaoPropria::B_SairClick() { setModalResult(ui::mrCancel); }

bool TGravacaoPropria::Salva() {
    AntesDeAplicar();
    AplicaCache(*MainTable);
    DepoisDeSalvar();
    return true;
}

}  // namespace fw
