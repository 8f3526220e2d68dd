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
    : fw::TGravacaoPropria(owner, name, caption),
      CamposDetalhe(static_cast<fw::TDetalheBase&>(*this), &Propria),
      Fornecedor(fornecedor) {
    db::Query& propria = Propria;
    DS->setDataSet(&propria);
    propria.CachedUpdates = true;
    propria.RequestLive = true;
    propria.UpdateObject = &Atualiza;
    MainTable = &propria;
    LigaFonte(DS);

    propria.OnUpdateError = [this](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        const std::string msg = e.what();
        std::string texto = !Restricao.empty() && msg.find(Restricao) != std::string::npos ? TextoRestricao : TextoFalha;
        if (texto.empty()) texto = msg;
        ui::Messages::MessageBox(texto, "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
        action = db::uaAbort;
    };
    OnClose = [this](ui::CloseAction&) { Propria.Close(); };
}

}  // namespace entidade
