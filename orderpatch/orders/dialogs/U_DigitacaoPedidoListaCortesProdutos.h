#pragma once
// TF_DigitacaoPedidoListaCortesProdutos ("Lista de Cortes de Produtos"): the client's pending and
// discarded product cuts; selected pending cuts are recovered into the current order as far as
// the day's stock covers them, or discarded for good.
#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoListaCortesProdutos(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoListaCortesProdutos() override;

    // The current order and its client; the order list's current header when left 0.
    double SequencialPedido = 0;
    double CodigoCliente = 0;

    db::Query Q_Pendentes{"Data_Base"};
    db::Query Q_Descartados{"Data_Base"};
    ui::TDataSource* DS_Pendentes;
    ui::TDataSource* DS_Descartados;
    ui::TPageControl* pgCtlListaCortesProdutos;
    ui::TRadioGroup* rdgTipoFiltro;
    ui::DBGrid* grdPendentes;
    ui::DBGrid* grdDescartados;
    ui::TPanel* pnlBotoes;
    ui::TButton* btnSelecionarTodos;
    ui::TButton* btnDesmarcarTodos;
    ui::TButton* btnInverterSelecao;
    ui::TSpeedButton* btnRecuperar;
    ui::TSpeedButton* btnDescartar;

    void FormShow() override;
    void rdgTipoFiltroClick();
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();
    void btnDescartarClick();
    void btnRecuperarClick();
    // Marks one pending row (the grid's check box).
    void Marca(int row, bool marcado);

private:
    void abreListas();
    void parametros(db::Query& q);
    void Q_PendentesAfterOpen();
    void marcaTodos(int modo);  // 1 all, 0 none, -1 invert
    void verificaCredito(double pendente);
    // Recovers the cuts of key list 19 into the current order, each limited by its product's
    // stock, into the order's first item of the product in the same unit (else a new item).
    void recuperaCortes();
    double pedido() const;
    double cliente() const;
};

extern TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos;
