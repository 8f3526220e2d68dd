// The carrier window: header, datasets, creation and show, the new carrier's defaults, the save
// with its rules in order, the manager lookup and closing.
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"

#include <QApplication>

#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "framework/Rotinas.h"
#include "framework/Telas.h"
#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_CND.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Seguro.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Serie.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Transportadora.h"

// The carrier window now open, or null. The constructor sets it as it ends, and both OnDestroy and
// the destructor clear it, though only while it still points at the window going away.
TF_Entidade2_Transportadora* F_Entidade2_Transportadora = nullptr;

using namespace entidade;

namespace {

// The columns the carrier's update object writes besides its key and entity.
const std::vector<std::string>& ColunasTransportadora() {
    // Built on the first call and shared afterwards. A column of the window's query that is
    // missing here is shown but not written, which is right for the joined descriptions such as
    // NOME_GERENTE and CODIGO_ESPECIE, and would silently lose what the clerk typed in a column of
    // the table itself.
    static const std::vector<std::string> c = {
        "RAZAO_SOCIAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "CEP", "UF", "CGC", "INSCRICAO_ESTADUAL", "TELEFONE",
        "FAX", "PLACA_VEICULO", "UF_PLACA", "CAPACIDADE_CARGA", "CAPACIDADE_M3", "ID_ENTIDADE_GERENTE",
        "CODIGO_CONTA_CONTABIL", "ID_CALCULO_FRETE_COMPRA", "GERA_CTRC", "ESPECIE", "SERIE",
        "SEQUENCIAL_CATEGORIA_ENTRADA", "NATUREZA_OPERACAO_DE", "NATUREZA_OPERACAO_FE", "ACEITA_OBS_SUBCONTRATO",
        "DESCONTAR_TAXA_MONITORAMENTO", "TAXA_MONITORAMENTO", "FORMA_DESCONTO", "TIPO_COMESTIVEL",
        "TIPO_NAO_COMESTIVEL", "ENVIAR_EMAIL_TRANSPORTADORA", "ID_AUTO_TEXTO", "SUBCONTRATADO", "TIPO_SUBCONTRATACAO",
        "EMPRESA_LOCAL_PAGAR", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR", "CODIGO_BANCO", "NUMERO_CARTAO",
        "TIPO_CARTAO", "NUMERO_CONTROLE", "STATUS", "PORTADOR_NOME", "OPERADORA_CELULAR", "TIPO_PROPRIEDADE",
        "RESIDE_DESDE", "PORTADOR_CPF", "PORTADOR_RG", "PORTADOR_DATA_NASCIMENTO", "GERAR_CONHECIMENTO_TRANSPORTE",
        "SERIE_TRANSPORTE", "SERIE_TRANSPORTE_FORA_ESTADO", "UTILIZA_SERIE_TRAN_FORA_ESTADO",
        "SITUACAO_TRIBUTARIA_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "RNTRC", "MDFE_GERAR", "MDFE_SERIE",
        "TIPO_EMITENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "GERA_MDFE_AUTOMATICO", "TIPO_TRANSPORTADOR",
        "UTILIZA_SISTEMA_MONITORAMENTO"};
    return c;
}

// Gives the SQL expression that supplies a column in both the insert and the update: "RNTRC" gives
// ":RNTRC". The emitter type's parameter appears twice in its expression, as the value tested and
// as the value stored, and both take the same field.
std::string valorDe(const std::string& c) {
    // An emitter type of 0 ("Nenhum") is stored as none.
    return c == "TIPO_EMITENTE" ? "DECODE(:TIPO_EMITENTE, 0, NULL, :TIPO_EMITENTE)" : ":" + c;
}

}  // namespace

// Writes the three statements of an update object from one list of columns, so the insert and the
// update cannot drift apart. With table T, key ID and columns ID and NOME it makes "INSERT INTO T
// (ID, NOME) VALUES (:ID, :NOME)", "UPDATE T SET ID = :ID, NOME = :NOME WHERE ID = :OLD_ID" and
// "DELETE FROM T WHERE ID = :OLD_ID". Names go into the text as they are, so they must be
// constants of the program, and colunas must not be empty.
void entidade::MontaAtualizacao(db::UpdateSQL& u, const std::string& tabela, const std::string& chave,
                                const std::vector<std::string>& colunas,
                                const std::function<std::string(const std::string&)>& valor) {
    std::string cols, vals, sets;
    for (const std::string& c : colunas) {
        // valor lets a caller replace the plain parameter by an expression; an empty function
        // means that a column takes the parameter of its own name.
        const std::string v = valor ? valor(c) : ":" + c;
        cols += (cols.empty() ? "" : ", ") + c;
        vals += (vals.empty() ? "" : ", ") + v;
        sets += (sets.empty() ? "" : ", ") + c + " = " + v;
    }
    // The OLD_ prefix asks for the key as it was read, not as it stands after the edit. The key
    // may itself be in the SET list, and the row must still be found by its former value.
    const std::string onde = " WHERE " + chave + " = :OLD_" + chave;
    u.InsertSQL.setText("INSERT INTO " + tabela + " (" + cols + ") VALUES (" + vals + ")");
    u.ModifySQL.setText("UPDATE " + tabela + " SET " + sets + onde);
    u.DeleteSQL.setText("DELETE FROM " + tabela + onde);
}

