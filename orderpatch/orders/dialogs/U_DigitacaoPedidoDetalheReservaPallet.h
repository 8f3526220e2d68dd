#pragma once
// TF_DigitacaoPedidoDetalheReservaPallet ("Detalhe - Seleção de Pallet"): the pallets holding
// available boxes of the item's product, ticked and reserved for the item while units are missing.
#include <string>

#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheReservaCaixa.h"

class TF_DigitacaoPedidoDetalheReservaPallet : public TSelecaoReserva {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto* item);

    void B_PesquisaClick() override;
    void MarcaTodos(int valor) override;
    void B_GravaClick() override;
};

extern TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet;
