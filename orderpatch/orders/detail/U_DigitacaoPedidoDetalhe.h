#pragma once
// TF_DigitacaoPedidoDetalhe ("Detalhe Pedido"): the order detail window. It edits the current row
// of the order list's MainTable (the list's DS_MainTable and DS_Observacoes, not copies), shows the
// order's items read only, and saves the header through the list's save rules. One unit per
// concern: the window and its show (this file's .cpp), the client and agent, category and price
// table, payment, delivery place, discounts, the other lookups, the small header rules, credit and
// the save/new/exit buttons.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "framework/C_DetailGrid5.h"
#include "orderpatch/orders/detail/U_BoletimOcorrencia.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_DigitacaoPedido;
namespace fw {
class PaginasSobDemanda;
class PaineisSobDemanda;
}
namespace Ui {
class TF_DigitacaoPedidoDetalhe_Tela;
}
class TF_LiberacaoPreco;

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhe(TF_DigitacaoPedido* lista);
    ~TF_DigitacaoPedidoDetalhe() override;

    TF_DigitacaoPedido* Lista;

    // Window state.
    bool sair = false;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = true;
    bool exibeMensagem = true;
    bool Agente_OK = false, Cliente_OK = false, Secao_OK = false, Categoria_OK = false, TabelaPreco_OK = false,
         CondicaoPagamento_OK = false, EspeciePagamento_OK = false, NotaDevolucao_Ok = true, DataEntrega_OK = true,
         QuantidadePrevista_OK = true;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    std::string vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    std::string vCota_Estoque_Segmentar;
    double vPercentualFretePedido = 0;
    db::Value vUtilizaReplicacaoDados;
    db::Value vUtilizaLimiteCreditoRpl;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    int limite_itens_pedido = 0;
    double v_codigo_pais_empresa = 0, v_total_itens_nota = 0;
    int especie_pagamento_cliente = 0;
    int especie_pagamento_cliente_padrao = 0;
    int qtd_item_expedido = 0;
    int vExigeInfPedidoCompraXML = 0, vExigeInfQtdeAuxiliar = 0;
    double vcodClienteAntigo = 0, vcodClienteNovo = 0;
    std::string UFCliente;  // the client's federal state as kept by the window; "EX" abroad
    std::string vUpdateItemPedido;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    bool v_gerado_automatico_ordem_transferencia = false;
    bool FConsultaRomaneio = false, FEdicaoDoRomaneio = false;
    // Discount ceilings of the discounts tab (0 = no ceiling).
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;
    int realiza_consulta = 0;
    bool modifica_item = false;
    bool necessitaAprovacao = false;
    double old_sequencial_produto = 0;
    int sequencial_linha = 0;
    // The unit's price-table currency index (country 5860) and dollar index, bound by the items.
    double CodigoIndiceTabelaPreco = 0;
    double IndiceDolar = 0;

    TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;  // the hidden price releases, made at the first release

    // Header.
    ui::TDBText* DBText13;          // order number
    ui::TDBText* txtSituacaoPedido;  // shown state on its colour
    ui::TDBText* DBText14;          // company
    ui::TDBText* DBText15;          // issue date
    ui::TDBText* DBText17;          // sales region
    ui::TDBText* dbCriacao;
    ui::TPanel* Panel7;
    ui::TPanel* Panel_Agente_Cliente;
    ui::TPanel* Panel_AgenteCliente;
    ui::TDBEdit* DBEdit4;  // client entity code
    ui::TSpeedButton* B_Cliente;
    ui::TDBText* DBText2;
    ui::TDBEdit* DBEdit1;  // sales agent entity code
    ui::TSpeedButton* b_representante;
    ui::TDBText* DBText16;
    ui::TPanel* Panel_EquipeVenda;  // its controls made when shown (a team-filtered company)
    ui::TDBEdit* dbEquipeVenda = nullptr;
    ui::TSpeedButton* b_EquipeVenda = nullptr;
    ui::TDBText* DBText31 = nullptr;
    ui::TPanel* Panel_Secao;
    ui::TDBEdit* DBEdit9;  // commercial section
    ui::TSpeedButton* b_secao;
    ui::TDBText* DBText30;
    ui::TPanel* Panel_Abaixo_DbEdits;
    ui::TPanel* Panel_Categoria_Tabela_Condi_Esp;
    ui::TPanel* Panel4;
    ui::TDBEdit* DBEdit3;  // category
    ui::TSpeedButton* B_Categoria;
    ui::TDBText* DBText1;
    ui::TDBEdit* DBEdit5;  // price table number
    ui::TSpeedButton* B_TabelaPreco;
    ui::TDBText* DBText3;
    ui::TDBEdit* DBEdit6;  // payment condition code
    ui::TSpeedButton* B_CondicaoPagamento;
    ui::TDBText* DBText4;
    ui::TDBEdit* DBEdit11;  // payment species
    ui::TSpeedButton* B_EspeciePagamento;
    ui::TDBText* DBText5;
    ui::TDBText* dbtValorMinimoParcela;
    ui::TPanel* pnlSituacaoPagamento;
    ui::TDBText* DBText10;
    ui::TButton* btnSituacaoPagamento;
    ui::TPanel* pnlNotaDevolucao;  // its controls made when shown (a return order)
    ui::TDBEdit* DBNotaDevolucao = nullptr;
    ui::TSpeedButton* b_nota_dev = nullptr;
    ui::TDBText* DBtDev = nullptr;
    ui::TPanel* pnlDataEntrega;
    ui::TCheckBox* CheckBox1;  // "Data Entrega"
    ui::TDBDateEdit* VuzuzeDBDateTimeEdit1;
    ui::TDBDateEdit* cxDBDateEdit1;  // shipping forecast
    ui::TGroupBox* gbQtdeNegociadaMixProduto;
    ui::TDBEdit* edtQuantidadePrevista;
    ui::TDBText* DBText9;
    ui::TButton* btnCalcular;
    ui::TPanel* pnlOrdem;
    ui::TDBEdit* DBEdit10;
    ui::TDBEdit* DBEdit12;  // client's order reference
    ui::TDBEdit* DBEdit16;
    ui::TPanel* pnlNumeroReservado;  // its controls made when shown
    ui::TDBEdit* dbtnumres = nullptr;
    ui::TDBEdit* dbEdtSerieRes = nullptr;
    ui::TGroupBox* gbSituacaoCliente;
    ui::TLabel* Label20;
    ui::DBGrid* gridCredito;
    ui::TDBText* dbSaldoC;  // the client's available balance
    ui::TDBText* dbSaldoR;  // the balance with the network's
    ui::TPanel* pnlAtualizacaoCredito;  // the replicated credit's note, made when shown
    ui::TDBMemo* dbObsAtualizacaoLimiteCredito = nullptr;
    ui::TButton* btnAtualizaLimiteCredito;
    ui::TPanel* pnlLogoAnaliseCredito;
    ui::TDBImage* imgFoto;
    ui::TButton* B_SolicitaCredito;
    ui::TGroupBox* gbConsultaSefaz;
    ui::TLabel* txtSituacaoConsultaSefaz;
    ui::TButton* btnHabilitaPedido;
    ui::TSpeedButton* B_FecharPedido;

    // Tabs.
    ui::TPageControl* PageControl1;
    ui::TTabSheet* Tab_Produto;
    ui::DBGrid* cxGridItens;
    ui::TButton* B_Adiciona;
    ui::TButton* B_Altera;
    ui::TButton* B_Exclui;
    ui::TButton* btnListaCortesProdutos;
    ui::TButton* btnCortarProdutoPedido;
    ui::TButton* btnLiberarPrecoVenda;
    ui::TGroupBox* gbAdicionaItensBO;
    ui::TButton* b_Composicao;
    ui::TButton* B_AdicionaItens;
    ui::TPanel* pnlMensagemGrid;
    ui::TPopupMenu* PopupMenu5;
    ui::TMenuItem* Adiciona5;
    ui::TMenuItem* Modifica5;
    ui::TMenuItem* Exclui5;
    ui::TMenuItem* ListaCortes5;
    ui::TMenuItem* CortarProduto5;
    ui::TMenuItem* IncluirBoletim5;
    ui::TMenuItem* IncluirComposicao5;
    ui::TTabSheet* TabSheet1;  // discounts; its controls are made with the page
    ui::TLabel *Label14 = nullptr, *Label19 = nullptr, *Label15 = nullptr, *Label21 = nullptr, *Label16 = nullptr,
               *Label22 = nullptr, *Label34 = nullptr;
    ui::TDBEdit* DBEdit2 = nullptr;  // promotional
    ui::TDBEdit* DBEdit7 = nullptr;  // special
    ui::TDBEdit* DBEdit8 = nullptr;  // financial
    // Each discount row as the agent, the client and the conditions leave it: shown, and typed in.
    struct LinhaDesconto {
        bool visivel = true;
        bool livre = true;
    };
    LinhaDesconto descontoPromocional, descontoEspecial, descontoFinanceiro;
    bool descontoSuframa = false;  // the promotional discount is the SUFRAMA one
    void AplicaDescontos();
    void CriaDescontos();
    ui::TTabSheet* Tab_LocalEntrega;
    ui::TPageControl* PgC_LocalEntrega;
    ui::TTabSheet* TbS_Local;
    ui::TTabSheet* TbS_HistoricoReentrega;
    // The delivery place page's controls, made with the page (its place list is read then too).
    ui::TDBText *txtEnderecoCliente = nullptr, *txtBairroCliente = nullptr, *txtCidadeCliente = nullptr,
                *txtCepCliente = nullptr, *txtUfCliente = nullptr;
    ui::TCheckBox* check_enderecoprincipal = nullptr;
    ui::TCheckBox* check_outro = nullptr;
    ui::TGroupBox* GroupBox1 = nullptr;
    ui::TDBLookupComboBox* DBLookupComboBox2 = nullptr;
    ui::TSpeedButton* B_Local_Entrega = nullptr;
    ui::TLabel *lb_bairro_local_entrega = nullptr, *lb_cidade_local_entrega = nullptr, *lb_cep_local_entrega = nullptr,
               *lb_uf_local_entrega = nullptr;
    void CriaLocalEntrega();
    void AplicaLocalEntrega();
    ui::DBGrid* gridHistoricoReentrega = nullptr;  // made with its page
    ui::TTabSheet* TabFretes;
    ui::TDBLookupComboBox* dblkModalidadeFrete = nullptr;  // made with its page
    ui::TDBCheckBox* chkCobrarFrete = nullptr;
    ui::TLabel* lblValorFrete = nullptr;
    ui::TDBEdit* edtValorFrete = nullptr;
    // The freight page's state kept for it until it is made: whether the company charges freight
    // on orders (the user's own permission to see it is read with the page), and the charge box
    // as the modality last left it (none once the window was enabled as a whole since).
    bool freteNoPedido = false;
    std::optional<bool> freteCobrancaLivre;
    void CriaFretes();
    void AplicaFretes();
    ui::TTabSheet* Tab_Exp;
    ui::TDBEdit* DBEdit14 = nullptr;  // port; made with its page
    ui::TSpeedButton* b_porto = nullptr;
    ui::TDBText* DBText7 = nullptr;
    ui::TTabSheet* tabRemessaContaOrdem;
    ui::TDBEdit* DBEdit15 = nullptr;  // remittance client; made with its page
    ui::TSpeedButton* SpeedButton4 = nullptr;
    ui::TDBText* DBText8 = nullptr;
    ui::TDBMemo* DBMemo6 = nullptr;
    ui::TTabSheet* tabDistribuicaoRede;
    ui::TCheckBox* ckbDistribuicaoRede;
    ui::DBGrid* gridDistribuicaoRede = nullptr;  // made with its page
    ui::TTabSheet* tabComissao;
    ui::DBGrid* gridComissao = nullptr;  // made with its page
    ui::TPanel* pnlObservacoes;
    ui::TGroupBox *gbObsPedido, *gbObsCorpoNota, *gbObsExpedicao, *gbObsFaturamento;
    ui::TDBMemo* DBMemo5;  // order observations
    ui::TDBMemo* DBMemo2 = nullptr;  // invoice body, made when the company shows it
    ui::TDBMemo* DBMemo1;            // shipping
    ui::TDBMemo* DBMemo3 = nullptr;  // invoicing, made when the company shows it

    // The pages other than the items (discounts, delivery place, freight, export, remittance,
    // distribution, commission, redelivery history) are made when first shown (or asked for);
    // until then their controls are null. Each page made takes the enabling the
    // window last gave its controls.
    fw::PaginasSobDemanda* Paginas = nullptr;
    fw::PaginasSobDemanda* PaginasEntrega = nullptr;
    // Panels and boxes shown only for some orders or settings are made when first shown (or
    // asked for), with the window's enabling and the rules below that name their controls.
    fw::PaineisSobDemanda* Paineis = nullptr;
    bool observacoesAbertas = true;  // the order and invoice body memos: until the order is invoiced
    void CriaPaineis();
    void AplicaCorAtualizacaoCredito();
    bool controlesHabilitados = true;  // as the window's controls were last enabled as a whole
    void HabilitaTela(bool habilitado);
    // The agent's and the client's search buttons as the order's state leaves their edits; the
    // window's enabling as a whole keeps them so.
    bool buscaAgenteLivre = true, buscaClienteLivre = true;
    void LiberaBuscasAgenteCliente(bool agente, bool cliente);
    int distribuicaoEditavel = -1;  // the store columns' last editability (-1: never set)
    void CriaDistribuicaoRede();
    void CriaComissao();
    void CriaHistoricoReentrega();
    void CriaExportacao();
    void CriaRemessa();

    // Datasets of the window.
    db::Query Q_Credito_Cliente{"Data_Base"};
    ui::TDataSource* DsQ_Credito_Cliente;
    db::Query Q_Item_Pedido{"Data_Base"};
    ui::TDataSource* DS_Item_Pedido;
    db::Query Q_Peso{"Data_Base"};
    db::Query Q_BuscaSituacao{"Data_Base"};
    db::Query Q_Entidade{"Data_Base"};
    db::Query Q_Cliente{"Data_Base"};
    db::Query Q_Categoria{"Data_Base"};
    db::Query Q_LocalEntrega{"Data_Base"};
    ui::TDataSource* DS_LocalEntrega;
    db::Query Q_ModalidadePadrao{"Data_Base"};
    ui::TDataSource* DS_ModalidadePadrao;
    db::Query Q_ValidaBotaoSolicitaCredito{"Data_Base"};
    db::Query Q_LogoAnaliseCredito{"Data_Base"};
    ui::TDataSource* DsLogoAnaliseCredito;
    db::Query Q_HistoricoReentrega{"Data_Base"};
    ui::TDataSource* DS_HistoricoReentrega;
    db::Query Q_ItemComissao{"Data_Base"};
    ui::TDataSource* DS_ItemComissao;
    db::Query Q_ItemDistribuicaoRede{"Data_Base"};
    ui::TDataSource* DS_ItemDistribuicaoRede;

    // Show, activation and closing.
    void FormShow() override;
    // The show's settings that come from the list alone, done on a spare window ahead of its show.
    void AntecipaLayoutDaLista();
    void FormActivate();
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void BotoesItens();
    void RepresentanteConectado();

    // State, enabling and colour.
    void HabilitaCamposSituacao();
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void AtualizaQuadroMix();

    // Client and agent.
    void B_ClienteClick();
    void DBEdit4Enter();
    void DBEdit4Exit();
    void b_representanteClick();
    void DBEdit1Exit();
    void CarregaClienteRegiaoAgente();
    void CategoriaPadrao();
    void TabelaPrecoPadrao();
    void CondicaoPagamentoPadrao();
    void EspecieUnicaClienteOuAgente();
    void EspeciePagamentoPadrao();
    void VerificaDadosPostais();
    void FocaPrimeiroCampoAberto();

    // Category and price table.
    void B_CategoriaClick();
    void DBEdit3Exit();
    void B_TabelaPrecoClick();
    void DBEdit5Exit();
    bool ValidaTabelaPreco();
    // Clicks B_Adiciona for a new order once every header field is settled.
    void ItemAutomatico();
    bool ItemAutomaticoPronto() const;
    int cliquesItemAutomatico = 0;

    // Payment.
    void B_CondicaoPagamentoClick();
    void DBEdit6Exit();
    void B_EspeciePagamentoClick();
    void DBEdit11Exit();
    void DBEdit12Exit();
    double QuantidadeItensPedido(double seqPedido);
    void HabilitaCondicaoPagamento();
    void ValidaValorMinimoPedido();

    // Delivery place.
    void check_enderecoprincipalClick();
    void check_outroClick();
    void DBLookupComboBox2CloseUp();
    void B_Local_EntregaClick();
    void AbreLocalEntrega(double sequencialLocal, int localEntrega);
    void MostraLocalEntrega();
    void HabilitaDataEntrega();

    // Discounts.
    void Visualiza_Descontos();

    // Other lookups.
    void b_EquipeVendaClick();
    void dbEquipeVendaExit();
    void b_secaoClick();
    void DBEdit9Exit();
    void Q_ClienteAfterOpen();
    void HabilitaAbasCategoria();
    void b_portoClick();
    void DBEdit14Exit();
    void SpeedButton4Click();
    void DBEdit15Exit();
    std::string alimentaSqlTabelaPreco(const std::string& pTipo);

    // Small header rules.
    void ModalidadeFretePadrao();
    void dblkModalidadeFreteCloseUp();
    void cxDBCheckBox1PropertiesChange();
    double buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente, double codigoCategoria,
                                      double sequencialCondicaoPagamento);
    void ValidaIndiceDolar();
    void ExibeNumeroReservado();
    void VerificaOrdemTransferencia(double sequencialPedido);
    void BloqueiaPedidoTransferencia();
    std::string EquipeVendaPadrao(double codigoRepresentante);
    // Whether the order's category asks for the client's tax-registry situation (category 0 does).
    bool ativaConsultaSEFAZ(double categoriaPedido) const;
    bool ativaConsultaSEFAZ() const;
    bool PedidoOrigemSemNotaAutorizada();
    void ValidaPedidoCliente();
    void Q_CategoriaAfterOpen();
    void AjustaAlturaPaineis();
    void InsereOcorrenciaCliente(const std::string& historico, double codigoCliente);
    void B_SolicitaCreditoClick();
    static double Truncar(double valor);

    // Credit: the client's credit and the three limit tests (true = the order would exceed).
    void AtualizaCreditoCliente();
    // Refreshes the replicated credit history of the client: up to three tries, a pause between
    // failures (the window keeps painting), committing only a transaction of its own.
    void AtualizaHistoricoCredito(double codigoCliente);
    int EsperaAtualizacaoCredito = 1000;  // ms between tries
    bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    bool UltrapassouLimitePedido(double valorPendente);
    bool UltrapassouLimiteDia(double valorPendente);
    // The per-order limit: the client's, else its head office's; a negative or unreadable one is none.
    double LimitePedido();
    bool PedidoCartao() const;
    void AjustaPainelSituacaoCliente();
    void ExibeLimitesRede();
    // The credit panel: formats, colours and which controls show, by the client's analysis.
    void Q_Credito_ClienteAfterOpen();
    // Re-synchronises the client's credit with the head office after the clerk's confirmations.
    void btnAtualizaLimiteCreditoClick();
    // A tab shown: the observation memos follow the invoicing, the distribution and commission
    // tabs read their rows.
    void PageControl1Change();
    void VuzuzeDBDateTimeEdit1Enter();
    void VuzuzeDBDateTimeEdit1Exit();
    void ColunasCredito();
    void ColunasComissao();

    // New, save, exit.
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    bool alterarPedido();
    // Enables an order whose client is blocked at the state registry: the connected user and the
    // user who confirms in the login both need libera_pedido_sem_sintegra; a stated reason is
    // recorded and the order saved "F".
    void btnHabilitaPedidoClick();
    void Grava() override;

    // The cut buttons and the card-payment history (their dialogs, then the detail's refresh).
    void btnListaCortesProdutosClick();
    void btnCortarProdutoPedidoClick();
    // Whether the item may be cut: an item with lots is in shipment (the name is not used).
    bool ValidaCorteProduto(const std::string& nome, double sequencialItemPedido);
    void btnSituacaoPagamentoClick();

    // Item-row routines the show calls; the item issue fills them.
    // The "Preço Mínimo" texts of the item rows; `rolaAoFim`: the current item's scroll handler
    // runs once they are read (the open of the items runs it itself right after).
    void AtualizaPrecoMinimoGrade(bool rolaAoFim = true);
    void cxGridItensFocusedRecordChanged();

    // --- The order's lifecycle: close and reopen, card link, store distribution, price release,
    // planned quantity and re-invoicing.
    void B_FecharPedidoClick();
    // Validates and closes the order in the database (card link only once the order passed).
    void ValidaFechamentoPedido();
    void ReabrePedido();
    bool PedidoDistribuicaoGerado();
    // Closes an order already on a loading list (as if the close button was pressed).
    void ValidaFecharAutomatico();
    // Save and New: an order on a loading list is closed, any other open order is offered the
    // close ("Fechar o pedido?"; Yes closes it).
    void OfereceFechamento();
    bool GeraSuperLinkCartao();
    bool ExcluiSuperLinkCartao();
    db::Query Q_EspecieCobranca{"Data_Base"};
    bool fechandoJanela = false;  // the close query runs: the close does not close the window again
    // The order's item total the planned quantity is measured against.
    double TotalQuantidadeItens();

    db::Query Q_LocalizaColuna{"Data_Base"};
    db::UpdateSQL UPD_ItemDistribuicaoRede;
    ui::TButton* btnDestinos = nullptr;  // made with its page
    void ckbDistribuicaoRedeClick();
    void PreparaDistribuicaoRede();
    void MontaGradeDistribuicaoRede();
    void btnDestinosClick();
    // The row's distributed total with column `coluna` taking `novoValor` (empty text = 0).
    double calculaTotalDistribuido(const db::Value& novoValor, int coluna);
    // The one validate handler of the 50 store columns: raises with the refusal text.
    void cxGridDistribuicaoRedeQuantidadeValidate(int coluna, const db::Value& valor);
    void Q_ItemDistribuicaoRedeBeforePost();
    void cxGridDistribuicaoRedeExit();
    int larguraBandaDistribuicao = 0;  // band 1's width: visible store columns x 80

    db::Query Q_LiberacaoPreco{"Data_Base"};
    void btnLiberarPrecoVendaClick();
    // Leaving the planned quantity: the rest of the mix, and the first item of a settled new order.
    void edtQuantidadePrevistaExit();
    // The item grid's row colours and the hint of its "Nº Itens" column.
    void cxGridItensDBTVCustomDrawCell(int row, QColor& fundo, QColor& texto);
    void cxGridItensDBTVMouseMove(const QPoint& ponto, const QPoint& tela);
    void cxGridItensDBTVMouseLeave();
    int registroDica = -1;  // the record whose hint is shown
    // "&Calcular": every item of a mix order priced at its minimum for the order's item total.
    void btnCalcularClick();
    // Changing the current item in the item window (button and double click).
    void B_AlteraClick();
    std::map<double, std::string> precosMinimos;  // "Preço Mínimo" texts by item key, as last filled
    // Rows the show has read already, for its later steps that ask for them again: the client
    // row (read for the limit label, asked again by the credit refresh) and the credit request
    // permission (read with the credit, asked again for the request button). Each is taken once.
    bool clienteLidoNaMostra = false;
    bool permissaoCreditoLidaNaMostra = false;
    bool mostrando = false;  // inside FormShow

    // Re-invoicing mode (the list's origem "BO"): the return report and what its detail window
    // hands to the re-invoicing routines, given by whoever opens the list in that mode.
    double IdBoletimOcorrenciaDev = 0;
    TDetalheBoletim DetalheBoletim;
    db::Query Q_boletim_ocorrencia_dev_item{"Data_Base"};
    db::Query Q_IncluirItemRefaturamento{"Data_Base"};
    db::UpdateSQL UpdQ_Item_Refaturado;
    db::Query Q_Composicao{"Data_Base"};
    void B_AdicionaItensClick();
    void Q_IncluirItemRefaturamentoBeforePost();
    void b_ComposicaoClick();
    void b_nota_devClick();
    void DBNotaDevolucaoExit();

    // Item rows and the item save: the write statements, the events of Q_Item_Pedido, the add and
    // delete buttons, the price row and the save rules the order item window posts through.
    db::UpdateSQL UpdQ_Item_Pedido;
    db::Query Q_UpdateItemPedido{"Data_Base"};  // change that also writes COMISSAO (company switch)
    db::Query Q_PPL_TABELA_PRECO{"Data_Base"};
    bool inseriu = false;
    void ligaItens();
    void Q_Item_PedidoBeforeOpen();
    void Q_Item_PedidoAfterOpen();
    void Q_Item_PedidoBeforeInsert();
    void Q_Item_PedidoAfterInsert();
    void Q_Item_PedidoAfterScroll();
    void Q_Item_PedidoBeforePost();
    void Q_Item_PedidoAfterPost();
    void Q_Item_PedidoBeforeDelete();
    void Q_Item_PedidoAfterDelete();
    void B_AdicionaClick();
    void B_ExcluiClick();
    void ConsultaPrecoTabela(double tabela, double produto, double empresa, double cliente, double condicao,
                             double linha, double regiao, double representante, double especie, double secao,
                             double peso, double quantidadePrevista, double itemPedido, double campanhaFifo,
                             const db::Value& data);
    void ValidaPrecoMaximo(double ValorUnitario, double PrecoLiberado, double PrecoMaximo);
    // The item statement of the detail (computed columns included), for one order.
    static std::string SqlItens();
    void ReabreItensPedido() { ReabreItens(); }
    // The order's stored state against the one the window read (pedido::ConfereEstado), in the
    // open transaction; a change made elsewhere leaves the order to be read again.
    void ConfereEstadoPedido();
    // The order as another workstation left it: the header's edit is dropped, the list row read
    // again and the window shown anew on it (closed where it was closed).
    void RelePedido();
    // After an item action: the order is read again when a write found its state changed.
    void RelePedidoSeMudou();
    bool estadoMudou = false;
    // After the window's own write of the order's state (close, reopen, card link): the row takes
    // the stored FECHADO, SITUACAO and DATA_CANCELAMENTO, so the next write checks against them.
    void AdotaEstadoGravado();

