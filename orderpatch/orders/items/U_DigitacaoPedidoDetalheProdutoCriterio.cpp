// The order item window's "Critério Expedição" tab: the item's shipping criteria (the criterion
// dialog, the quantity limit of a unit item, the FIFO/FEFO choice frozen once a criterion
// exists), the sales order it draws on and the destination market of the slaughter.
#include <cmath>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// The criterion dialog of one action, released on every way out.
struct DialogoCriterio {
    // Sets the global dialog pointer that the three criterion actions call through. Declare it as
    // a local before the dialog is used; two alive at once would overwrite the pointer and leave
    // the first dialog unreleased.
    explicit DialogoCriterio(TF_DigitacaoPedidoDetalheProduto* item) {
        F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(item);
    }
    ~DialogoCriterio() {
        delete F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
        F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
    }
};

// Shows the warning and then aborts, so callers put no return after it: the abort is what keeps
// the rest of the action from running.
void avisoSim(const char* texto) {
    ui::Messages::MessageDlg(texto, ui::MsgDlgType::mtWarning, ui::mbYes);
    ui::Abort();
}

}  // namespace

// Saves the item and puts it straight back into edit, so the user can go on changing it after the
// criterion is handled. Returns false, with nothing written, when the item is not being edited.
bool TF_DigitacaoPedidoDetalheProduto::gravaItemAntes() {
    // The criterion and the export rows refer to the item's key: the item is written first.
    if (!editandoItem()) return false;
    Grava();
    editaItem();
    return true;
}

