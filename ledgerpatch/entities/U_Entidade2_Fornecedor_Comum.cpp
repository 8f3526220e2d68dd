#include "ledgerpatch/entities/U_Entidade2_Fornecedor_Comum.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace entidade {

db::Value NomeGrupo(const db::Value& familia, const db::Value& grupo) {
    if (familia.isNull() || grupo.isNull()) return {};
    db::Query q("Data_Base");
    q.SQL.Add("SELECT NOME FROM MERIX_MAT.GRUPO WHERE CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO");
    q.ParamByName("FAMILIA").AsVariant(familia);
    q.ParamByName("GRUPO").AsVariant(grupo);
    q.Open();
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

TSubJanelaFornecedor::TSubJanelaFornecedor(QWidget* owner, const char* name, const QString& caption,
                                           IJanelaFornecedor& fornecedor)
    : TF_DetailGrid2(owner, name),
      CamposDetalhe(static_cast<fw::TDetalheBase&>(*this), &Propria),
      Fornecedor(fornecedor) {
    db::Query& propria = Propria;
    DS->setDataSet(&propria);
    setCaption(caption);
    propria.CachedUpdates = true;
    propria.RequestLive = true;
    propria.UpdateObject = &Atualiza;
    MainTable = &propria;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    propria.OnUpdateError = [this](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        const std::string msg = e.what();
        std::string texto = !Restricao.empty() && msg.find(Restricao) != std::string::npos ? TextoRestricao : TextoFalha;
        if (texto.empty()) texto = msg;
        ui::Messages::MessageBox(texto, "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
        action = db::uaAbort;
    };
    DS->OnDataChange = [this](db::DataSource&, db::Field* campo) {
        B_Grava->setEnabled(Editando());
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
    OnCloseQuery = [this](bool& podeFechar) {
        if (!Editando()) return;
        int r = ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
        if (r == ui::IDYES) {
            try {
                podeFechar = Salva();
            } catch (const db::EAbort&) {
                podeFechar = false;
            } catch (const ui::EAbort&) {
                podeFechar = false;
            }
        } else if (r == ui::IDNO) {
            Propria.Cancel();
            Propria.CancelUpdates();
        } else {
            podeFechar = false;
        }
    };
    OnClose = [this](ui::CloseAction&) { Propria.Close(); };
}

void TSubJanelaFornecedor::FormShow() {}

void TSubJanelaFornecedor::NovaLinha() { Propria.Insert(); }

void TSubJanelaFornecedor::B_NovoClick() {
    if (Editando() && !Salva()) return;
    NovaLinha();
}

void TSubJanelaFornecedor::B_GravaClick() {
    if (Salva()) setModalResult(ui::mrOk);
}

void TSubJanelaFornecedor::B_SairClick() { setModalResult(ui::mrCancel); }

bool TSubJanelaFornecedor::Salva() {
    try {
        Propria.ApplyUpdates();
    } catch (...) {
        if (Propria.Active() && Propria.State() == db::dsBrowse && !Propria.IsEmpty()) Propria.Edit();
        throw;
    }
    Propria.CommitUpdates();
    DepoisDeSalvar();
    return true;
}

}  // namespace entidade
