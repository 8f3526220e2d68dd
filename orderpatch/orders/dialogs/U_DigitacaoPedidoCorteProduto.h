#pragma once
// TF_DigitacaoPedidoCorteProduto ("Cortar Produto do Pedido"): takes part of an order item's
// quantity out of the order and records it on the item as a cut, with the reason.
#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NumEdit.h"

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoCorteProduto(QWidget* owner = nullptr);

    // The item cut; the order detail window's current item when left 0.
    double SequencialItemPedido = 0;

    db::Query Q_Item{"Data_Base"};
    ui::TLabel* lblProduto;
    ui::TLabel* lblQuantidade;
    ui::TLabel* lblValorUnitario;
    ui::TLabel* lblQuantidadeOriginal;
    ui::TLabel* lblQuantidadeCortada;
    ui::TNumEdit* nedtQtdeCortar;
    ui::TMemo* mmJustificativa;
    ui::TSpeedButton* btnCortarProduto;

    void FormShow() override;
    void btnCortarProdutoClick();
    void FormKeyUp(int key);

private:
    double item() const;
};

extern TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto;