// Builds the window for the entity open in F_Entidade2_Detalhe, which must exist and hold its row.
// The datasets are made first, since the controls bind to dsTransportadora, and the carrier's row
// is opened only once both are there. An exception here ends the creation, and the global pointer,
// set near the end, is left as it was.
TF_Entidade2_Transportadora::TF_Entidade2_Transportadora(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Transportadora") {
    setCaption(QStringLiteral("Detalhes Transportadora"));
    CriaDatasets();
    CriaControles();
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    // The carrier's row is closed first; then a row still being edited in the two freight lists is
    // posted, so that what was typed there is not left hanging in an open edit.
    OnClose = [this](ui::CloseAction&) {
        QryTransportadora.Close();
        for (db::Query* q : {&Q_Rateio_Frete_Compra, &Q_Transportadora_Frete_Venda})
            if (Editando(*q)) q->Post();
    };
    OnDestroy = [this] {
        // The comparison matters when another carrier window was created meanwhile: the global
        // then belongs to that one and must not be cleared.
        if (F_Entidade2_Transportadora == this) F_Entidade2_Transportadora = nullptr;
    };
    // Creation, in its order.
    Q_ConfigMerix.Open();
    // Both flags stay down while the window is being filled. The carrier dataset's AfterInsert and
    // AfterEdit raise them and its AfterPost lowers them.
    AcionaEventoChkBox = AcionaEventoCbxManifesto = false;
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    // A widget placed in a Qt toolbar is shown and hidden through its action, so hiding the button
    // alone would not last. The action may be absent, hence the test.
    if (QAction* a = AcaoDaBarra(ToolBar1, B_Novo)) a->setVisible(false);
    // The carrier is found by its entity. An entity that is not yet a carrier gives an empty
    // dataset, not an error; its row is started later, by the first edit.
    QryTransportadora.ParamByName("ID_ENTIDADE").AsVariant(
        F_Entidade2_Detalhe->qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    QryTransportadora.Open();
    {
        db::Query q("Data_Base");
        q.SQL.Add("select /*PRG#4370*/ mascara_cnpj, mascara_cpf from merix.config_merix");
        q.Open();
        // Without a configuration row the mask is empty, so the field takes free text. It is set
        // after the open above because the field belongs to the opened dataset.
        MASK_CPF = q.Eof() ? std::string() : q.FieldByName("mascara_cpf").AsString();
        F("PORTADOR_CPF").EditMask = MASK_CPF;
    }
    {
        db::Query q("Data_Base");
        q.SQL.Add("SELECT CGC FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = MERIX.PKG_MERIX.GET_EMPRESA");
        q.Open();
        // The freight-payment calls name the contracting company by its document: without the
        // company's row the window cannot work, and says which company is missing.
        if (q.Eof())
            throw std::runtime_error("A empresa " + std::to_string(U_MERIX::EmpresaAtual()) +
                                     " não está cadastrada (MERIX_FIS.EMPRESA): a tela de transportadora não pode ser aberta.");
        CNPJ_Empresa = q.FieldByName("CGC").AsString();
    }
    PageControl1->setActivePage(TabSheet1);
    rdgTipoSubcontratoClick();
    // Placed after the steps that can raise, so that a creation that failed does not leave the
    // global pointing at a destroyed window.
    F_Entidade2_Transportadora = this;
    // 763 x 582, or the least that shows the five tab captions whole (the tab bar across the
    // client area's margins) and every tab's fields at their smallest.
    const QMargins margens = ClientLayout->contentsMargins();
    // The widest of the three needs wins: with a tab bar of 780 and margins of 9 on either side,
    // 798 beats 763 and the window opens 798 wide. The height has no tab bar to fit, so it takes
    // the larger of two figures.
    resize(std::max({763, minimumSizeHint().width(),
                     PageControl1->tabBar()->sizeHint().width() + margens.left() + margens.right()}),
           std::max(582, minimumSizeHint().height()));
}

TF_Entidade2_Transportadora::~TF_Entidade2_Transportadora() {
    // The dialog's own destructor hides the window once the members are gone: the application's
    // focus handlers must not see that hide.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // OnDestroy may have cleared the pointer already, and then this does nothing. It covers a
    // window deleted without that event.
    if (F_Entidade2_Transportadora == this) F_Entidade2_Transportadora = nullptr;
}

// The carrier's key as the lists and the series query bind it. A closed dataset gives 0. For a new
// carrier the number is there as soon as the row is started, because AfterInsert takes it from the
// entity's code.
double TF_Entidade2_Transportadora::Sequencial() {
    return QryTransportadora.Active() ? F("SEQUENCIAL_TRANSPORTADORA").AsFloat() : 0;
}

bool TF_Entidade2_Transportadora::UtilizaSerieForaEstado() {
    return QryTransportadora.Active() && F("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsFloat() == 1;
}

// Prepares the carrier's dataset, its events and the small queries of the save, without opening
// them. The events carry the window's rules: defaults on insert, checks before a post and the two
// flags around an edit, so code that edits the row elsewhere gets them without asking.
void TF_Entidade2_Transportadora::CriaDatasets() {
    QryTransportadora.Name = "QryTransportadora";
    // With cached updates a post only keeps the row in memory. ApplyUpdates writes it and
    // CommitUpdates forgets the pending change, which lets GravaTransportadora put several writes
    // into one transaction.
    QryTransportadora.CachedUpdates = true;
    // The (+) marks are outer joins: a carrier without a manager, a bank or an account still comes
    // back, with those descriptions null. A new joined table needs the mark on its key too, or
    // carriers without that link would vanish from the window. CALCULO_FRETE and NATUREZA_OPERACAO
    // are joined twice under different aliases because the carrier has two keys into each.
    QryTransportadora.SQL.Add(
        "SELECT /*PRG # 6003*/ T.*, CF.DESCRICAO DESCRICAO_CALCULO_FRETE, CFC.DESCRICAO DESCRICAO_CALCULO_FRETE_COMPRA,"
        " CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA_CONTABIL, CNE.DESCRICAO DESCRICAO_CATEGORIA,"
        " NDE.NOME NOME_NATUREZA_DE, NFE.NOME NOME_NATUREZA_FE, ST.DESCRICAO DESC_SITUACAO_PIS_COFIS,"
        " EMP.RAZAO_SOCIAL DESCRICAO_LOCAL_PAGAR, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,"
        " EM.DESCRICAO DESCRICAO_EMPENHO, G.CODIGO_ENTIDADE CODIGO_GERENTE, G.NOME NOME_GERENTE,"
        " CP.DESCRICAO DESCRICAO_CATEGORIA_PEDIDO, AT.NOME DESCRICAO_AUTO_TEXTO, B.NOME DESCRICAO_BANCO"
        " FROM MERIX_VEN.TRANSPORTADORA T, MERIX_VEN.CALCULO_FRETE CF, MERIX_VEN.CALCULO_FRETE CFC,"
        " MERIX_FIS.CONTA_CONTABIL CC, MERIX_MAT.CATEGORIA_NOTA_ENTRADA CNE, MERIX_MAT.NATUREZA_OPERACAO NDE,"
        " MERIX_MAT.NATUREZA_OPERACAO NFE, MERIX_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS ST, MERIX_FIS.EMPRESA EMP,"
        " MERIX_FIN.ESPECIE_TITULO ET, MERIX_GER.EMPENHO EM, MERIX_VEN.ENTIDADE G, MERIX_VEN.CATEGORIA_PEDIDO CP,"
        " MERIX.AUTO_TEXTO AT, MERIX_FIN.BANCO B"
        " WHERE CF.ID_CALCULO_FRETE(+) = T.ID_CALCULO_FRETE AND CFC.ID_CALCULO_FRETE(+) = T.ID_CALCULO_FRETE_COMPRA"
        " AND CC.CODIGO_CONTA_CONTABIL(+) = T.CODIGO_CONTA_CONTABIL"
        " AND CNE.SEQUENCIAL_CATEGORIA_ENTRADA(+) = T.SEQUENCIAL_CATEGORIA_ENTRADA"
        " AND NDE.CODIGO_NATUREZA_OPERACAO(+) = T.NATUREZA_OPERACAO_DE"
        " AND NFE.CODIGO_NATUREZA_OPERACAO(+) = T.NATUREZA_OPERACAO_FE"
        " AND ST.CODIGO_SITUACAO_PIS_COFINS(+) = T.SITUACAO_TRIBUTARIA_PIS_COFINS"
        " AND EMP.CODIGO_EMPRESA(+) = T.EMPRESA_LOCAL_PAGAR AND ET.SEQUENCIAL_ESPECIE_TITULO(+) = T.ESPECIE_TITULO_PAGAR"
        " AND EM.CODIGO_EMPENHO(+) = T.CODIGO_EMPENHO_PAGAR AND G.ID_ENTIDADE(+) = T.ID_ENTIDADE_GERENTE"
        " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = T.SEQUENCIAL_CATEGORIA_PEDIDO AND AT.ID_AUTO_TEXTO(+) = T.ID_AUTO_TEXTO"
        " AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO AND T.ID_ENTIDADE = :ID_ENTIDADE");
    {
        std::vector<std::string> colunas = {"SEQUENCIAL_TRANSPORTADORA", "ID_ENTIDADE"};
        // The key and the entity go ahead of the shared list, as an insert has to write them as
        // well.
        colunas.insert(colunas.end(), ColunasTransportadora().begin(), ColunasTransportadora().end());
        MontaAtualizacao(UpdQryTransportadora, "MERIX_VEN.TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA", colunas, valorDe);
    }
    // The query is a join, so its writes come from the statements just built, which touch
    // MERIX_VEN.TRANSPORTADORA alone.
    QryTransportadora.UpdateObject = &UpdQryTransportadora;
    dsTransportadora = new ui::TDataSource("dsTransportadora", this, &QryTransportadora);
    MainTable = &QryTransportadora;
    QryTransportadora.AfterOpen = [this](db::Dataset& ds) {
        // Set again at each open, on the fields of the opened dataset. The pattern has two fixed
        // decimals and at least one digit before them, so 0.5 shows as 0.50 with the local
        // separators.
        for (const char* c : {"TAXA_MONITORAMENTO", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
            ds.FieldByName(c).DisplayFormat = "##,###,##0.00";
        MostraListasCartao();
    };
    // Starts a new carrier from the entity. Its key is the entity's code and not a number drawn
    // from a sequence: entity code 20 gives carrier 20. Every path that starts a row passes here,
    // so the defaults need no second place.
    QryTransportadora.AfterInsert = [this](db::Dataset& ds) {
        db::Dataset& e = F_Entidade2_Detalhe->qryEntidade;
        ds.FieldByName("ID_ENTIDADE").AsVariant(e.FieldByName("ID_ENTIDADE").AsVariant());
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsVariant(e.FieldByName("CODIGO_ENTIDADE").AsVariant());
        // The pairs run from the carrier's column to the entity's, whose names differ in places:
        // CGC comes from CPF_CNPJ and TELEFONE from FONE. It is a copy made at the insert; nothing
        // here carries a later change of the entity over to the carrier.
        const std::pair<const char*, const char*> copias[] = {
            {"RAZAO_SOCIAL", "NOME"}, {"ENDERECO", "ENDERECO"}, {"NUMERO", "NUMERO"}, {"BAIRRO", "BAIRRO"},
            {"CIDADE", "CIDADE"},     {"CEP", "CEP"},           {"UF", "UF"},         {"CGC", "CPF_CNPJ"},
            {"INSCRICAO_ESTADUAL", "RG_INSCRICAO"}, {"TELEFONE", "FONE"}, {"FAX", "FAX"}};
        for (auto [t, c] : copias) ds.FieldByName(t).AsVariant(e.FieldByName(c).AsVariant());
        // Zero and not null, so that a new carrier's switches are stored as plainly off and its
        // capacities and rate start as numbers.
        for (const char* c : {"CAPACIDADE_CARGA", "CAPACIDADE_M3", "GERA_CTRC", "DESCONTAR_TAXA_MONITORAMENTO",
                              "TAXA_MONITORAMENTO", "TIPO_COMESTIVEL", "TIPO_NAO_COMESTIVEL",
                              "GERAR_CONHECIMENTO_TRANSPORTE", "SUBCONTRATADO", "MDFE_GERAR", "GERA_MDFE_AUTOMATICO",
                              "ENVIAR_EMAIL_TRANSPORTADORA", "UTILIZA_SERIE_TRAN_FORA_ESTADO",
                              "UTILIZA_SISTEMA_MONITORAMENTO"})
            ds.FieldByName(c).AsInteger(0);
        ds.FieldByName("ACEITA_OBS_SUBCONTRATO").AsInteger(1);
        ds.FieldByName("FORMA_DESCONTO").AsString("R");
        ds.FieldByName("TIPO_TRANSPORTADOR").AsString("NS");
        // Raised last, once the defaults are in the row.
        AcionaEventoChkBox = AcionaEventoCbxManifesto = true;
    };
    QryTransportadora.AfterEdit = [this](db::Dataset&) { AcionaEventoChkBox = AcionaEventoCbxManifesto = true; };
    QryTransportadora.AfterPost = [this](db::Dataset&) { AcionaEventoChkBox = AcionaEventoCbxManifesto = false; };
    // Runs the rules in their order before a post of the carrier's row, whoever asked for it: the
    // save, PreparaLista or the closing question. A rule that refuses throws, so the later ones do
    // not run and the row stays in edit.
    QryTransportadora.BeforePost = [this](db::Dataset&) {
        for (const RegraGravacao& r : RegrasGravacao()) r.confere();
    };

    // This query and the two after it serve GaranteRelacao in the save: the entity's link to the
    // carrier kind, the next number for such a link, and its insert.
    qryRelacEntidade.Name = "qryRelacEntidade";
    qryRelacEntidade.SQL.Add(
        "SELECT ID_RELACIONAMENTO_ENTIDADE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE "
        "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
    qryProxIdRelacEntidade.Name = "qryProxIdRelacEntidade";
    qryProxIdRelacEntidade.SQL.Add(entidade::kProximaRelacao);
    qryInsRelacEntidade.Name = "qryInsRelacEntidade";
    qryInsRelacEntidade.SQL.Add(entidade::kInsereRelacao);
    Q_ConfigMerix.Name = "Q_ConfigMerix";
    Q_ConfigMerix.SQL.Add(
        "SELECT /*PRG # 6003*/ CTE_VALIDA_CAD_SUBCONTRATADO, CTE_CODIGO_EMPENHO_CIOT, CTE_CODIGO_EMPENHO_CF, "
        "CTE_ESPECIE_TITULO_CIOT, CTE_EMPRESA_TITULO_CIOT, CTE_ESPECIE_TITULO_CF, CTE_EMPRESA_TITULO_CF "
        "FROM MERIX.CONFIG_MERIX");
}

// Builds the header and the first tab at once and leaves the contents of the other four to be made
// on demand. The lazy tabs still get their sheets here, so their captions show from the start.
// Code elsewhere must ask Feita or call Garante before it touches a control of those tabs.
void TF_Entidade2_Transportadora::CriaControles() {
    auto* cabecalho = new QWidget(ClientArea);
    Ui::TF_Entidade2_Transportadora_Cabecalho c;
    c.setupUi(cabecalho);
    ClientLayout->addWidget(cabecalho);
    // The generated structure is local and gone when this method ends, so the pointers are copied
    // to members. The widgets themselves live on under cabecalho.
    dbtCodigo = c.dbtCodigo;
    dbtNome = c.dbtNome;
    edtPlaca = c.edtPlaca;
    edtUFPlaca = c.edtUFPlaca;
    edtCapacidadeCarga = c.edtCapacidadeCarga;
    edtCapacidadeM3 = c.edtCapacidadeM3;
    edtGerente = c.edtGerente;
    btnGerente = c.btnGerente;
    dbtNomeGerente = c.dbtNomeGerente;
    edtContaContabil = c.edtContaContabil;
    dbtContaContabil = c.dbtContaContabil;
    // Code and name come from the entity's source and not from the carrier's, so they show for an
    // entity that has no carrier row yet.
    dbtCodigo->setDataSource(F_Entidade2_Detalhe->dsEntidade);
    dbtCodigo->setDataField("CODIGO_ENTIDADE");
    dbtNome->setDataSource(F_Entidade2_Detalhe->dsEntidade);
    dbtNome->setDataField("NOME");
    for (auto [e, campo] : {std::pair{edtPlaca, "PLACA_VEICULO"}, std::pair{edtUFPlaca, "UF_PLACA"},
                            std::pair{edtGerente, "CODIGO_GERENTE"}, std::pair{edtContaContabil, "NUMERO_CONTA"}}) {
        e->setDataSource(dsTransportadora);
        e->setDataField(campo);
    }
    for (ui::TDBEdit* e : {edtPlaca, edtUFPlaca}) e->setCharCase(ui::TEditCharCase::ecUpperCase);
    for (auto [e, campo] : {std::pair{edtCapacidadeCarga, "CAPACIDADE_CARGA"}, std::pair{edtCapacidadeM3, "CAPACIDADE_M3"}}) {
        e->setDataSource(dsTransportadora);
        e->setDataField(campo);
        e->setDecimals(2);
    }
    for (auto [t, campo] : {std::pair{dbtNomeGerente, "NOME_GERENTE"}, std::pair{dbtContaContabil, "DESCRICAO_CONTA_CONTABIL"}}) {
        t->setDataSource(dsTransportadora);
        t->setDataField(campo);
    }
    ui::setSearchButton(edtGerente, btnGerente);
    btnGerente->OnClick = [this] { btnGerenteClick(); };
    // Leaving the field looks up the name. The search button ends in the same method, so a picked
    // code and a typed one are treated alike.
    edtGerente->OnExit = [this] { edtGerenteExit(); };

    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    ClientLayout->addWidget(PageControl1, 1);
    CriaFreteCompra();
    TabSheet2 = PageControl1->addSheet("TabSheet2", QStringLiteral("Frete Venda"));
    tbsConhecimentoTransporte = PageControl1->addSheet("tbsConhecimentoTransporte", QStringLiteral("Conhecimento de Transporte"));
    tbsManifesto = PageControl1->addSheet("tbsManifesto", QStringLiteral("Manifesto de Documentos Fiscais"));
    TabSheet4 = PageControl1->addSheet("TabSheet4", QStringLiteral("Monitoramento Viagem"));
    // These four calls run now, unlike the builders registered below, which wait for their tab.
    CriaListasFreteVenda();
    CriaListasCartao();
    CriaListasConhecimento();
    CriaListasSeguroCND();
    // The empty function in the middle leaves "Modifica" out of this grid's menu.
    MenuLista(DBGrid1, [this] { b_adiciona_rateioClick(); }, {}, [this] { b_exclui_rateioClick(); });
    // A builder makes its tab's controls first and reads the lists afterwards, so the grids are
    // there when the rows arrive. The insurance and certificate controls belong to the transport
    // document tab and are made with it; the monitoring tab has no list to read.
    Paginas = new fw::PaginasSobDemanda(PageControl1);
    Paginas->Registra(TabSheet2, [this] {
        CriaFreteVenda();
        AbreListasDaAba(TabSheet2);
    });
    Paginas->Registra(tbsConhecimentoTransporte, [this] {
        CriaConhecimento();
        CriaSeguroCND();
        AbreListasDaAba(tbsConhecimentoTransporte);
    });
    Paginas->Registra(tbsManifesto, [this] {
        CriaManifesto();
        AbreListasDaAba(tbsManifesto);
    });
    Paginas->Registra(TabSheet4, [this] { CriaMonitoramento(); });
    // A tab made after the show takes what the show gave the window's controls.
    Paginas->AoConstruir = [this](ui::TTabSheet* aba) {
        // The row's own rules for what is enabled, gathered so that they can run more than once.
        // They depend on the carrier's data: an emitter type of "2", for one, locks the
        // transporter type box.
        auto segue = [this, aba] {
            if (aba == TabSheet2) SegueFreteVenda();
            if (aba == tbsConhecimentoTransporte || aba == tbsManifesto) SegueConhecimento();
            if (aba == tbsManifesto) {
                dbTpTrnsp->setEnabled(F("TIPO_EMITENTE").AsString() != "2");
                HabilitaExclusaoSerieMdfe();
            }
        };
        segue();
        // Enables or disables the whole tab at once and so overrides what the row had set. For an
        // active entity the row's rules therefore run again after it; for an inactive one the
        // wholesale lock has the last word.
        U_MERIX::HabilitaControles(aba, ativa_);
        if (ativa_) {
            segue();
        } else if (aba == tbsConhecimentoTransporte || aba == tbsManifesto) {
            // Following the row sets the controls of both tabs: the other one, made before, is an
            // inactive entity's too and stays locked whichever tab the clerk opened first.
            for (ui::TTabSheet* outra : {tbsConhecimentoTransporte, tbsManifesto})
                if (outra != aba && Feita(outra)) U_MERIX::HabilitaControles(outra, false);
        }
    };
    PageControl1->OnChange = [this] {
        // Has to come first: the branches below use controls that exist only once the tab has been
        // made.
        if (ui::TTabSheet* aba = PageControl1->ActivePage()) Paginas->Garante(aba);
        if (PageControl1->ActivePage() == TabSheet2) {
            PageControl2->setActivePage(tsFrete);
            // The cursor to the grid's first column without a column exit: nothing was typed, so
            // no row goes into edit.
            auto saida = std::move(DBGrid2->OnColExit);
            // A moved-from std::function is in an unspecified state, so it is emptied by hand.
            // Otherwise setCurrentColumn might still call the old handler.
            DBGrid2->OnColExit = nullptr;
            DBGrid2->setCurrentColumn(0);
            DBGrid2->OnColExit = std::move(saida);
            if (DBGrid2->isEnabled()) DBGrid2->setFocus(Qt::OtherFocusReason);
        } else if (PageControl1->ActivePage() == tbsConhecimentoTransporte) {
            // mostrada_ is false while FormShow runs and stays false for an inactive entity, so
            // neither the show nor a locked window triggers the check box's handler from here. The
            // manifest branch is guarded in the same way.
            if (mostrada_) chkGerarConhecimentoTransporteClick();
        } else if (PageControl1->ActivePage() == tbsManifesto) {
            if (mostrada_) cbxGerarManifestoClick();
        }
    };

    FirstTabField = edtPlaca;
    // A change in the data of these sources, or in the state of the carrier's row, leads back to
    // HabilitaGrava, which decides about the save button afresh.
    for (ui::TDataSource* ds : {dsTransportadora, dsRateio, dsTipoEmitente, dsTipoTransportador})
        ds->OnDataChange = [this](db::DataSource&, db::Field*) { HabilitaGrava(); };
    dsTransportadora->OnStateChange = [this](db::DataSource&) { HabilitaGrava(); };
}

// Made on the first use and kept, with the window as parent, which destroys it. Later calls return
// the same object, so what an earlier use left in it is still there.
TF_Entidade2_Transportadora_Seguro& TF_Entidade2_Transportadora::DialogoSeguro() {
    if (!F_Seguro) F_Seguro = new TF_Entidade2_Transportadora_Seguro(this);
    return *F_Seguro;
}

TF_Entidade2_Transportadora_Serie& TF_Entidade2_Transportadora::DialogoSerie() {
    // Besides its parent this dialog receives the window as a reference, so it must not outlive
    // it; being its child, it does not.
    if (!F_Serie) F_Serie = new TF_Entidade2_Transportadora_Serie(this, *this);
    return *F_Serie;
}

TF_Entidade2_Transportadora_CND& TF_Entidade2_Transportadora::DialogoCND() {
    if (!F_CND) F_CND = new TF_Entidade2_Transportadora_CND(this);
    return *F_CND;
}

void TF_Entidade2_Transportadora::CriaMonitoramento() {
    // The box writes "1" or "0" to the column. AfterInsert gives a new carrier 0, so the box
    // starts unticked and not undetermined.
    DBCheckBox3 = ui::component<ui::TDBCheckBox>(TabSheet4, "DBCheckBox3");
    DBCheckBox3->setText(QStringLiteral("Realizar Integração Automática com Sistema de Monitoramento"));
    DBCheckBox3->ValueChecked = "1";
    DBCheckBox3->ValueUnchecked = "0";
    DBCheckBox3->setDataSource(dsTransportadora);
    DBCheckBox3->setDataField("UTILIZA_SISTEMA_MONITORAMENTO");
    auto* monitoramento = new QVBoxLayout(TabSheet4);
    monitoramento->addWidget(DBCheckBox3);
    monitoramento->addStretch(1);
}

// Fits the window to the entity: masks, lists, first page, and what is enabled. The order matters.
// The row's rules and the wholesale enabling overwrite each other, so the rules run again after
// it, and the save button is decided near the end, once mostrada_ has its final value.
void TF_Entidade2_Transportadora::FormShow() {
    // Lowered first, so that data events raised by the work below find HabilitaGrava answering no,
    // and the page change handler skips the check boxes.
    mostrada_ = false;
    descartando_ = false;
    const bool brasil = F_Entidade2_Detalhe->qryEntidade.FieldByName("CODIGO_PAIS").AsFloat() == 55;
    // In a mask L is a letter, 0 a digit and A a letter or a digit. The first form therefore takes
    // "ABC 1234" as well as "ABC 1D23", and the second one "ABC 123".
    F("PLACA_VEICULO").EditMask = brasil ? "LLL 0A00" : "LLL 000";
    edtPlaca->setDataField("PLACA_VEICULO");  // the edit takes the new mask
    HabilitaCamposCTRC(F("GERA_CTRC").AsFloat() == 1);
    // The query is closed before its parameter changes and then opened again, so the list belongs
    // to the carrier now in the window.
    Q_Rateio_Frete_Compra.Close();
    Q_Rateio_Frete_Compra.ParamByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
    Q_Rateio_Frete_Compra.Open();
    // Tabs not made yet are left out: their builders read the lists when the clerk opens them,
    // with the key that holds then.
    for (ui::TTabSheet* aba : {TabSheet2, tbsConhecimentoTransporte, tbsManifesto})
        if (Paginas->Construida(aba)) AbreListasDaAba(aba);
    if (Feita(TabSheet2)) Lbl_StatusGrid2->setText(QStringLiteral(" "));
    PageControl1->setActivePage(TabSheet1);
    if (Feita(tbsConhecimentoTransporte)) PageControl5->setActivePage(tsGeralCte);
    MostraFrete();
    MostraConhecimento();
    const bool ativa = F_Entidade2_Detalhe->qryEntidade.FieldByName("ATIVA").AsFloat() != 0;
    // Kept for the tabs made later, which have to be locked or enabled as this show did for the
    // others.
    ativa_ = ativa;
    U_MERIX::HabilitaControles(ClientArea, ativa);
    B_Grava->setEnabled(false);
    Grava1->setEnabled(false);
    if (!ativa) {
        for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Grava)}) w->setEnabled(false);
        // With AutoEdit off, typing in a bound control does not put the row into edit, a second
        // bar beside the disabled controls.
        dsTransportadora->AutoEdit = false;
    } else {
        // What HabilitaControles enabled wholesale follows the row again.
        MostraFrete();
        MostraConhecimento();
    }
    cbxTipoEmitenteCloseUp();
    Q_PermissaoFuncionario.Close();
    Q_PermissaoFuncionario.Open();
    HabilitaExclusaoSerieMdfe();
    // Set before HabilitaGrava, which reads it. An inactive entity leaves it false, so the save
    // stays disabled even if the row were to enter edit.
    mostrada_ = ativa;
    HabilitaGrava();
    TF_DetailGrid2::FormShow();
}

// Reads again the lists of one tab, both when the tab is made and at a later show. For a tab that
// has no list here, such as the monitoring one, nothing is opened.
void TF_Entidade2_Transportadora::AbreListasDaAba(ui::TTabSheet* aba) {
    if (aba == tbsManifesto) {
        Q_SerieEmpresa.Close();  // keyed on the carrier when it opens
        Q_SerieEmpresa.Open();
        HabilitaExclusaoSerieMdfe();
        return;
    }
    std::vector<db::Query*> listas;
    if (aba == TabSheet2) listas = {&Q_Transportadora_Frete_Venda};
    if (aba == tbsConhecimentoTransporte) listas = {&qryTransportadora_Seguro, &qryTransportadora_Serie, &qryCND};
    for (db::Query* q : listas) {
        // Closed, given the carrier's key and opened, in that order, so that rows of an earlier
        // key cannot stay on view. Before a carrier row exists the key may be 0.
        q->Close();
        q->ParamByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
        q->Open();
    }
}

void TF_Entidade2_Transportadora::HabilitaGrava() {
    // Two conditions: the show has ended for an active entity, and the carrier's row is being
    // edited or inserted. The menu item follows the button so that the two cannot disagree.
    const bool pode = mostrada_ && Editando(QryTransportadora);
    B_Grava->setEnabled(pode);
    Grava1->setEnabled(pode);
}

// Gives a grid its add, change and delete menu with the keys Insert, Alt+Enter and Ctrl+Delete.
// The menu is a child of the grid and goes with it. The functions are kept for later clicks, so
// what they capture must live as long as the grid.
void TF_Entidade2_Transportadora::MenuLista(QWidget* grade, std::function<void()> adiciona,
                                            std::function<void()> modifica, std::function<void()> exclui) {
    auto* menu = new ui::TPopupMenu(grade);
    // A refusal inside an item ends that item only.
    auto item = [](std::function<void()> f) {
        // The function is held by value in the returned handler, because the parameter is gone by
        // the time the clerk chooses the item.
        return [f] { ui::dispatch(f); };
    };
    menu->add("Adiciona", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert), item(std::move(adiciona)));
    if (modifica)
        menu->add("Modifica", QStringLiteral("&Modifica"), QKeySequence(Qt::ALT | Qt::Key_Return), item(std::move(modifica)));
    menu->add("Exclui", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), item(std::move(exclui)));
    ui::setPopupMenu(grade, menu);
}

