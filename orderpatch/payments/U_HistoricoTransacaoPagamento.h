#pragma once
// TF_HistoricoTransacaoPagamento: the card-payment events of one order (pre-authorisations,
// captures, cancellations and provider queries), as the payment-link client recorded them.
#include "framework/C_Form5.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_HistoricoTransacaoPagamento(QWidget* owner = nullptr);

    db::Query Q_HistoricoTransacaoPagamento{"Data_Base"};
    ui::TDataSource* DS_HistoricoTransacaoPagamento;
    ui::DBGrid* cxGridHistorico;

    void SetSequencialPedido(double ASequencialPedido) { VSequencialPedido = ASequencialPedido; }
    void FormShow() override;
    void Q_HistoricoTransacaoPagamentoAfterOpen();

private:
    double VSequencialPedido = 0;
};

extern TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento;
