// The order detail window's dialogs: the product cut and the cut list (each followed by the
// refresh of the items, the weight and the client's credit, also when the dialog fails) and the
// card-payment history.
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoCorteProduto.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoListaCortesProdutos.h"
#include "orderpatch/payments/U_HistoricoTransacaoPagamento.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Connects three buttons of the window to modal dialogs. The product cut first asks
// ValidaCorteProduto whether the current item may be cut, and both the cut and the cut list run
// through MostraEAtualiza, which destroys the dialog and then reloads the items and the client's
// credit. The payment history is shown from a local object and is followed by no refresh.
void TF_DigitacaoPedidoDetalhe::ligaDialogos() {
    btnListaCortesProdutos->OnClick = [this] { btnListaCortesProdutosClick(); };
    btnCortarProdutoPedido->OnClick = [this] { btnCortarProdutoPedidoClick(); };
    btnSituacaoPagamento->OnClick = [this] { btnSituacaoPagamentoClick(); };
    btnSituacaoPagamento->setToolTip(QStringLiteral("Consultar Histórico das Transações de Pagamento"));
}

bool TF_DigitacaoPedidoDetalhe::ValidaCorteProduto(const std::string&, double sequencialItemPedido) {
    db::Query q("Data_Base");
    // The outer join keeps an item that has no lot, and COUNT over the lot's column ignores the
    // null it brings. Such an item therefore comes back with 0, and one with three lots with 3.
    q.SQL.setText(
        "SELECT IT.EXPEDIDO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO,"
        " COUNT(L.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE"
        " FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.ITEM_PEDIDO_LOTE L, MERIX_VEN.PRODUTO PR"
        " WHERE L.SEQUENCIAL_ITEM_PEDIDO (+) = IT.SEQUENCIAL_ITEM_PEDIDO"
        " AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND IT.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"
        " GROUP BY PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO, IT.EXPEDIDO");
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(sequencialItemPedido);
    q.Open();
    // An item that is not found passes as well as one without lots; a single lot is enough to
    // refuse the cut.
    if (q.Eof() || q.FieldByName("TEM_ITEM_LOTE").AsInteger() == 0) return true;
    ui::Messages::MessageDlg("ATENÇÃO: O produto " + q.FieldByName("PRODUTO").AsString() +
                                 " encontra-se em expedição! Não será possível realizar o corte de produtos.",
                             ui::MsgDlgType::mtInformation, ui::mbOK);
    return false;
}

namespace {

// Shows the dialog modally and releases it; the detail window refreshes afterwards, also when the
// dialog failed.
template <class T>
void MostraEAtualiza(T*& global, T* janela, const std::function<void()>& atualiza) {
    // The destructor runs both on a normal return and on an exception from ShowModal. It holds the
    // global pointer by reference, so it deletes the dialog assigned after the guard is built, and
    // it clears the pointer before the refresh runs.
    struct Depois {
        T*& global;
        const std::function<void()>& atualiza;
        ~Depois() {
            delete global;
            global = nullptr;
            atualiza();
        }
    } depois{global, atualiza};
    global = janela;
    global->ShowModal();
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick() {
    // Without an open, non-empty item query there is no current item whose key could be read
    // below.
    if (!btnCortarProdutoPedido->isEnabled() || !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
    // ValidaCorteProduto has already told the user why, so Abort just ends the click before a
    // dialog is created.
    if (!ValidaCorteProduto(Q_Item_Pedido.FieldByName("NOME").AsString(),
                            Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat()))
        ui::Abort();
    MostraEAtualiza(F_DigitacaoPedidoCorteProduto, new TF_DigitacaoPedidoCorteProduto(this), [this] {
        ReabreItens();
        AtualizaCreditoCliente();
    });
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick() {
    if (!btnListaCortesProdutos->isEnabled()) return;
    MostraEAtualiza(F_DigitacaoPedidoListaCortesProdutos, new TF_DigitacaoPedidoListaCortesProdutos(this), [this] {
        ReabreItens();
        AtualizaCreditoCliente();
    });
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick() {
    TF_HistoricoTransacaoPagamento historico(this);
    // The order's key has to be set before ShowModal, which returns when the dialog is closed.
    historico.SetSequencialPedido(H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    historico.ShowModal();
}