// The test spares a second Edit on a row already being edited or inserted. For an entity without a
// carrier row, Edit on the empty dataset begins an insert and so brings in the defaults of
// AfterInsert.
void TF_Entidade2_Transportadora::EditaTransportadora() {
    if (!Editando(QryTransportadora)) QryTransportadora.Edit();
}

// Tells whether the carrier's row exists in the database. The state alone does not say so: with
// cached updates a new row that was posted is back in browse while its insert still waits, which
// is what the test for usInserted catches.
bool TF_Entidade2_Transportadora::Gravada() {
    db::Query& q = QryTransportadora;
    return q.Active() && q.State() != db::dsInsert && !q.IsEmpty() && q.updateStatus() != db::usInserted;
}

// Gets the carrier ready before one of its lists is changed. A saved carrier not in edit needs
// nothing. One in edit is posted, which runs the rules, and then goes back into edit. A new one is
// written to the database first, since the list's rows carry its key. A refusal leaves by
// exception, so the caller's change does not go ahead.
void TF_Entidade2_Transportadora::PreparaLista() {
    if (!QryTransportadora.Active()) return;
    if (Gravada()) {
        if (!Editando(QryTransportadora)) return;
        QryTransportadora.Post();
    } else {
        EditaTransportadora();  // an entity without a carrier row starts one
        GravaTransportadora();
    }
    QryTransportadora.Edit();
}

