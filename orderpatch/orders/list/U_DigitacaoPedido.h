#pragma once
// TF_DigitacaoPedido ("Digitação Pedido Venda"): the order list. It lists the orders of one
// company by period, shown state and one search field, shows each order's items under it, and
// starts the order actions. Its MainTable is the header dataset the order detail window edits,
// so the header save rules and the new-order defaults are its dataset events.
#include <QDateEdit>

#include <array>
#include <functional>
#include <map>
#include <vector>
#include <optional>
#include <string>

#include "framework/C_EntryGrid5.h"
#include "orderpatch/loading/Romaneio.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_SEFAZ;
class TF_DigitacaoPedidoDetalhe;

// The list's search as pure functions of the typed filter.
namespace digitacao {

enum Campo { cpNumeroPedido, cpCategoria, cpRomaneio, cpCliente, cpCnpjCpf, cpEquipe, cpRegiao };
enum Operador { opContendo, opIniciado, opFinalizado, opIgual, opMenor, opMenorIgual, opMaior, opMaiorIgual,
                opDiferente };
enum Periodo { pHoje, pOntem, pEstaSemana, pSemanaPassada, pEsteMes, pMesPassado, pPersonalizado };

struct Filtro {
    std::string marcador;  // "/*FILTRO_PEDIDO*/", "/*FILTRO*/", "/*FILTRO_ROMANEIO*/"
    std::string texto;     // the condition put in its place
};

// The condition of the search field for the typed text; none for an empty text. Numeric fields
// take only a number (any other text gives a condition no order meets); texts are quoted with
// their quotes doubled.
std::optional<Filtro> FiltroCampo(int campo, int operador, const std::string& texto);
// Searching an order or loading-list number ignores the period and the states.
bool IgnoraPeriodoSituacao(int campo, const std::string& texto);
// First and last day of a period preset (day numbers); weeks start on Monday.
std::pair<double, double> DatasPeriodo(int periodo, double hoje, double data, double dataFinal);
// The state condition for the ticked boxes in the order Incompletos, Pendentes, Expedidos, Em
// Expedição, Aprovados, Cancelados, Faturados, Reprovados; empty with none or all eight ticked.
std::string FiltroSituacoes(const std::array<bool, 8>& marcadas);

}  // namespace digitacao

class TF_DigitacaoPedido : public TF_EntryGrid5, public romaneio::ListaPedidos {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedido(QWidget* parent = nullptr);
    ~TF_DigitacaoPedido() override;

    // Window state read by the other order windows.
    std::string origem;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;
    std::string MainTableOriginal;
    std::string SqlItemPedido;
    std::string vFiltro_digitacao_pedido;
    int v_controla_numeracao_pedido = 0;
    std::string vCalculoFaturamento;
    int vGerarRomaneioPedido = 0;
    bool vSelecao = false;
    bool ChamadaTelaDetalhe = false;
    std::string usuarioInclusaoRomaneio;
    double dataInclusaoRomaneio = 0;
    bool ProcessoSimplificadoExpedicaoManual = false;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    // Set by the detail window's New: the next show is of a new order.
    bool novo = false;
    bool altera = false;

    // Datasets.
    db::Query Q_ItemPedido{"Data_Base"};
    ui::TDataSource* DS_ItemPedido;
    db::Query Q_Empresa{"Data_Base"};
    ui::TDataSource* DS_Empresa;
    db::Query Q_VerificaPermissao{"Data_Base"};
    db::Query Q_Parametros{"Data_Base"};
    db::Query Q_Funcionario{"Data_Base"};
    db::Query Q_EspecieCobranca{"Data_Base"};
    db::Query Q_AcordoComercial{"Data_Base"};
    db::Query Q_Observacoes{"Data_Base"};
    db::UpdateSQL UPD_Observacoes;
    ui::TDataSource* DS_Observacoes;
    db::Query Q_Nota_Saida{"Data_Base"};
    db::Query Q_VerificaBoletimOcorrencia{"Data_Base"};

    // Filter controls.
    ui::TDBLookupComboBox* ComboEmpresa;
    ui::TComboBox* ComboPeriodo;
    QDateEdit* Data;
    QDateEdit* DataFinal;
    ui::TPanel* pnlPeriodoPersonalizado;
    ui::TLabel* lblPeriodo;
    ui::TLabel* lblDatas;
    ui::TComboBox* ComboTipoData;
    ui::TComboBox* ComboCampo;
    ui::TComboBox* ComboOperador;
    ui::TEdit* Word_Search;
    ui::TGroupBox* gbSituacoes;
    ui::TCheckBox* cbIncompletos;
    ui::TCheckBox* cbPendentes;
    ui::TCheckBox* cbAprovados;
    ui::TCheckBox* cbEmExpedicao;
    ui::TCheckBox* cbFaturados;
    ui::TCheckBox* cbCancelados;
    ui::TCheckBox* cbReprovados;
    ui::TCheckBox* cbExpedidos;
    ui::TCheckBox* cbTodasSituacoes;
    ui::TPanel* pnlLiberacao;
    ui::TCheckBox* cbAguardandoLiberacao;
    ui::TPanel* pnlCliente;
    ui::TSpeedButton* btnPesquisaCliente;
    ui::TLabel* lbCliente;
    ui::TPanel* pnlEquipe;
    ui::TSpeedButton* btnPesquisaEquipe;
    ui::TLabel* lblEqpVenda;
    ui::TPanel* pnlRegiao;
    ui::TSpeedButton* btnPesquisaRegiao;
    ui::TLabel* lbRegiaoVenda;

