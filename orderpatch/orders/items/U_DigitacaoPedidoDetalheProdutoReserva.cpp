// The order item window's reservations: the item's boxes and pallets, the units still missing,
// the two selection dialogs and the deletion of a reservation.
#include <cmath>
#include <cstdio>

#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "platform/ui/Messages.h"

namespace {

// Formats a whole number with at least two digits, not with decimals: the fraction is cut off, so
// 7.9 gives "07" and 123 gives "123".
QString duasCasas(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return QString::fromLatin1(buf);
}

// Runs a selection dialog of the window: created into its global, opened for the item's product,
// shown modally; it lives until the item window is freed (its owner).
template <class D>
void abreSelecao(TF_DigitacaoPedidoDetalheProduto* item, D*& global) {
    delete global;
    global = new D(item);
    // The query is closed first so that reopening it runs with the product just bound.
    global->Q_Selecao.Close();
    global->Q_Selecao.ParamByName("sequencial_produto").AsFloat(item->I().FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
    global->Q_Selecao.Open();
    global->ShowModal();
}

}  // namespace

// Reloads the item's pallets, boxes and reserved total, then rewrites the missing and total
// labels. The delete buttons call it after each deletion so that lists and labels follow the
// database.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    const db::Value item = I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant();
    for (db::Query* q : {&Q_ReservaPallet, &Q_ReservaCaixa, &Q_Reserva}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant(item);
        q->Open();
    }
    total_reserva = Q_Reserva.Eof() ? 0 : Q_Reserva.FieldByName("TOTAL_RESERVA").AsFloat();
    const double quantidade = std::trunc(numeroItem("QUANTIDADE"));
    // Both sides lose their fraction before the subtraction: a quantity of 10.8 with 7.5 reserved
    // gives 10 - 7 = 3, shown as "03". A full or excess reservation shows "0" instead of a
    // negative number.
    const double faltam = quantidade - std::trunc(total_reserva);
    lblFaltamValor->setText(faltam < 1 ? QStringLiteral("0") : duasCasas(faltam));
    lblTotalDoITemValor->setText(duasCasas(quantidade));
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick() {
    abreSelecao(this, F_DigitacaoPedidoDetalheReservaCaixa);
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick() {
    abreSelecao(this, F_DigitacaoPedidoDetalheReservaPallet);
}

// Deletes the box on the current row of Q_ReservaCaixa. An empty list or any answer but yes leaves
// the reservation as it was.
void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick() {
    if (Q_ReservaCaixa.IsEmpty()) return;
    if (ui::Messages::MessageDlg("Deseja excluir a Caixa da reserva?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    db::Query q("Data_Base");
    q.SQL.setText("DELETE FROM MERIX_VEN.ITEM_RESERVA_CAIXA WHERE ID_ITEM_RESERVA_CAIXA = :ID");
    q.ParamByName("ID").AsVariant(Q_ReservaCaixa.FieldByName("ID_ITEM_RESERVA_CAIXA").AsVariant());
    q.ExecSQL();
    AtualizaDadosReserva();
}

// Same steps as for a box, on the current row of Q_ReservaPallet. The row's id is read before the
// refresh, which closes and reopens that query.
void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick() {
    if (Q_ReservaPallet.IsEmpty()) return;
    if (ui::Messages::MessageDlg("Deseja excluir o Pallet da reserva?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    db::Query q("Data_Base");
    q.SQL.setText("DELETE FROM MERIX_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET = :ID");
    q.ParamByName("ID").AsVariant(Q_ReservaPallet.FieldByName("ID_ITEM_RESERVA_PALLET").AsVariant());
    q.ExecSQL();
    AtualizaDadosReserva();
}
