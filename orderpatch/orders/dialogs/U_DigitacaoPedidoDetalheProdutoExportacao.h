#pragma once
// TF_DigitacaoPedidoDetalheProdutoExportacao ("Detalhe Itens Exportação"): one entry invoice an
// indirect-export item consumes (its R.E. number and exported quantity), bound to the order item
// window's export dataset; created with the item window and released with it.
#include "framework/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(TF_DigitacaoPedidoDetalheProduto* item);

    TF_DigitacaoPedidoDetalheProduto* Item;
    ui::TDBEdit* DBEditRE;
    ui::TDBEdit* DBEditnota;
    ui::TSpeedButton* btnNE;
    ui::TDBText *DBTextNota, *DBTextSerie, *DBTextDataEntrada, *DBTextFornecedor;
    ui::TDBEdit* DBEditqtd;

    void btnNEClick();
    void DBEditnotaExit();
    // The entry invoices of the item's material with a balance left, as the search lists them.
    std::string SqlNotasEntrada(const std::string& codigoProduto) const;
};

extern TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao;
