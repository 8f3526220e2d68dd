#pragma once
// TF_DigitacaoPedidoMover: moves the order list's current order to another company the user may
// use; the database cancels it in its own company and recreates it in the chosen one.
#include "framework/C_Form5.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataLink.h"

class QGroupBox;
class QLabel;

class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoMover(QWidget* owner = nullptr);

    // The order row shown and moved; the order list's MainTable when left empty.
    db::Dataset* Origem = nullptr;

    QGroupBox* GroupBox1;
    QLabel* txtEmpresa;
    QLabel* txtPedido;
    QLabel* txtAgente;
    QLabel* txtCliente;
    QLabel* txtCategoria;
    QLabel* txtTotalPedido;
    ui::TDBLookupComboBox* ComboEmpresa;
    ui::TSpeedButton* B_Confirmar;
    db::Query Q_Empresa{"Data_Base"};
    ui::TDataSource* DS_Empresa;

    void FormShow() override;
    void B_ConfirmarClick();

private:
    void CarregaDadosPedido();
    db::Dataset& Pedido();
};

extern TF_DigitacaoPedidoMover* F_DigitacaoPedidoMover;
