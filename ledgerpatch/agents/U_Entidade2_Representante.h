#pragma once
// TF_Entidade2_Representante ("Agente"): the sales-agent data of the entity the entity detail window
// holds. Its record is the agent row of MERIX_FIN.REPRESENTANTE; the lists around it bind other data
// to the agent's code. One class, its units by subject:
//   U_Entidade2_Representante.cpp            window, datasets, opening, the save road, closing
//   U_Entidade2_Representante_Comissoes.cpp  agent type, commission types, team commission,
//                                            payment criteria (tab "Comissões")
//   U_Entidade2_Representante_Preferencias.cpp  preferences, account, cost object, grouping
//   U_Entidade2_Representante_Listas.cpp     block history, clients, manager, substitutes
//   U_Entidade2_Representante_Vinculos.cpp   binding lists of the preferences tab
//   U_Entidade2_Representante_Regioes.cpp    the agent's sectors and sales regions
// Layouts: U_Entidade2_Representante_Comissoes.ui, U_Entidade2_Representante_Preferencias.ui.
//
// Writes are short: the agent row and its relationship row are one transaction made at the save;
// a list action saves a pending agent first, so no list row meets an agent without a code.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/PaginasSobDemanda.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBGrid.h"

class QBoxLayout;
class QRadioButton;
class TF_Entidade2_Detalhe;
class TF_Entidade2_Representante_Detalhe_Regiao;
class TF_Entidade2_Representante_Detalhe_Linha;
class TF_Entidade2_Representante_Detalhe_Especie_Cobranca;

