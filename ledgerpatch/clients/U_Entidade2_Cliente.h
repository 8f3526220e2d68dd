#pragma once
// The client window: the client row of the entity the entity detail window holds, and the lists
// kept under the client code. Opened by that window's "&Detalhe" for the client kind, modal,
// released afterwards; everything it does is keyed on the entity window's current row, read
// through the global F_Entidade2_Detalhe.
//
// One class split by concern: U_Entidade2_Cliente.cpp (datasets, creation, show, closing),
// _Gravacao.cpp (defaults of a new row and the save), _DadosPessoais.cpp (the look-up fields and
// the region and situation rules), _Listas.cpp (the list tabs).
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QTabWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/CampoCodigo.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

class TF_Entidade2_Detalhe;
class TF_Entidade2_Cliente_Agente;
class TF_Entidade2_Cliente_CND;
class TF_Entidade2_Cliente_Dependente;
class TF_Entidade2_Cliente_Documento_Credito;
class TF_Entidade2_Cliente_Informacao;
class TF_Entidade2_Cliente_Proprietario;
class TF_Entidade2_Cliente_Solicitacao_Credito;
class TF_PropriedadeRuralDetalhe;
struct TDadosCEP;
namespace fw {
class PaginasSobDemanda;
}

class TF_Entidade2_Cliente : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente() override;

    // --- tabs
    ui::TPageControl* PageControl1;
    ui::TTabSheet *tsDadosPessoais, *tsEnderecoCobranca, *TbSCredito, *tsPreferencias, *tabCND, *tabSuframa,
        *TabInfoComerciais, *TbsContabilidade, *tsRede, *TbsCliente_Repres, *TsHitorico_Bloqueio, *TabSheet1,
        *TsDependentes, *TsInformacoes, *TabPropriedade, *TabContatoCliente, *TabSecoes, *tabECF, *tabObservacoes;
    ui::TPageControl* PgCtrl_Preferencias;
    ui::TTabSheet *TsEspecieCobranca, *TsInstrucaoCobranca, *Linhas, *tbDiasFixos, *TabSheet5, *TabSheet2, *TabSheet3,
        *TabSheet4, *TabSheet6;
    // The pages the clerk has not opened are made when first shown (or asked for): until then
    // their control pointers are null.
    fw::PaginasSobDemanda* Paginas = nullptr;
    fw::PaginasSobDemanda* PaginasPreferencias = nullptr;  // the preference pages with a list

    // --- "Dados pessoais"
    QLabel *Label5, *Label40, *lblSituacao;
    ui::TDBEdit *DBEdit5, *DBEdit6, *dbeCNPJMatriz, *dbeRegiaoVenda, *DBEdit19, *DBESEQUENCIAENTREGA, *edtRota,
        *dbeSuframa, *DBESITUACAO, *dbeContato, *dbeCargoContato, *DBEdit20, *DBEdit21, *DBEdit22;
    ui::TDBDateEdit* cxDBDateEdit1;
    ui::TDBText *DBTextRegiao, *DBTextSetor, *DBTextRota, *DBText4, *DBTextTipoCadastro;
    ui::TSpeedButton *sbPesquisaRegiao, *b_Setor, *btnRota, *sbPesquisaSituacao, *b_tipo_cadastro;
    ui::TDBCheckBox* DBCkbOrgaoPublico;
    ui::DBGrid* DBGrid10;
    ui::TSpeedButton *B_ADICIONA2, *B_MODIFICA2, *B_EXCLUI2;

    // --- "Endereços" (made when first shown)
    ui::TDBEdit *dbeCEP = nullptr, *dbeEndereco = nullptr, *DBENUMERO = nullptr, *dbeBairro = nullptr,
                *dbeCidade = nullptr, *dbeUF = nullptr, *DBEdit18 = nullptr;
    ui::TSpeedButton *btnPesquisaCEPCobranca = nullptr, *sbPesquisaCEP = nullptr;
    ui::DBGrid* DBGrid3 = nullptr;
    ui::TSpeedButton *SpeedButton2 = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;

    // --- the small lists: charging kinds and instructions, dependants, supplier information (each
    // page made when first shown)
    ui::DBGrid *DBGrid7 = nullptr, *DBGrid6 = nullptr, *DBGrid9 = nullptr, *DBGrid11 = nullptr, *DBGrid12 = nullptr;
    ui::TSpeedButton *SpeedButton11 = nullptr, *SpeedButton12 = nullptr, *SpeedButton13 = nullptr,
                     *SpeedButton7 = nullptr, *SpeedButton9 = nullptr, *SpeedButton10 = nullptr,
                     *b_adiciona_dependente = nullptr, *b_modifica_dependente = nullptr, *b_exclui_dependente = nullptr,
                     *B_Adiciona_Info_Especificas = nullptr, *B_modifica_Info_Especificas = nullptr,
                     *B_Exclui_Info_Especificas = nullptr;
    ui::TPopupMenu *PopupMenu13, *PopupMenu6, *PopupMenu5, *PopupMenu4, *PopupMenu9, *PopupMenu10;

    // --- datasets
    db::Query qryCliente;
    db::UpdateSQL upd_Cliente;
    ui::TDataSource* dsCliente;
    db::Query qryCEP, qryCidade, qryMatriz, qryFilial, qryLocalEntrega;
    db::Query qryRelacEntidade, qryProxIdRelacEntidade, qryInsRelacEntidade;
    db::Query Q_Instrucao_Cliente, Q_Especie_Cobranca, Q_Dependentes, Q_Entidade2_Proprietario,
        Q_Entidade2_Fornecedor, Q_Entidade2_Informacao, Q_Bloqueio, Q_ParametrosVenda, Q_HorarioRecebimento;
    ui::TDataSource *dsMatriz, *dsLocalEntrega, *DS_Instrucao_Cliente, *DS_Especie_Cobranca, *DS_Dependentes,
        *DS_Entidade2_Proprietario, *DS_Entidade2_Fornecedor, *DS_Entidade2_Informacao;

    std::string MASK_CPF;
    std::string MASK_CNPJ;
    double old_percentual = 0;

    // --- window
    void FormCreate();
    void FormShow() override;
    void FormCloseQuery(bool& podeFechar);
    // The owner and agent rule and the housekeeping; false keeps the window open.
    bool FormClose();
    void FormDestroy();
    void B_GravaClick() override;
    void B_SairClick() override;
    void PageControl1Change();
    // The document caption and masks of the legal form (after the client row is opened).
    void qryClienteAfterOpen();
    void dsClienteDataChange();

    // --- save
    bool GravaCliente();
    bool ConfereCEPCobranca();
    bool ValidaCEPCliente(const std::string& cep);
    bool ValidaCNPJMatriz();
    // The before-post checks, in order, each under its name.
    void ValidaAntesDeGravar();

    // --- personal data
    bool PermiteAlterarRegiao();
    void HabilitaSituacao(double idEntidade);
    void sbPesquisaRegiaoClick();
    void sbPesquisaSituacaoClick();
    void b_SetorClick();
    void b_tipo_cadastroClick();
    std::unique_ptr<fw::CampoCodigo> Regiao, Setor, Situacao, TipoCadastro, Rota;
    // The route's description from the route registry (city, state, route kilometre).
    void edtRotaExit();

    // --- the charging address
    bool UsaServicoCEP() const;
    void HabilitaEnderecoCobranca(bool flag);
    void dbeCEPExit();
    void sbPesquisaCEPClick();
    void btnPesquisaCEPCobrancaClick();

    // --- coordinates: what a coordinate edit takes of a typed character (`ch` becomes null when
    // refused), judged on the text the edit would hold after it.
    static void FiltraTeclaCoordenada(const QLineEdit& edit, QChar& ch);

    // --- the show steps of the pages the credit, preferences and commercial tabs fill
    // The show asks the current company once and gives it to its steps (each ask is a statement);
    // it is asked again on every show, as the company may change within a session.
    void MostraCredito(int empresa);  // credit settings, the credit tab and its limit panel
    void MostraListasCredito();       // credit requests and documents
    void MostraPropriedades(int empresa);  // rural properties of an agribusiness company
    void MostraCabecalhoECF();        // the point-of-sale tab
    void MostraRota();                // the route's description
    void MostraECF();                 // point-of-sale enabling
    void MostraLimiteCredito();       // limit panel, request button, analysis form
    void MostraPreferencias();        // the preferences page, once made: receiving hours, layout file, due days, freight
    void AtualizaListasPreferencias();  // product lines, labels, order categories, price tables, CNAE
    std::vector<std::pair<ui::TTabSheet*, db::Query*>> listasPreferencias();  // each list's page

    db::UpdateSQL Upd_LocalEntrega, Upd_Dependentes;

    // --- supplier information: the suppliers on the left, the chosen one's information on the right
    db::UpdateSQL Upd_Entidade2_Informacao;
    void AbreInformacoes();  // the supplier list again, back on its first supplier

    // --- charging kinds and instructions
    db::UpdateSQL Upd_Especie_Cobranca, UPD_Instrucao_Cliente;
    bool ValidaEspeciePadrao();

    // --- owners
    db::UpdateSQL Upd_Entidade2_Proprietario;
    void ValidaProprietario();
    // GravaCliente for a list action's save-first step: false on any refusal (told to the user).
    bool SalvaClienteAntes();

    // --- the client's agents: links without an exclusion, edited in TF_Entidade2_Cliente_Agente
    db::Query Q_ClienteRepresentante;
    db::UpdateSQL Upd_ClienteRepresentante;
    ui::TDataSource* DS_ClienteRepresentante = nullptr;
    // While a new link is being entered: revives this client's removed link to the agent (committed
    // at once), re-opens the list and answers true; false when there is none.
    bool AtualizaDataExclusaoAgente(double p_codigo_cliente, double p_codigo_representante);
    // True when another active link (not `exceto`) ties the client to the agent.
    static bool AgenteJaVinculado(const db::Value& cliente, const db::Value& agente, const db::Value& exceto);

    // --- "Informações Comerciais": the commercial classification of the client row
    ui::TDBEdit *edtTipoCliente = nullptr, *edtTamanho = nullptr, *edtTipoAtendimento = nullptr,
                *edtMetragem = nullptr, *edtFuncionarios = nullptr, *edtPublico = nullptr, *edtNivel = nullptr;
    ui::TSpeedButton *btnTipoCliente = nullptr, *btnTamanho = nullptr, *btnTipoAtendimento = nullptr,
                     *btnMetragem = nullptr, *btnFuncionarios = nullptr, *btnPublico = nullptr, *btnNivel = nullptr;
    ui::TDBRadioGroup* rdgBandejados = nullptr;
    ui::TDBText *txtCanalVendas = nullptr, *txtCanal = nullptr;
    db::Query Q_BuscaCanalVendas, Q_ValidaTipoAtendimento;
    std::unique_ptr<fw::CampoCodigo> TipoCliente, Tamanho, TipoAtendimento, Metragem, Funcionarios, Publico, Nivel;
    // The simple look-ups, in the order of SaidaComercial's table.
    enum class Comercial { Tamanho, Metragem, Funcionarios, Publico, Nivel };
    void SaidaComercial(Comercial qual);
    void edtTipoClienteExit();
    void edtTipoAtendimentoExit();
    // The channel of the row's client type for its service type (else the type's own channel).
    void BuscaCanalVendas();
    // The service type's items allow the row's combination and a channel was found; else false
    // with the message to show.
    bool ConfereInfoComerciais(std::string& mensagem);

    // --- "Agentes de Vendas", "Rede" and "Bloqueios"
    ui::DBGrid *DBGrid1 = nullptr, *dbgRede = nullptr, *DBGrid2 = nullptr;
    ui::TSpeedButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr, *SpeedButton8 = nullptr, *SpeedButton17 = nullptr;
    ui::TPopupMenu* PopupMenu3 = nullptr;
    ui::TDataSource *dsFilial = nullptr, *DS_Bloqueio = nullptr;
    void SpeedButton1Click();   // "Adiciona"
    void SpeedButton8Click();   // "Modifica"
    void SpeedButton3Click();   // "Exclui": the link stamped with the server's date and user
    void SpeedButton17Click();  // "Detalhes": the agent's own registration, read-only

    // --- "Ocorrências" and the attachments
    db::Query Q_Ocorrencia;
    db::UpdateSQL Upd_Ocorrencia;
    ui::TDataSource* DS_Ocorrencia = nullptr;
    ui::DBGrid* DBGrid8 = nullptr;
    ui::TSpeedButton *SpeedButton14 = nullptr, *SpeedButton15 = nullptr, *SpeedButton16 = nullptr,
                     *btnArquivo = nullptr;
    ui::TPopupMenu* PopupMenu7 = nullptr;
    ui::TSpeedButton* SpeedButton20 = nullptr;  // "&Anexar Arquivo" beside the owners
    void SpeedButton20Click();

    // A read-only list grid over `ds` with its columns (field, title, width).
    struct ColunaGrade {
        const char* campo;
        const char* titulo;
        int largura;
    };
    static void GradeSomenteLeitura(ui::DBGrid* g, ui::TDataSource* ds, std::initializer_list<ColunaGrade> colunas);
    // --- "Contabilidade" (U_Entidade2_Cliente_Contabilidade.cpp): the client's own account, one
    //     per company, one per order category and the automatic analytic account
    ui::TDBEdit* DBEdit2 = nullptr;
    ui::TSpeedButton* b_conta_contabil = nullptr;
    ui::TDBText* DBText5 = nullptr;
    ui::DBGrid *DBGrid15 = nullptr, *DBGrid18 = nullptr;
    ui::TSpeedButton *SpeedButton21 = nullptr, *SpeedButton22 = nullptr, *SpeedButton23 = nullptr,
                     *Sb_ExcluiContaCategoria = nullptr, *SpeedButton19 = nullptr;
    ui::TPanel* Pnl_ContaAnaliticaAutomatica = nullptr;
    ui::TEdit* Edt_ContaSintetica = nullptr;
    ui::TSpeedButton *SpB_ContaSintetica = nullptr, *SpB_ConfirmaContaAnalitica = nullptr;
    QLabel* Lbl_ContaAnalitica = nullptr;
    db::Query Q_ParametroConta, Q_CategoriaSaida;
    db::UpdateSQL Upd_ParametroConta, Upd_CategoriaSaida;
    ui::TDataSource *DS_ParametroConta = nullptr, *DS_CategoriaSaida = nullptr;
    void b_conta_contabilClick();
    void DBEdit2Exit();
    void SpeedButton21Click();
    void SpeedButton22Click();
    void DBGrid15ColExit(const ui::TColumn& coluna);
    void DBGrid15F3();
    void SpeedButton23Click();
    void SpeedButton19Click();
    void Sb_ExcluiContaCategoriaClick();
    void MostraContaAnalitica();  // the automatic analytic account panel, on opening the page
    void SpB_ContaSinteticaClick();
    void Edt_ContaSinteticaExit();
    void SpB_ConfirmaContaAnaliticaClick();

    // --- "CND" and "Suframa" (U_Entidade2_Cliente_Certidoes.cpp)
    db::Query qryCND;
    db::UpdateSQL updCND;
    ui::TDataSource* dsCND = nullptr;
    ui::DBGrid* grdCND = nullptr;
    ui::TSpeedButton *btnIncluirCND = nullptr, *btnAlterarCND = nullptr, *btnExcluiCND = nullptr;
    ui::TPopupMenu* popCND = nullptr;
    ui::TDBNumEdit *DBNumEdit1 = nullptr, *DBNumEdit2 = nullptr;
    ui::TDBCheckBox *DBCheckBox7 = nullptr, *DBCheckBox8 = nullptr;
    void CND(int operacao);  // 0 "Inclui CND", 1 "Altera CND", 2 "Exclui CND"
    void SuframaClick();

    // --- "Contatos" and "Seções" (U_Entidade2_Cliente_Contatos.cpp): lists edited in their grids
    db::Query qryContatoCliente, Q_Secao;
    db::UpdateSQL updtContatoCliente, Upd_Secao;
    ui::TDataSource *dsContatoCliente = nullptr, *DS_Secao = nullptr;
    ui::DBGrid *DBGrid16 = nullptr, *DBGrid17 = nullptr;
    ui::TSpeedButton *SpeedButton27 = nullptr, *SpeedButton28 = nullptr, *SpeedButton29 = nullptr,
                     *b_add_secao = nullptr, *b_del_secao = nullptr;
    void DBGrid17ColExit(const ui::TColumn& coluna);
    void DBGrid17F3();

    // --- "ECF" and "Observações" (U_Entidade2_Cliente_ECF.cpp)
    ui::TDBNumEdit* edtDescontoVendaECF = nullptr;
    ui::TDBCheckBox* cbExportarParaModuloPDV = nullptr;
    ui::TDBMemo* dbmObservacao = nullptr;
    void habilitaDesabilitaECF(bool habilitar);
    // Whether the export switch may change now: false (with the warning) once the client was
    // taken in by the point of sale. Only asks.
    bool permiteDesabilitarECF();
    // The point of sale took the client in (a record integrated and not cancelled): warns, with
    // the focus on the switch.
    bool IntegradoNoPDV();
    // Inside the save that turns the export off: cancels the client's pending export records.
    void CancelaExportacoesPDV();
    // --- rural properties (agribusiness companies): edited in TF_PropriedadeRuralDetalhe
    db::Query Q_Propriedade;
    db::UpdateSQL UPD_Propriedade;
    ui::TDataSource* DS_Propriedade = nullptr;
    ui::DBGrid* DBGrid13 = nullptr;
    ui::TSpeedButton *b_add_propriedade = nullptr, *b_mod_propriedade = nullptr, *b_exclui_propriedade = nullptr;
    ui::TPopupMenu* PopupMenu14 = nullptr;
    void b_add_propriedadeClick();
    void b_mod_propriedadeClick();
    void b_exclui_propriedadeClick();

    // Opens a list dataset for the row's client code.
    void ReabreLista(db::Query& q, const char* parametro = "CODIGO_CLIENTE");

    // --- credit (U_Entidade2_Cliente_Credito.cpp): the limit panel of "Dados pessoais", the
    // requests and documents of "Crédito"
    QFrame* panLimiteCredito = nullptr;
    ui::TDBEdit* DBE_LimiteCliente = nullptr;
    ui::TDBText *DBT_Situacao = nullptr, *DBTextLimiteVigencia = nullptr;
    ui::TSpeedButton* B_SolicitarCredito = nullptr;
    ui::DBGrid *DBGrid4 = nullptr, *DBGrid5 = nullptr;
    ui::TSpeedButton *b_adiciona_solicitacao = nullptr, *b_exclui_solicitacao = nullptr,
                     *b_modifica_solicitacao = nullptr, *b_Exclui_Documento = nullptr, *b_Adiciona_Documento = nullptr,
                     *b_Registrar = nullptr;
    db::Query Q_ValidaPanel, Q_Limite, Q_Documentacao;
    db::UpdateSQL Upd_Limite, Upd_Documentacao;
    ui::TDataSource *DS_Limite = nullptr, *DS_Documentacao = nullptr;
    std::string GuardaValorCredito;  // the limit's text as shown
    bool SolicitouAlteracaoCredito = false;
    // The pending request for the limit typed for the client; runs in the caller's transaction.
    void InsereLimiteCredito(db::Dataset& AQuery);
    // Whether the limit differs in value from the one shown (null counts as 0).
    bool LimiteCreditoAlterado();
    void B_SolicitarCreditoClick();
    // "Forma de Análise Crédito" on the preferences page
    ui::TDBEdit* DBEditFormaAnaliseCredito = nullptr;
    ui::TSpeedButton* b_formaAnaliseCredito = nullptr;
    ui::TDBText* DBText9 = nullptr;
    void Q_LimiteBeforePost();
    void b_RegistrarClick();

    // --- preferences (U_Entidade2_Cliente_Preferencias.cpp): billing, layouts, switches, due days
    // and freight
    ui::TDBEdit *DBETIPOTAB = nullptr, *dbeTipoFaturamento = nullptr, *edtArquivoExportarFaturamento = nullptr,
                *DBE_LayoutEtiqueta = nullptr, *DBEdit_LayoutExpedicao = nullptr, *edtDiasPermitidos = nullptr;
    ui::TSpeedButton *b_tipo_tabela = nullptr, *b_cad_tipo_tabela = nullptr, *b_TipoFaturamento = nullptr,
                     *btnArquivoExportarFaturamento = nullptr, *Btn_LayoutEtiqueta = nullptr,
                     *btn_LayoutExpedicao = nullptr;
    ui::TDBText *DBText8 = nullptr, *DBText10 = nullptr, *txtArquivoExportarFaturamento = nullptr, *DBText3 = nullptr,
                *DBTxt_Layout = nullptr;
    ui::TDBComboBox* cxDBCB_HorarioRecebimento = nullptr;
    ui::TDBCheckBox *DBCHK_enviaemail = nullptr, *DBCkB_Calcula_Icmsst_Antecipado = nullptr, *chkDiasFixos = nullptr,
                    *chkCobrarFreteVenda = nullptr;
    ui::TDBRadioGroup *RdG_MotivoAntecipacaoICMSST = nullptr, *DBRadioGroup1 = nullptr, *rdgTipoMes = nullptr;
    QGroupBox* grbDiasFixos = nullptr;
    ui::TDBCheckGroup* rdgDiasSemana = nullptr;
    ui::TDBLookupComboBox* cmdCombobox = nullptr;
    db::Query Q_ModalidadeFrete;
    ui::TDataSource* DS_ModalidadeFrete = nullptr;
    std::unique_ptr<fw::CampoCodigo> TipoTabela, TipoFaturamento, ArquivoFaturamento, LayoutEtiqueta,
        FormaAnaliseCredito, LayoutArquivo;
    void DBE_LayoutEtiquetaExit();
    void DBEdit_LayoutExpedicaoExit();
    void HabilitaLayoutArquivo();        // the e-mail switch
    void DBCkB_Calcula_Icmsst_AntecipadoClick();
    void chkDiasFixosClick();
    void rdgTipoMesClick();
    void b_cad_tipo_tabelaClick();
    // What the day edit takes of a typed character: digits, ',', backspace and Enter.
    static void FiltraTeclaDias(QChar& ch);
    // A list of month days (1 to 31) joined by commas.
    static bool DiasDoMesValidos(const std::string& dias);

    // --- preference lists (U_Entidade2_Cliente_ListasPreferencias.cpp): label models and price
    // tables, each change written at once
    ui::DBGrid *DBGrid_Etiqueta = nullptr, *cxGridTabelaPreco = nullptr;
    ui::TSpeedButton *B_AdicionaEtiqueta = nullptr, *B_ExcluiEtiqueta = nullptr, *btnAdicionaTabelaPreco = nullptr,
                     *btnExcluiTabelaPreco = nullptr;
    db::Query Q_Modelo_Etiqueta, Q_TabelaPreco;
    db::UpdateSQL Upd_Modelo_Etiqueta, updTabelaPreco;
    ui::TDataSource *DS_Modelo_Etiqueta = nullptr, *DS_TabelaPreco = nullptr;
    void B_AdicionaEtiquetaClick();
    void btnAdicionaTabelaPrecoClick();
    void btnExcluiTabelaPrecoClick();
    void Q_TabelaPrecoBeforePost();
    // order categories, edited in TF_Entidade2_ClienteCateg
    ui::DBGrid* DBGrid14 = nullptr;
    ui::TSpeedButton *B_AdicionaCategoria = nullptr, *B_ExcluiCategoria = nullptr, *B_ModificaCategoria = nullptr;
    db::Query Q_Categoria_Pedido_Cliente;
    db::UpdateSQL Upd_Categoria_Pedido_Cliente;
    ui::TDataSource* DS_Categoria_Pedido_Cliente = nullptr;
    void Q_Categoria_Pedido_ClienteBeforePost();
    // CNAE codes, which may decide the final-consumer flag
    ui::DBGrid* CXG_CNAE = nullptr;
    ui::TSpeedButton *B_AddCNAE = nullptr, *B_ExcluiCNAE = nullptr;
    db::Query Q_CNAECliente;
    db::UpdateSQL UPD_CNAECliente;
    ui::TDataSource* DS_CNAECliente = nullptr;
    // True when the client has a row of `tabela` whose `coluna` is `valor` (stored by anyone).
    bool ClienteJaTem(const char* tabela, const char* coluna, const db::Value& valor);
    void B_AddCNAEClick();
    void B_ExcluiCNAEClick();
    // The stored client's CONSUMIDOR_FINAL from its CNAE codes, where the configuration asks for it.
    void AtualizaConsumidorFinal();
    // product lines, each edited in TF_Entidade2_ClienteLinha
    // with the SIF establishments the client refuses for it; every change written at once
    ui::DBGrid* DBGrid_Linha = nullptr;
    ui::TSpeedButton *B_Adiciona_linha = nullptr, *b_modifica_linha = nullptr, *B_Exclui_Linha = nullptr;
    db::Query Q_Cliente_Linha, Q_RestricaoSIFCliente;
    db::UpdateSQL Upd_Cliente_Linha, UPD_RestricaoSIFCliente;
    ui::TDataSource *DS_Cliente_Linha = nullptr, *DS_RestricaoSIFCliente = nullptr;
    void B_Adiciona_linhaClick();
    void b_modifica_linhaClick();
    void B_Exclui_LinhaClick();

    TF_Entidade2_Detalhe& Entidade() const;
    bool Editando() const;

    // The windows the lists are edited in, each made the first time it is needed and named by
    // its global while it lives.
    TF_Entidade2_Cliente_Agente& JanelaAgente();
    TF_Entidade2_Cliente_Proprietario& JanelaProprietario();
    TF_Entidade2_Cliente_Dependente& JanelaDependente();
    TF_Entidade2_Cliente_Informacao& JanelaInformacao();
    TF_Entidade2_Cliente_Solicitacao_Credito& JanelaSolicitacaoCredito();
    TF_Entidade2_Cliente_Documento_Credito& JanelaDocumentoCredito();
    TF_Entidade2_Cliente_CND& JanelaCND();
    TF_PropriedadeRuralDetalhe& PropriedadeRural();