    // Actions and grid.
    ui::TSpeedButton* B_Cancela;
    ui::TSpeedButton* B_MoverPedido;
    ui::TSpeedButton* B_Carregamento;
    ui::TButton* btnExpandir;
    ui::TButton* btnRetrair;
    ui::TButton* btnExportarExcel;
    ui::TButton* btnSelecionarTodos;
    ui::TButton* btnDesmarcarTodos;
    ui::TButton* btnInverterSelecao;
    ui::TButton* cxButton1;
    ui::DBGrid* grd_Pedido;

    TF_SEFAZ* F_SEFAZ_Lista = nullptr;  // the list's own registry window (the global F_SEFAZ)

    // Search and its helpers.
    void B_LocalizaClick() override;
    std::string EqpVenda() const;
    std::string RegVenda() const;
    void BuscaPermissaoUsuario();
    void HabilitaFiltrosPeriodoSituacao(bool habilita);
    void ComboCampoCloseUp();
    void Word_SearchChange();
    void Word_SearchExit();
    void Word_SearchKeyDown(int& key);
    void SituacaoClick(ui::TCheckBox* box);
    void TodasSituacoesClick();
    std::array<bool, 8> SituacoesMarcadas() const;
    void PesquisaCliente();
    void PesquisaEquipe();
    void PesquisaRegiao();
    void ComboEmpresaCloseUp();
    // The sales team with this code among the connected user's teams: its key and description.
    std::optional<std::pair<db::Value, std::string>> EquipeDoUsuario(const db::Value& codigo) const;
    void AbreParametros(double codigoEmpresa);

    // Grid, marks and item level.
    void MainTableAfterOpen();
    void CarregaItensPedidos();
    void AbreItensPedidos(const std::vector<int>& expandidas);  // dataset rows of the expanded orders
    void MarcaImpressao(int row, bool marca);
    void MarcaTodos(int modo);  // 1 select all, 0 clear all, -1 invert
    void FocusedRecordChanged();
    void ExportaExcel();
    QColor CorLinha(int row) const;

    // Actions.
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_CancelaClick();
    void B_MoverPedidoClick();
    // "Est&oque": the day's stock balance of the list's region or sales team.
    void B_EstoqueClick();
    // "&Imprime": the marked orders (or the focused one) through the order print dialog.
    void B_PrintClick() override;
    void AbreDetalhe(bool novo);
    // The detail window for the next new or edited order: the spare made on an idle turn of the
    // list, else one made now. The caller owns it (Free) and asks for the next spare afterwards.
    TF_DigitacaoPedidoDetalhe* TomaDetalhe();
    // Makes the spare on the list's next idle turn unless a detail window is open or one waits.
    void PreparaReservaDetalhe();
    void LiberaReservaDetalhe();
    void AtualizaPedidos();
    // In the open transaction: the order of `linha` is still in the state the row says, under its
    // lock (pedido::ConfereEstado); raises pedido::EstadoPedidoMudou otherwise.
    void ConfereEstadoPedido(db::Dataset& linha);
    // The search again after another window worked on the orders (ChamadaTelaDetalhe set meanwhile).
    void LocalizaAposJanela();

    // Dataset events of the header (save rules, new-order defaults, after-save work).
    void MainTableBeforePost();
    void MainTableAfterInsert();
    void MainTableAfterPost();
    void MainTableNewRecord();
    // The new-order warnings: open orders of earlier days, future deliveries keyed earlier.
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    // Writes the save rules keep for the save's transaction (invoice-number reservation, removal
    // of a switched-off store distribution): run only once every rule passed.
    std::vector<std::function<void()>> EfeitosGravacao;
    void AplicaEfeitosGravacao();
    void geraRegistroNumeroReservado();
    void AbreAcordoComercial();
    // "H" enabled (or a person, or not found), "B" not enabled (the client is blocked), "N" no
    // readable answer; the occurrence and the block are recorded at once.
    std::string ConsultaSituacaoSefazCliente(double codigoCliente, double codigoEmpresa);

    void FormShow() override;

    // Loading lists: "&Gerar Romaneio" opens the company's builder over the listed orders, which
    // reads this window through the members below.
    void B_CarregamentoClick();
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa) override;
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio) override;
    double CodigoEmpresa() const override;
    double DataInicialPesquisa() const override;
    double DataFinalPesquisa() const override;
    double DataEdit() const override;
    double DataFinalEdit() const override;
    int Permissao(const std::string& campo) override;
    int UtilizaOrdemCarregamento() const override;
    std::string UsuarioInclusaoRomaneio() const override { return usuarioInclusaoRomaneio; }
    double DataInclusaoRomaneio() const override { return dataInclusaoRomaneio; }
    db::Database& BancoPedidos() override { return MainTable.database(); }

private:
    TF_DigitacaoPedidoDetalhe* reservaDetalhe_ = nullptr;
    bool reservaAgendada_ = false;
    void FormCreate();
    void criaControles();
    void criaDatasets();
    void criaGrade();
    // The footers' totals of the open list (QTD_PEDIDOS, PESO_GRID, VALOR_TOTAL_GRID,
    // TOTAL_DESCONTOS_GRID), read by one statement over the whole list at its open.
    std::optional<double> totalLista(const char* coluna) const;
    std::map<std::string, double> totaisLista_;
    bool abrindoLista_ = false;  // opened, its totals not read yet: the footers wait for them
    bool sincronizandoSituacoes_ = false;
    bool digitandoCodigo_ = false;
    int dsMainSub_ = 0;
};

extern TF_DigitacaoPedido* F_DigitacaoPedido;