// True when a new carrier has at least one MDF-e series typed and not yet written. For a saved
// carrier the answer is false, because the manifest rule finds its series in the table.
bool TF_Entidade2_Transportadora::SerieMdfePendente() {
    db::Query& q = Q_SerieEmpresa;
    if (Gravada() || !q.Active()) return false;
    // The count below covers fetched rows only; without this a series further down the list would
    // be missed. Cells are read by index, so the grid's current row does not move.
    q.fetchAll();
    const int campo = q.FieldByName("SERIE_MDFE").Index();
    for (int i = 0; i < q.fetchedCount(); ++i) {
        const db::Value& v = q.cellValue(i, campo);
        // A series of blanks counts as none: "  " is passed over and "1" ends the search.
        if (!v.isNull() && !QString::fromStdString(v.asString()).trimmed().isEmpty()) return true;
    }
    return false;
}

// Reads the series again only when nothing typed would be lost: a row in edit or a change not yet
// written leaves the list as it is.
void TF_Entidade2_Transportadora::RelerSerieMdfe() {
    db::Query& q = Q_SerieEmpresa;
    if (!q.Active() || Editando(q) || q.UpdatesPending()) return;
    q.Close();
    q.Open();
}

// Writes one list's pending changes in a transaction of their own. On success the cache is
// cleared; on failure the list is put back in a state the clerk can go on from, and the error is
// passed on.
void TF_Entidade2_Transportadora::AplicaLista(db::Query& q, bool exclusao) {
    try {
        fw::EmTransacao(DataModule_Library->Database1, [&q] { q.ApplyUpdates(); });
    } catch (...) {
        // A refused deletion is undone, so the row shows again. A refused addition or change keeps
        // what was typed and reopens the row for correction, provided the list has one and is not
        // in edit already.
        if (exclusao)
            q.CancelUpdates();
        else if (q.State() == db::dsBrowse && !q.IsEmpty())
            q.Edit();
        throw;
    }
    // After the transaction and not inside it: if the commit fails, the changes must still be
    // pending for the handler above.
    q.CommitUpdates();
}