private:
    void ligaCicloPedido();
    void ligaDistribuicao();
    void ligaGradeItens();
    void ligaRefaturamento();
    void EntregaPedidoAoBoletim();
    void AdicionaItensBoletim();
    db::Query& H() const;  // the list's header row
    bool alterado() const;
    bool editando() const;
    void editaCabecalho();
    void criaTela();
    void ligaControles(Ui::TF_DigitacaoPedidoDetalhe_Tela& tela);
    void criaDatasets();
    void ReabreItens();
    void MostraCortesObservacoes();
    void ligaDialogos();
    void AplicaTabela(const std::string& tipoQtde, double variacao);
    void AplicaEspecie(double id, bool travar);
    bool pesquisa(const std::string& sql, int resultado, int padrao, int operador, db::Value& escolha);
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;

namespace pedido {
// Colours of a control that is enabled (window colour) or disabled (menu colour).
void CorHabilitado(QWidget* w, bool habilitado);
// The background of an edit the clerk may type in (white) or not (the form's grey), or any other
// colour, through the palette: a style sheet per edit costs a style of its own and a re-polish
// each time it is set, and the detail window sets a dozen at every open.
void CorFundo(QWidget* w, bool habilitado);
void CorFundo(QWidget* w, const QColor& cor);
// A row of widgets in one form line.
QWidget* Linha(QWidget* pai, std::initializer_list<QWidget*> ws);
// A text for SQL: quoted with its quotes doubled.
std::string TextoSQL(const std::string& s);
// Ticks or clears a check box without running its click handler.
void MarcaSemEvento(ui::TCheckBox* c, bool marcado);
}  // namespace pedido
