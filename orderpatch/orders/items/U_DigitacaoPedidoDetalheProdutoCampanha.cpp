// The order item window's FIFO campaign: the offer on product exit (campaigns of the order's
// company, date, agent and table that carry the product), the campaign search and the exit that
// re-prices the item and re-reads the quota.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::item::Foca;


// The campaigns of the order's company whose validity holds the emission date and that carry the
// product; the date is bound as a date.
const char* kCampanhasDoProduto =
    " FROM MERIX_VEN.CAMPANHA_FIFO C WHERE C.CODIGO_EMPRESA = :EMPRESA"
    " AND :DATA BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL"
    " AND EXISTS (SELECT 1 FROM MERIX_VEN.CAMPANHA_FIFO_ITEM I, MERIX_VEN.PRODUTO P"
    " WHERE I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " AND P.CODIGO_PRODUTO = :PRODUTO)";

}  // namespace

// Runs the shared campaign condition as a count, narrowed to the order's agent and price table,
// and lets the result decide whether the campaign panel shows. Without a product code there is
// nothing to match, so the panel is hidden and the item row is left as it is.
void TF_DigitacaoPedidoDetalheProduto::OfertaCampanha() {
    db::Query& i = I();
    db::Query& m = H();
    if (i.FieldByName("CODIGO_PRODUTO").IsNull()) {
        PnlItemPedidoCampanhaFIFO->setVisible(false);
        return;
    }
    db::Query q("Data_Base");
    // The agent is matched through its entity: the order holds an entity code, which leads to the
    // entity, then to the agent record, then to the agent code listed in the campaign. The price
    // table is likewise matched by its number, not by its key.
    q.SQL.setText(std::string("SELECT COUNT(*)") + kCampanhasDoProduto +
                  " AND EXISTS (SELECT 1 FROM MERIX_VEN.CAMPANHA_FIFO_REPRESENTANTE R, MERIX_FIN.REPRESENTANTE RP,"
                  " MERIX_VEN.ENTIDADE E WHERE R.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO"
                  " AND RP.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND E.ID_ENTIDADE = RP.ID_ENTIDADE"
                  " AND E.CODIGO_ENTIDADE = :ENTIDADE_REPRESENTANTE)"
                  " AND EXISTS (SELECT 1 FROM MERIX_VEN.CAMPANHA_FIFO_TABELA_PRECO T, MERIX_VEN.TABELA_PRECO TP"
                  " WHERE T.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                  " AND TP.NUMERO_TABELA = :NUMERO_TABELA)");
    q.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.ParamByName("DATA").AsVariant(m.FieldByName("DATA_EMISSAO").AsVariant());
    q.ParamByName("PRODUTO").AsVariant(i.FieldByName("CODIGO_PRODUTO").AsVariant());
    q.ParamByName("ENTIDADE_REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsVariant());
    q.ParamByName("NUMERO_TABELA").AsVariant(m.FieldByName("NUMERO_TABELA").AsVariant());
    q.Open();
    if (q.Fields(0).AsFloat() > 0) {
        PnlItemPedidoCampanhaFIFO->setVisible(true);
        Foca(edtI_CamanhaFIFO);
    } else {
        PnlItemPedidoCampanhaFIFO->setVisible(false);
        // Null and 0 both mean no campaign. The row is put into edit only when there is a campaign
        // to remove, so just passing through a product without campaigns does not touch it.
        if (!i.FieldByName("ID_CAMPANHA_FIFO").IsNull() && i.FieldByName("ID_CAMPANHA_FIFO").AsFloat() != 0) {
            editaItem();
            i.FieldByName("ID_CAMPANHA_FIFO").Clear();
        }
    }
}

// Checks one campaign against the company, emission date and product; agent and price table are
// tested in OfertaCampanha only. The product comes as an argument but the campaign is read from
// the item row, so ID_CAMPANHA_FIFO must be set there before the call. With a null campaign the
// comparison matches no row and the answer is false.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaValidaParaProduto(const std::string& codigoProduto) {
    db::Query& m = H();
    db::Query q("Data_Base");
    q.SQL.setText(std::string("SELECT COUNT(*)") + kCampanhasDoProduto + " AND C.ID_CAMPANHA_FIFO = :CAMPANHA");
    q.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.ParamByName("DATA").AsVariant(m.FieldByName("DATA_EMISSAO").AsVariant());
    q.ParamByName("PRODUTO").AsString(codigoProduto);
    q.ParamByName("CAMPANHA").AsVariant(I().FieldByName("ID_CAMPANHA_FIFO").AsVariant());
    q.Open();
    return q.Fields(0).AsFloat() > 0;
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick() {
    db::Query& m = H();
    Foca(edtI_CamanhaFIFO);
    // The search window takes its statement as text: the values come from the order and the
    // product as numbers, and the date goes in as a date literal, not in the short date format.
    const double data = m.FieldByName("DATA_EMISSAO").IsNull() ? 0 : m.FieldByName("DATA_EMISSAO").AsFloat();
    // The two masks must stay in step: minutes are nn in the formatter and MI in Oracle, and the
    // hour is written on 24 hours. Changing one mask alone makes Oracle misread or reject the
    // literal.
    const std::string dataSql = "TO_DATE('" + db::formatDateTime("yyyy-mm-dd hh:nn:ss", data) +
                                "', 'YYYY-MM-DD HH24:MI:SS')";
    // The cast to an integer drops the decimals that std::to_string writes for a double: 1050
    // gives "1050", not "1050.000000".
    const std::string produto = std::to_string(int64_t(I().FieldByName("CODIGO_PRODUTO").AsFloat()));
    const std::string empresa = std::to_string(int64_t(m.FieldByName("CODIGO_EMPRESA").AsFloat()));
    const std::string sql =
        "SELECT C.ID_CAMPANHA_FIFO \"Código\", C.DESCRICAO \"Descrição\", C.DATA_VIGENCIA_INICIAL \"Vigência Inicial\","
        " C.DATA_VIGENCIA_FINAL \"Vigência Final\" FROM MERIX_VEN.CAMPANHA_FIFO C WHERE C.CODIGO_EMPRESA = " + empresa +
        " AND " + dataSql + " BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL"
        " AND EXISTS (SELECT 1 FROM MERIX_VEN.CAMPANHA_FIFO_ITEM I, MERIX_VEN.PRODUTO P"
        " WHERE I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " AND P.CODIGO_PRODUTO = " + produto + ") ORDER BY C.DATA_VIGENCIA_INICIAL DESC";
    // The search window is a shared global, so its caption is put back as soon as it returns,
    // before the test for a cancelled search.
    F_PesquisaGlobal5->setCaption(QStringLiteral("Pesquisa Campanha FIFO"));
    const db::Value escolha = F_PesquisaGlobal5->Open(sql, 1, 1, 3, pgWordSearch);
    F_PesquisaGlobal5->setCaption(QStringLiteral("Pesquisa"));
    if (escolha.isNull()) return;
    // The row goes into edit and takes the chosen code first, because the exit handler reads the
    // campaign from the row. It is called directly so that a picked campaign gets the same checks,
    // name and price as a typed one.
    editaItem();
    I().FieldByName("ID_CAMPANHA_FIFO").AsVariant(escolha);
    edtI_CamanhaFIFOExit();
}

