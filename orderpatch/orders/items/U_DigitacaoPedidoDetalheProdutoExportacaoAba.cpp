// The order item window's "Exportação" tab: when it and its indirect-export group show, the
// quantity of the item in kilos, the entry-invoice rows the item consumes and the check that
// their exported quantity matches the item's.
#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::item::Configuracao;


// nvl(peso_medio_estoque, peso_liquido) of the stored item, 0 when it is not stored.
double pesoMedioGravado(const db::Value& item) {
    // Null and a missing row both give 0, so callers can multiply by the result directly; an item
    // not yet stored then comes out with a quantity of 0.
    db::Query q("Data_Base");
    q.SQL.setText("SELECT NVL(IT.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO P"
                  " WHERE IT.SEQUENCIAL_ITEM_PEDIDO = :I AND P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO");
    q.ParamByName("I").AsVariant(item);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::ConfiguraAbaExportacao() {
    // Both are hidden before the tests, so that each early return below leaves the tab and its
    // group out of sight.
    GroupBoxExp->setVisible(false);
    TabExportacao->setTabVisible(false);
    if (Configuracao("UTILIZA_EXPORTACAO").asFloat() != 0) return;
    db::Query q("Data_Base");
    q.SQL.setText("SELECT NVL(VENDA_EXPORTACAO_INDIRETA, 0), SUB_OPERACAO FROM MERIX_VEN.CATEGORIA_PEDIDO"
                  " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C");
    q.ParamByName("C").AsVariant(H().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant());
    q.Open();
    if (q.Eof() || q.Fields(1).AsString() != "EXP") return;
    TabExportacao->setTabVisible(true);
    // Indirect export goes beyond showing the tab: it also opens the item's invoice rows, fixes
    // mode "B" and locks the group. Other "EXP" categories get the tab alone.
    if (q.Fields(0).AsFloat() == 1) {
        GroupBoxExp->setVisible(true);
        Q_ItemPedidoExportacao.Close();
        Q_ItemPedidoExportacao.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant(I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
        Q_ItemPedidoExportacao.Open();
        // The mode is written only while the item is being edited and only when it differs, since
        // a write needs edit state and would mark an unchanged item as modified.
        if (editandoItem() && I().FieldByName("MODO_EMBARQUE").AsString() != "B") I().FieldByName("MODO_EMBARQUE").AsString("B");
        VuzuzeDBRadioGroup2->setEnabled(false);
    }
}

void TF_DigitacaoPedidoDetalheProduto::PageControl1Change() {
    db::Query& i = I();
    const std::string tipo = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    if (tipo == "P" || tipo == "KG") {
        lblpesoexpr->setText(QStringLiteral("Quilos"));
        lblQuantExpt->setText(QString::fromStdString(i.FieldByName("QUANTIDADE").AsString()));
        return;
    }
    double medio = numeroItem("PESO_MEDIO");
    if (medio == 0) {
        if (editandoItem()) {
            // The fallback weight is read from the stored item, so the pending edit has to be
            // saved before pesoMedioGravado runs. Saving ends the edit, hence the editaItem that
            // follows.
            Grava();
            editaItem();
            i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("U");
        }
        medio = pesoMedioGravado(i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    }
    lblpesoexpr->setText(QStringLiteral("Unidade"));
    lblQuantExpt->setText(QString::fromStdString(pedido::item::Simples(numeroItem("QUANTIDADE_ITEM") * medio)));
}

// Compares the exported total with the item's quantity, converted as in PageControl1Change but
// without saving. The average weight fallback and the total both come from the database, so rows
// not yet posted do not count.
void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
    // A closed order is not checked. The group is tested with isHidden because isVisible is false
    // for a control on a page that is not in front, and the check would then be skipped whenever
    // another tab is open.
    if (!TabExportacao->TabVisible() || GroupBoxExp->isHidden() || H().FieldByName("FECHADO").AsFloat() != 0) return;
    db::Query& i = I();
    const std::string tipo = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    double quantidade;
    if (tipo == "P" || tipo == "KG") {
        quantidade = numeroItem("QUANTIDADE");
    } else {
        double medio = numeroItem("PESO_MEDIO");
        if (medio == 0) medio = pesoMedioGravado(i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
        quantidade = numeroItem("QUANTIDADE_ITEM") * medio;
    }
    db::Query s("Data_Base");
    // NVL turns the null sum of an item without rows into 0, so such an item is compared as having
    // exported nothing.
    s.SQL.setText("SELECT NVL(SUM(QUANTIDADE_EXPORTADA), 0) FROM MERIX_VEN.ITEM_PEDIDO_EXPORTACAO"
                  " WHERE SEQUENCIAL_ITEM_PEDIDO = :I");
    s.ParamByName("I").AsVariant(i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    s.Open();
    const std::string recusa = pedido::item::RecusaExportacao(s.Fields(0).AsFloat(), quantidade);
    // An empty text means that the quantities are accepted; otherwise the text is the message to
    // show, and ui::Abort below stops the caller.
    if (recusa.empty()) return;
    ui::Messages::MessageDlg(recusa, ui::MsgDlgType::mtError, ui::mbOK);
    FocaEditAposMensagem();
    ui::Abort();
}

void TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick() {
    // The item is saved first because the export rows refer to it by SEQUENCIAL_ITEM_PEDIDO.
    gravaItemAntes();
    // The destructor reopens the rows however NovoRegistro ends, by return or by exception. It is
    // declared after gravaItemAntes, so a failed save does not trigger it. The catch is needed
    // because an exception escaping a destructor would terminate the program.
    struct Reabre {
        TF_DigitacaoPedidoDetalheProduto* j;
        ~Reabre() {
            try {
                j->Q_ItemPedidoExportacao.Close();
                j->Q_ItemPedidoExportacao.Open();
            } catch (const std::exception&) {
            }
        }
    } reabre{this};
    F_Exportacao->NovoRegistro(Q_ItemPedidoExportacao);
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick() {
    // Without an open query or a current row there is nothing to alter, and the item is not saved
    // either.
    if (!Q_ItemPedidoExportacao.Active() || Q_ItemPedidoExportacao.IsEmpty()) return;
    gravaItemAntes();
    F_Exportacao->AlteraRegistro(Q_ItemPedidoExportacao);
    // Reopening shows the rows as stored; an exception from the dialog skips it, unlike in
    // btnincluiNEEXPClick.
    Q_ItemPedidoExportacao.Close();
    Q_ItemPedidoExportacao.Open();
}

void TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick() {
    if (!Q_ItemPedidoExportacao.Active() || Q_ItemPedidoExportacao.IsEmpty()) return;
    // Same order as for a change: save the item, act on the row, then reopen the list.
    gravaItemAntes();
    F_Exportacao->ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
    Q_ItemPedidoExportacao.Close();
    Q_ItemPedidoExportacao.Open();
}

// Gives a new row its key from the sequence, its link to the current item and the material of the
// item's product, so the user need not enter them. The item must already have its number, which
// the save in btnincluiNEEXPClick comes before.
void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterInsert() {
    db::Query& e = Q_ItemPedidoExportacao;
    e.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO").AsFloat(U_MERIX::ProximoSequencial("merix_Ven.sq_item_pedido_exportacao"));
    e.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant(I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    e.FieldByName("CODIGO_MATERIAL")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "CODIGO_MATERIAL", "CODIGO_PRODUTO", "",
                                       I().FieldByName("CODIGO_PRODUTO").AsVariant()));
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost() {
    db::Query& e = Q_ItemPedidoExportacao;
    // The checks below have no return of their own, so ui::Abort is what keeps the row from being
    // posted and the second message from following the first. Focus moves only to a visible,
    // enabled control, and a null one is accepted for when F_Exportacao does not exist.
    auto recusa = [&](const char* texto, QWidget* foco) {
        ui::Messages::MessageDlg(texto, ui::MsgDlgType::mtError, ui::mbOK);
        if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    };
    if (e.FieldByName("NUMERO_RE").AsString().empty())
        recusa("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!",
               F_Exportacao ? F_Exportacao->DBEditRE : nullptr);
    // Both null and 0 are refused, as are negative values. This looks at one row; the total over
    // the rows is left to validaQuantidadeExpIndireta.
    if (e.FieldByName("QUANTIDADE_EXPORTADA").IsNull() || e.FieldByName("QUANTIDADE_EXPORTADA").AsFloat() <= 0)
        recusa("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!",
               F_Exportacao ? F_Exportacao->DBEditqtd : nullptr);
}