// Closes first because the parameter takes effect only on opening; the reopened set holds the
// criteria of the item row's current key.
void TF_DigitacaoPedidoDetalheProduto::ReabreCriterioExpedicao() {
    Q_CriterioExpedicao.Close();
    Q_CriterioExpedicao.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant(I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    Q_CriterioExpedicao.Open();
}

void TF_DigitacaoPedidoDetalheProduto::b_adicionaClick() {
    // Tested before the dialog is created and the item saved, so a refusal leaves the item
    // unwritten.
    if (numeroItem("ID_CAMPANHA_FIFO") != 0)
        avisoSim("Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
    DialogoCriterio dialogo(this);
    // Must come before the key is read for Q_Peso: a newly entered item has to be written before
    // anything can refer to it.
    gravaItemAntes();
    situacao_alteracao = 0;
    Q_Peso.Close();
    Q_Peso.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant(I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    Q_Peso.Open();
    // No row and a null total both count as 0. Q_CriterioExpedicaoBeforePost takes this figure as
    // the item's quantity when it checks the new criterion.
    quantidade_pedido = Q_Peso.Eof() || Q_Peso.Fields(0).IsNull() ? 0 : Q_Peso.Fields(0).AsFloat();
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao->NovoRegistro(Q_CriterioExpedicao);
    ReabreCriterioExpedicao();
}

void TF_DigitacaoPedidoDetalheProduto::b_alteraClick() {
    if (Q_CriterioExpedicao.IsEmpty()) return;
    // Criteria marked AUTOMATICO are read-only here: this action and the deletion both refuse them
    // before a dialog exists.
    if (Q_CriterioExpedicao.FieldByName("AUTOMATICO").AsFloat() == 1)
        avisoSim("Critério de Expedição incluido automaticamente, não será possível Alterar !");
    DialogoCriterio dialogo(this);
    gravaItemAntes();
    // Taken before the dialog can change the row, since the limit check needs the quantity the
    // criterion had before. Decimals are cut, not rounded: 12.7 is kept as 12.
    peso_anterior = std::trunc(Q_CriterioExpedicao.FieldByName("QUANTIDADE").AsFloat());
    // 1 tells the limit check that an existing criterion is being changed, 0 that a new one is
    // added. Each action sets it before opening the dialog.
    situacao_alteracao = 1;
    Q_Peso.Close();
    Q_Peso.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant(I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    Q_Peso.Open();
    quantidade_pedido = Q_Peso.Eof() || Q_Peso.Fields(0).IsNull() ? 0 : Q_Peso.Fields(0).AsFloat();
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao->AlteraRegistro(Q_CriterioExpedicao);
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick() {
    if (Q_CriterioExpedicao.IsEmpty()) return;
    if (Q_CriterioExpedicao.FieldByName("AUTOMATICO").AsFloat() == 1)
        avisoSim("Critério de Expedição incluido automaticamente, não será possível Excluir !");
    DialogoCriterio dialogo(this);
    // Runs on every way out, an aborted deletion included. Being declared after the dialog, it is
    // destroyed first, so the criteria are reopened while the dialog still exists. The exception
    // is swallowed because one leaving a destructor would end the program; criterio is set to 1
    // even when the reopening fails.
    struct Depois {
        TF_DigitacaoPedidoDetalheProduto* j;
        ~Depois() {
            try {
                j->ReabreCriterioExpedicao();
            } catch (const std::exception&) {
            }
            j->criterio = 1;
        }
    } depois{this};
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao->ExcluiRegistro(Q_CriterioExpedicao, true, 0);
}

// Gives a new criterion its key from the sequence and ties it to the item. The item's key must
// already be in the row, which is why the item is saved before the dialog opens.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert() {
    Q_CriterioExpedicao.FieldByName("ID_CRITERIO_EXPEDICAO").AsFloat(U_MERIX::ProximoSequencial("Merix_Ven.SQ_Criterio_Expedicao"));
    Q_CriterioExpedicao.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant(I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost() {
    db::Query& c = Q_CriterioExpedicao;
    c.FieldByName("USUARIO_CRIACAO").AsString(U_MERIX::UsuarioAtual());
    const bool producao = RBDataProducao->isChecked(), validade = RbDataValidade->isChecked();
    // Lot and date range exclude each other: choosing either date option drops the lot, and
    // choosing neither drops both dates. CRITERIO then records the choice as P for production
    // date, V for expiry date or L for lot.
    if (producao || validade) {
        c.FieldByName("NUMERO_LOTE").Clear();
    } else {
        c.FieldByName("DATA_INICIAL").Clear();
        c.FieldByName("DATA_FINAL").Clear();
    }
    c.FieldByName("CRITERIO").AsString(producao ? "P" : validade ? "V" : "L");
    // Only a unit item is held to its units (compositions multiplied out).
    const std::string tipo = I().FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    if (tipo != "U" && tipo != "UN") return;
    db::Query s("Data_Base");
    // The sum is read from the table, so during a change it still includes the criterion's earlier
    // quantity. With 30 and 20 saved for a unit item and the 20 changed to 25, the check receives
    // 50, true, 20 and 25, plus the item's quantity.
    s.SQL.setText("SELECT NVL(SUM(C.QUANTIDADE), 0) FROM MERIX_VEN.CRITERIO_EXPEDICAO C, MERIX_VEN.ITEM_PEDIDO IT"
                  " WHERE C.SEQUENCIAL_ITEM_PEDIDO = :I AND IT.SEQUENCIAL_ITEM_PEDIDO = C.SEQUENCIAL_ITEM_PEDIDO"
                  " AND IT.TIPO_UNIDADE_MEDIDA = 'U'");
    s.ParamByName("I").AsVariant(I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    s.Open();
    const double nova = c.FieldByName("QUANTIDADE").IsNull() ? 0 : c.FieldByName("QUANTIDADE").AsFloat();
    const std::string recusa =
        pedido::item::RecusaCriterio(s.Fields(0).AsFloat(), situacao_alteracao == 1, peso_anterior, nova, quantidade_pedido);
    // An empty text means the quantity is accepted. Otherwise the text is the message shown, and
    // the abort keeps the row from being posted.
    if (!recusa.empty()) {
        ui::Messages::MessageDlg(recusa, ui::MsgDlgType::mtWarning, ui::mbOK);
        ui::Abort();
    }
}

// The date options can be chosen only while the item has no criterion. Once one exists they are
// locked and follow the current row, so later criteria are entered on the same basis.
void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterioFIFO() {
    db::Query& c = Q_CriterioExpedicao;
    if (!c.Active() || c.IsEmpty()) {
        RBDataProducao->setEnabled(true);
        RbDataValidade->setEnabled(true);
    } else {
        RBDataProducao->setEnabled(false);
        RbDataValidade->setEnabled(false);
        const std::string criterioAtual = c.FieldByName("CRITERIO").AsString();
        RBDataProducao->setChecked(criterioAtual == "P");
        RbDataValidade->setChecked(criterioAtual == "V");
    }
    // Has to come last, because the column choice is read from the two buttons set above.
    AtualizaColunasCriterio();
}

// By date the grid shows the two date columns and hides the quantity; by lot it is the other way
// round. Other columns keep their visibility, and the grid is notified once after the loop.
void TF_DigitacaoPedidoDetalheProduto::AtualizaColunasCriterio() {
    const bool porData = RBDataProducao->isChecked() || RbDataValidade->isChecked();
    for (auto& col : DBGrid1->Columns()) {
        if (col.FieldName == "DATA_INICIAL" || col.FieldName == "DATA_FINAL") col.Visible = porData;
        else if (col.FieldName == "QUANTIDADE") col.Visible = !porData;
    }
    DBGrid1->columnsChanged();
}

// Offers only sales orders that contain this product, found through the window's
// sequencial_produto, so that field must match the item's product. A cancelled search returns
// before the row is put into edit.
void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick() {
    const db::Value escolha = F_PesquisaGlobal5->Open(
        "SELECT OV.ID_ORDEM_VENDA \"Código\", OV.DESCRICAO \"Descrição\" FROM MERIX_VEN.ORDEM_VENDA OV WHERE EXISTS"
        " (SELECT 1 FROM MERIX_VEN.ORDEM_VENDA_ITEM OI WHERE OI.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA"
        " AND OI.SEQUENCIAL_PRODUTO = " + std::to_string(int64_t(sequencial_produto)) + ")",
        1, 1, 3, pgWordSearch);
    if (escolha.isNull()) return;
    editaItem();
    I().FieldByName("ID_ORDEM_VENDA").AsVariant(escolha);
    DBEdit9Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit() {
    // The name can be written only while the row is in edit, so leaving the field in view mode
    // does nothing.
    if (!editandoItem()) return;
    I().FieldByName("DESC_ORDEM_VENDA")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", "",
                                       I().FieldByName("ID_ORDEM_VENDA").AsVariant()));
}

void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click() {
    // A shipped item keeps its sales-order controls as they are.
    if (numeroItem("EXPEDIDO") != 0) return;
    const bool desativada = DBCheckBox2->isChecked();
    DBEdit9->setEnabled(!desativada);
    DBText9->setEnabled(!desativada);
    b_OrdemVenda->setEnabled(!desativada);
    pedido::CorFundo(DBEdit9, !desativada);
    // The sales order is cleared only while the item is being edited; a click event raised when a
    // row is merely displayed changes the controls but not the data.
    if (desativada && editandoItem()) {
        I().FieldByName("ID_ORDEM_VENDA").Clear();
        I().FieldByName("DESC_ORDEM_VENDA").Clear();
    }
}

// A destination with a null ATIVO counts as active, the same rule the exit handler applies to a
// typed code.
void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick() {
    const db::Value escolha = F_PesquisaGlobal5->Open(
        "SELECT ID_DESTINO_ABATE \"Código\", DESCRICAO \"Descrição\", SIGLA \"Sigla\" FROM MERIX_PEC.DESTINO_ABATE"
        " WHERE NVL(ATIVO, 1) = 1",
        1, 1, 3, pgWordSearch);
    if (escolha.isNull()) return;
    editaItem();
    I().FieldByName("ID_DESTINO_ABATE").AsVariant(escolha);
    dbedtDestinoAbateExit();
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit() {
    db::Query& i = I();
    if (i.FieldByName("ID_DESTINO_ABATE").IsNull()) {
        if (editandoItem()) i.FieldByName("DESCRICAO_DESTINO_ABATE").Clear();
        return;
    }
    const db::Value descricao = U_MERIX::BuscaCampo("merix_pec.destino_abate", "descricao", "id_destino_abate",
                                                    "NVL(ATIVO,1) = 1 ", i.FieldByName("ID_DESTINO_ABATE").AsVariant());
    // Put into edit before the test because both outcomes write: a found destination stores its
    // name, an unknown or inactive one has its code cleared before the abort so that it does not
    // stay in the row.
    editaItem();
    if (descricao.isNull()) {
        ui::Messages::MessageDlg("Destino Abate não cadastrado ou inativo!", ui::MsgDlgType::mtWarning, ui::mbOK);
        i.FieldByName("ID_DESTINO_ABATE").Clear();
        ui::Abort();
    }
    i.FieldByName("DESCRICAO_DESTINO_ABATE").AsVariant(descricao);
}