void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit() {
    db::Query& i = I();
    // Reset before the price is looked up, so that a discount left by an earlier campaign cannot
    // carry over to this one.
    FValorDescontoFIFO = 0;
    const std::string codigo = i.FieldByName("CODIGO_PRODUTO").AsString();
    const double campanha = i.FieldByName("ID_CAMPANHA_FIFO").IsNull() ? 0 : i.FieldByName("ID_CAMPANHA_FIFO").AsFloat();
    // Both the campaign branch and the empty branch write to the row, so it is put into edit
    // before they part.
    editaItem();
    if (campanha != 0) {
        const db::Value descricao = U_MERIX::BuscaCampo("MERIX_VEN.CAMPANHA_FIFO", "DESCRICAO", "ID_CAMPANHA_FIFO", "",
                                                        i.FieldByName("ID_CAMPANHA_FIFO").AsVariant());
        if (!descricao.isNull()) {
            // A false answer can come from the company or the product as well as from the validity
            // dates. The abort comes before the name and the unit price are written, so a refused
            // campaign does not change the price.
            if (!CampanhaValidaParaProduto(codigo)) {
                ui::Messages::MessageDlg("Data de vigência da campanha " + std::to_string(int64_t(campanha)) +
                                             " está fora da data de emissão deste pedido!",
                                         ui::MsgDlgType::mtWarning, ui::mbOK);
                Foca(edtI_CamanhaFIFO);
                ui::Abort();
            }
            i.FieldByName("DESCRICAO_CAMPANHA").AsVariant(descricao);
            i.FieldByName("VALOR_UNITARIO").AsFloat(BuscaPrecoItem(codigo));
        } else if (edtI_CamanhaFIFO->isEnabled() && edtI_CamanhaFIFO->isVisible()) {
            ui::Messages::MessageDlg("Não foi localizado Campanha. Por favor verifique.", ui::MsgDlgType::mtWarning, ui::mbOK);
            i.FieldByName("DESCRICAO_CAMPANHA").Clear();
            Foca(edtI_CamanhaFIFO);
            ui::Abort();
        }
    } else {
        i.FieldByName("DESCRICAO_CAMPANHA").Clear();
    }
    // Reached with or without a campaign, unless a refusal aborted above. The quota is opened by
    // the product's sequential key while the row holds its code, hence the lookup; a code that is
    // not found leaves the quota as it was.
    if (!i.FieldByName("CODIGO_PRODUTO").IsNull()) {
        const db::Value seq =
            U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "", i.FieldByName("CODIGO_PRODUTO").AsVariant());
        if (!seq.isNull()) AbreDisponibilidade(seq.asFloat());
    }
}
