#pragma once
// TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao ("Detalhes Critério Expedição"): one shipping
// criterion of an item (a date range or a lot, with its quantity), bound to the order item
// window's criterion dataset and written at once by its own save.
#include "framework/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(TF_DigitacaoPedidoDetalheProduto* item);

    TF_DigitacaoPedidoDetalheProduto* Item;
    ui::TPanel* pnlData;
    ui::TDBDateEdit* VuzuzeDBDateTimeEdit1;  // DATA_INICIAL
    ui::TDBDateEdit* VuzuzeDBDateTimeEdit2;  // DATA_FINAL
    ui::TPanel* pnlNumeroLote;
    ui::TDBEdit* DBEdit1;  // NUMERO_LOTE
    ui::TPanel* pnlQuantidade;
    ui::TDBEdit* DBEdit4;  // QUANTIDADE

    void FormShow() override;
    void B_GravaClick() override;
};

extern TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