// The one path that writes the carrier's row. Both datasets are posted to their caches, then one
// transaction writes them, and only then are the caches cleared. It returns true or throws; a
// failed rule leaves from the Post, before the transaction is begun.
bool TF_Entidade2_Transportadora::GravaTransportadora() {
    db::Dataset& e = F_Entidade2_Detalhe->qryEntidade;
    const double idEntidade = e.FieldByName("ID_ENTIDADE").AsFloat();
    if (Editando(QryTransportadora)) F("ID_ENTIDADE").AsFloat(idEntidade);
    // Before the carrier's post, because that post runs the manifest rule, which looks for a
    // waiting series in this list. One still being typed has to be in it by then.
    if (Editando(Q_SerieEmpresa)) Q_SerieEmpresa.Post();
    if (Editando(QryTransportadora)) QryTransportadora.Post();  // runs the rules; a refusal stays in edit
    const double tipo = F_Entidade2_Detalhe->IdTipo(TF_Entidade2_Detalhe::Transportadora);
    // Remembered before the write, so that the clearing afterwards concerns the series only if
    // they took part.
    const bool series = Q_SerieEmpresa.Active() && Q_SerieEmpresa.UpdatesPending();
    try {
        // The carrier row, the carrier kind and the MDF-e series still waiting for a new carrier
        // go together: none is written without the others.
        fw::EmTransacao(DataModule_Library->Database1, [&] {
            QryTransportadora.ApplyUpdates();
            GaranteRelacao(qryRelacEntidade, qryProxIdRelacEntidade, qryInsRelacEntidade, db::Value(idEntidade), tipo);
            if (series) Q_SerieEmpresa.ApplyUpdates();
        });
    } catch (...) {
        // The posted row goes back into edit so that the clerk can correct it and save again, its
        // changes still in the cache. The tests keep Edit from running on a closed or empty
        // dataset, where it would fail or begin a new row.
        if (QryTransportadora.Active() && !QryTransportadora.IsEmpty() && !Editando(QryTransportadora))
            QryTransportadora.Edit();
        throw;
    }
    QryTransportadora.CommitUpdates();
    if (series) Q_SerieEmpresa.CommitUpdates();
    return true;
}

