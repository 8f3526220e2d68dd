#pragma once
// TF_DigitacaoPedidoDetalheProduto ("Detalhe Itens"): the modal window in which one item of an
// order is entered or changed. It has no item dataset of its own: its MainTable is the order
// detail window's Q_Item_Pedido and its item controls are bound to that window's data source;
// the detail window's item save decides whether the row may be written and calls back here.
// One unit per concern: opening, modes and save (this file's .cpp), product, quantity and price,
// price table and commission, stock and quota, shipping criteria, export data, reservations and
// the FIFO campaign.
#include <string>

#include "framework/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_DigitacaoPedidoDetalhe;
class TF_DigitacaoPedidoDetalheProdutoExportacao;
class TF_DigitacaoPedidoDetalheReservaCaixa;
class TF_DigitacaoPedidoDetalheReservaPallet;

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* detalhe);
    ~TF_DigitacaoPedidoDetalheProduto() override;

    TF_DigitacaoPedidoDetalhe* Detalhe;

    // Window fields.
    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    double Codigo_Almoxarifado = 0;
    std::string Old_produto, New_produto;
    double Old_quantidade = 0, New_quantidade = 0;
    double quantidade_pedido = 0;
    int situacao_alteracao = 0;
    bool AlteraPreco = false;
    bool Gravou = false;
    ui::TDBRadioGroup* ChkFormaExpedicaoOLD = nullptr;
    double xPeso = 0, MediaPeso = 0, MediaQuantidade = 0, Quantidade = 0, peso_anterior = 0;
    // The number lbMedia shows: read from here, never parsed back from the caption.
    double ValorMedia = 0;
    double v_preco_tabela = 0;
    int criterio = 0;
    std::string vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    double NewComissao = 0, OldComissao = 0;
    double FValorDescontoFIFO = 0;
    double total_reserva = 0;

    // Tool bar and tabs.
    ui::TPageControl* PageControl1;
    ui::TTabSheet* TabGeral;
    ui::TTabSheet* TabCriterioExpedicao;
    ui::TTabSheet* TabCriterioFaturamento;
    ui::TTabSheet* TabObservacao;
    ui::TTabSheet* TabExportacao;

    // "Geral".
    ui::TDBEdit* Codigo_Produto;
    ui::TSpeedButton* B_Produto;
    ui::TDBText* DBText1;  // product name
    ui::TDBEdit* DBEdit2;  // quantity
    ui::TDBText* DBText2;  // unit text
    ui::TDBRadioGroup* VuzuzeDBRadioGroup2;    // shipping mode
    ui::TDBRadioGroup* dbRgTipoUnidadeMedida;  // unit type
    ui::TPanel* pnlRefaturamento;
    ui::TDBEdit* edtQtdeExpedido;
    ui::TDBEdit* DBEdit3;  // unit price
    ui::TDBEdit* DBEdit5;  // discount
    ui::TLabel* lblDesconto;
    ui::TDBEdit* DBEdit1;  // commission
    ui::TLabel* lblComissao;
    ui::TLabel* lblPercentualComissao;
    ui::TDBText* DBTextValorTotal;
    ui::TDBText* DBTextTotalGeral;
    ui::TLabel* lbDescMedia;
    ui::TLabel* lbMedia;
    ui::TLabel* lb_descricao_preco;
    ui::TPanel* pnlItemPedidoQtdeAuxiliar;
    ui::TDBEdit* DBEdit10;  // auxiliary quantity
    ui::TPanel* PnlItemPedidoCampanhaFIFO;
    ui::TDBEdit* edtI_CamanhaFIFO;
    ui::TSpeedButton* B_Campanha;
    ui::TDBText* DBTextCampanha;
    ui::TPanel* pnlProdutoCliente;
    ui::TDBEdit* edtItemPedidoCliente;
    ui::TDBEdit* edtCodigoProdutoCliente;
    ui::TPanel* pnlTabelaPreco;
    ui::TDBLookupComboBox* cmbTabelaPreco;
    ui::TGroupBox* gbEstoqueVirtual;
    ui::TDBText *txtDisponivelCaixa, *txtDisponivelPeso, *txtUnidadeEstoque;
    ui::TSpeedButton* btnAtualizaEstoque;
    ui::TGroupBox* gbEstoqueDisponibilidade;
    ui::TDBText *txtDisponivelCota, *txtDisponivelPesoCota, *txtUnidadeCota;
    ui::TSpeedButton* SpeedButton1;

    // "Critério Expedição".
    ui::TDBCheckBox* DBCheckBox1;  // load from the day's production
    ui::TPanel* pnlDesativarValidacaoOrdemVenda;
    ui::TDBCheckBox* DBCheckBox2;  // switch off the sales-order validation
    ui::TLabel* Label18;
    ui::TDBEdit* DBEdit9;  // sales order
    ui::TSpeedButton* b_OrdemVenda;
    ui::TDBText* DBText9;
    ui::TLabel* Label28;
    ui::TDBEdit* dbedtDestinoAbate;
    ui::TSpeedButton* btnDestinoAbate;
    ui::TDBText* DBText15;
    ui::TGroupBox* gbFifoFefo;
    QRadioButton* RBDataProducao;
    QRadioButton* RbDataValidade;
    ui::DBGrid* DBGrid1;
    ui::TButton* B_Adiciona;
    ui::TButton* B_Altera;
    ui::TButton* B_Exclui;
    ui::TGroupBox* gbReservas;
    ui::DBGrid* DBGridReservaCaixas;
    ui::DBGrid* DBGridResrvaPallet;
    ui::TButton *btnReservaCaixa, *btnReservaPallet, *btnExcluiReservaCaixa, *btnExcluiReservaPallet;
    ui::TLabel* lblTotalDoITemValor;
    ui::TLabel* lblFaltamValor;

    // "Critério Faturamento".
    ui::TDBEdit* DBEdit4;  // billing product
    ui::TSpeedButton* b_DescFaturamento;
    ui::TDBText* DBTextProdutoFaturamento;
    ui::TDBEdit* DBEdit6;  // billing unit
    ui::TSpeedButton* btnUnidade;
    ui::TDBText* DBTextUnidadeFaturamento;
    ui::TDBEdit* DBEdit7;  // billing quantity
    ui::TDBEdit* DBEdit8;  // billing unit price
    ui::TDBText* DBTextTotalFaturamento;

    // "Observação".
    ui::TDBMemo* DBMemo1;

    // "Exportação".
    ui::TLabel* lblProdutoExp;
    ui::TLabel* lblQuantExpt;
    ui::TLabel* lblpesoexpr;
    ui::TDBEdit* edtDrawnback;
    ui::TGroupBox* GroupBoxExp;
    ui::DBGrid* cxGridExportacao;
    ui::TPanel* Panel5expindireta;
    ui::TButton *btnincluiNEEXP, *btnAlteraItemExp, *btnexcluiItemExp;

    // Datasets.
    db::Query Q_Estoque_venda{"Data_Base"};
    ui::TDataSource* DSQ_Estoque_venda;
    db::Query Q_Disponibilidade{"Data_Base"};
    ui::TDataSource* DS_Disponibilidade;
    db::Query Q_Funcionario{"Data_Base"};
    db::Query Q_Verifica{"Data_Base"};
    db::Query Q_Linha{"Data_Base"};
    db::Query Q_CodigoProdutoClienteAnterior{"Data_Base"};
    db::Query Q_Comissao{"Data_Base"};
    db::Query Q_Parametro_Funcionario{"Data_Base"};
    db::Query Q_TabelaPreco{"Data_Base"};
    ui::TDataSource* dsTabelaPreco;
    db::Query Q_CondicaoDesconto{"Data_Base"};
    db::Query Q_CriterioExpedicao{"Data_Base"};
    ui::TDataSource* DS_CriterioExpedicao;
    db::UpdateSQL Upd_CriterioExpedicao;
    db::Query Q_Peso{"Data_Base"};
    db::Query Q_ItemPedidoExportacao{"Data_Base"};
    ui::TDataSource* DS_ItemPedidoExportacao;
    db::UpdateSQL Upd_ItemPedidoExportacao;
    db::Query Q_ReservaPallet{"Data_Base"};
    ui::TDataSource* DS_ReservaPallet;
    db::Query Q_ReservaCaixa{"Data_Base"};
    ui::TDataSource* DS_ReservaCaixa;
    db::Query Q_Reserva{"Data_Base"};

    TF_DigitacaoPedidoDetalheProdutoExportacao* F_Exportacao = nullptr;

    // Opening, modes and save.
    void FormShow() override;
    void FormActivate();
    void FormClose();
    void HabilitaEdicaoItem();
    void B_GravaClick() override;
    void B_NovoClick() override;
    void B_SairClick() override;
    void GravaENovo(bool gravar);
    void FocaEditAposMensagem();
    void Codigo_ProdutoKeyDown(int key);
    // Enter moves on like Tab, past radio groups.
    void FormKeyPress(QWidget* controle);

    // Product.
    void Codigo_ProdutoEnter();
    void Codigo_ProdutoExit();
    void B_ProdutoClick();
    void HabilitaFormaExpedicao();
    bool UsuarioPodeAlterarFormaExpedicao();
    int BloqueiaFormaExpedicao(double codigoEmpresa);
    void VuzuzeDBRadioGroup2Click();

    // Quantity, price and totals.
    void DBEdit2Enter();
    void DBEdit2Exit();
    void VerificaExpedicao();
    void dbRgTipoUnidadeMedidaClick();
    void dbRgTipoUnidadeMedidaExit();
    void CalculaMedia();
    double BuscaPrecoItem(const std::string& codigoProduto);
    static double Arredonda(int casas, double valor);
    void Valor_Total();
    void CalculaValorFaturamento();
    void DBEdit3Exit();
    void DBEdit5Exit();
    void b_DescFaturamentoClick();
    void DBEdit4Exit();
    void btnUnidadeClick();
    void DBEdit6Exit();

    // Price table and commission.
    void MontaTabelasPreco();
    bool PermiteAlterarPreco(double tabela);
    bool validaTabelaPrecoItem(QObject* sender);
    bool ValidaPermissaoUsuario(double percentual);
    void cmbTabelaPrecoCloseUp();
    void cmbTabelaPrecoExit();
    void PropoeComissao();
    void ExibeComissao();
    void DBEdit1Exit();

    // Stock and quota.
    void ExibeEstoque();
    void Estoque_Vendas(double codigoProduto);
    void AbreDisponibilidade(double sequencialProduto);
    void btnAtualizaEstoqueClick();
    void SpeedButton1Click();

    // Shipping criteria, sales order, destination market.
    void b_adicionaClick();
    void b_alteraClick();
    void B_ExcluiClick();
    void ReabreCriterioExpedicao();
    void AtualizaCriterioFIFO();
    void AtualizaColunasCriterio();
    void Q_CriterioExpedicaoAfterInsert();
    void Q_CriterioExpedicaoBeforePost();
    void b_OrdemVendaClick();
    void DBEdit9Exit();
    void DBCheckBox2Click();
    void btnDestinoAbateClick();
    void dbedtDestinoAbateExit();

    // Export data.
    void ConfiguraAbaExportacao();
    void validaQuantidadeExpIndireta();
    void PageControl1Change();
    void btnincluiNEEXPClick();
    void btnAlteraItemExpClick();
    void btnexcluiItemExpClick();
    void Q_ItemPedidoExportacaoAfterInsert();
    void Q_ItemPedidoExportacaoBeforePost();

    // Reservations.
    void AtualizaDadosReserva();
    void btnReservaCaixaClick();
    void btnReservaPalletClick();
    void btnExcluiReservaCaixaClick();
    void btnExcluiReservaPalletClick();

    // FIFO campaign.
    void OfertaCampanha();
    void B_CampanhaClick();
    void edtI_CamanhaFIFOExit();
    bool CampanhaValidaParaProduto(const std::string& codigoProduto);

    // The item row and the order header this window edits.
    db::Query& I() const;
    db::Query& H() const;
    bool editandoItem() const;
    bool inserindoItem() const;

private:
    void criaControles();
    void criaDatasets();
    void editaItem();
    void mostraMedia(double valor, const char* formato);
    double numeroItem(const char* campo) const;
    bool gravaItemAntes();
};

extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;
