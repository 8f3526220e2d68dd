// The cattle rancher window: the rancher row with its Funrural and batch rules, its save with the
// kind row, and the tax-suspension processes linked to it.
#include "ledgerpatch/staff/U_Entidade2_Pecuarista.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "framework/Telas.h"
#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/Comum.h"
#include "ledgerpatch/staff/U_EntidadePecuaristaDocumentos.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Pecuarista_Dados.h"

TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista = nullptr;

namespace {

// The insert and the update of the rancher are both generated from this list. A column added here
// is written by both, and its name must also be a field of Q_Pecuarista, as the parameters carry
// the same names.
const char* const kColunas[] = {"ID_PECUARISTA",       "ID_ENTIDADE",     "CPF_CNPJ",           "CNPJ",
                                "POSSUI_CNPJ",         "UTILIZA_CNPJ_SEFAZ", "DESTACA_FUNRURAL", "INCIDENCIA_FUNRURAL",
                                "ALIQUOTA_FUNRURAL",   "TIPO_PESSOA",     "PREVIDENCIA_CONTRIBUICAO", "NR_LOTE_INICIAL",
                                "NR_LOTE_FINAL"};

// Returns the first column of the first row, or a null value when there is no row. A caller cannot
// tell a missing row from a null column, so the rules that only test for existence select the
// constant 1.
db::Value valor(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> params) {
    db::Query q("Data_Base");
    q.SQL.Add(sql);
    for (const auto& [nome, v] : params) q.ParamByName(nome).AsVariant(v);
    q.Open();
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

// Shows the message and then aborts by exception, so nothing after a call to it runs and the post
// that asked for the rule is stopped. A null titulo takes the application's title. The focus moves
// only to a field that is visible and enabled, as one on a hidden panel or page could not take it.
[[noreturn]] void recusa(const std::string& texto, const char* titulo, unsigned icone, QWidget* foco) {
    ui::Messages::MessageBox(texto, titulo ? std::string(titulo) : ui::Application::instance().Title, ui::MB_OK | icone);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    ui::Abort();
}

// The current entity row, read from the detail window each time. F_Entidade2_Detalhe must exist
// with its query open before a rancher window is created, because the constructor already reads
// ID_ENTIDADE from here.
db::Dataset& dadosEntidade() { return F_Entidade2_Detalhe->qryEntidade; }

}  // namespace

// Datasets come before controls, since the controls are bound to the data sources. The rancher row
// is opened here and not in FormShow, so the window can also be used without being shown, as
// AtualizaDocumentoPecuarista does.
TF_Entidade2_Pecuarista::TF_Entidade2_Pecuarista(QWidget* owner) : TF_DetailGrid5(owner, "F_Entidade2_Pecuarista") {
    setCaption(QStringLiteral("Entidade Pecuarista"));
    CriaDatasets();
    CriaControles();
    CriaDocumentos();
    staff::EscondeNovo(*this);
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    OnDestroy = [this] {
        if (F_Entidade2_Pecuarista == this) F_Entidade2_Pecuarista = nullptr;
        // The documents window goes with this one, and its pointer is emptied so that nobody
        // reaches a freed window.
        if (F_EntidadePecuaristaDocumentos) F_EntidadePecuaristaDocumentos->Free();
        F_EntidadePecuaristaDocumentos = nullptr;
    };
    MainTable = &Q_Pecuarista;
    Q_Pecuarista.ParamByName("ID_ENTIDADE").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
    Q_Pecuarista.Open();
    // An entity with no rancher row yet gets a new one, filled by AfterInsert; otherwise the
    // existing row goes into edit. Editando() is therefore true from the start, which is why
    // closing compares values instead of relying on the state.
    if (Q_Pecuarista.IsEmpty())
        Q_Pecuarista.Append();
    else
        Q_Pecuarista.Edit();
    resize(800, 413);
}

TF_Entidade2_Pecuarista::~TF_Entidade2_Pecuarista() {
    if (F_Entidade2_Pecuarista == this) F_Entidade2_Pecuarista = nullptr;
    // Qt deletes child widgets after this body has run, so a documents window owned by this one is
    // about to go and its pointer is dropped. One with another parent keeps its pointer.
    if (F_EntidadePecuaristaDocumentos && F_EntidadePecuaristaDocumentos->parent() == this) F_EntidadePecuaristaDocumentos = nullptr;
}

bool TF_Entidade2_Pecuarista::Editando() const {
    return Q_Pecuarista.State() == db::dsEdit || Q_Pecuarista.State() == db::dsInsert;
}

void TF_Entidade2_Pecuarista::CriaDatasets() {
    Q_Pecuarista.Name = "Q_Pecuarista";
    Q_Pecuarista.CachedUpdates = true;
    Q_Pecuarista.SQL.Add("SELECT /*PRG# 7348*/ * FROM( SELECT * FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE)");
    std::string cols, vals, sets;
    // Builds three comma-separated lists in one pass. CNPJ adds "CNPJ" to the columns, ":CNPJ" to
    // the values and "CNPJ = :CNPJ" to the update, while PREVIDENCIA_CONTRIBUICAO is wrapped in
    // NVL so that a null is stored as '1'.
    for (const char* c : kColunas) {
        const std::string v = std::string(c) == "PREVIDENCIA_CONTRIBUICAO" ? "NVL(:PREVIDENCIA_CONTRIBUICAO, '1')"
                                                                            : std::string(":") + c;
        cols += std::string(cols.empty() ? "" : ", ") + c;
        vals += std::string(vals.empty() ? "" : ", ") + v;
        sets += std::string(sets.empty() ? "" : ", ") + c + " = " + v;
    }
    Upd_Pecuarista.InsertSQL.setText("INSERT /*PRG# 7348*/ INTO MERIX_PEC.PECUARISTA (" + cols + ") VALUES (" + vals + ")");
    // The row is found by the key it was read with, through the OLD_ parameter.
    Upd_Pecuarista.ModifySQL.setText("UPDATE /*PRG# 7348*/ MERIX_PEC.PECUARISTA SET " + sets +
                                     " WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA");
    Upd_Pecuarista.DeleteSQL.setText("DELETE /*PRG# 7348*/ FROM MERIX_PEC.PECUARISTA WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA");
    Q_Pecuarista.UpdateObject = &Upd_Pecuarista;
    DS_Pecuarista = new ui::TDataSource("DS_Pecuarista", this, &Q_Pecuarista);
    // Set again at each open, once the fields are there to take it.
    Q_Pecuarista.AfterOpen = [](db::Dataset& ds) { ds.FieldByName("ALIQUOTA_FUNRURAL").DisplayFormat = "##0.00"; };
    // The key is drawn when the row is first stored (ArmazenaPecuarista): a window opened and left
    // unsaved, or opened unseen for the entity's document, uses no sequence value.
    Q_Pecuarista.AfterInsert = [](db::Dataset& ds) {
        // Link and document are copied from the entity as it stands now; a later change of the
        // entity's document reaches a stored rancher through AtualizaDocumentoPecuarista.
        ds.FieldByName("ID_ENTIDADE").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
        ds.FieldByName("CPF_CNPJ").AsVariant(dadosEntidade().FieldByName("CPF_CNPJ").AsVariant());
        // Flags and numbers start at 0 rather than null. With reserved batches switched on, those
        // zeros do not pass the batch rule, so the clerk has to type both numbers.
        for (const char* c : {"DESTACA_FUNRURAL", "POSSUI_CNPJ", "UTILIZA_CNPJ_SEFAZ", "NR_LOTE_INICIAL", "NR_LOTE_FINAL",
                              "ALIQUOTA_FUNRURAL"})
            ds.FieldByName(c).AsInteger(0);
        ds.FieldByName("INCIDENCIA_FUNRURAL").AsString("R");
        ds.FieldByName("PREVIDENCIA_CONTRIBUICAO").AsString("1");
        const std::string forma = dadosEntidade().FieldByName("TIPO_ENTIDADE").AsString();
        // F and J are carried over from the entity, and any other form, or none, becomes F. The
        // radio group's A and C are never set here; the clerk chooses them.
        ds.FieldByName("TIPO_PESSOA").AsString(forma == "F" || forma == "J" ? forma : "F");
    };
    // Rules run in list order at each post. The first to refuse throws out of the loop, so one
    // message is shown and the row is not posted.
    Q_Pecuarista.BeforePost = [this](db::Dataset&) {
        for (const RegraGravacao& r : RegrasGravacao()) r.second();
    };
    // The save button follows the edit state. FormShow switches it off at the end of its set-up,
    // and the next change of data or state brings it back through these two handlers.
    DS_Pecuarista->OnDataChange = [this](db::DataSource&, db::Field*) { B_Grava->setEnabled(Editando()); };
    DS_Pecuarista->OnStateChange = [this](db::DataSource&) { B_Grava->setEnabled(Editando()); };

    Q_Previdencia.Name = "Q_Previdencia";
    Q_Previdencia.SQL.Add("SELECT /*PRG# 7348*/ CODIGO, DESCRICAO FROM MERIX_PEC.V_INDICADOR_AQUISICAO_PEC ORDER BY CODIGO");
    DS_Previdencia = new ui::TDataSource("DS_Previdencia", this, &Q_Previdencia);

    Q_Processos.Name = "Q_Processos";
    Q_Processos.CachedUpdates = true;
    // The outer join on the type keeps a process in the list even when its type has no
    // description.
    Q_Processos.SQL.Add(
        "SELECT /*PRG# 7348*/ L.ID_PECUARISTA_PROC_JUDICIAL, L.ID_PECUARISTA, L.ID_REINF_PROCESSO, R.CODIGO_TIPO_PROCESSO, "
        "T.DESCRICAO TIPO, R.NUMERO_PROCESSO, R.INICIO_VALIDADE, R.FIM_VALIDADE "
        "FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL L, MERIX_FIS.REINF_PROCESSO R, MERIX_FIS.V_REINF_TIPO_PROCESSO T "
        "WHERE R.ID_REINF_PROCESSO = L.ID_REINF_PROCESSO AND T.CODIGO_TIPO_PROCESSO(+) = R.CODIGO_TIPO_PROCESSO "
        "AND L.ID_PECUARISTA = :ID_PECUARISTA ORDER BY R.NUMERO_PROCESSO");
    // There is an insert and a delete but no update, because a link is added or removed and never
    // altered.
    upd_Processos.InsertSQL.setText(
        "INSERT INTO MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL (ID_PECUARISTA_PROC_JUDICIAL, ID_PECUARISTA, ID_REINF_PROCESSO) "
        "VALUES (:ID_PECUARISTA_PROC_JUDICIAL, :ID_PECUARISTA, :ID_REINF_PROCESSO)");
    upd_Processos.DeleteSQL.setText(
        "DELETE FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA_PROC_JUDICIAL = :OLD_ID_PECUARISTA_PROC_JUDICIAL");
    Q_Processos.UpdateObject = &upd_Processos;
    DS_Processos = new ui::TDataSource("DS_Processos", this, &Q_Processos);
    // The link copies the rancher's key when the row is appended, so the rancher must already have
    // been stored. Both ways of adding a process save it first.
    Q_Processos.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_PECUARISTA_PROC_JUDICIAL").AsFloat(U_MERIX::ProximoSequencial("MERIX_PEC.SQ_PECUARISTA_PROC_JUDICIAL"));
        ds.FieldByName("ID_PECUARISTA").AsVariant(Q_Pecuarista.FieldByName("ID_PECUARISTA").AsVariant());
    };
    Q_Processos.BeforePost = [this](db::Dataset&) {
        for (const RegraGravacao& r : RegrasProcesso()) r.second();
    };
}

