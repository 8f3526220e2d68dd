/*
 * Edits the client record of the entity open in the entity window, together with its dependent
 * lists. The constructor binds the designed form's widgets to members, wires the datasets and
 * registers the pages that are built when first shown. FormCreate then opens qryCliente by the
 * entity's key, and FormShow starts an insert or an edit and settles what is enabled. Changes stay
 * cached in qryCliente until they are applied, when upd_Cliente writes the row and the entity's
 * client relationship is ensured. Closing first settles pending rows and unsaved changes, then
 * checks the owner and the sales agent.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"

#include <cmath>
#include <set>

#include <QAction>
#include <QSignalBlocker>
#include <QToolBar>

#include "framework/PaginasSobDemanda.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Agente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_CND.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Dependente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Documento_Credito.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Informacao.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Proprietario.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Cliente.h"

// FormDestroy and the destructor both clear it, each only if it still names the window going away,
// so a newer window's pointer survives.
TF_Entidade2_Cliente* F_Entidade2_Cliente = nullptr;

namespace {

template <class T>
T* achar(QWidget* raiz, const char* nome) {
    // The search goes through all descendants by object name and type, and gives null when either
    // does not match.
    return raiz->findChild<T*>(QString::fromLatin1(nome));
}

}  // namespace

// The order matters: widgets are bound first, then the data sources are made, then the datasets
// that attach to them, then the page registrations and event handlers. FormCreate comes last
// because opening qryCliente already runs handlers that use all of these.
TF_Entidade2_Cliente::TF_Entidade2_Cliente(QWidget* owner) : TF_DetailGrid2(owner, "F_Entidade2_Cliente") {
    setCaption(QStringLiteral("Entidade Cliente"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* corpo = new QWidget(ClientArea);
    Ui::TF_Entidade2_Cliente_Tela tela;
    tela.setupUi(corpo);
    ClientLayout->addWidget(corpo, 1);
    // The height is the form's 649 plus what the toolbar asks for: a toolbar hint of 40 gives a
    // fixed window of 886 by 689.
    setFixedSize(886, 649 + Panel_ToolBar->sizeHint().height());

// The macro turns the member's name into the object name to look for, so a member and its widget
// in the form must be named alike. Renaming just one of them leaves the member null.
#define LIGA(T, n) n = achar<T>(corpo, #n)
    LIGA(ui::TPageControl, PageControl1);
    LIGA(ui::TPageControl, PgCtrl_Preferencias);
    // Pairs each page member's address with its object name, so a single loop can fill them all. A
    // new page needs an entry here before it can be registered below.
    const std::pair<ui::TTabSheet**, const char*> abas[] = {
        {&tsDadosPessoais, "tsDadosPessoais"},     {&tsEnderecoCobranca, "tsEnderecoCobranca"},
        {&TbSCredito, "TbSCredito"},               {&tsPreferencias, "tsPreferencias"},
        {&tabCND, "tabCND"},                       {&tabSuframa, "tabSuframa"},
        {&TabInfoComerciais, "TabInfoComerciais"}, {&TbsContabilidade, "TbsContabilidade"},
        {&tsRede, "tsRede"},                       {&TbsCliente_Repres, "TbsCliente_Repres"},
        {&TsHitorico_Bloqueio, "TsHitorico_Bloqueio"}, {&TabSheet1, "TabSheet1"},
        {&TsDependentes, "TsDependentes"},         {&TsInformacoes, "TsInformacoes"},
        {&TabPropriedade, "TabPropriedade"},       {&TabContatoCliente, "TabContatoCliente"},
        {&TabSecoes, "TabSecoes"},                 {&tabECF, "tabECF"},
        {&tabObservacoes, "tabObservacoes"},       {&TsEspecieCobranca, "TsEspecieCobranca"},
        {&TsInstrucaoCobranca, "TsInstrucaoCobranca"}, {&Linhas, "Linhas"},
        {&tbDiasFixos, "tbDiasFixos"},             {&TabSheet5, "TabSheet5"},
        {&TabSheet2, "TabSheet2"},                 {&TabSheet3, "TabSheet3"},
        {&TabSheet4, "TabSheet4"},                 {&TabSheet6, "TabSheet6"}};
    for (const auto& [destino, nome] : abas) *destino = achar<ui::TTabSheet>(corpo, nome);

    LIGA(QLabel, Label5);
    LIGA(QLabel, Label40);
    LIGA(QLabel, lblSituacao);
    LIGA(ui::TDBEdit, DBEdit5);
    LIGA(ui::TDBEdit, DBEdit6);
    LIGA(ui::TDBEdit, dbeCNPJMatriz);
    LIGA(ui::TDBEdit, dbeRegiaoVenda);
    LIGA(ui::TDBEdit, DBEdit19);
    LIGA(ui::TDBEdit, DBESEQUENCIAENTREGA);
    LIGA(ui::TDBEdit, edtRota);
    LIGA(ui::TDBEdit, dbeSuframa);
    LIGA(ui::TDBEdit, DBESITUACAO);
    LIGA(ui::TDBEdit, dbeContato);
    LIGA(ui::TDBEdit, dbeCargoContato);
    LIGA(ui::TDBEdit, DBEdit20);
    LIGA(ui::TDBEdit, DBEdit21);
    LIGA(ui::TDBEdit, DBEdit22);
    LIGA(ui::TDBDateEdit, cxDBDateEdit1);
    LIGA(ui::TDBText, DBTextRegiao);
    LIGA(ui::TDBText, DBTextSetor);
    LIGA(ui::TDBText, DBTextRota);
    LIGA(ui::TDBText, DBText4);
    LIGA(ui::TDBText, DBTextTipoCadastro);
    LIGA(ui::TSpeedButton, sbPesquisaRegiao);
    LIGA(ui::TSpeedButton, b_Setor);
    LIGA(ui::TSpeedButton, btnRota);
    LIGA(ui::TSpeedButton, sbPesquisaSituacao);
    LIGA(ui::TSpeedButton, b_tipo_cadastro);
    LIGA(ui::TDBCheckBox, DBCkbOrgaoPublico);
    LIGA(ui::DBGrid, DBGrid10);
    LIGA(ui::TSpeedButton, B_ADICIONA2);
    LIGA(ui::TSpeedButton, B_MODIFICA2);
    LIGA(ui::TSpeedButton, B_EXCLUI2);
#undef LIGA

    // Made before montaDatasets, which attaches dsCliente and dsMatriz to their queries.
    dsCliente = new ui::TDataSource("dsCliente", this);
    dsMatriz = new ui::TDataSource("dsMatriz", this);
    dsLocalEntrega = new ui::TDataSource("dsLocalEntrega", this);
    DS_Instrucao_Cliente = new ui::TDataSource("DS_Instrucao_Cliente", this);
    DS_Especie_Cobranca = new ui::TDataSource("DS_Especie_Cobranca", this);
    DS_Dependentes = new ui::TDataSource("DS_Dependentes", this);
    DS_Entidade2_Proprietario = new ui::TDataSource("DS_Entidade2_Proprietario", this);
    DS_Entidade2_Fornecedor = new ui::TDataSource("DS_Entidade2_Fornecedor", this);
    DS_Entidade2_Informacao = new ui::TDataSource("DS_Entidade2_Informacao", this);
    montaDatasets();
    ligaDadosPessoais();
    montaListas();
    montaInfoComerciais();
    montaPaginasAgentes();
    montaOcorrencias();
    montaCredito();
    montaPreferencias();
    montaListasPreferencias();
    montaLinhas();
    montaPaginasContas();
    montaPropriedades();
    // From here on a page's content is made by its callback the first time the page is needed.
    // Code that touches such a page has to allow for controls that do not exist yet, as FormShow
    // does by asking Construida and qryClienteAfterOpen by testing dbgRede.
    Paginas = new fw::PaginasSobDemanda(PageControl1);
    Paginas->Registra(TbsCliente_Repres, [this] { criaAgentes(); });
    Paginas->Registra(tsRede, [this] { criaRede(); });
    Paginas->Registra(TsHitorico_Bloqueio, [this] { criaBloqueios(); });
    Paginas->Registra(TabSheet1, [this] { criaOcorrencias(); });
    Paginas->Registra(TabPropriedade, [this] { criaPropriedades(); });
    Paginas->Registra(TbSCredito, [this] { criaCredito(); });
    Paginas->Registra(TabInfoComerciais, [this] { criaInfoComerciais(); });
    Paginas->Registra(TbsContabilidade, [this] { criaContabilidade(); });
    Paginas->Registra(tabCND, [this] { criaCertidoes(); });
    Paginas->Registra(tabSuframa, [this] { criaSuframa(); });
    Paginas->Registra(TabContatoCliente, [this] { criaContatos(); });
    Paginas->Registra(TabSecoes, [this] { criaSecoes(); });
    Paginas->Registra(tabECF, [this] { criaECF(); });
    Paginas->Registra(tabObservacoes, [this] { criaObservacoes(); });
    Paginas->Registra(tsEnderecoCobranca, [this] { criaEnderecos(); });
    Paginas->Registra(TsDependentes, [this] { criaDependentes(); });
    Paginas->Registra(TsInformacoes, [this] { criaInformacoes(); });
    Paginas->Registra(tsPreferencias, [this] { criaPreferencias(); });
    // The preference lists are read when their page first shows (a failing read is told and
    // leaves the page as it stands), with the page's grid and buttons made then too.
    PaginasPreferencias = new fw::PaginasSobDemanda(PgCtrl_Preferencias);
    // The bindings are copied into captures of their own, because the callback outlives the loop.
    // The page's controls are made before its list is read, so the rows arrive in a grid that is
    // already there.
    for (auto [aba, q] : listasPreferencias())
        PaginasPreferencias->Registra(aba, [this, aba = aba, q = q] {
            if (aba == TabSheet2) criaEtiquetas();
            if (aba == TabSheet3) criaCategorias();
            if (aba == Linhas) criaLinhas();
            if (aba == TabSheet4) criaTabelasPreco();
            if (aba == TabSheet6) criaCNAE();
            ui::dispatch([this, q] { ReabreLista(*q); }, this);
        });
    // The preference sub-pages with a list are made when first shown (the fixed due days' and
    // freight pages with the preferences' fields, whose layout they share): made after the show,
    // each takes the enabling the show gave the window's controls.
    PaginasPreferencias->Registra(TsEspecieCobranca, [this] { criaEspecieCobranca(); });
    PaginasPreferencias->Registra(TsInstrucaoCobranca, [this] { criaInstrucaoCobranca(); });
    PaginasPreferencias->AoConstruir = [this](ui::TTabSheet* aba) {
        // habilitada_ is negative until FormShow sets it to 0 or 1. A page made before that is
        // left alone here, as the show's own pass over the whole window still reaches it.
        if (habilitada_ >= 0) U_MERIX::HabilitaControles(aba, habilitada_ == 1);
    };
    // A page made after the show takes the enabling the show gave the window's controls.
    Paginas->AoConstruir = [this](ui::TTabSheet* aba) {
        // Before the show nothing is applied, neither the enabling nor the two follow-up steps for
        // preferences and credit.
        if (habilitada_ < 0) return;
        if (aba == tsPreferencias) {
            // The preferences' own fields only: the sub-pages with a list keep what their own
            // making gave them.
            for (QWidget* w : {camposPreferencias_, static_cast<QWidget*>(tbDiasFixos), static_cast<QWidget*>(TabSheet5)})
                U_MERIX::HabilitaControles(w, habilitada_ == 1);
            // Runs after the general enabling above, so what it settles is not overwritten by it.
            // SegueCredito below has the same place for the credit page.
            SeguePreferencias();
        } else {
            U_MERIX::HabilitaControles(aba, habilitada_ == 1);
        }
        if (aba == TbSCredito) SegueCredito();
    };

    // Connected after the page registrations and before FormCreate, which selects the first page.
    // The handler goes through dispatch because it reads from the database and may fail.
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this,
                     [this] { ui::dispatch([this] { PageControl1Change(); }, this); });
    OnShow = [this] { FormShow(); };
    OnActivate = nullptr;
    // Two stages: FormCloseQuery deals with unsaved rows, and FormClose runs only if that let the
    // window go. FormClose must come second, because on success it closes queries and disables the
    // credit controls, which would be wrong for a window that stays open.
    OnCloseQuery = [this](bool& podeFechar) {
        FormCloseQuery(podeFechar);
        if (podeFechar && !FormClose()) podeFechar = false;
    };
    OnDestroy = [this] { FormDestroy(); };
    FormCreate();
}

TF_Entidade2_Cliente::~TF_Entidade2_Cliente() {
    // The sources outlive the datasets (members go first): no data-change step runs on the way out.
    dsCliente->OnDataChange = nullptr;
    liberaPaginasContas();
    // The sources are detached before the queries are closed, so that closing does not notify
    // controls which are being torn down. Null sources are skipped.
    for (ui::TDataSource* ds : {dsCliente, dsMatriz, dsLocalEntrega, DS_Instrucao_Cliente, DS_Especie_Cobranca,
                                DS_Dependentes, DS_Entidade2_Proprietario, DS_Entidade2_Fornecedor,
                                DS_Entidade2_Informacao, DS_ClienteRepresentante, dsFilial, DS_Bloqueio, DS_Ocorrencia,
                                DS_Limite, DS_Documentacao, DS_ModalidadeFrete, DS_Modelo_Etiqueta, DS_TabelaPreco,
                                DS_Categoria_Pedido_Cliente, DS_CNAECliente, DS_Propriedade, DS_Cliente_Linha,
                                DS_RestricaoSIFCliente})
        if (ds) ds->setDataSet(nullptr);
    for (db::Query* q : {&qryCliente, &qryMatriz, &qryFilial, &qryLocalEntrega, &Q_Instrucao_Cliente,
                         &Q_Especie_Cobranca, &Q_Dependentes, &Q_Entidade2_Proprietario, &Q_Entidade2_Fornecedor,
                         &Q_Entidade2_Informacao, &Q_ClienteRepresentante, &Q_Bloqueio, &Q_Ocorrencia,
                         &Q_Limite, &Q_Documentacao, &Q_ModalidadeFrete, &Q_Modelo_Etiqueta, &Q_TabelaPreco,
                         &Q_Categoria_Pedido_Cliente, &Q_CNAECliente, &Q_Cliente_Linha, &Q_RestricaoSIFCliente})
        q->Close();
    if (F_Entidade2_Cliente == this) F_Entidade2_Cliente = nullptr;
}

// Dereferences the entity window's global without a test, so that window must exist before this
// one is built and for as long as this one is used.
TF_Entidade2_Detalhe& TF_Entidade2_Cliente::Entidade() const { return *F_Entidade2_Detalhe; }

namespace {

// `janela` made by `faz` the first time it is asked for; `global` names it while it lives.
template <class T, class F>
T& sobDemanda(QPointer<T>& janela, T*& global, F faz) {
    // A QPointer turns null by itself when its window is deleted, so the next request makes a new
    // one instead of returning a dead reference. The global is set again on every call, which also
    // restores it if it was cleared in between.
    if (!janela) janela = faz();
    global = janela;
    return *janela;
}

}  // namespace

TF_Entidade2_Cliente_Agente& TF_Entidade2_Cliente::JanelaAgente() {
    return sobDemanda(janelaAgente_, F_Entidade2_Cliente_Agente, [this] { return new TF_Entidade2_Cliente_Agente(this); });
}

TF_Entidade2_Cliente_Proprietario& TF_Entidade2_Cliente::JanelaProprietario() {
    return sobDemanda(janelaProprietario_, F_Entidade2_Cliente_Proprietario,
                      [this] { return new TF_Entidade2_Cliente_Proprietario(this); });
}

TF_Entidade2_Cliente_Dependente& TF_Entidade2_Cliente::JanelaDependente() {
    return sobDemanda(janelaDependente_, F_Entidade2_Cliente_Dependente,
                      [this] { return new TF_Entidade2_Cliente_Dependente(this); });
}

TF_Entidade2_Cliente_Informacao& TF_Entidade2_Cliente::JanelaInformacao() {
    return sobDemanda(janelaInformacao_, F_Entidade2_Cliente_Informacao,
                      [this] { return new TF_Entidade2_Cliente_Informacao(this); });
}

// The global is a plain pointer and does not notice the window's deletion, so the destroyed signal
// clears it. The comparison keeps a late signal from clearing the pointer of a newer window, and j
// is only compared there, not dereferenced.
TF_Entidade2_Cliente_Solicitacao_Credito& TF_Entidade2_Cliente::JanelaSolicitacaoCredito() {
    return sobDemanda(janelaSolicitacao_, F_Entidade2_Cliente_Solicitacao_Credito, [this] {
        auto* j = new TF_Entidade2_Cliente_Solicitacao_Credito(this);
        QObject::connect(j, &QObject::destroyed, [j] {
            if (F_Entidade2_Cliente_Solicitacao_Credito == j) F_Entidade2_Cliente_Solicitacao_Credito = nullptr;
        });
        return j;
    });
}

// Follows the same pattern as JanelaSolicitacaoCredito: the window is made once, and its deletion
// clears the global if it still names that window.
TF_Entidade2_Cliente_Documento_Credito& TF_Entidade2_Cliente::JanelaDocumentoCredito() {
    return sobDemanda(janelaDocumento_, F_Entidade2_Cliente_Documento_Credito, [this] {
        auto* j = new TF_Entidade2_Cliente_Documento_Credito(this);
        QObject::connect(j, &QObject::destroyed, [j] {
            if (F_Entidade2_Cliente_Documento_Credito == j) F_Entidade2_Cliente_Documento_Credito = nullptr;
        });
        return j;
    });
}

TF_Entidade2_Cliente_CND& TF_Entidade2_Cliente::JanelaCND() {
    return sobDemanda(janelaCND_, F_Entidade2_Cliente_CND, [this] { return new TF_Entidade2_Cliente_CND(this); });
}

// True for a changed row and for a new one alike. Code that must tell them apart tests State
// itself, as FormShow and FormCloseQuery do.
bool TF_Entidade2_Cliente::Editando() const {
    return qryCliente.State() == db::dsEdit || qryCliente.State() == db::dsInsert;
}

// Sets up the client query with its write statements and event handlers, then the look-ups for
// postal code, head office and branches, relationship and sales parameters. Apart from the
// handlers nothing runs here: the queries are opened later, once their parameters are bound.
void TF_Entidade2_Cliente::montaDatasets() {
    // LIMITE_CREDITO_AJUSTADO prefers the granted limit and falls back to the requested amount:
    // limit 1000 with 500 requested gives 1000, limit 0 with 500 requested gives 500. When both
    // are zero or null it passes the requested amount as stored, so a null stays null and is not
    // shown as zero.
    qryCliente.Name = "qryCliente";
    // Every client column, the descriptions of its references (outer joins: a missing reference
    // leaves its columns null) and the credit request the row points at.
    qryCliente.SQL.Add(
        "SELECT /*PRG#4358*/ V.*, CC.CONTA, CC.DESCRICAO DESCRICAO_CONTA, TC.CODIGO CODIGO_TIPO_CADASTRO, "
        "TC.DESCRICAO DESCRICAO_TIPO_CADASTRO, TF.DESCRICAO DESCRICAO_TIPO_FATURAMENTO, TT.DESCRICAO DESCRICAO_TIPO_TABELA, "
        "TP.DESCRICAO DESCRICAO_TABELA_PRECO, TP.NUMERO_TABELA, AF.DESCRICAO DESCRICAO_ARQUIVO_FATURAMENTO, "
        "LE.DESCRICAO LAYOUT_ETQ_CLIENTE_DESCRICAO, TA.DESCRICAO DESC_FORMA_ANALISE_CREDITO, "
        "LS.VALOR_SOLICITADO, LS.SITUACAO, "
        "DECODE(LS.SITUACAO, 'A', 'Aprovado', 'P', 'Pendente', 'E', 'Em Avaliação', 'C', 'Recusada', NULL) INFO_SITUACAO, "
        "CASE WHEN NVL(V.LIMITE_CREDITO, 0) = 0 AND NVL(LS.VALOR_SOLICITADO, 0) = 0 THEN LS.VALOR_SOLICITADO "
        "     WHEN NVL(V.LIMITE_CREDITO, 0) > 0 THEN V.LIMITE_CREDITO "
        "     ELSE NVL(LS.VALOR_SOLICITADO, 0) END LIMITE_CREDITO_AJUSTADO, "
        "LA.DESCRICAO DESCRICAO_LAYOUT, RV.NOME DESCRICAO_REGIAO, SE.CODIGO_SETOR_ENTREGA, "
        "SE.DESCRICAO DESCRICAO_SETOR_ENTREGA, "
        "SC.CODIGO_SITUACAO, SC.DESCRICAO DESCRICAO_SITUACAO, CASE WHEN CRC.ID_CIDADE IS NOT NULL THEN CRC.DESCRICAO || ' - ' || CRC.UF || ' - ' || 'Km Rota ' || CR.KM_ROTA END DESCRICAO_CIDADE_REGIAO, "
        "TCL.DESCRICAO DESCRICAO_TIPO_CLIENTE, TCL.DETALHES DETALHE_TIPO_CLIENTE, CTA.DESCRICAO DESCRICAO_CLIENTE_TAMANHO, "
        "TAT.DESCRICAO DESCRICAO_TIPO_ATENDIMENTO, CME.DESCRICAO DESCRICAO_CLIENTE_METRAGEM, "
        "CFU.DESCRICAO DESCRICAO_CLIENTE_FUNCIONARIO, PVE.DESCRICAO DESCRICAO_PUBLICO_VENDAS, CNI.DESCRICAO NIVEL, "
        "CVE.DESCRICAO DESCRICAO_CANAL_VENDAS "
        "FROM MERIX_FIN.V_CLIENTE V "
        "JOIN MERIX_FIN.CLIENTE CL ON CL.ID_ENTIDADE = V.ID_ENTIDADE "
        "LEFT JOIN MERIX_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = V.CODIGO_CONTA_CONTABIL "
        "LEFT JOIN MERIX_FIN.TIPO_CADASTRO TC ON TC.ID_TIPO_CADASTRO = V.ID_TIPO_CADASTRO "
        "LEFT JOIN MERIX_VEN.TIPO_FATURAMENTO TF ON TF.ID_TIPO_FATURAMENTO = V.ID_TIPO_FATURAMENTO "
        "LEFT JOIN MERIX_VEN.TIPO_TABELA TT ON TT.ID_TIPO_TABELA = V.ID_TIPO_TABELA "
        "LEFT JOIN MERIX_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO "
        "LEFT JOIN MERIX_VEN.ARQUIVO_FATURAMENTO AF ON AF.ID_ARQUIVO_FATURAMENTO = V.ID_ARQUIVO_FATURAMENTO "
        "LEFT JOIN MERIX_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = CL.LAYOUT_ETQ_CLIENTE_EXPEDICAO "
        "LEFT JOIN MERIX_FIN.TIPO_ANALISE_CREDITO TA ON TA.ID_TIPO_ANALISE_CREDITO = CL.FORMA_ANALISE_CREDITO "
        "LEFT JOIN MERIX_FIN.LIMITE_SOLICITACAO LS ON LS.ID_LIMITE_SOLICITACAO = CL.ID_LIMITE_SOLICITACAO "
        "LEFT JOIN MERIX_VEN.LAYOUT_ARQUIVO_EXP_REC LA ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = V.ID_LAYOUT_ARQUIVO_EXP_REC "
        "LEFT JOIN MERIX_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = V.SEQUENCIAL_REGIAO_VENDA "
        "LEFT JOIN MERIX_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = V.ID_SETOR_ENTREGA "
        "LEFT JOIN MERIX_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = V.SEQUENCIAL_SITUACAO_CLIENTE "
        "LEFT JOIN MERIX_FIN.CIDADE_REGIAO CR ON CR.ID_CIDADE_REGIAO = V.ID_CIDADE_REGIAO "
        "LEFT JOIN MERIX_FIN.CIDADE CRC ON CRC.ID_CIDADE = CR.ID_CIDADE "
        "LEFT JOIN MERIX_FIN.TIPO_CLIENTE TCL ON TCL.CODIGO_TIPO_CLIENTE = V.CODIGO_TIPO_CLIENTE "
        "LEFT JOIN MERIX_FIN.CLIENTE_TAMANHO CTA ON CTA.ID_CLIENTE_TAMANHO = V.ID_CLIENTE_TAMANHO "
        "LEFT JOIN MERIX_VEN.TIPO_ATENDIMENTO TAT ON TAT.ID_TIPO_ATENDIMENTO = V.ID_TIPO_ATENDIMENTO "
        "LEFT JOIN MERIX_FIN.CLIENTE_METRAGEM CME ON CME.ID_CLIENTE_METRAGEM = V.ID_CLIENTE_METRAGEM "
        "LEFT JOIN MERIX_FIN.CLIENTE_FUNCIONARIOS CFU ON CFU.ID_CLIENTE_FUNCIONARIOS = V.ID_CLIENTE_FUNCIONARIOS "
        "LEFT JOIN MERIX_VEN.PUBLICO_VENDAS PVE ON PVE.ID_PUBLICO_VENDAS = V.ID_PUBLICO_VENDAS "
        "LEFT JOIN MERIX_FIN.CLIENTE_NIVEIS CNI ON CNI.ID_CLIENTE_NIVEIS = V.ID_CLIENTE_NIVEIS "
        "LEFT JOIN MERIX_VEN.CANAL_VENDAS CVE ON CVE.ID_CANAL_VENDAS = V.ID_CANAL_VENDAS "
        "WHERE V.ID_ENTIDADE = :ID_ENTIDADE ORDER BY V.RAZAO_SOCIAL");
    // The query is a join and cannot be written back by itself, so upd_Cliente supplies the
    // statements. With cached updates a post stays in memory until the updates are applied, and
    // CancelUpdates can still drop it.
    qryCliente.CachedUpdates = true;
    qryCliente.RequestLive = true;
    qryCliente.UpdateObject = &upd_Cliente;
    dsCliente->setDataSet(&qryCliente);

    // This one list feeds both write statements. Each name has to be a column of MERIX_FIN.CLIENTE
    // and also a field of qryCliente, because the parameters carry the same names. A column
    // missing here can be edited on screen but is not saved.
    static const char* const colunas[] = {
        "CODIGO_CLIENTE", "SEQUENCIAL_MODELO_ROTULO", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_SITUACAO_CLIENTE",
        "CODIGO_CONTA_CONTABIL", "RAZAO_SOCIAL", "NOME_FANTAZIA", "ENDERECO", "NUMERO", "BAIRRO", "CGC",
        "INSCRICAO_ESTADUAL", "E_MAIL", "FONE", "FAX", "CEP_COBRANCA", "CIDADE", "CIDADE_COBRANCA", "CAIXA_POSTAL",
        "ENDERECO_COBRANCA", "NUMERO_COBRANCA", "BAIRRO_COBRANCA", "UF_COBRANCA", "CEP", "E_MAIL_COBRANCA",
        "FONE_COBRANCA", "FAX_COBRANCA", "CAIXA_POSTAL_COBRANCA", "TIPO_PESSOA", "UF", "SUFRAMA", "CGC_MATRIZ",
        "SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE", "CONTATO", "CARGO_CONTATO", "TIPO_TROCA", "SEQUENCIAL_TABELA_PRECO", "OBSERVACAO",
        "PONTO_REFERENCIA", "PONTO_REFERENCIA_COBRANCA", "CODIGO_CIDADE", "CODIGO_CIDADE_COBRANCA", "QUEBRA_NOTA_ITENS", "QUEBRA_NOTA_LINHA",
        "ESPECIE_PAGAMENTO", "ID_ENTIDADE", "ID_SETOR_ENTREGA", "QUANTIDADE_DIAS_BLOQUEIO", "BLOQUEIO_AUTOMATICO",
        "TOTAL_ITENS_QUEBRA", "INCLUIR_TAXA_ADICIONAL", "PERCENTUAL_MORA_DIARIA", "ID_TIPO_TABELA", "ORIGEM",
        "ID_TIPO_CADASTRO", "INSCRICAO_MUNICIPAL", "CNPJ_COBRANCA", "PERMITIR_DESCONTO_ESPECIAL",
        "ID_TIPO_FATURAMENTO", "REGIME_RICMS_DECRETO_49113", "INCLUIR_TELEMARKETING", "DATA_VALIDADE_SUFRAMA",
        "BENEFICIO_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CODIGO_EAN", "UTILIZA_PARAMETRO_EXPORTACAO",
        "HORARIO_ENTREGA", "OBS_PIS_COFINS_BENEFICIO", "ISENTA_PEPS", "SEQUENCIA_ENTREGA", "CONSUMIDOR_FINAL",
        "LIMITE_DATA_PRODUCAO", "ISENTO_SUBSTITUICAO_TRIBUTARIA", "ORGAO_PUBLICO", "DESCONTO_VENDA_ECF",
        "EXPORTAR_MODULO_PDV", "ID_ARQUIVO_FATURAMENTO", "ID_CIDADE_REGIAO", "ID_CLIENTE_TAMANHO",
        "ID_TIPO_ATENDIMENTO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "BANDEJADO", "ID_PUBLICO_VENDAS",
        "ID_CANAL_VENDAS", "ID_CLIENTE_NIVEIS", "EXIGE_INF_PEDIDO_COMPRA_XML", "LATITUDE", "LONGITUDE",
        "LATITUDE_COBRANCA", "LONGITUDE_COBRANCA", "PERMITE_EXPEDIR_PROD_VENCIDO", "COBRAR_FRETE_VENDA",
        "CODIGO_MODALIDADE_FRETE", "COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO",
        "COMPRA_QUI_HORARIO", "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO", "LIMITE_CREDITO_SOLICITADO",
        "LAYOUT_ETQ_CLIENTE_EXPEDICAO", "STATUS_COMPRA", "HORARIO_RECEBIMENTO", "CALCULA_ICMSST_ANTECIPADO",
        "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", "ID_LAYOUT_ARQUIVO_EXP_REC",
        "DIAS_VENCIMENTO_PERMITIDOS", "UTILIZA_DIAS_FIXOS_VENCIMENTO", "TIPO_DIAS_PERMITIDOS",
        "DIAS_SEMANA_PERMITIDOS", "MOTIVO_ICMSST_ANTECIPADO", "IMPRIMIR_PESO_PADRAO_DANFE", "FORMA_ANALISE_CREDITO"};
    // Columns written by the insert and left out of the update, so saving an existing client
    // leaves their stored values as they are.
    static const std::set<std::string> soNaInclusao = {
        "CODIGO_CLIENTE", "ID_ENTIDADE", "COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO",
        "COMPRA_QUI_HORARIO", "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO", "LIMITE_CREDITO_SOLICITADO",
        "STATUS_COMPRA", "INSCRICAO_ESTADUAL"};
    // Gives the value expression for a column: FONE becomes :FONE, while a null INSCRICAO_ESTADUAL
    // is stored as '0' and a null IMPRIMIR_PESO_PADRAO_DANFE as 0.
    auto valor = [](const std::string& c) {
        if (c == "INSCRICAO_ESTADUAL") return std::string("NVL(:INSCRICAO_ESTADUAL, '0')");
        if (c == "IMPRIMIR_PESO_PADRAO_DANFE") return std::string("NVL(:IMPRIMIR_PESO_PADRAO_DANFE, 0)");
        return ":" + c;
    };
    std::string ins = "INSERT INTO MERIX_FIN.CLIENTE (", vals, mod = "UPDATE MERIX_FIN.CLIENTE SET ";
    // The update needs its own flag for the comma, because the index does not tell whether a
    // column was written. CODIGO_CLIENTE, the first one, is insert-only, so the SET list starts
    // with SEQUENCIAL_MODELO_ROTULO at index 1, and testing the index would put a comma before it.
    bool primeiroMod = true;
    for (size_t i = 0; i < std::size(colunas); ++i) {
        const std::string c = colunas[i];
        ins += (i ? ", " : "") + c;
        vals += (i ? ", " : "") + valor(c);
        if (soNaInclusao.count(c)) continue;
        mod += (primeiroMod ? "" : ", ") + c + " = " + valor(c);
        primeiroMod = false;
    }
    upd_Cliente.InsertSQL.setText(ins + ") VALUES (" + vals + ")");
    // The OLD_ prefix binds the key as it was read, so the update finds the stored row whatever
    // the field holds now.
    upd_Cliente.ModifySQL.setText(mod + " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");

    qryCliente.AfterOpen = [this](db::Dataset&) { qryClienteAfterOpen(); };
    qryCliente.OnNewRecord = [this](db::Dataset&) { NovoCliente(); };
    // An abort raised by the validation stops the post, and the row remains in edit with the
    // user's values.
    qryCliente.BeforePost = [this](db::Dataset&) { ValidaAntesDeGravar(); };
    // The client row and the entity's relationship to the client kind go in one transaction
    // (ApplyUpdates's own, or the one the entity window holds).
    qryCliente.OnUpdateRecord = [this](db::Dataset&, db::UpdateKind kind, db::UpdateAction& action) {
        upd_Cliente.Apply(qryCliente, kind);
        // Runs for a changed client only; an insert or a delete skips it.
        if (kind == db::UpdateKind::ukModify) CancelaExportacoesPDV();
        const double id = std::trunc(qryCliente.FieldByName("ID_ENTIDADE").AsFloat());
        const double tipo = Entidade().IdTipo(TF_Entidade2_Detalhe::Cliente);
        // The three queries are handed over as look-up, next key and insert: the relationship is
        // searched by entity and kind, and the other two serve to create it when it is absent.
        entidade::GaranteRelacao(qryRelacEntidade, qryProxIdRelacEntidade, qryInsRelacEntidade, db::Value(id), tipo);
        // Tells the cached update that the row has been written here, so that it is not applied a
        // second time.
        action = db::uaApplied;
    };
    // Turns a refused write into a message for the user. The known constraints are recognised by
    // name within the database's error text, and each one leads to the page where the value can be
    // mended.
    qryCliente.OnUpdateError = [this](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        const std::string msg = e.what();
        struct Restricao {
            const char* nome;
            const char* texto;
            QWidget* aba;
            QWidget* foco;
        };
        // The table is built when an error comes, not at set-up. A null focus means that showing
        // the page is enough.
        const Restricao restricoes[] = {
            {"MERIX_FIN.FIN0010_0051", "A situação do cliente não pode ser nula.", tsDadosPessoais, DBESITUACAO},
            {"MERIX_FIN.FIN0010_0060", "O tipo de troca não pode estar indefinido.", tsPreferencias, nullptr},
            {"MERIX_FIN.FIN0010_0057", "A espécie de pagamento não pode estar indefinida.", tsPreferencias, nullptr},
        };
        // Set before the search, so that every path out of the handler stops the update, whether
        // the constraint is known or not.
        action = db::uaAbort;
        // The first name found in the text wins: a text with MERIX_FIN.FIN0010_0051 shows the
        // situation message, opens the personal data page and puts the focus on DBESITUACAO if it
        // is enabled. Any other error falls through to the general box with the database's own
        // text.
        for (const Restricao& r : restricoes)
            if (msg.find(r.nome) != std::string::npos) {
                ui::Messages::MessageBox(r.texto, "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
                PageControl1->setCurrentWidget(r.aba);
                if (r.foco && r.foco->isEnabled()) r.foco->setFocus(Qt::OtherFocusReason);
                return;
            }
        ui::Messages::MessageBox("Erro durante a gravação dos dados.\r" + msg, ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
    };
    dsCliente->OnDataChange = [this](db::DataSource&, db::Field*) { dsClienteDataChange(); };

    qryCEP.Name = "qryCEP";
    qryCEP.SQL.Add("SELECT /*PRG#4358*/ * FROM MERIX_FIN.CEP WHERE (CEP.CEP = :CEP)");
    qryCidade.Name = "qryCidade";
    // An inner join, so a postal code that exists but has no matching city gives no row, just like
    // an unknown code.
    qryCidade.SQL.Add(
        "SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM MERIX_FIN.CEP CEP, MERIX_FIN.CIDADE C "
        "WHERE C.ID_CIDADE = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP");
    qryMatriz.Name = "qryMatriz";
    // The head office is the client whose own document equals its CGC_MATRIZ. If that company is
    // not registered as a client, the query is empty.
    qryMatriz.SQL.Add(
        "SELECT /*PRG#4358*/ M.CGC_MATRIZ, E.NOME FROM MERIX_FIN.CLIENTE M, MERIX_VEN.ENTIDADE E "
        "WHERE E.ID_ENTIDADE = M.ID_ENTIDADE AND M.CGC_MATRIZ = :matriz AND M.CGC = M.CGC_MATRIZ");
    // The mask is set again after each opening. FindField gives null instead of failing when the
    // column is not there.
    qryMatriz.AfterOpen = [this](db::Dataset&) {
        if (db::Field* f = qryMatriz.FindField("CGC_MATRIZ")) f->EditMask = MASK_CNPJ;
    };
    dsMatriz->setDataSet(&qryMatriz);
    // The branches are the other clients with the same CGC_MATRIZ; the inequality leaves out the
    // head office itself. The parameter is named like the column of qryMatriz, which is how the
    // master source can supply it.
    qryFilial.Name = "qryFilial";
    qryFilial.SQL.Add(
        "SELECT /*PRG#4358*/ E.CPF_CNPJ, E.NOME, E.FANTASIA FROM MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE E "
        "WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND C.CGC_MATRIZ = :CGC_MATRIZ AND C.CGC <> C.CGC_MATRIZ "
        "ORDER BY C.CODIGO_CLIENTE");
    qryFilial.setDataSource(dsMatriz);

    qryRelacEntidade.Name = "qryRelacEntidade";
    qryRelacEntidade.SQL.Add(
        "SELECT /*PRG#4358*/ ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE FROM "
        "MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
    // The column is named RESULT, and each execution takes a new value from the sequence.
    qryProxIdRelacEntidade.Name = "qryProxIdRelacEntidade";
    qryProxIdRelacEntidade.SQL.Add("SELECT /*PRG#4358*/ MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL RESULT FROM DUAL");
    qryInsRelacEntidade.Name = "qryInsRelacEntidade";
    qryInsRelacEntidade.SQL.Add(
        "INSERT INTO /*PRG#4358*/ MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, "
        "ID_TIPO_ENTIDADE) VALUES (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, :ID_TIPO_ENTIDADE)");

    // One row of parameters per company, bound and opened by FormShow. A null
    // obriga_inf_horario_recebimento reads as 0, that is, not required.
    Q_ParametrosVenda.Name = "Q_ParametrosVenda";
    Q_ParametrosVenda.SQL.Add(
        "SELECT obrig_inf_adic_pre_cadastro, TABELA_PRECO_DESCENTRALIZADA, "
        "nvl(obriga_inf_horario_recebimento,0) obriga_inf_horario_recebimento FROM merix_ven.parametros "
        "WHERE codigo_empresa = :codigo_empresa");
}

// Reads a list again for the current client. The query is closed first so that the new parameter
// value takes effect on opening. Without an open client query the parameter is null.
void TF_Entidade2_Cliente::ReabreLista(db::Query& q, const char* parametro) {
    q.Close();
    q.ParamByName(parametro).AsVariant(qryCliente.Active() ? qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant()
                                                           : db::Value());
    q.Open();
}

void TF_Entidade2_Cliente::FormCreate() {
    // In a QToolBar a widget's visibility belongs to its action, so hiding the button alone would
    // not last. The action is found by the widget it carries.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Novo) a->setVisible(false);
    B_Novo->setFixedWidth(0);
    PageControl1->setCurrentWidget(tsDadosPessoais);
    // Both masks must be loaded before qryCliente opens, because its AfterOpen handler reads them,
    // and so does that of qryMatriz.
    MASK_CNPJ = U_MERIX::BuscaConfig("mascara_cnpj").asString();
    MASK_CPF = U_MERIX::BuscaConfig("mascara_cpf").asString();
    qryCliente.Close();
    // Opened by the entity's key, so the result is that entity's client row, or nothing when the
    // entity is not a client yet. FormShow starts the new row in that case.
    qryCliente.ParamByName("ID_ENTIDADE").AsVariant(Entidade().qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    qryCliente.Open();
}

// Picks the title and the edit mask of the document field from the legal form and the company's
// country, then sets the fixed masks and number formats. It runs on each opening, since these are
// properties of the query's fields.
void TF_Entidade2_Cliente::qryClienteAfterOpen() {
    TF_Entidade2_Detalhe& d = Entidade();
    db::Query& cfg = d.Q_ConfigMerix;
    // With the configuration query closed every setting reads as null, and the code below then
    // keeps its defaults.
    auto config = [&](const char* c) { return cfg.Active() ? cfg.FieldByName(c).AsVariant() : db::Value(); };
    std::string titulo = "CNPJ/CPF";
    std::string mascara;
    // Separates putting a mask, even a blank one, from leaving the field's mask as it is.
    bool mudaMascara = false;
    const int forma = d.dbrgFormaJuridica->ItemIndex();
    if (forma == 0 || forma == 1) {
        const bool juridica = forma == 0;
        titulo = juridica ? "CNPJ" : "CPF";
        // Country 55 uses the CNPJ or CPF mask. Elsewhere the configured name replaces both title
        // and mask: form 1 with a configured name of "ID" gives the title ID and the mask for
        // natural persons. Without a configured name the title stays CNPJ or CPF and the mask is
        // not touched.
        if (config("CODIGO_PAIS_EMPRESA").asFloat() == 55) {
            mascara = juridica ? MASK_CNPJ : MASK_CPF;
            mudaMascara = true;
        } else {
            const db::Value nome = config(juridica ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
            if (!nome.isNull()) {
                titulo = nome.asString();
                mascara = config(juridica ? "EXTERIOR_MASCARA_PESSOA_JURID" : "EXTERIOR_MASCARA_PESSOA_FISICA").asString();
                mudaMascara = true;
            }
        }
    } else {
        // Any other legal form, or none chosen, keeps the title CNPJ/CPF and removes the mask, so
        // a document of any shape can be typed.
        mudaMascara = true;
    }
    Label5->setText(QString::fromStdString(titulo));
    // Kept in a member because the network page may be made later, when its grid still needs this
    // title. If the grid exists already, its first column is renamed at once.
    tituloDocumento_ = QString::fromStdString(titulo);
    if (dbgRede && !dbgRede->Columns().empty()) dbgRede->Columns()[0].Title = tituloDocumento_;
    if (mudaMascara) qryCliente.FieldByName("CGC").EditMask = mascara;
    qryCliente.FieldByName("CGC_MATRIZ").EditMask = MASK_CNPJ;
    // The mask takes up to two letters and turns them into capitals.
    qryCliente.FieldByName("UF_COBRANCA").EditMask = ">ll";
    qryCliente.FieldByName("LIMITE_CREDITO").DisplayFormat = "###,###,##0.00";
    qryCliente.FieldByName("LIMITE_CREDITO_AJUSTADO").DisplayFormat = "###,###,##0.00";
    qryCliente.FieldByName("DESCONTO_VENDA_ECF").DisplayFormat = "##0.00";
}

// Runs on every change in the client row. It sets the save button by the editing state and reads
// the head office again for the CGC_MATRIZ now in the row. The branch query is opened once and
// then follows through its master source.
void TF_Entidade2_Cliente::dsClienteDataChange() {
    B_Grava->setEnabled(Editando());
    ui::HourGlass ampulheta;
    if (qryMatriz.Active()) qryMatriz.Close();
    qryMatriz.ParamByName("matriz").AsVariant(qryCliente.Active() ? qryCliente.FieldByName("CGC_MATRIZ").AsVariant()
                                                                  : db::Value());
    qryMatriz.Open();
    if (!qryFilial.Active()) qryFilial.Open();
}

// Prepares the window for the entity at hand. The order matters: lists are read first, then the
// row is put into insert or edit, then the enabling is settled in two passes, and the steps for
// limit and preferences come last, so that they act on the final state.
void TF_Entidade2_Cliente::FormShow() {
    TF_Entidade2_Detalhe& d = Entidade();
    db::Query& ent = d.qryEntidade;
    const int empresa = U_MERIX::EmpresaAtual();
    MostraCredito(empresa);
    const int forma = d.dbrgFormaJuridica->ItemIndex();
    // Replaces the general title that qryClienteAfterOpen gave for this legal form.
    if (forma == 2) Label5->setText(QStringLiteral("NºDocumento"));
    const bool dependentes = U_MERIX::BuscaConfig("CONTROLA_DEPENDENTE").asString() == "1";
    PageControl1->setTabVisible(PageControl1->indexOf(TsDependentes), dependentes);
    PageControl1->setTabVisible(PageControl1->indexOf(TsInformacoes),
                                U_MERIX::BuscaConfig("CLIENTE_FORNECEDOR").asString() == "1");
    ReabreLista(Q_Entidade2_Proprietario);
    // The lists of the pages not made yet are read when their page is.
    if (dependentes && Paginas->Construida(TsDependentes)) ReabreLista(Q_Dependentes, "codigo_cliente");
    for (auto [q, aba] : {std::pair{&Q_Bloqueio, TsHitorico_Bloqueio}, std::pair{&Q_Ocorrencia, TabSheet1},
                          std::pair{&Q_ClienteRepresentante, TbsCliente_Repres}})
        if (Paginas->Construida(aba)) ReabreLista(*q);
    for (auto [q, aba] : {std::pair{&Q_Instrucao_Cliente, TsInstrucaoCobranca}, std::pair{&Q_Especie_Cobranca, TsEspecieCobranca}})
        if (PaginasPreferencias->Construida(aba)) ReabreLista(*q);
    if (Paginas->Construida(TsInformacoes)) AbreInformacoes();
    abrePaginasContas();
    AtualizaListasPreferencias();
    MostraListasCredito();
    dbeSuframa->setReadOnly(false);
    dbeSuframa->setEnabled(true);
    // Runs the situation field's leave step for the stored code, as if the user had just left the
    // field. A new client or a code of 0 has nothing to resolve.
    if (!qryCliente.IsEmpty() && qryCliente.FieldByName("CODIGO_SITUACAO").AsFloat() != 0) Situacao->Saida();
    if (PermiteAlterarRegiao() && dbeRegiaoVenda->isEnabled() && dbeRegiaoVenda->isVisible() && isVisible())
        dbeRegiaoVenda->setFocus(Qt::OtherFocusReason);
    PageControl1->setCurrentWidget(tsDadosPessoais);
    // A client row without an origin is treated like a missing one: it gets origin C, by an edit
    // instead of an insert. A row that has its origin is not touched here and goes into edit at
    // the end.
    if (!Editando() && (qryCliente.IsEmpty() || qryCliente.FieldByName("ORIGEM").AsString().empty())) {
        // An entity without a client row starts a new one here, with the defaults.
        if (qryCliente.IsEmpty())
            qryCliente.Insert();
        else
            qryCliente.Edit();
        qryCliente.FieldByName("ORIGEM").AsString("C");
    }
    const bool regiao = PermiteAlterarRegiao();
    // First pass: a client of another origin than C is locked entirely, except for the exit
    // button. The second pass below may unlock it again, but it keeps what was decided here for
    // the region and the situation.
    if (qryCliente.FieldByName("ORIGEM").AsString() != "C") {
        U_MERIX::HabilitaControles(this, false);
        B_Sair->setEnabled(true);
    } else {
        U_MERIX::HabilitaControles(this, true);
        if (!regiao) sbPesquisaRegiao->setEnabled(false);
    }
    // A new client may be given any situation, so the field is unlocked whatever the user's
    // rights. For a stored one HabilitaSituacao decides.
    if (qryCliente.State() == db::dsInsert) {
        lblSituacao->setEnabled(true);
        DBESITUACAO->setEnabled(true);
        sbPesquisaSituacao->setEnabled(true);
        ui::setLocked(DBESITUACAO, false);
    } else {
        HabilitaSituacao(qryCliente.FieldByName("ID_ENTIDADE").AsFloat());
    }
    MostraPropriedades(empresa);
    const bool juridica = d.dbrgFormaJuridica->Value() == "J";
    Label40->setVisible(juridica);
    DBEdit21->setVisible(juridica);
    // The address can be typed when the person type is E or when no postal-code service is in use;
    // otherwise the service's answer is what fills it.
    HabilitaEnderecoCobranca(qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E" || !UsaServicoCEP());
    {
        // Reads the right of the connected database user to change the head office document, for
        // entity type code 1. Without a set-up row the answer is no, and the field is read-only.
        db::Query q("Data_Base");
        q.SQL.Add("SELECT /*PRG#4358*/ ");
        q.SQL.Add("       ISE.ALTERA_CNPJ_MATRIZ ");
        q.SQL.Add("  FROM MERIX_VEN.TIPO_ENTIDADE TE, ");
        q.SQL.Add("       MERIX_VEN.ITEM_SETUP_ENTIDADE ISE, ");
        q.SQL.Add("       MERIX_VEN.SETUP_ENTIDADE SE ");
        q.SQL.Add(" WHERE TE.ID_TIPO_ENTIDADE = ISE.ID_TIPO_ENTIDADE ");
        q.SQL.Add("   AND ISE.ID_SETUP_ENTIDADE = SE.ID_SETUP_ENTIDADE ");
        q.SQL.Add("   AND SE.USERNAME = USER ");
        q.SQL.Add("   AND TE.CODIGO_TIPO_ENTIDADE = 1 ");
        q.Open();
        const bool altera = !q.Eof() && q.FieldByName("ALTERA_CNPJ_MATRIZ").AsFloat() == 1;
        // Both the control's own ReadOnly member and Qt's property are set, so that the two agree.
        // The background shows the state: window colour when open, menu colour when locked.
        dbeCNPJMatriz->ReadOnly = !altera;
        dbeCNPJMatriz->setReadOnly(!altera);
        QPalette p = dbeCNPJMatriz->palette();
        p.setColor(QPalette::Base, altera ? ui::clWindow : ui::clMenu);
        dbeCNPJMatriz->setPalette(p);
    }
    MostraCabecalhoECF();
    MostraRota();
    MostraECF();
    // The values as shown, kept aside before the user can change them.
    vIdTipoAtendimentoOld = qryCliente.FieldByName("ID_TIPO_ATENDIMENTO").AsFloat();
    vCodigoTipoClienteOld = qryCliente.FieldByName("CODIGO_TIPO_CLIENTE").AsFloat();
    Q_ParametrosVenda.Close();
    Q_ParametrosVenda.ParamByName("codigo_empresa").AsInteger(empresa);
    Q_ParametrosVenda.Open();
    if (ent.FieldByName("ATIVA").AsFloat() != 0) {
        // Both states are read before everything is enabled, because the call below would
        // overwrite them. For a client of origin B the first pass disabled the region field, so
        // regiaoLivre is false and it stays disabled, while the rest of the window opens up.
        const bool regiaoLivre = dbeRegiaoVenda->isEnabled();
        const bool situacaoLivre = DBESITUACAO->isEnabled() && !ui::isLocked(DBESITUACAO);
        U_MERIX::HabilitaControles(this, true);
        dbeRegiaoVenda->setEnabled(regiaoLivre);
        DBESITUACAO->setEnabled(situacaoLivre);
        // The search button needs more than its field: the user must also be allowed to change the
        // region.
        sbPesquisaRegiao->setEnabled(regiaoLivre && regiao);
        sbPesquisaSituacao->setEnabled(situacaoLivre);
        // The general enabling switched the save button on as well. It goes off here, and
        // dsClienteDataChange sets it again from the editing state.
        B_Grava->setEnabled(false);
        // Remembered for the pages not made yet, which take the same enabling when they are built.
        habilitada_ = 1;
    } else {
        U_MERIX::HabilitaControles(this, false);
        // An inactive entity can be looked at but not changed, and the exit button must remain
        // usable to leave the window.
        B_Sair->setEnabled(true);
        habilitada_ = 0;
    }
    MostraLimiteCredito();
    // By now the row is in insert or edit in every case, so being in edit does not mean that the
    // user changed something. That is why FormCloseQuery compares the values.
    if (!Editando()) qryCliente.Edit();
    MostraPreferencias();
}

void TF_Entidade2_Cliente::PageControl1Change() {
    QWidget* aba = PageControl1->currentWidget();
    // For a new client the postal-code step runs on arriving at the charging page, without waiting
    // for the user to leave the code field.
    if (aba == tsEnderecoCobranca && qryCliente.State() == db::dsInsert) dbeCEPExit();
    if (aba == tsPreferencias) {
        // The preferences always open on the same sub-page, whichever was shown last. The radio
        // group belongs to a page made on demand, hence the test for null.
        PgCtrl_Preferencias->setCurrentWidget(TsEspecieCobranca);
        if (RdG_MotivoAntecipacaoICMSST)
            RdG_MotivoAntecipacaoICMSST->setEnabled(qryCliente.FieldByName("CALCULA_ICMSST_ANTECIPADO").AsString() == "1");
    }
    // Read again on every visit, so agents changed in the meantime show up.
    if (aba == TbsCliente_Repres) ReabreLista(Q_ClienteRepresentante);
    if (aba == TbsContabilidade) MostraContaAnalitica();
}

void TF_Entidade2_Cliente::FormCloseQuery(bool& podeFechar) {
    // A contact or section typed whole in its grid is written as the arrow keys write it, not
    // lost with the window; one left incomplete goes, as the grid lets it go. A refused one keeps
    // the window open with the row to mend.
    for (db::Query* q : {&qryContatoCliente, &Q_Secao}) {
        // A grid with no row being edited has nothing pending.
        if (!entidade::Editando(*q)) continue;
        // A contact counts as complete with name, birthday and phone, a section with its key and a
        // table number. A contact with name and phone but no birthday is therefore dropped.
        const bool completa =
            q == &qryContatoCliente
                ? !entidade::Vazio(q->FieldByName("NOME")) && !q->FieldByName("DATA_ANIVERSARIO").IsNull() &&
                      !entidade::Vazio(q->FieldByName("TELEFONE"))
                : !q->FieldByName("ID_SECAO_COMERCIAL").IsNull() && !entidade::Vazio(q->FieldByName("NUMERO_TABELA"));
        if (!completa) {
            q->Cancel();
            continue;
        }
        // The window stays only if the post failed and the row is still in edit. The return leaves
        // before the question about the client, so the refused row has to be settled first.
        if (!ui::dispatch([q] { q->Post(); }, this) && entidade::Editando(*q)) {
            podeFechar = false;
            return;
        }
    }
    if (!Editando()) return;
    // A stored client whose columns are as read has nothing to save.
    if (qryCliente.State() == db::dsEdit) {
        // Compares the stored columns with the values as read and stops at the first difference.
        // Fields of another kind than Data are passed over, because they are not part of what is
        // saved. A new client skips this test and is always asked about.
        bool mudou = false;
        for (int i = 0; i < qryCliente.FieldCount() && !mudou; ++i) {
            db::Field& f = qryCliente.Fields(i);
            // The credit state text is the show's, never written.
            mudou = f.Kind() == db::FieldKind::Data && f.FieldName() != "INFO_SITUACAO" && f.AsVariant() != f.OldValue();
        }
        if (!mudou) {
            qryCliente.Cancel();
            return;
        }
    }
    const int r = ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (r == ui::IDYES) {
        // Stays false when saving raises an error, because dispatch then comes back without the
        // assignment, and the window remains open with the data.
        bool ok = false;
        ui::dispatch([&] { ok = GravaCliente(); }, this);
        podeFechar = ok;
    } else if (r == ui::IDNO) {
        // Cancel drops the row being edited, and CancelUpdates drops changes already posted to the
        // cache but not written.
        qryCliente.Cancel();
        qryCliente.CancelUpdates();
    } else {
        podeFechar = false;
    }
}

// Last check before the window closes; false keeps it open. It reads the database and not the
// screen, so an owner or agent counts only once it is stored.
bool TF_Entidade2_Cliente::FormClose() {
    TF_Entidade2_Detalhe& d = Entidade();
    const db::Value cadastro = d.qryEntidade.FieldByName("DATA_CADASTRO").AsVariant();
    // 05/01/2004, day-month-year.
    const double limite = db::encodeDate(2004, 1, 5);
    // The rule holds for entities registered after this date. Earlier ones, and those without a
    // registration date, close without the check.
    if (!cadastro.isNull() && cadastro.asDate().days > limite) {
        db::Query tipo("Data_Base");
        tipo.SQL.Add("SELECT proprietario, agente_venda FROM merix_fin.tipo_cadastro WHERE CODIGO = :CODIGO");
        tipo.ParamByName("CODIGO").AsVariant(qryCliente.FieldByName("CODIGO_TIPO_CADASTRO").AsVariant());
        tipo.Open();
        const bool proprietario = !tipo.Eof() && tipo.FieldByName("proprietario").AsFloat() == 1;
        const bool agente = !tipo.Eof() && tipo.FieldByName("agente_venda").AsFloat() == 1;
        // Either flag of the registration type brings on both checks below. A type that is not
        // found counts as having neither.
        if (proprietario || agente) {
            // Tells whether the client lacks a record of the given kind: no row, an empty key and
            // a key of 0 all count as missing.
            auto falta = [&](const char* sql) {
                db::Query q("Data_Base");
                q.SQL.Add(sql);
                q.ParamByName("codigo_cliente").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
                q.Open();
                const std::string id = q.Eof() ? std::string() : q.Fields(0).AsString();
                return id.empty() || id == "0";
            };
            // Client type 14 needs no owner but still has to pass the agent check that follows.
            if (qryCliente.FieldByName("CODIGO_TIPO_CLIENTE").AsFloat() != 14 &&
                falta("Select /*PRG#4358*/ id_cliente_proprietario from merix_fin.cliente_proprietario \n"
                      " Where codigo_cliente = :codigo_cliente ")) {
                ui::Messages::MessageBox("É necessário incluir o proprietário", ui::Application::instance().Title,
                                         ui::MB_OK | ui::MB_ICONWARNING);
                // Clears the modal result as well, so the window does not end with the answer that
                // started the closing.
                setModalResult(ui::mrNone);
                return false;
            }
            if (falta(" Select /*PRG#4358*/ id_cliente_representante  from merix_fin.cliente_representante \n"
                      "  Where codigo_cliente = :codigo_cliente ")) {
                ui::Messages::MessageBox("É necessário incluir o Agente de Venda!", ui::Application::instance().Title,
                                         ui::MB_OK | ui::MB_ICONWARNING);
                setModalResult(ui::mrNone);
                return false;
            }
        }
    }
    // Reached only when the window may close. The credit controls are left disabled.
    if (qryFilial.Active()) qryFilial.Close();
    qryLocalEntrega.Close();
    DBE_LimiteCliente->setEnabled(false);
    B_SolicitarCredito->setEnabled(false);
    return true;
}

// Frees the secondary windows that were opened. Those are made on demand, so a null global means
// there is nothing to free, and each pointer is cleared right after its window goes, so that no
// one uses it again.
void TF_Entidade2_Cliente::FormDestroy() {
    if (F_Entidade2_Cliente == this) F_Entidade2_Cliente = nullptr;
    liberaPropriedades();
    if (F_Entidade2_Cliente_Dependente) {
        F_Entidade2_Cliente_Dependente->Free();
        F_Entidade2_Cliente_Dependente = nullptr;
    }
    if (F_Entidade2_Cliente_Informacao) {
        F_Entidade2_Cliente_Informacao->Free();
        F_Entidade2_Cliente_Informacao = nullptr;
    }
    if (F_Entidade2_Cliente_Proprietario) {
        F_Entidade2_Cliente_Proprietario->Free();
        F_Entidade2_Cliente_Proprietario = nullptr;
    }
    if (F_Entidade2_Cliente_Agente) {
        F_Entidade2_Cliente_Agente->Free();
        F_Entidade2_Cliente_Agente = nullptr;
    }
}

void TF_Entidade2_Cliente::B_SairClick() { setModalResult(ui::mrCancel); }

// The pages of credit, preferences, commercial data, rural properties and the point of sale fill
// these steps; until then they show their pages as laid out.
void TF_Entidade2_Cliente::MostraCabecalhoECF() {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /*PRG#4358*/ 1               ");
    q.SQL.Add("  FROM MERIX_PDV.PARAMETRO_EMPRESA P");
    // The page shows as soon as the table holds any row at all, since the query has no filter by
    // company.
    q.Open();
    PageControl1->setTabVisible(PageControl1->indexOf(tabECF), !q.Eof());
}
// Runs the route field's leave step for the stored route, as FormShow does for the situation.
void TF_Entidade2_Cliente::MostraRota() { Rota->Saida(); }
void TF_Entidade2_Cliente::MostraECF() {
    // The point-of-sale fields follow the client's export flag; only the value 1 counts as on.
    habilitaDesabilitaECF(qryCliente.FieldByName("EXPORTAR_MODULO_PDV").AsFloat() == 1);
}
