/*
 * Holds database helpers and the base constructor shared by the supplier sub-windows.
 * GaranteRelacao reads first and inserts only when the relation is missing; it never commits, so
 * that stays with the caller. The TSubJanelaFornecedor constructor makes the window's own query
 * the source for DS and MainTable, with changes cached until they are applied, and turns a refused
 * apply into a message.
 */
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"

#include "platform/db/Database.h"
#include "platform/db/OraError.h"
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

void GaranteRelacao(db::Query& existe, db::Query& proximo, db::Query& insere, const db::Value& idEntidade,
                    double idTipo) {
    existe.Close();
    existe.ParamByName("ID_ENTIDADE").AsVariant(idEntidade);
    existe.ParamByName("ID_TIPO_ENTIDADE").AsFloat(idTipo);
    existe.Open();
    const bool ha = !existe.Eof();
    // Closed before the early return too, so the caller's query is never left open.
    existe.Close();
    if (ha) return;
    // The key is drawn only once the relation is known to be missing, so a repeated call uses up
    // no sequence number.
    proximo.Close();
    proximo.Open();
    const db::Value chave = proximo.Fields(0).AsVariant();
    proximo.Close();
    insere.ParamByName("ID_RELACIONAMENTO_ENTIDADE").AsVariant(chave);
    insere.ParamByName("ID_ENTIDADE").AsVariant(idEntidade);
    insere.ParamByName("ID_TIPO_ENTIDADE").AsFloat(idTipo);
    try {
        insere.ExecSQL();
    } catch (const db::OraError& e) {
        // Another session may insert the relation between the read and this insert. Only an error
        // naming that unique key is swallowed; any other goes on to the caller.
        if (std::string(e.what()).find("UK_RELACIONAMENTO_ENTIDADE") == std::string::npos) throw;
    }
}

const char* const kProximaRelacao = "SELECT MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL ID FROM DUAL";
const char* const kInsereRelacao =
    "INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
    "VALUES (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, :ID_TIPO_ENTIDADE)";

void GaranteRelacao(db::Query& existe, const db::Value& idEntidade, double idTipo) {
    // Both helper queries take the database name of `existe`, so the check and the insert address
    // the same database.
    db::Query proximo(existe.DatabaseName), insere(existe.DatabaseName);
    proximo.SQL.Add(kProximaRelacao);
    insere.SQL.Add(kInsereRelacao);
    GaranteRelacao(existe, proximo, insere, idEntidade, idTipo);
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

    // The texts are read when an error occurs, so a derived constructor can still set them after
    // this one has run.
    propria.OnUpdateError = [this](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        const std::string msg = e.what();
        // An empty Restricao has to be ruled out first, because find("") matches at position 0 and
        // every error would then show TextoRestricao.
        std::string texto = !Restricao.empty() && msg.find(Restricao) != std::string::npos ? TextoRestricao : TextoFalha;
        if (texto.empty()) texto = msg;
        ui::Messages::MessageBox(texto, "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
        action = db::uaAbort;
    };
    OnClose = [this](ui::CloseAction&) { Propria.Close(); };
}

}  // namespace entidade