class TF_Entidade2_Representante : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `detalhe`: the entity window whose entity the agent is (the global F_Entidade2_Detalhe when
    // null).
    explicit TF_Entidade2_Representante(QWidget* owner = nullptr, TF_Entidade2_Detalhe* detalhe = nullptr);
    ~TF_Entidade2_Representante() override;

    // Saves the agent record: its code, the entity's common data, the row and the relationship row
    // in one transaction. Raises on failure (the record back in editing); true otherwise.
    bool GravaRepresentante();
    // What every list action runs first: a pending or never stored agent is saved, then the record
    // goes into editing. False (after the reason's message) when the agent has no code to bind.
    bool PreparaLista();
    // The checks before the agent row is posted, in their order, each under its name.
    using RegraGravacao = std::pair<const char*, std::function<void()>>;
    std::vector<RegraGravacao> RegrasGravacao();
    // The closing checks: payment criteria per company, the region and grouping the company asks for.
    bool VerificaFechamento();
    void HabilitaComissaoEquipe(int Recebe);
    // The agent's code, Null while the record has none.
    db::Value CodigoRepresentante() const;
    // Closes `lista` and opens it again with the agent's code in `parametro` (0 while the agent has
    // none, so a new agent's lists open empty).
    void ReabreComAgente(db::Query& lista, const char* parametro = "CODIGO_REPRESENTANTE");
    TF_Entidade2_Detalhe* Detalhe() const { return detalhe_; }

    // --- fields
    bool Excluiu_Regiao_Representante = false;
    double tipoComissaoAnterior = 0;

    // --- datasets
    db::Query qryRepresentante;
    db::UpdateSQL usqlRepresentante;
    ui::TDataSource* dsRepresentante;
    db::Query Q_Tipo_Comissao;
    db::Query Q_Tipo_Comissao_Variavel;
    ui::TDataSource* dsTipoComissao;
    ui::TDataSource* dsTipoComissaoVariavel;
    db::Query Q_PagamentoComissao;
    db::UpdateSQL Upd_PagamentoComissao;
    ui::TDataSource* dsPagamentoComissao;
    db::Query Q_Bloqueio;
    ui::TDataSource* dsBloqueio;
    db::Query Q_Valida_Agente;
    db::Query Q_Setor;
    db::Query Q_Agrupamento_Agente;
    db::Query Q_Cliente_Representante;
    ui::TDataSource* dsClienteRepresentante;
    db::Query Q_Suplente;
    ui::TDataSource* dsSuplente;
    db::Query qryRelacEntidade;

    // --- controls
    ui::TPageControl* PageControl1;
    ui::TTabSheet* tsComissoes;
    ui::TTabSheet* TbsCliente;
    ui::TTabSheet* TbsHistoricoBloqueio;
    ui::TTabSheet* Preferencias;
    ui::TTabSheet* TabSheet3;  // "Equipe Vendas"
    ui::TTabSheet* TabSheet4;  // "Suplente"
    ui::TPageControl* PageControl3;  // the commission tab's two inner pages
    ui::TPageControl* PageControl2;  // the preferences tab's lists
    ui::TTabSheet* tsCotas = nullptr;
    ui::TDBRadioGroup* dbrgTipoAgente;
    ui::TDBEdit* DBEdit1;
    ui::TSpeedButton* SpeedButton3;
    ui::TDBEdit* DBEdit5;
    ui::TSpeedButton* SpeedButton4;
    ui::TDBCheckBox* adrRecebe_comissao_equipe;
    ui::TGroupBox* gbComissaoEquipe;
    ui::TDBEdit* DBEdit7;
    ui::TSpeedButton* btnTipoComissaoEquipe;
    ui::TPanel* Pn_BaseCalculo;
    ui::TPanel* PnlBaseCalculo;
    ui::TDBRadioGroup* DBRG_BaseCalculo;
    QLabel* lblMetodoApuracao;
    ui::DBGrid* DBGridBandas;
    ui::DBGrid* DBGrid14;
    ui::TSpeedButton* btnAdicionaCriterio;
    ui::TSpeedButton* btnExcluiCriterio;
    ui::TSpeedButton* btnModificaCriterio;
    ui::TDBText* DBTextPercentualTotal;
    ui::TDBEdit* DBEdit19;  // account number
    ui::TSpeedButton* b_conta;
    ui::TDBEdit* dbObjCusto;
    ui::TSpeedButton* b_objCusto;
    ui::TDBEdit* DBEdit6;
    ui::TDBEdit* dbeSenhaPocket;
    ui::TGroupBox* gbContabilidade;
    ui::TGroupBox* gbAcrescimo;
    ui::TRadioGroup* rgTipoAgente;
    ui::DBGrid* DBGridBloqueio = nullptr;
    ui::DBGrid* DBGrid3 = nullptr;  // clients
    db::UpdateSQL Upd_Cliente_Representante;
    QRadioButton* rbAtivo = nullptr;
    QRadioButton* rbExcluido = nullptr;
    ui::TSpeedButton* btnSelecionarTodos = nullptr;
    ui::TSpeedButton* btnDesmarcarTodos = nullptr;
    ui::TSpeedButton* btnInverterSelecao = nullptr;
    ui::TSpeedButton* btnExcluiCliente = nullptr;
    ui::TSpeedButton* btnAdicionaCliente = nullptr;
    ui::TSpeedButton* btnAtivaCliente = nullptr;
    ui::TDBEdit* dbdtCODIGO_GERENTE;
    ui::TSpeedButton* B_gerente;
    QLabel* lblGerente;
    ui::DBGrid* DBGrid1 = nullptr;  // substitutes

    void FormShow() override;
    void B_NovoClick() override {}
    void B_GravaClick() override;
    void B_SairClick() override;

    // --- commission tab
    void DBEdit1Exit();
    void DBEdit5Exit();
    void DBEdit7Exit();
    void TipoAgenteClick();
    void AbreTipoComissao();
    void CriterioPagamento(char acao);  // 'A' add, 'M' change, 'E' delete
    // --- preferences
    void DBEdit19Exit();
    void dbObjCustoExit();
    void rgTipoAgenteClick();
    void CarregaAgrupamento();
    void AjustaAcrescimoPedido();
    // --- order numbering: its batches in a control grid, each row written when posted
    db::Query Q_Numeracao_Pedidos;
    db::UpdateSQL UPD_Numeracao_Pedidos;
    ui::TDBCtrlGrid* DBCtrlGrid1 = nullptr;
    ui::TDBEdit* dbeLote = nullptr;
    ui::TSpeedButton* btnAdicionaNumeracao = nullptr;
    ui::TSpeedButton* btnExcluiNumeracao = nullptr;
    void AdicionaNumeracao();
    void ExcluiNumeracao();
    // --- clients: the active or the excluded links; ticks kept in the list only
    void MostraClientes(bool ativos);
    // The pages behind the first (clients, block history, team, substitutes) are made, and their
    // lists read, the first time each is shown (an agent may have thousands of client links, read
    // sorted); `Paginas->Garante(page)` does it at once. Until then the page's controls are null.
    fw::PaginasSobDemanda* Paginas = nullptr;
    // 1 ticks every client, 0 unticks them, 2 inverts each tick.
    void MarcaClientes(int Modo);
    void ExcluiClientes();
    // The add-clients dialog, with the maintenance right; the list shows the new links after.
    void AdicionaClientes();
    void AtivaClientes();
    // A text button of a list's column of buttons, added to `coluna`.
    ui::TSpeedButton* BotaoLista(QWidget* pai, const std::string& nome, const char* texto, int largura,
                                 std::function<void()> clique, QBoxLayout* coluna);
    // A read-only list grid filling `pagina`.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    ui::DBGrid* Grade(QWidget* pagina, const char* nome, ui::TDataSource* ds, std::initializer_list<Coluna> colunas);
    // --- binding lists of the preferences tab
    struct Vinculo {
        const char* pagina;  // the page of PageControl2
        db::Query* lista;
        std::string leitura;
        std::vector<Coluna> colunas;
        std::string pesquisa;  // rows not yet linked, the agent's code bound; empty: no "Adiciona"
        int resultado, campoPadrao;
        // The chosen :VALOR linked to :CODIGO_REPRESENTANTE unless it is linked already (another
        // workstation may have linked it while the search was open).
        std::string insere;
        const char* chave;   // the list's field that :CHAVE of `exclui` takes
        std::string exclui;  // empty: the list deletes its row through its own cached updates
        const char* mensagemTodas;
        std::string todas;  // "Adicionar Todas"; empty: none
        ui::DBGrid* grade = nullptr;
        const char* perguntaExclusao = "Deseja excluir registro?";
        // The grid's own name where the list has one (the categories' DBGrid6, the team's DBGrid8);
        // else DBGrid_ and the page's name.
        const char* nomeGrade = nullptr;
        // A list edited in a dialog: "Adiciona", "Modifica" and the double click open it (true: the
        // current row).
        std::function<void(bool altera)> dialogo = nullptr;
    };
    std::vector<Vinculo> Vinculos;
    db::Query Q_Categoria_Pedido, Q_Linha, Q_Tabela_Preco, Q_Condicao_Pagamento, Q_Especie_Pagamento, Q_Cota,
        Q_AgenteVendedor;
    Vinculo* VinculoDe(const char* pagina);
    void AdicionaVinculo(Vinculo& v);
    void ExcluiVinculo(Vinculo& v);
    void AdicionaTodas(Vinculo& v);
    // The category, line and charge-kind dialogs for a new link or the current one.
    void Categoria(bool altera);
    void Linha(bool altera);
    void EspeciePagamento(bool altera);
    db::UpdateSQL Upd_Categoria_Pedido, UPD_Linha, UPD_Especie_Pagamento;
    // --- sectors and regions: every move in Q_Setor reopens Q_Regiao_Venda for its sector
    db::Query Q_Regiao_Venda;
    db::UpdateSQL UPD_Regiao_Venda;
    ui::DBGrid* DBGridSetor = nullptr;
    ui::DBGrid* DBGridRegiao = nullptr;
    ui::TTabSheet* tsRegioesVenda = nullptr;
    // The preferences tab's list pages (each made, and its list read, when first shown).
    fw::PaginasSobDemanda* PaginasPreferencias = nullptr;
    void AbreRegioes();
    void AdicionaRegiao();
    void ExcluiRegiao();
    void AdicionaTodasRegioes();
    // --- people
    void dbdtCODIGO_GERENTEExit();
    // The substitute dialog: 'A' a new one, 'M' the current one, 'E' deletes it.
    void Suplente(char acao);
    db::UpdateSQL Upd_Suplente;

private:
    void CriaDatasets();
    void CriaComissoes();
    void CriaPreferencias();
    void CriaListas();
    void CriaVinculos();
    void CriaCategorias();
    void CriaLinhasEspecies();
    template <class D>
    void DialogoVinculo(D*& global, D* proprio, db::Query& lista, const char* pagina, bool altera);
    template <class D>
    D& Dialogo(D*& global, D*& proprio);
    TF_Entidade2_Representante_Detalhe_Regiao& DialogoRegiao();
    TF_Entidade2_Representante_Detalhe_Linha& DialogoLinha();
    TF_Entidade2_Representante_Detalhe_Especie_Cobranca& DialogoEspecie();
    void CriaRegioes();
    void CriaPaginaRegioes();
    void CriaPaginaSuplentes();
    void CriaPaginaClientes();
    void CriaPaginaVinculo(Vinculo& v);
    // The list's page was made (its grid and buttons exist, its list is read).
    bool VinculoFeito(const Vinculo& v) const;
    // Makes the list's page (reading its list) when it was not made yet.
    void GaranteVinculo(Vinculo& v);
    void CriaNumeracao(QBoxLayout* onde);
    void ReabreVinculo(Vinculo& v);
    void ReabreListas();
    void AplicaEstadoEntidade();
    void AjustaBotoesClientes(bool ativaComLinhas);
    std::vector<db::Value> ClientesMarcados();
    // "Exclui" and "Ativa" of the clients: with the maintenance right and a yes to `pergunta`,
    // `sql` for each ticked link by its key (:ID), then the list of `ativosDepois`.
    void MudaClientesMarcados(ui::TSpeedButton* botao, const char* pergunta, const char* sql, bool ativosDepois);
    void LegendaDocumento();
    void PageControl1Change();
    void AplicaTipoAgente(bool clique);
    void FormCloseQuery(bool& podeFechar);
    void EscreveRepresentante(db::UpdateKind kind);
    // A refusal: its message, the tab and control it points to, then a silent abort.
    [[noreturn]] void Recusa(const std::string& texto, unsigned icone, ui::TTabSheet* aba, QWidget* foco);
    bool Editando() const;
    // Puts the agent record into editing (a new one into insertion).
    void EditaRegistro();
    // A search's choice: the record into editing, the value into `campo`, then the edit's exit.
    void EscreveEscolha(ui::TDBEdit* edit, const char* campo, const db::Value& v, const std::function<void()>& saida);
    db::Value Entidade(const char* campo) const;

    TF_Entidade2_Detalhe* detalhe_;
    // The region, line and charge-kind dialogs, made when first needed, live as long as the
    // window (its children).
    TF_Entidade2_Representante_Detalhe_Regiao* dialogoRegiao_ = nullptr;
    TF_Entidade2_Representante_Detalhe_Linha* dialogoLinha_ = nullptr;
    TF_Entidade2_Representante_Detalhe_Especie_Cobranca* dialogoEspecie_ = nullptr;
    std::string tipoAgenteMostrado_;
    bool gravando_ = false;
};

extern TF_Entidade2_Representante* F_Entidade2_Representante;

// "Adicionar Todas": every row of `mestre` not yet linked to the agent (in `teste`, else in
// `ligacao`) linked with a key of its own from `sequencia`; `fixas`/`valores` the fixed columns.
std::string BlocoTodas(const char* ligacao, const char* chave, const char* sequencia, const char* mestre, const char* coluna,
                       const char* fixas = "", const char* valores = "", const char* teste = nullptr);
// A link row of an agent's list that is new, or whose `campo` was changed.
bool VinculoNovoOuMudado(const db::Dataset& ds, const char* campo);
// `tabela` already links the row's `campo` to the row's agent (CODIGO_REPRESENTANTE).
bool LigacaoExiste(const char* tabela, const char* campo, db::Dataset& ds);
// The duplicate check of a link row before its post: a new row, or one whose `campo` changed,
// that `tabela` already links to the agent is refused with `mensagem`, the focus on `foco`.
void RecusaLigacaoRepetida(db::Dataset& ds, const char* tabela, const char* campo, const char* mensagem, QWidget* foco);
// Deletes the current row of a cached list and writes the deletion at once, alone in its
// transaction; a refusal leaves the list as it was.
void ExcluiAgora(db::Query& lista);