// The save's rules as a list of names and checks, run from the top by BeforePost. Some also
// complete the row, turning a typed code into the key that is stored. The checks are called after
// this method has returned, so they hold the local helpers by value; capturing those by reference
// would leave them dangling.
std::vector<TF_Entidade2_Transportadora::RegraGravacao> TF_Entidade2_Transportadora::RegrasGravacao() {
    const std::string titulo = ui::Application::instance().Title;
    using T = TF_Entidade2_Transportadora;
    // Shows the refusal, its tab and its control, and ends the post. The control is named by its
    // member: a tab not made yet is made first, so that there is one to focus.
    auto recusa = [this, titulo](const std::string& texto, unsigned icone, ui::TTabSheet* aba, auto controle,
                                 bool seleciona = false) {
        if (aba) Paginas->Garante(aba);
        // The member is read only now. A pointer passed in by value would have been taken before
        // the tab was made and could be null.
        QWidget* foco = this->*controle;
        // Recorded before the box opens, so the refusal can be read while the message is still on
        // screen.
        UltimaRecusa = {texto, aba, foco};
        ui::Messages::MessageBox(texto, titulo, ui::MB_OK | icone);
        if (aba) {
            PageControl1->setActivePage(aba);
            // Climbs from the control to the window and brings to the front each sheet on the way,
            // so a control on a page within a page becomes visible too. The page control is looked
            // for two levels above the sheet, because a widget stands between them.
            for (QWidget* p = foco; p; p = p->parentWidget())
                if (auto* pg = qobject_cast<ui::TPageControl*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    if (auto* folha = qobject_cast<ui::TTabSheet*>(p)) pg->setActivePage(folha);
        }
        // A control that has the focus already is left alone, with its cursor and selection. A
        // disabled one could not take the focus.
        if (foco && !foco->hasFocus() && foco->isEnabled()) {
            foco->setFocus(Qt::OtherFocusReason);
            if (auto* e = qobject_cast<QLineEdit*>(foco); e && seleciona) e->selectAll();
        }
        // Leaves by exception, and the rules count on it: the code after a refusal uses values
        // that the refusal has just found missing.
        ui::Abort();
    };
    auto vazio = [this](const char* c) { return Vazio(F(c)); };
    // Null and 0 both count as not filled in, since AfterInsert and the lists may leave either.
    auto zero = [this](const char* c) { return F(c).IsNull() || F(c).AsFloat() == 0; };
    const unsigned aviso = ui::MB_ICONWARNING, info = ui::MB_ICONINFORMATION, erro = ui::MB_ICONERROR;
    return {
        {"conta contábil",
         [=, this] {
             // No account typed means no account stored: the key is cleared, or the former account
             // would stay behind the emptied field.
             if (vazio("NUMERO_CONTA")) return F("CODIGO_CONTA_CONTABIL").Clear();
             db::Query q("Data_Base");
             q.SQL.Add(
                 "SELECT /*PRG # 6003*/ codigo_conta_contabil, merix_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) possui_filhos "
                 "  FROM MERIX_FIS.Conta_Contabil  WHERE conta = :numero_conta ");
             q.ParamByName("numero_conta").AsString(F("NUMERO_CONTA").AsString());
             q.Open();
             if (q.Eof()) recusa("Conta Contábil não cadastrada!", erro, nullptr, &T::edtContaContabil);
             // An account that has others below it only groups them; the carrier must point at one
             // of the last level.
             if (q.FieldByName("possui_filhos").AsFloat() > 0)
                 recusa("A conta contábil não é do último nível !", erro, nullptr, &T::edtContaContabil);
             // The clerk edits the account's number, a joined column that is not written. This key
             // is what reaches the table.
             F("CODIGO_CONTA_CONTABIL").AsVariant(q.FieldByName("codigo_conta_contabil").AsVariant());
         }},
        {"conhecimento de transporte",
         [=, this] {
             // The demands on series and tax situation apply only to a carrier that issues the
             // transport document; for the others the fields may stay empty.
             if (F("GERAR_CONHECIMENTO_TRANSPORTE").AsFloat() != 1) return;
             if (zero("SERIE_TRANSPORTE"))
                 recusa("ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", info,
                        tbsConhecimentoTransporte, &T::edtSerie);
             if (F("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsFloat() == 1 && zero("SERIE_TRANSPORTE_FORA_ESTADO"))
                 recusa("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!",
                        info, tbsConhecimentoTransporte, &T::edtSerieForaEstado);
             if (vazio("SITUACAO_TRIBUTARIA_PIS_COFINS"))
                 recusa("ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!",
                        info, tbsConhecimentoTransporte, &T::edtSituacaoTributariaPisCofins);
             if (!ValidaSituacaoTributariaSaida()) {
                 Paginas->Garante(tbsConhecimentoTransporte);
                 // This refusal is recorded with an empty text and shows no box of its own. The
                 // tab is made first so that the control recorded is a real one.
                 UltimaRecusa = {std::string(), tbsConhecimentoTransporte, edtSituacaoTributariaPisCofins};
                 ui::Abort();
             }
         }},
        {"subcontratação",
         [=, this] {
             const std::string tipo = F("TIPO_SUBCONTRATACAO").AsString();
             // Only these three kinds need the payment fields. For another kind, or none, the
             // title species code is cleared and the rest of the rule is skipped.
             if (tipo != "CF" && tipo != "CI" && tipo != "CA") return F("CODIGO_ESPECIE").Clear();
             if (F("EMPRESA_LOCAL_PAGAR").IsNull())
                 recusa("ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.", aviso,
                        TabSheet2, &T::dbeEmpresaLocalPag);
             db::Value empresa = U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                                     F("EMPRESA_LOCAL_PAGAR").AsVariant());
             F("DESCRICAO_LOCAL_PAGAR").AsVariant(empresa);
             // A null name means that the company was not found. The description was already put
             // in the row, so the field shows blank while the message is up, and the typed code is
             // selected for retyping.
             if (empresa.isNull())
                 recusa("ATENÇÃO! Empresa Local não localizado, por favor verifique!", aviso, TabSheet2,
                        &T::dbeEmpresaLocalPag, true);
             if (F("CODIGO_ESPECIE").IsNull())
                 recusa("ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.", aviso,
                        TabSheet2, &T::dbeEspecieTituloPag);
             auto especie = U_MERIX::BuscaCampos("MERIX_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO, DESCRICAO",
                                                 "CODIGO_ESPECIE", "", F("CODIGO_ESPECIE").AsVariant());
             // Without a result the values below must not be read; recusa does not return, which
             // is what protects them.
             if (!especie) {
                 F("DESCRICAO_ESPECIE_TITULO").Clear();
                 recusa("ATENÇÃO! Espécie do Título não localizada, por favor verifique!", aviso, TabSheet2,
                        &T::dbeEspecieTituloPag, true);
             }
             // The values come in the order of the columns asked for above: 0 is the key and 1 the
             // description.
             F("DESCRICAO_ESPECIE_TITULO").AsString((*especie)[1].value.asString());
             if (F("CODIGO_EMPENHO_PAGAR").IsNull())
                 recusa("ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.", aviso,
                        TabSheet2, &T::dbeContaContabilPag);
             db::Value empenho = DescricaoEmpenhoPagar(F("CODIGO_EMPENHO_PAGAR").AsString());
             F("DESCRICAO_EMPENHO").AsVariant(empenho);
             if (empenho.isNull())
                 recusa("ATENÇÃO! Conta Contábil não localizada, por favor verifique!", aviso, TabSheet2,
                        &T::dbeContaContabilPag, true);
             // Stored last, when the company, the species and the account have passed, so a
             // refused post does not change the stored species.
             F("ESPECIE_TITULO_PAGAR").AsString((*especie)[0].value.asString());
         }},
        {"gerente",
         [=, this] {
             if (vazio("CODIGO_GERENTE")) return;
             db::Query q("Data_Base");
             q.SQL.Add("SELECT E.ID_ENTIDADE FROM MERIX_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :CODIGO AND (E.TIPO_ENTIDADE = 'F')");
             q.ParamByName("CODIGO").AsString(F("CODIGO_GERENTE").AsString());
             q.Open();
             if (q.Eof()) {
                 // With the cursor still in the field no box is shown here: edtGerenteExit gives
                 // the same message when the field is left. The post is refused all the same.
                 if (edtGerente->hasFocus()) {
                     UltimaRecusa = {std::string(), nullptr, edtGerente};
                     ui::Abort();
                 }
                 recusa("ATENÇÃO! Gerente não localizado, por favor verifique!", aviso, nullptr, &T::edtGerente);
             }
             // The row shows the manager's code, but the table stores the entity's id, found here.
             F("ID_ENTIDADE_GERENTE").AsVariant(q.Fields(0).AsVariant());
         }},
        {"manifesto",
         [=, this] {
             if (F("MDFE_GERAR").AsFloat() != 1) return;
             // The carrier's key alone names its series: a new carrier has no row of its own yet,
             // and its series wait in the list until the save writes them with it.
             db::Query q("Data_Base");
             q.SQL.Add(
                 "SELECT 1 FROM MERIX_VEN.TRANSPORTADORA_CTE TC, MERIX_FIS.EMPRESA E "
                 "WHERE E.CODIGO_EMPRESA = TC.CODIGO_EMPRESA "
                 "AND TC.SEQUENCIAL_TRANSPORTADORA = :SEQ AND TC.SERIE_MDFE IS NOT NULL");
             q.ParamByName("SEQ").AsFloat(Sequencial());
             q.Open();
             // A series in the table or one waiting in the list is enough. For a new carrier the
             // query finds nothing and the answer comes from SerieMdfePendente.
             if (q.Eof() && !SerieMdfePendente())
                 recusa("ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!", aviso,
                        tbsManifesto, &T::cxGridSerieEmpresa);
             // The registration is demanded of emitter type 1 only, and a "0" counts as missing:
             // type 1 with "0" is refused, while type 2 with "0" goes on to the next check.
             if ((vazio("RNTRC") || F("RNTRC").AsString() == "0") && F("TIPO_EMITENTE").AsFloat() == 1)
                 recusa("ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!", aviso,
                        tbsManifesto, &T::edtRntrcManifesto);
             if (zero("TIPO_EMITENTE"))
                 recusa("ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!",
                        info, tbsManifesto, &T::cbxTipoEmitente);
             if (zero("SEQUENCIAL_CATEGORIA_PEDIDO"))
                 recusa("ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!",
                        info, tbsManifesto, &T::edtCategoriaPedido);
         }},
        {"listas do cartão",
         [this] {
             // Until the card's tab is made the row holds what its lists would show.
             if (!Feita(TabSheet2)) return;
             const std::pair<ui::TDBLookupComboBox*, const char*> listas[] = {
                 {DBLookupComboBox1, "TIPO_CARTAO"}, {DBLookupComboBox2, "OPERADORA_CELULAR"},
                 {DBLookupComboBox3, "TIPO_PROPRIEDADE"}};
             for (auto [lista, campo] : listas) {
                 const db::Value k = lista->KeyValue();
                 // A list with nothing chosen, null or 0, leaves the column as it was and does not
                 // wipe a stored value.
                 if (!k.isNull() && k.asFloat() != 0) F(campo).AsVariant(k);
             }
         }},
        {"tipo de subcontratação",
         [=, this] {
             // Only a carrier marked as subcontracted needs the kind; 0 or null in the mark lets
             // the post go on.
             if (F("SUBCONTRATADO").AsFloat() == 1 && vazio("TIPO_SUBCONTRATACAO"))
                 recusa("ATENÇÃO: É necessário informar o Tipo de Subcontratação.", info, TabSheet2, &T::rdgTipoSubcontrato);
         }},
    };
}

// Picks a manager from the entities of type 'F', the same restriction as the lookup on leaving the
// field, so a picked code is found again there.
void TF_Entidade2_Transportadora::btnGerenteClick() {
    if (!btnGerente->isEnabled()) return;
    if (edtGerente->isEnabled()) edtGerente->setFocus(Qt::OtherFocusReason);
    db::Value v = PesquisaGlobal5(
        "SELECT E.CODIGO_ENTIDADE \"Código\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF\" FROM MERIX_VEN.ENTIDADE E "
        "WHERE E.TIPO_ENTIDADE = 'F' ORDER BY E.NOME",
        1, 2, 3, "");
    // No choice made: the row is not put into edit, so looking at the list does not enable the
    // save.
    if (v.isNull()) return;
    EditaTransportadora();
    F("CODIGO_GERENTE").AsVariant(v);
    edtGerenteExit();
}

// Shows the name for the manager's code. It fills the name alone; the id that is stored is set by
// the manager rule at the post.
void TF_Entidade2_Transportadora::edtGerenteExit() {
    if (!QryTransportadora.Active()) return;
    // Brings the typed text into the field first, since the lines below read the field and not the
    // edit.
    edtGerente->UpdateRecord();
    if (Vazio(F("CODIGO_GERENTE"))) {
        // An empty code clears the name only if there is one, so passing through an empty field
        // does not begin an edit or enable the save.
        if (!F("NOME_GERENTE").IsNull()) {
            EditaTransportadora();
            F("NOME_GERENTE").Clear();
        }
        return;
    }
    EditaTransportadora();
    db::Query q("Data_Base");
    q.SQL.Add("SELECT E.NOME FROM MERIX_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :CODIGO AND (TIPO_ENTIDADE = 'F')");
    q.ParamByName("CODIGO").AsString(F("CODIGO_GERENTE").AsString());
    q.Open();
    if (!q.Eof()) return F("NOME_GERENTE").AsVariant(q.Fields(0).AsVariant());
    // The unknown code stays for correction while the name, which belonged to another code, goes.
    // The cursor returns to the field after the message is closed.
    F("NOME_GERENTE").Clear();
    ui::Messages::MessageBox("ATENÇÃO! Gerente não localizado, por favor verifique!", ui::Application::instance().Title,
                             ui::MB_OK | ui::MB_ICONWARNING);
    edtGerente->setFocus(Qt::OtherFocusReason);
}

// The window closes with mrOk only after a complete save. A refusal or a database error leaves by
// exception before the result is set, so the window stays open with the row in edit.
void TF_Entidade2_Transportadora::B_GravaClick() {
    if (!B_Grava->isEnabled()) return;
    AplicaSerieMdfe();
    if (GravaTransportadora()) setModalResult(ui::mrOk);
}

// Sets the result and nothing more: no change is written or dropped here.
void TF_Entidade2_Transportadora::B_SairClick() { setModalResult(ui::mrCancel); }

// With the carrier's row in edit it asks what to do: cancel keeps the window open, no drops the
// changes, and yes saves and closes only if the save succeeds. With no edit under way it leaves
// podeFechar as it came and asks nothing.
void TF_Entidade2_Transportadora::FormCloseQuery(bool& podeFechar) {
    if (!QryTransportadora.Active() || !Editando(QryTransportadora)) return;
    const int r = ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (r == ui::IDCANCEL) {
        podeFechar = false;
    } else if (r == ui::IDNO) {
        // Cancel ends the edit in progress and CancelUpdates drops what earlier posts left in the
        // cache; either alone could leave a change behind.
        QryTransportadora.Cancel();
        QryTransportadora.CancelUpdates();
        // The MDF-e series typed and not written go with the carrier's changes; the grids left
        // as the window hides write nothing.
        if (Q_SerieEmpresa.Active()) {
            if (Editando(Q_SerieEmpresa)) Q_SerieEmpresa.Cancel();
            Q_SerieEmpresa.CancelUpdates();
        }
        // Stays raised until the next FormShow lowers it.
        descartando_ = true;
    } else {
        // The error is reported here and not let out of the close event. podeFechar goes false, so
        // the clerk returns to the window with the data still there to correct.
        try {
            AplicaSerieMdfe();
            podeFechar = GravaTransportadora();
        } catch (...) {
            podeFechar = false;
            ui::reportCurrentException(this);
        }
    }
}
