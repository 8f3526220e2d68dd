// The pallet-selection dialog: pallets holding available boxes of the item's product, and the
// walk that reserves the ticked ones while units are missing.
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheReservaPallet.h"

#include <QHBoxLayout>

#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Reserves whole pallets for an order item, using the frame and the statements it shares with the
// box dialog. The available boxes are grouped into one row per pallet, and the user ticks rows in
// Q_Selecao. B_GravaClick copies all rows into vectors, lets CaminhaPallets decide which pallets
// to take and with what quantity, and passes each result to ReservaPallet.
TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet = nullptr;

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto* item)
    : TSelecaoReserva(item, "F_DigitacaoPedidoDetalheReservaPallet", QStringLiteral("&Pesquisar Pallet")) {
    setCaption(QStringLiteral("Detalhe - Seleção de Pallet"));
    DBGrid1->addColumn("ID_PALLET", QStringLiteral("Pallet"));
    DBGrid1->addColumn("CAMARA_DESCRICAO", QStringLiteral("Câmara"));
    DBGrid1->addColumn("ENDERECO_DESCRICAO", QStringLiteral("Endereço"));
    DBGrid1->addColumn("MENOR_DATA_PRODUCAO", QStringLiteral("Menor Data Produção"));
    DBGrid1->addColumn("MENOR_DATA_VALIDADE", QStringLiteral("Menor Data Validade"));
    DBGrid1->addColumn("QUANTIDADE", QStringLiteral("Disponível"));
    for (auto& c : DBGrid1->Columns()) c.ReadOnly = c.FieldName != "SELECIONADO";
    DBGrid1->columnsChanged();
    // Only available boxes are summed, so "Disponível" can be less than the pallet holds. Three
    // boxes of 10, 20 and 5 units give 35 for a product moved as 'L', and 3 for any other.
    SQL_Original = "SELECT * FROM (SELECT 0 SELECIONADO, B.ID_PALLET, MAX(B.CODIGO_CAMARA) CODIGO_CAMARA,"
                   " MAX(B.CAMARA_DESCRICAO) CAMARA_DESCRICAO, MAX(B.ENDERECO_DESCRICAO) ENDERECO_DESCRICAO,"
                   " MIN(B.DATA_PRODUCAO) MENOR_DATA_PRODUCAO, MIN(B.DATA_VALIDADE) MENOR_DATA_VALIDADE,"
                   " SUM(B.UNIDADES) QUANTIDADE FROM (" + pedido::reserva::SqlCaixasDisponiveis() +
                   ") B GROUP BY B.ID_PALLET) TMP";
    Q_Selecao.SQL.setText(SQL_Original + " ORDER BY TMP.MENOR_DATA_PRODUCAO, TMP.ENDERECO_DESCRICAO");
}

void TF_DigitacaoPedidoDetalheReservaPallet::B_PesquisaClick() {
    // TO_CHAR makes the numeric pallet key searchable as text, so "12" finds 3125.
    pedido::reserva::Pesquisa(Q_Selecao, SQL_Original, "TO_CHAR(TMP.ID_PALLET)",
                              " ORDER BY TMP.MENOR_DATA_PRODUCAO, TMP.ENDERECO_DESCRICAO", Word_Search->Text(),
                              Item->I().FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
}

void TF_DigitacaoPedidoDetalheReservaPallet::MarcaTodos(int valor) {
    pedido::reserva::MarcaTodos(*DBGrid1, Q_Selecao, "ID_PALLET", valor);
}

void TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick() {
    if (ui::Messages::MessageDlg("Deseja incluir os Pallet's selecionados na reserva?", ui::MsgDlgType::mtConfirmation,
                                 ui::mbYesNo) != ui::mrYes)
        return;
    if (Q_Selecao.State() == db::dsEdit) Q_Selecao.Post();
    // Refreshes the item window and closes the dialog however the method ends from here on, even
    // by an exception halfway through the inserts. It is declared after the question, so answering
    // no keeps the dialog open. An exception from the refresh is swallowed because one leaving a
    // destructor would end the program.
    struct Fecha {
        TF_DigitacaoPedidoDetalheReservaPallet* d;
        ~Fecha() {
            try {
                d->Item->AtualizaDadosReserva();
            } catch (const std::exception&) {
            }
            d->Close();
        }
    } fecha{this};
    std::vector<pedido::item::PalletSelecao> linhas;
    std::vector<double> pallets;
    for (Q_Selecao.First(); !Q_Selecao.Eof(); Q_Selecao.Next()) {
        // Unticked rows are copied too: both vectors must keep the same positions, since the index
        // returned by CaminhaPallets is used on `pallets`.
        linhas.push_back({Q_Selecao.FieldByName("SELECIONADO").AsFloat() == 1, Q_Selecao.FieldByName("QUANTIDADE").AsFloat()});
        pallets.push_back(Q_Selecao.FieldByName("ID_PALLET").AsFloat());
    }
    const double item = Item->I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
    std::string recusados;
    for (const auto& [linha, quantidade] :
         pedido::item::CaminhaPallets(linhas, Item->I().FieldByName("QUANTIDADE").AsFloat(), Item->total_reserva)) {
        // The cast prints a key as 1234 and not as 1234.000000.
        if (!pedido::reserva::ReservaPallet(item, pallets[linha], quantidade))
            recusados += (recusados.empty() ? "" : ", ") + std::to_string(int64_t(pallets[linha]));
    }
    // The warning is shown while the dialog is still open; `fecha` closes it when the method
    // returns.
    if (!recusados.empty())
        ui::Messages::MessageDlg("Pallet(s) já reservado(s) por outro pedido: " + recusados + ".", ui::MsgDlgType::mtWarning,
                                 ui::mbOK);
}
