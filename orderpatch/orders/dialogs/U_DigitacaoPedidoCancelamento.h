#pragma once
// TF_DigitacaoPedidoCancelamento: asks the reason for cancelling an order, voids its card payment
// at the provider when it was paid through a payment link, and cancels it.
#include <string>

#include "framework/C_Form5.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataLink.h"

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoCancelamento(QWidget* owner = nullptr);

    double pedido = 0;  // SEQUENCIAL_PEDIDO, set by the caller before showing

    ui::TSpeedButton* btnConfirmar;
    ui::TDBLookupComboBox* cmbMotivo;
    db::Query Q_Motivo{"Data_Base"};
    db::Query Q_Pedido{"Data_Base"};
    ui::TDataSource* DS_Motivo;

    void FormShow() override;
    void btnConfirmarClick();

private:
    // Whether the order may be cancelled once its card payment was dealt with at the provider.
    bool CancelaTransacaoCartao(const std::string& idPedido);
};

extern TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento;