void TF_Entidade2_Pecuarista::CriaControles() {
    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    ClientLayout->addWidget(PageControl1, 1);
    tsDados = PageControl1->addSheet("tsDados", QStringLiteral("Dados"));
    tsCartaoAssinatura = PageControl1->addSheet("tsCartaoAssinatura", QStringLiteral("Cartão Assinatura"));
    tsDocumentos = PageControl1->addSheet("tsDocumentos", QStringLiteral("Documentos"));
    tsProcessos = PageControl1->addSheet("tsProcessos", QStringLiteral("Processos de Suspensão Contribuição"));
    // The pages behind the data page are made, and their lists read, the first time each is shown;
    // a page made later takes the entity's lock as the others.
    Paginas = new fw::PaginasSobDemanda(PageControl1);
    // FormShow locks only the controls that exist by then. A page built later would stay open for
    // an inactive entity without this.
    Paginas->AoConstruir = [](ui::TTabSheet* aba) {
        U_MERIX::HabilitaControles(aba, dadosEntidade().FieldByName("ATIVA").AsFloat() != 0);
    };
    // The list is read right after the page is first built. From then on FormShow refreshes it at
    // each show.
    Paginas->Registra(tsProcessos, [this] {
        CriaProcessos();
        ui::dispatch([this] { AbreProcessos(); }, this);
    });
    Ui::TF_Entidade2_Pecuarista_Dados tela;
    tela.setupUi(tsDados);
    fw::RotulosSeguemCampos(tsDados);
    DBText1 = tela.DBText1;
    // Found by name instead of being taken from tela, so it may be null; FormShow tests it before
    // setting the caption.
    Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
    DBEdit1 = tela.DBEdit1;
    DBdtCNPJ = tela.DBdtCNPJ;
    DBEFunrural = tela.DBEFunrural;
    dbeNr_lote_inicial = tela.dbeNr_lote_inicial;
    dbeNr_lote_final = tela.dbeNr_lote_final;
    DBCheckBox1 = tela.DBCheckBox1;
    DBCheckBox2 = tela.DBCheckBox2;
    DBCheckBox3 = tela.DBCheckBox3;
    cxDBRGpFunrural = tela.cxDBRGpFunrural;
    DBRadioGroup1 = tela.DBRadioGroup1;
    cxDBLookupComboBox1 = tela.cxDBLookupComboBox1;
    pnlLoteAbate = tela.pnlLoteAbate;
    DBText1->setDataSource(DS_Pecuarista);
    DBText1->setDataField("ID_PECUARISTA");
    DBText1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    const std::pair<ui::TDBEdit*, const char*> campos[] = {{DBEdit1, "CPF_CNPJ"}, {DBdtCNPJ, "CNPJ"},
                                                           {DBEFunrural, "ALIQUOTA_FUNRURAL"},
                                                           {dbeNr_lote_inicial, "NR_LOTE_INICIAL"},
                                                           {dbeNr_lote_final, "NR_LOTE_FINAL"}};
    for (auto [e, c] : campos) {
        e->setDataSource(DS_Pecuarista);
        e->setDataField(c);
    }
    for (auto [c, campo] : {std::pair{DBCheckBox1, "DESTACA_FUNRURAL"}, std::pair{DBCheckBox2, "POSSUI_CNPJ"},
                            std::pair{DBCheckBox3, "UTILIZA_CNPJ_SEFAZ"}}) {
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(DS_Pecuarista);
        c->setDataField(campo);
    }
    cxDBRGpFunrural->setItems({QStringLiteral("Incidência sobre Receita de Comercialização"),
                               QStringLiteral("Incidência sobre Folha de Pagamento")});
    // R is index 0 and F index 1. habilitaFunrural tests for an index above 0, so the order of
    // these values matters.
    cxDBRGpFunrural->setValues({"R", "F"});
    cxDBRGpFunrural->setDataSource(DS_Pecuarista);
    cxDBRGpFunrural->setDataField("INCIDENCIA_FUNRURAL");
    DBRadioGroup1->setItems({QStringLiteral("Pessoa Jurídica Agropecuária"), QStringLiteral("Pessoa Jurídica Cooperativa"),
                             QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica em Geral")});
    // The position counts here too: index 2 is F, which the RUC rule reads from the control to let
    // natural persons through. Moving the items changes that rule.
    DBRadioGroup1->setValues({"A", "C", "F", "J"});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataSource(DS_Pecuarista);
    DBRadioGroup1->setDataField("TIPO_PESSOA");
    cxDBLookupComboBox1->KeyField = "CODIGO";
    cxDBLookupComboBox1->ListField = "DESCRICAO";
    cxDBLookupComboBox1->setListSource(DS_Previdencia);
    cxDBLookupComboBox1->setDataSource(DS_Pecuarista);
    cxDBLookupComboBox1->setDataField("PREVIDENCIA_CONTRIBUICAO");
    // Qt emits clicked for the user's action and not for setChecked, so loading a record does not
    // run habilitaFunrural through this connection; FormShow calls it for that case.
    QObject::connect(DBCheckBox1, &QCheckBox::clicked, this,
                     [this] { ui::dispatch([this] { habilitaFunrural(DBCheckBox1->isChecked()); }, this); });
    cxDBRGpFunrural->OnClick = [this] { habilitaFunrural(DBCheckBox1->isChecked()); };
    FirstTabField = DBEdit1;
}

// Runs once, when the page is first needed, either by being shown or through Paginas->Garante.
// Until then grdProcessos and its buttons do not exist.
void TF_Entidade2_Pecuarista::CriaProcessos() {
    auto* lp = new QHBoxLayout(tsProcessos);
    grdProcessos = ui::component<ui::DBGrid>(tsProcessos, "grdProcessos");
    grdProcessos->setDataSource(DS_Processos);
    grdProcessos->addColumn("NUMERO_PROCESSO", QStringLiteral("Processo"), 180);
    grdProcessos->addColumn("TIPO", QStringLiteral("Tipo"), 120);
    grdProcessos->addColumn("INICIO_VALIDADE", QStringLiteral("Inicio Validade"), 100);
    grdProcessos->addColumn("FIM_VALIDADE", QStringLiteral("Fim Validade"), 100);
    // Links are only added and removed through the buttons: the grid selects, it never edits.
    grdProcessos->ReadOnly = true;
    grdProcessos->setMultiSelect(true);
    lp->addWidget(grdProcessos, 1);
    auto* botoes = new QVBoxLayout();
    SpeedButton1 = ui::component<ui::TSpeedButton>(tsProcessos, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("+"));
    SpeedButton1->setToolTip(QStringLiteral("Adicionar processo"));
    SpeedButton2 = ui::component<ui::TSpeedButton>(tsProcessos, "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("-"));
    SpeedButton2->setToolTip(QStringLiteral("Excluir processo"));
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton2);
    botoes->addStretch(1);
    lp->addLayout(botoes);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
}

// A rancher not yet stored has a null key, and an SQL comparison with null matches nothing, so the
// list opens empty.
void TF_Entidade2_Pecuarista::AbreProcessos() {
    Q_Processos.Close();
    Q_Processos.ParamByName("ID_PECUARISTA").AsVariant(Q_Pecuarista.FieldByName("ID_PECUARISTA").AsVariant());
    Q_Processos.Open();
}

void TF_Entidade2_Pecuarista::FormShow() {
    TF_DetailGrid5::FormShow();
    FirstTabField = DBEdit1;
    PageControl1->setActivePage(tsDados);
    Q_Previdencia.Close();
    Q_Previdencia.Open();
    // Label and masks by the entity's person form and the company's country.
    db::Dataset& cfg = F_Entidade2_Detalhe->Q_ConfigMerix;
    // This one test decides where the caption and mask of the document come from: fixed names and
    // config_merix for country 55, the exterior settings of Q_ConfigMerix otherwise.
    const bool brasil = cfg.FieldByName("CODIGO_PAIS_EMPRESA").AsFloat() == 55;
    db::Query m("Data_Base");
    m.SQL.Add("select /*PRG# 7348*/ mascara_cnpj, mascara_cpf from merix.config_merix");
    m.Open();
    const std::string mascaraCnpj = m.Eof() ? std::string() : m.Fields(0).AsString();
    const std::string mascaraCpf = m.Eof() ? std::string() : m.Fields(1).AsString();
    // Index 0 is handled as a legal person and 1 as a natural one. Any other choice, including
    // none, keeps the neutral caption and an empty mask.
    const int forma = F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex();
    // Falls back to the usual name when the exterior caption is not configured: an empty setting
    // gives "CNPJ" or "CPF". The exterior masks have no such fallback, so an empty one means no
    // mask.
    auto ou = [](const std::string& a, const char* b) { return a.empty() ? std::string(b) : a; };
    std::string rotulo = "NºDocumento", mascara;
    if (forma == 0) {
        rotulo = brasil ? "CNPJ" : ou(cfg.FieldByName("NOMENCLATURA_REGISTRO_EXTERIOR").AsString(), "CNPJ");
        mascara = brasil ? mascaraCnpj : cfg.FieldByName("EXTERIOR_MASCARA_PESSOA_JURID").AsString();
    } else if (forma == 1) {
        rotulo = brasil ? "CPF" : ou(cfg.FieldByName("EXTERIOR_NOMENCLATURA_FISICA").AsString(), "CPF");
        mascara = brasil ? mascaraCpf : cfg.FieldByName("EXTERIOR_MASCARA_PESSOA_FISICA").AsString();
    }
    if (Label2) Label2->setText(QString::fromStdString(rotulo));
    Q_Pecuarista.FieldByName("CPF_CNPJ").EditMask = mascara;
    // The separate CNPJ field keeps the CNPJ mask whatever the country or the form of the person.
    Q_Pecuarista.FieldByName("CNPJ").EditMask = mascaraCnpj;
    // The batch panel shows only when the setting is 1, and the window is 89 taller to hold it.
    // The same setting turns on the batch rule in RegrasGravacao.
    const bool lotes = U_MERIX::BuscaConfig("LOTES_ABATE_MANUAL_RESERVADOS").asFloat() == 1;
    pnlLoteAbate->setVisible(lotes);
    resize(width(), lotes ? 502 : 413);
    const bool ativa = dadosEntidade().FieldByName("ATIVA").AsFloat() != 0;
    // Order matters: the whole window and the toolbar are locked or opened first, then the two
    // buttons get their own state. Otherwise an inactive entity would leave no Exit button to use.
    U_MERIX::HabilitaControles(ClientArea, ativa);
    U_MERIX::HabilitaControles(ToolBar1, ativa);
    B_Sair->setEnabled(true);
    B_Grava->setEnabled(false);
    // Only a stored row of an active entity is adjusted; a new one already carries the defaults.
    // The call can change the rate and the incidence.
    if (ativa && Q_Pecuarista.State() == db::dsEdit) habilitaFunrural(Q_Pecuarista.FieldByName("DESTACA_FUNRURAL").AsFloat() == 1);
    if (Paginas->Construida(tsProcessos)) AbreProcessos();
    AbreDocumentos();
    // Kept last, so that values changed by the show itself belong to the snapshot and closing does
    // not ask about them.
    mostrados_.Guarda(Q_Pecuarista);
}

// Sets which Funrural controls are open and clears what no longer applies. Unticked: group
// disabled, rate locked, rate 0 and incidence R. Ticked with F chosen: the rate can be typed.
// Ticked with R chosen: the rate goes back to 0 and is locked.
void TF_Entidade2_Pecuarista::habilitaFunrural(bool Status) {
    auto zera = [this] {
        if (!Editando()) return;
        // Each field is compared before it is written, so values already in place are not set
        // again and the row does not count as touched. Outside edit or insert nothing is written.
        if (Q_Pecuarista.FieldByName("ALIQUOTA_FUNRURAL").AsFloat() != 0) Q_Pecuarista.FieldByName("ALIQUOTA_FUNRURAL").AsFloat(0);
        if (Q_Pecuarista.FieldByName("INCIDENCIA_FUNRURAL").AsString() != "R")
            Q_Pecuarista.FieldByName("INCIDENCIA_FUNRURAL").AsString("R");
    };
    // The rate edit is painted as it is locked: window colour when typed into, button face when not.
    cxDBRGpFunrural->setEnabled(Status);
    ui::setLocked(DBEFunrural, !Status);
    if (!Status) zera();
    if (cxDBRGpFunrural->ItemIndex() > 0) {
        ui::setLocked(DBEFunrural, false);
    } else {
        zera();
        ui::setLocked(DBEFunrural, true);
    }
}

// Each entry pairs a name with a check that returns quietly or refuses through recusa. The first
// applies outside country 55, the second only inside it, and the third anywhere when batches are
// reserved by hand.
std::vector<TF_Entidade2_Pecuarista::RegraGravacao> TF_Entidade2_Pecuarista::RegrasGravacao() {
    db::Query* const q = &Q_Pecuarista;
    return {
        {"dígito do RUC",
         [this, q] {
             db::Dataset& cfg = F_Entidade2_Detalhe->Q_ConfigMerix;
             if (cfg.FieldByName("CODIGO_PAIS_EMPRESA").AsFloat() == 55) return;
             // Checked only when the setting asks for it, and never for index 2 of the group,
             // Pessoa Física.
             if (cfg.FieldByName("VALIDA_RUC_REGISTRO_EXTERIOR").AsFloat() != 1 || DBRadioGroup1->ItemIndex() == 2) return;
             const std::string doc = q->FieldByName("CPF_CNPJ").AsString();
             // Refusing an empty document here also protects the substr calls below, which take
             // one from its length.
             if (doc.empty()) recusa("Dígito Verificador do RUC inválido! ", nullptr, ui::MB_ICONINFORMATION, DBEdit1);
             const db::Value digito = valor(
                 "SELECT /*PRG#4370*/ merix_ven.pkg_entidade.Pa_Calcular_Dv_11_A(merix.so_numero(:DOC)) digito FROM DUAL",
                 {{"DOC", db::Value(doc.substr(0, doc.size() - 1))}});
             // The last character is the check digit and the rest goes to the database function.
             // For "80012345-6" the function gets "80012345-", reduced by so_numero, and its
             // answer must be "6". A null answer refuses as well.
             if (digito.isNull() || digito.asString() != doc.substr(doc.size() - 1))
                 recusa("Dígito Verificador do RUC inválido! ", nullptr, ui::MB_ICONINFORMATION, DBEdit1);
         }},
        {"CNPJ",
         [this, q] {
             if (F_Entidade2_Detalhe->Q_ConfigMerix.FieldByName("CODIGO_PAIS_EMPRESA").AsFloat() != 55) return;
             // A rancher not marked as having a CNPJ is not checked, nor is any when the
             // validation setting is off.
             if (q->FieldByName("POSSUI_CNPJ").AsFloat() != 1 || U_MERIX::BuscaConfig("VALIDAR_CNPJ_CPF").asFloat() != 1) return;
             const std::string cnpj = q->FieldByName("CNPJ").AsString();
             const db::Value ok = valor("SELECT MERIX_MAT.CNPJ(:CNPJ) VALIDO FROM DUAL", {{"CNPJ", db::Value(cnpj)}});
             // The number made only of nines is refused whatever the database function says of it.
             if (ok.asString() == "N" || cnpj == "99.999.999/9999-99")
                 recusa("CNPJ Inválido!", "Atenção", ui::MB_ICONWARNING, DBdtCNPJ);
         }},
        {"lotes reservados",
         [this, q] {
             if (U_MERIX::BuscaConfig("LOTES_ABATE_MANUAL_RESERVADOS").asFloat() != 1) return;
             const db::Field& ini = q->FieldByName("NR_LOTE_INICIAL");
             const db::Field& fim = q->FieldByName("NR_LOTE_FINAL");
             // Null, zero and negative numbers are refused for either end, and then the order is
             // checked. From 100 to 100 passes as a range of one batch, while 100 to 99 is
             // refused.
             if (ini.IsNull() || ini.AsFloat() <= 0)
                 recusa("Atenção! O campo Lote Inicial deve conter valor maior que Zero. ", nullptr, ui::MB_ICONINFORMATION,
                        dbeNr_lote_inicial);
             if (fim.IsNull() || fim.AsFloat() <= 0)
                 recusa("Atenção! O campo Lote Final deve conter valor maior que Zero. ", nullptr, ui::MB_ICONINFORMATION,
                        dbeNr_lote_final);
             if (fim.AsFloat() < ini.AsFloat())
                 recusa("Atenção! O Lote Final não pode ser menor que o Lote Inicial. ", nullptr, ui::MB_ICONINFORMATION,
                        dbeNr_lote_final);
         }},
    };
}

// Both checks ask the database, so they see links already written and not rows waiting in the
// cache. AdicionaProcesso writes each link at once, which keeps the two in step. A row without a
// process key passes both.
std::vector<TF_Entidade2_Pecuarista::RegraGravacao> TF_Entidade2_Pecuarista::RegrasProcesso() {
    db::Query* const q = &Q_Processos;
    return {
        {"mesma validade",
         [q] {
             const db::Value proc = q->FieldByName("ID_REINF_PROCESSO").AsVariant();
             if (proc.isNull() || proc.asFloat() <= 0) return;
             // Another stored process of this rancher with this process's validity.
             const db::Value outro = valor(
                 "SELECT 1 FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL L, MERIX_FIS.REINF_PROCESSO R, MERIX_FIS.REINF_PROCESSO P "
                 "WHERE L.ID_PECUARISTA = :PEC AND R.ID_REINF_PROCESSO = L.ID_REINF_PROCESSO AND P.ID_REINF_PROCESSO = :PROC "
                 "AND R.ID_REINF_PROCESSO <> P.ID_REINF_PROCESSO AND R.INICIO_VALIDADE = P.INICIO_VALIDADE "
                 "AND R.FIM_VALIDADE = P.FIM_VALIDADE",
                 {{"PEC", q->FieldByName("ID_PECUARISTA").AsVariant()}, {"PROC", proc}});
             // Start and end must both be equal: two processes valid from 1 January to 31 December
             // clash, but not if one ends a day earlier. In SQL null equals nothing, so a process
             // without an end date clashes with none.
             if (!outro.isNull())
                 recusa("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!", "Atenção", ui::MB_ICONWARNING,
                        nullptr);
         }},
        {"processo repetido",
         [q] {
             const db::Value proc = q->FieldByName("ID_REINF_PROCESSO").AsVariant();
             if (proc.isNull() || proc.asFloat() <= 0) return;
             // Compared with the stored links: the process is linked once.
             const db::Value ja = valor(
                 "SELECT 1 FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA = :PEC AND ID_REINF_PROCESSO = :PROC",
                 {{"PEC", q->FieldByName("ID_PECUARISTA").AsVariant()}, {"PROC", proc}});
             if (!ja.isNull())
                 recusa("Operação Não Permitida. Esse mesmo processo já foi adicionado!", "Atenção", ui::MB_ICONWARNING, nullptr);
         }},
    };
}

// Writes the rancher and then its kind row, and must run inside a transaction, which GravaDados
// provides. It confirms nothing in the cache itself, so a rollback can be followed by another try.
void TF_Entidade2_Pecuarista::ArmazenaPecuarista() {
    db::Query& q = Q_Pecuarista;
    // The null test keeps a key drawn by an earlier failed save, so a retry does not use up
    // another sequence value.
    if (q.State() == db::dsInsert && q.FieldByName("ID_PECUARISTA").IsNull())
        q.FieldByName("ID_PECUARISTA").AsFloat(U_MERIX::ProximoSequencial("MERIX_PEC.SQ_PECUARISTA"));
    // The post is what runs RegrasGravacao, and it comes before anything is sent to the database.
    if (Editando()) q.Post();
    q.ApplyUpdates();
    staff::GravaRelacaoTipo(q.FieldByName("ID_ENTIDADE").AsVariant(), F_Entidade2_Detalhe->IdTipo(TF_Entidade2_Detalhe::Pecuarista));
}

// Returns true or throws; there is no false result. It leaves the row in browse state, so callers
// that go on working put it back in edit.
bool TF_Entidade2_Pecuarista::GravaDados() {
    db::Query& q = Q_Pecuarista;
    // An untouched row is put in edit so that it is still posted and checked. When changes already
    // wait in the cache they are simply sent.
    if (!Editando() && !q.UpdatesPending()) q.Edit();
    try {
        // The row and its kind row go together; an open transaction (the entity's write) settles both.
        fw::EmTransacao(DataModule_Library->Database1, [this] { ArmazenaPecuarista(); });
    } catch (...) {
        // A failure after the post has left the row in browse state; going back to edit lets the
        // clerk correct it and save again.
        if (q.State() == db::dsBrowse) q.Edit();
        throw;
    }
    // The cache is cleared only after the transaction has gone through, so a failed write keeps
    // its changes for the next try. The new snapshot makes the saved values the ones closing
    // compares with.
    q.CommitUpdates();
    mostrados_.Guarda(q);
    return true;
}

// A refused save throws before the modal result is set, so the window stays open.
void TF_Entidade2_Pecuarista::B_GravaClick() {
    ExecutaOnExit();
    if (GravaDados()) setModalResult(ui::mrOk);
}

void TF_Entidade2_Pecuarista::B_SairClick() { setModalResult(ui::mrCancel); }

// Closing is allowed unless PerguntaAoFechar decides otherwise; it gets the save as a callback for
// the clerk who wants to keep the changes.
void TF_Entidade2_Pecuarista::FormCloseQuery(bool& podeFechar) {
    podeFechar = true;
    if (!Editando()) return;
    // Held in edit from the show, or new with the window's defaults: only a row the clerk changed asks.
    if (!mostrados_.Alterado(Q_Pecuarista)) return;
    staff::PerguntaAoFechar(podeFechar, *this, [this] { GravaDados(); });
}

void TF_Entidade2_Pecuarista::SpeedButton1Click() {
    Paginas->Garante(tsProcessos);  // a list acted on is a list read
    // Saving first gives a new rancher the key that the search and the link need. GravaDados ends
    // the edit, so it is opened again.
    if (Editando()) {
        GravaDados();
        Q_Pecuarista.Edit();
    }
    // The NOT EXISTS leaves out processes already linked to this rancher. The key goes through
    // int64_t because std::to_string on a double would write 123 as "123.000000".
    std::string sql =
        "SELECT r.id_reinf_processo \"Chave Processo\", r.numero_processo \"Número Processo\", r.codigo_empresa \"Empresa\", "
        "r.inicio_validade \"Início Validade\", r.fim_validade \"Fim Validade\" FROM MERIX_FIS.REINF_PROCESSO r "
        "WHERE NOT EXISTS (SELECT 1 FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL l WHERE l.id_reinf_processo = r.id_reinf_processo "
        "AND l.id_pecuarista = " +
        std::to_string(int64_t(Q_Pecuarista.FieldByName("ID_PECUARISTA").AsFloat())) + ")";
    const db::Value escolha = entidade::PesquisaGlobal5(sql, 1, 2, 3, "");
    // A null answer means nothing was chosen, and no link is made.
    if (escolha.isNull()) return;
    AdicionaProcesso(escolha.asFloat());
}

// Can be called without the button, so it makes sure of the page and the saved rancher by itself.
// After the append, AfterInsert fills the link's key and its rancher.
void TF_Entidade2_Pecuarista::AdicionaProcesso(double idProcesso) {
    Paginas->Garante(tsProcessos);  // a list acted on is a list read
    if (Editando()) {
        GravaDados();
        Q_Pecuarista.Edit();
    }
    // A row still open in the list is settled before another is appended.
    if (Q_Processos.State() == db::dsEdit || Q_Processos.State() == db::dsInsert) Q_Processos.Post();
    Q_Processos.Append();
    Q_Processos.FieldByName("ID_REINF_PROCESSO").AsFloat(idProcesso);
    try {
        // The post runs RegrasProcesso and may refuse; only an accepted row is sent, in a
        // transaction of its own.
        Q_Processos.Post();
        fw::EmTransacao(DataModule_Library->Database1, [this] { Q_Processos.ApplyUpdates(); });
        Q_Processos.CommitUpdates();
    } catch (...) {
        // A refused link leaves no row behind.
        if (Q_Processos.State() == db::dsInsert) Q_Processos.Cancel();
        Q_Processos.CancelUpdates();
        throw;
    }
    // The new row holds only keys, so the list is read again to bring its number, type and
    // validity from the joined tables.
    Q_Processos.Close();
    Q_Processos.Open();
}

void TF_Entidade2_Pecuarista::SpeedButton2Click() {
    Paginas->Garante(tsProcessos);  // a list acted on is a list read
    if (!Q_Processos.Active() || Q_Processos.IsEmpty()) return;
    if (ui::Messages::MessageBox("Deseja excluir registro?", "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // With cached updates the delete touches only the list in memory; AplicaAgora is called right
    // after it so that the removal does not wait for the rancher's save.
    Q_Processos.Delete();
    AplicaAgora(Q_Processos);
}

// Carries a changed entity document over to the rancher row without showing the window. The
// constructor opens the row, and FormShow does not run.
void staff::AtualizaDocumentoPecuarista(const std::string& anterior) {
    fw::JanelaTemporaria<TF_Entidade2_Pecuarista, fw::Liberacao::Free> janela(F_Entidade2_Pecuarista,
                                                                              new TF_Entidade2_Pecuarista());
    db::Query& q = F_Entidade2_Pecuarista->Q_Pecuarista;
    // Insert state means the entity had no rancher row, and none is created. A rancher whose
    // document already differed from the old one was given its own, so it is left as it is: with
    // anterior "111", a row holding "222" keeps it.
    if (q.State() != db::dsEdit || q.FieldByName("CPF_CNPJ").AsString() != anterior) {
        q.Cancel();
        return;
    }
    q.FieldByName("CPF_CNPJ").AsVariant(dadosEntidade().FieldByName("CPF_CNPJ").AsVariant());
    // A normal save, so the rules run here too and a refusal reaches the caller as an exception.
    F_Entidade2_Pecuarista->GravaDados();
}