private:
    QPointer<TF_Entidade2_Cliente_Agente> janelaAgente_;
    QPointer<TF_Entidade2_Cliente_Proprietario> janelaProprietario_;
    QPointer<TF_Entidade2_Cliente_Dependente> janelaDependente_;
    QPointer<TF_Entidade2_Cliente_Informacao> janelaInformacao_;
    QPointer<TF_Entidade2_Cliente_Solicitacao_Credito> janelaSolicitacao_;
    QPointer<TF_Entidade2_Cliente_Documento_Credito> janelaDocumento_;
    QPointer<TF_Entidade2_Cliente_CND> janelaCND_;
    QPointer<TF_PropriedadeRuralDetalhe> janelaPropriedade_;
    void montaCredito();
    void criaCredito();   // the credit page's controls
    void SegueCredito();  // their enabling by the lists, the page made after the show
    void montaPreferencias();
    // The preferences page's fields with its fixed due days and freight sub-pages, made when the
    // page first shows; the show's state of them (their enabling, the receiving hours, the
    // freight modalities).
    void criaPreferencias();
    void criaDiasFixos();
    void criaFrete();
    void SeguePreferencias();
    void P_HorarioRecebimento();  // the receiving-hour combo lists the hours other clients have
    QWidget* camposPreferencias_ = nullptr;
    void montaListasPreferencias();
    void montaLinhas();
    void criaLinhas();
    void criaEtiquetas();
    void criaCNAE();
    void criaTabelasPreco();
    void criaCategorias();
    void depoisDoCNAE();
    void posicionaPainelCredito();
    void habilitaBotoesSolicitacao();
    void habilitaBotoesDocumento();
    db::Value valorCreditoMostrado_;
    void montaDatasets();
    void montaListas();
    void montaProprietarios();
    void montaCobranca();
    void montaLocaisEntrega();
    void montaDependentes();
    void montaInformacoes();
    // The controls of the address, charging kind and instruction, dependant and information pages.
    void criaEnderecos();
    void criaLocaisEntrega();
    void criaEspecieCobranca();
    void criaInstrucaoCobranca();
    void criaDependentes();
    void criaInformacoes();
    int enderecoLivre_ = -1;  // the charging street and district open to typing (1) or not (0), -1 before the show
    void montaAgentes();
    void montaInfoComerciais();
    void montaPaginasAgentes();
    void montaOcorrencias();
    // The controls of the agents, network, block and occurrence pages.
    void criaInfoComerciais();
    void criaAgentes();
    void criaRede();
    void criaBloqueios();
    void criaOcorrencias();
    QString tituloDocumento_;
    int habilitada_ = -1;  // the controls' enabling the show gave (1 on, 0 off), -1 before it  // the caption of the client's document (CNPJ, CPF or the country's)
    bool semCodigo(const char* coluna);  // null or 0
    // The accounting, certificate, contact and section lists: set up with the window, opened by
    // its show, let go by its destructor.
    void montaPaginasContas();
    void abrePaginasContas();
    void liberaPaginasContas();
    void montaCertidoes();
    void montaContatos();
    // Their controls, each page's when it is first shown.
    void criaContabilidade();
    void criaCertidoes();
    void criaSuframa();
    void criaContatos();
    void criaSecoes();
    void criaECF();
    void criaObservacoes();
    bool permiteInsercaoConta_ = false;
    void montaPropriedades();
    void criaPropriedades();  // the page's controls
    void liberaPropriedades();
    double vIdEspecieCobranca = 0;
    void ligaDadosPessoais();
    void NovoCliente();
    struct EnderecoCEP EnderecoCobranca();
    bool inserindoNovo = false;
    double vIdTipoAtendimentoOld = 0;
    double vCodigoTipoClienteOld = 0;
    // `controle` of the page `aba`, the page made first (a check that sends the clerk to it).
    template <class T>
    T* naAba(ui::TTabSheet* aba, T* const& controle);
    // The tab and control a refused check sends the clerk to.
    QWidget* abaRecusa_ = nullptr;
    QWidget* focoRecusa_ = nullptr;
};

extern TF_Entidade2_Cliente* F_Entidade2_Cliente;

namespace cliente {
// Writes a list's pending change at once, in a short transaction of its own; a refused write
// leaves the list as stored.
void GravaJa(db::Query& q);
}  // namespace cliente
