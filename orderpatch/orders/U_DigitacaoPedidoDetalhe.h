#pragma once
// TF_DigitacaoPedidoDetalhe: the order detail window. It edits the current row of the order
// list's MainTable (the list's DS_MainTable and DS_Observacoes, not copies), shows the order's
// items read only, and saves the header through the list's save rules.
#include <string>

#include "framework/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_DigitacaoPedido;

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhe(TF_DigitacaoPedido* lista);
    ~TF_DigitacaoPedidoDetalhe() override;

    TF_DigitacaoPedido* Lista;
    int realiza_consulta = 0;
    int especie_pagamento_cliente = 0;
    bool exibeMensagem = true;
    bool sair = false;
    // Discount ceilings of the discounts tab (0 = no ceiling) and the item-change flag.
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;
    bool modifica_item = false;

    // Header controls the save rules focus and read.
    ui::TPageControl* PageControl1;
    ui::TPanel* pnlAgenteCliente;
    ui::TDBEdit* DBEditCategoria;
    ui::TDBEdit* DBEditRepresentante;
    ui::TDBEdit* DBEditEquipe;
    ui::TDBEdit* DBEditCliente;
    ui::TDBEdit* DBEdit5;   // price table number
    ui::TSpeedButton* B_TabelaPreco;
    ui::TDBEdit* DBEditCondicao;
    ui::TDBEdit* DBEdit11;  // charging kind
    ui::TSpeedButton* B_EspeciePagamento;
    ui::TDBEdit* DBEdit9;   // commercial section
    ui::TPanel* pnlNumeroReservado;
    ui::TDBEdit* DBEditNumeroReservado;
    ui::TDBEdit* DBEditSerieReservado;
    ui::TPanel* pnlNotaDevolucao;
    ui::TDBEdit* DBEditNotaDevolucao;
    ui::TTabSheet* TabExportacao;
    ui::TDBEdit* DBEditPorto;
    ui::TCheckBox* ckDataEntrega;
    ui::TDBDateEdit* DBDateEntrega;
    ui::TLabel* lblSituacaoSintegra;
    ui::TButton* btnHabilitaPedido;
    ui::TLabel* txtSituacaoPedido;
    ui::TDBMemo* DBMemo5;
    ui::DBGrid* cxGridItens;
    ui::TButton* B_Adiciona;
    ui::TButton* B_SolicitaCredito;
    void B_SolicitaCreditoClick();
    // Enables an order whose client is blocked at the state registry: the connected user and the
    // user who confirms in the login both need libera_pedido_sem_sintegra; a stated reason is
    // recorded and the order saved "F".
    void btnHabilitaPedidoClick();
    void InsereOcorrenciaCliente(const std::string& historico, double codigoCliente);

    db::Query Q_Item_Pedido{"Data_Base"};
    ui::TDataSource* DS_Item_Pedido;
    db::Query Q_BuscaSituacao{"Data_Base"};
    db::Query Q_Credito_Cliente{"Data_Base"};

    // The client's credit and the three limit tests (true = the order would exceed).
    void AtualizaCreditoCliente();
    bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    bool UltrapassouLimitePedido(double valorPendente);
    bool UltrapassouLimiteDia(double valorPendente);
    // The per-order limit: the client's, else its head office's; a negative or unreadable one is none.
    double LimitePedido();
    bool PedidoCartao() const;

    // Whether the order's category asks for the client's tax-registry situation.
    bool ativaConsultaSEFAZ() const;
    ui::TButton* B_FecharPedido;
    ui::TButton* btnSituacaoPagamento;
    // Enables the controls by the order's state and the list's origin. Errors are not swallowed:
    // they reach the error window.
    void HabilitaCamposSituacao();
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();

    void FormShow() override;
    void Grava() override;

private:
    ui::TDBEdit* edit(QWidget* pai, const char* nome, const char* campo, const QString& rotulo);
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
