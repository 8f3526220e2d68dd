#pragma once
// TF_DigitacaoPedidoDetalhesRedeLojas ("Redes Lojas"): which stores of the client's retail
// network receive a share of the order; the chosen stores occupy the store columns of the order's
// distribution rows.
#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoDetalhesRedeLojas() override;

    // The order; the order list's current header when left 0.
    double SequencialPedido = 0;

    db::Query Q_RedesLojas{"Data_Base"};
    db::Query Q_LocalizaColuna{"Data_Base"};
    ui::TDataSource* DS_RedesLojas;
    ui::DBGrid* cxGridRedesLojasDBTV;
    ui::TSpeedButton* B_Adicionar;
    int qtdeAdicionada = 0;

    void FormShow() override;
    // The check box of a store changed to `marcado` (row of the grid).
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(int row, bool marcado);
    void B_AdicionarClick();
    void cxGridRedesLojasDBTVCustomDrawCell(int row, QColor& fundo, QColor& texto);

private:
    void GravaSelecaoLojas();
    double pedido() const;
    void marca(int row, int valor);
};

extern TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas;
