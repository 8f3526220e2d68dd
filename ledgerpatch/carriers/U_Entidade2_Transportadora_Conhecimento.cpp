// The carrier's electronic transport documents and cargo manifests: their switches, series, tax
// situation, RNTRC, order category, emitter and transporter types, and the series per company.
#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Serie.h"
#include "platform/ui/Application.h"
#include "ui_U_Entidade2_Transportadora_Conhecimento.h"
#include "ui_U_Entidade2_Transportadora_Manifesto.h"

using namespace entidade;

namespace {

// The icon argument replaces the information icon, since it is combined with MB_OK alone.
// edtCategoriaPedidoExit, for example, passes MB_ICONWARNING and gets a warning box with a single
// OK button.
void informa(const std::string& texto, unsigned icone = ui::MB_ICONINFORMATION) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | icone);
}

// One flag drives both the enabled state and the lock, so the two cannot drift apart. It suits
// controls that hold a value; the buttons and panels of these tabs get a plain setEnabled instead.
void libera(QWidget* w, bool livre) {
    w->setEnabled(livre);
    ui::setLocked(w, !livre);
}

}  // namespace

// The generated Ui object is a local, so its widget pointers are copied into members before it
// goes out of scope; the widgets themselves live on as children of the tab. CriaListasConhecimento
// has to run first, because the grid is bound to dsQryTransportadora_Serie, which is created
// there.
void TF_Entidade2_Transportadora::CriaConhecimento() {
    Ui::TF_Entidade2_Transportadora_Conhecimento c;
    c.setupUi(tbsConhecimentoTransporte);
    PageControl4 = c.PageControl4;
    PageControl5 = c.PageControl5;
    tsGeral = c.tsGeral;
    tsGeralCte = c.tsGeralCte;
    tsConfigEmpresa = c.tsConfigEmpresa;
    tsSeguro = c.tsSeguro;
    tsCND = c.tsCND;
    chkGerarConhecimentoTransporte = c.chkGerarConhecimentoTransporte;
    ckbUtilizaSerieForaDoEstado = c.ckbUtilizaSerieForaDoEstado;
    edtSerie = c.edtSerie;
    edtSerieForaEstado = c.edtSerieForaEstado;
    edtSituacaoTributariaPisCofins = c.edtSituacaoTributariaPisCofins;
    btnPesquisaSituacaoTributariaPisCofins = c.btnPesquisaSituacaoTributariaPisCofins;
    dbtSituacaoTributariaPisCofins = c.dbtSituacaoTributariaPisCofins;
    edtAliquotaPis = c.edtAliquotaPis;
    edtAliquotaCofins = c.edtAliquotaCofins;
    edtRTNRC = c.edtRTNRC;
    dbtRntrcValidade = c.dbtRntrcValidade;
    dbtRntrcSituacao = c.dbtRntrcSituacao;
    pnlConfigEmpresa = c.pnlConfigEmpresa;
    cxgConfigEmpresa = c.cxgConfigEmpresa;
    btnIncluirconfempresa = c.btnIncluirconfempresa;
    btnAlterarconfempresa = c.btnAlterarconfempresa;
    btnExcluirconfempresa = c.btnExcluirconfempresa;
    pnlBotoes = c.pnlBotoes;
    grdSeguro = c.grdSeguro;
    btnIncluirSeguro = c.btnIncluirSeguro;
    btnAlteraSeguro = c.btnAlteraSeguro;
    btnExcluiSeguro = c.btnExcluiSeguro;
    Panel8 = c.Panel8;
    grdCND = c.grdCND;
    btnIncluirCND = c.btnIncluirCND;
    btnAlterarCND = c.btnAlterarCND;
    btnExcluiCND = c.btnExcluiCND;

    db::DataSource* ds = dsTransportadora;
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {edtSerie, "SERIE_TRANSPORTE"}, {edtSerieForaEstado, "SERIE_TRANSPORTE_FORA_ESTADO"},
        {edtSituacaoTributariaPisCofins, "SITUACAO_TRIBUTARIA_PIS_COFINS"}, {edtRTNRC, "RNTRC"}};
    // These plain edits share one loop. The two rate edits are bound in a loop of their own
    // because they also need setDecimals.
    for (auto [e, campo] : edits) {
        e->setDataSource(ds);
        e->setDataField(campo);
    }
    edtSerieForaEstado->setMaxLength(3);
    // RNTRC is one column shown on two tabs. The manifest's edit has the same limit of 8, so
    // change both together.
    edtRTNRC->setMaxLength(8);
    for (auto [e, campo] : {std::pair{edtAliquotaPis, "ALIQUOTA_PIS"}, std::pair{edtAliquotaCofins, "ALIQUOTA_COFINS"}}) {
        e->setDataSource(ds);
        e->setDataField(campo);
        e->setDecimals(2);
    }
    const std::pair<ui::TDBText*, const char*> textos[] = {
        {dbtSituacaoTributariaPisCofins, "DESC_SITUACAO_PIS_COFIS"}, {dbtRntrcValidade, "RNTRC_DATA_VALIDADE"},
        {dbtRntrcSituacao, "RNTRC_SITUACAO"}};
    // DESC_SITUACAO_PIS_COFIS is spelled this way wherever the row is used, also in
    // edtSituacaoTributariaPisCofinsExit, which fills it. Spelling it differently here would look
    // for another field.
    for (auto [t, campo] : textos) {
        t->setDataSource(ds);
        t->setDataField(campo);
    }
    // The switches also run when left, so that a state set by the keyboard or by another
    // handler is written before the focus moves on.
    chkGerarConhecimentoTransporte->OnClick = chkGerarConhecimentoTransporte->OnExit = [this] {
        // As this also runs on a plain exit, the handler has to cope with a box that has not
        // changed. It compares the box with the row and merely refreshes the tab when they agree
        // and the row is not being edited.
        chkGerarConhecimentoTransporteClick();
    };
    ckbUtilizaSerieForaDoEstado->OnClick = ckbUtilizaSerieForaDoEstado->OnExit = [this] {
        ckbUtilizaSerieForaDoEstadoClick();
    };
    ui::setSearchButton(edtSituacaoTributariaPisCofins, btnPesquisaSituacaoTributariaPisCofins);
    btnPesquisaSituacaoTributariaPisCofins->OnClick = [this] { btnPesquisaSituacaoTributariaPisCofinsClick(); };
    edtSituacaoTributariaPisCofins->OnExit = [this] { edtSituacaoTributariaPisCofinsExit(); };
    // The number tells SerieCte what to do: 0 adds, 1 changes, 2 deletes. The buttons, the double
    // click and the list's menu all go through it, so its checks hold for each of them.
    btnIncluirconfempresa->OnClick = [this] { SerieCte(0); };
    btnAlterarconfempresa->OnClick = [this] { SerieCte(1); };
    btnExcluirconfempresa->OnClick = [this] { SerieCte(2); };
    cxgConfigEmpresa->OnDblClick = [this] { SerieCte(1); };
    cxgConfigEmpresa->setDataSource(dsQryTransportadora_Serie);
    cxgConfigEmpresa->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"), 70);
    cxgConfigEmpresa->addColumn("RAZAO_SOCIAL", QStringLiteral("Razão Social"), 240);
    cxgConfigEmpresa->addColumn("SERIE_TRANSPORTE", QStringLiteral("Série"), 60);
    cxgConfigEmpresa->addColumn("SERIE_TRANSPORTE_FORA_ESTADO", QStringLiteral("Série Fora Estado"), 110);
    MenuLista(cxgConfigEmpresa, [this] { SerieCte(0); }, [this] { SerieCte(1); }, [this] { SerieCte(2); });
    // Leaving the grid writes what it holds and rereads the manifest's.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* depois) {
        // The signal reports focus changes of the whole application, so the old and new widgets
        // are tested. Moving from the grid to its own cell editor has both inside and does
        // nothing; moving from the cell editor to edtSerie runs the exit. A null widget, as when
        // the application loses the focus, counts as outside. Passing "this" as context ends the
        // connection with the form.
        auto dentro = [](QWidget* w, QWidget* grade) { return w && (w == grade || grade->isAncestorOf(w)); };
        if (dentro(antes, cxgConfigEmpresa) && !dentro(depois, cxgConfigEmpresa)) cxgConfigEmpresaExit();
    });
    PageControl5->setActivePage(tsGeralCte);
}

// Follows the same pattern as CriaConhecimento, and likewise needs CriaListasConhecimento to have
// run: dsTipoEmitente, dsTipoTransportador and dsSerieEmpresa come from there.
void TF_Entidade2_Transportadora::CriaManifesto() {
    Ui::TF_Entidade2_Transportadora_Manifesto m;
    m.setupUi(tbsManifesto);
    cbxGerarManifesto = m.cbxGerarManifesto;
    edtRntrcManifesto = m.edtRntrcManifesto;
    edtCategoriaPedido = m.edtCategoriaPedido;
    btnCategoriaPedido = m.btnCategoriaPedido;
    dbtCategoriaPedido = m.dbtCategoriaPedido;
    cbxTipoEmitente = m.cbxTipoEmitente;
    dbTpTrnsp = m.dbTpTrnsp;
    cbxMDFeAutomatico = m.cbxMDFeAutomatico;
    cxGridSerieEmpresa = m.cxGridSerieEmpresa;
    B_IncluiSerieEmpresa = m.B_IncluiSerieEmpresa;
    B_ExcluiSerieEmpresa = m.B_ExcluiSerieEmpresa;

    db::DataSource* ds = dsTransportadora;
    // edtRntrcManifesto edits the same RNTRC column as edtRTNRC on the other tab. For that reason,
    // switching off one kind of document clears the column only if the other kind is off too.
    for (auto [e, campo] : {std::pair{edtRntrcManifesto, "RNTRC"}, std::pair{edtCategoriaPedido, "SEQUENCIAL_CATEGORIA_PEDIDO"}}) {
        e->setDataSource(ds);
        e->setDataField(campo);
    }
    edtRntrcManifesto->setMaxLength(8);
    dbtCategoriaPedido->setDataSource(ds);
    dbtCategoriaPedido->setDataField("DESCRICAO_CATEGORIA_PEDIDO");
    cbxMDFeAutomatico->ValueChecked = "1";
    cbxMDFeAutomatico->ValueUnchecked = "0";
    cbxMDFeAutomatico->setDataSource(ds);
    cbxMDFeAutomatico->setDataField("GERA_MDFE_AUTOMATICO");
    // The two fixed lists must be open for the combos below to have rows to show. Later refreshes
    // come from MostraConhecimento, which closes and reopens them once this tab has been made.
    for (db::Query* q : {&qryTipoEmitente, &Q_tipoTransportador})
        if (!q->Active()) q->Open();
    for (auto [l, fonte] : {std::pair{cbxTipoEmitente, dsTipoEmitente}, std::pair{dbTpTrnsp, dsTipoTransportador}}) {
        // The combo stores CODIGO in the carrier's row and shows DESCRICAO: picking "Não Prestação
        // de Serviço de Transporte" stores 2, the value cbxTipoEmitenteCloseUp tests for.
        l->KeyField = "CODIGO";
        l->ListField = "DESCRICAO";
        l->setListSource(fonte);
    }
    cbxTipoEmitente->setDataSource(ds);
    cbxTipoEmitente->setDataField("TIPO_EMITENTE");
    dbTpTrnsp->setDataSource(ds);
    dbTpTrnsp->setDataField("TIPO_TRANSPORTADOR");
    cbxTipoEmitente->OnClick = [this] { cbxTipoEmitenteCloseUp(); };

    // Left, the switch is written as when clicked.
    cbxGerarManifesto->OnClick = cbxGerarManifesto->OnExit = [this] { cbxGerarManifestoClick(); };
    ui::setSearchButton(edtCategoriaPedido, btnCategoriaPedido);
    btnCategoriaPedido->OnClick = [this] { btnCategoriaPedidoClick(); };
    edtCategoriaPedido->OnExit = [this] { edtCategoriaPedidoExit(); };
    B_IncluiSerieEmpresa->OnClick = [this] { B_IncluiSerieEmpresaClick(); };
    B_ExcluiSerieEmpresa->OnClick = [this] { B_ExcluiSerieEmpresaClick(); };
    cxGridSerieEmpresa->setDataSource(dsSerieEmpresa);
    // The grid is edited in place, but the company columns are read-only, which leaves the series
    // as the one cell to type in. The company itself is picked in B_IncluiSerieEmpresaClick.
    cxGridSerieEmpresa->ReadOnly = false;
    cxGridSerieEmpresa->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"), 70).ReadOnly = true;
    cxGridSerieEmpresa->addColumn("RAZAO_SOCIAL", QStringLiteral("Razão Social"), 240).ReadOnly = true;
    cxGridSerieEmpresa->addColumn("SERIE_MDFE", QStringLiteral("Série"), 60);
    // The empty middle action means there is no separate change command: the series is changed
    // directly in its cell.
    MenuLista(cxGridSerieEmpresa, [this] { B_IncluiSerieEmpresaClick(); }, {}, [this] { B_ExcluiSerieEmpresaClick(); });
    // Leaving the grid writes what it holds and rereads the transport documents'.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* depois) {
        // Both grids show rows of TRANSPORTADORA_CTE through separate queries, each with its own
        // copy. Without the exit handler, a row changed here would still look old in the transport
        // documents' grid.
        auto dentro = [](QWidget* w, QWidget* grade) { return w && (w == grade || grade->isAncestorOf(w)); };
        if (dentro(antes, cxGridSerieEmpresa) && !dentro(depois, cxGridSerieEmpresa)) cxGridSerieEmpresaExit();
    });
}

// Sets up the queries, their updaters, events and data sources without opening anything. The
// series per company live in a single table where one row carries both the CT-e and the MDF-e
// series, and two queries read it, one for each tab. Much of the code below exists to keep one tab
// from damaging the other's half of a row.
void TF_Entidade2_Transportadora::CriaListasConhecimento() {
    qryTipoEmitente.SQL.Add(
        "SELECT 0 CODIGO, 'Nenhum' DESCRICAO FROM DUAL UNION ALL "
        "SELECT 1, 'Prestação de Serviço de Transporte' FROM DUAL UNION ALL "
        "SELECT 2, 'Não Prestação de Serviço de Transporte' FROM DUAL");
    // 'NS' is more than a display entry: cbxTipoEmitenteCloseUp writes this code when the emitter
    // type rules out a transporter type.
    Q_tipoTransportador.SQL.Add(
        "SELECT 'NS' CODIGO, 'Não selecionado' DESCRICAO FROM DUAL UNION ALL SELECT 'ETC', 'ETC' FROM DUAL "
        "UNION ALL SELECT 'TAC', 'TAC' FROM DUAL UNION ALL SELECT 'CTC', 'CTC' FROM DUAL");
    dsTipoEmitente = new ui::TDataSource("dsTipoEmitente", this, &qryTipoEmitente);
    dsTipoTransportador = new ui::TDataSource("dsTipoTransportador", this, &Q_tipoTransportador);
    // --- the series per company, CT-e columns (through the sub-window) and MDF-e column (in place)
    const char* const sqlSerie =
        "SELECT TC.*, E.RAZAO_SOCIAL, T.SEQUENCIAL_TRANSPORTADORA SEQUENCIAL_TRANS_TRANSP, E.CODIGO_EMPRESA CODIGO_EMPRESA_EMP "
        "FROM MERIX_VEN.TRANSPORTADORA_CTE TC, MERIX_VEN.TRANSPORTADORA T, MERIX_FIS.EMPRESA E "
        "WHERE T.SEQUENCIAL_TRANSPORTADORA = TC.SEQUENCIAL_TRANSPORTADORA AND E.CODIGO_EMPRESA(+) = TC.CODIGO_EMPRESA "
        "AND TC.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY TC.SEQUENCIAL_TRANSPORTADORA_CTE";
    // Both queries use the same joined SELECT, so the company name comes along with the row; the
    // outer join keeps a row whose company is not found. Changes stay cached until applied, and go
    // out through the update objects, which name the table's own columns and leave the joined ones
    // out.
    for (db::Query* q : {&qryTransportadora_Serie, &Q_SerieEmpresa}) {
        q->SQL.Add(sqlSerie);
        q->CachedUpdates = true;
    }
    qryTransportadora_Serie.Name = "qryTransportadora_Serie";
    Q_SerieEmpresa.Name = "Q_SerieEmpresa";
    MontaAtualizacao(updQryTransportadora_Serie, "MERIX_VEN.TRANSPORTADORA_CTE", "SEQUENCIAL_TRANSPORTADORA_CTE",
                     {"SEQUENCIAL_TRANSPORTADORA_CTE", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "SERIE_TRANSPORTE",
                      "SERIE_TRANSPORTE_FORA_ESTADO", "SERIE_MDFE"});
    qryTransportadora_Serie.UpdateObject = &updQryTransportadora_Serie;
    // Written by hand because this query owns the MDF-e half of the row alone. A new row gets NULL
    // for the two CT-e series, and the UPDATE below does not mention them, so an outdated copy in
    // the manifest's grid cannot overwrite series entered on the other tab.
    UPD_SerieEmpresa.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, "
        "SERIE_MDFE, SERIE_TRANSPORTE, SERIE_TRANSPORTE_FORA_ESTADO) VALUES (:SEQUENCIAL_TRANSPORTADORA_CTE, "
        ":SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA, :SERIE_MDFE, NULL, NULL)");
    UPD_SerieEmpresa.ModifySQL.setText(
        "UPDATE MERIX_VEN.TRANSPORTADORA_CTE SET SEQUENCIAL_TRANSPORTADORA_CTE = :SEQUENCIAL_TRANSPORTADORA_CTE, "
        "SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA = :CODIGO_EMPRESA, SERIE_MDFE = :SERIE_MDFE "
        "WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE");
    UPD_SerieEmpresa.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE");
    Q_SerieEmpresa.UpdateObject = &UPD_SerieEmpresa;
    dsQryTransportadora_Serie = new ui::TDataSource("dsQryTransportadora_Serie", this, &qryTransportadora_Serie);
    dsSerieEmpresa = new ui::TDataSource("dsSerieEmpresa", this, &Q_SerieEmpresa);
    // The key is drawn as soon as the row is added, so it has one before it is posted. The MDF-e
    // query draws from the same sequence because it adds rows to the same table.
    qryTransportadora_Serie.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA_CTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_TRANSPORTADORA_CTE"));
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
    };
    // While the carrier uses an out-of-state series, each company's row must have one too. With
    // the flag on, null and 0 are refused and a 3 passes; with the flag off, null passes as well.
    // Abort stops the post, so the row stays open for correction.
    qryTransportadora_Serie.BeforePost = [this](db::Dataset& ds) {
        const db::Field& f = ds.FieldByName("SERIE_TRANSPORTE_FORA_ESTADO");
        if (UtilizaSerieForaEstado() && (f.IsNull() || f.AsFloat() == 0)) {
            informa("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!");
            ui::Abort();
        }
    };
    // With cached updates a post alone changes just the memory copy, so the row is handed to
    // AplicaLista straight away.
    qryTransportadora_Serie.AfterPost = [this](db::Dataset&) { AplicaLista(qryTransportadora_Serie); };
    qryTransportadora_Serie.AfterDelete = [this](db::Dataset&) { AplicaLista(qryTransportadora_Serie, true); };
    // The carrier's key is set at each opening, so closing and opening the query is enough to read
    // the rows of the carrier now shown.
    Q_SerieEmpresa.BeforeOpen = [this](db::Dataset&) {
        Q_SerieEmpresa.ParamByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
    };
    // No post event is set for this query: a posted row waits in the cache until AplicaSerieMdfe
    // or the delete button applies it.
    Q_SerieEmpresa.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA_CTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_TRANSPORTADORA_CTE"));
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
    };
}

// Full refresh of both tabs from the carrier's row. It ends with both event flags true, whatever
// they were before, so code that calls it while holding the clicks off has them switched on again
// afterwards.
void TF_Entidade2_Transportadora::MostraConhecimento() {
    AcionaEventoChkBox = AcionaEventoCbxManifesto = false;
    if (Feita(tbsManifesto)) {
        qryTipoEmitente.Close();
        qryTipoEmitente.Open();
        Q_tipoTransportador.Close();
        Q_tipoTransportador.Open();
    }
    SegueConhecimento();
    AcionaEventoChkBox = AcionaEventoCbxManifesto = true;
}

// Brings boxes and controls in line with the row without writing to it. Feita is asked for each
// tab because a tab's widgets may not have been made yet.
void TF_Entidade2_Transportadora::SegueConhecimento() {
    if (!QryTransportadora.Active()) return;
    // The boxes show the row, without their clicks touching it.
    const bool aciona = AcionaEventoChkBox, acionaManifesto = AcionaEventoCbxManifesto;
    AcionaEventoChkBox = AcionaEventoCbxManifesto = false;
    const bool cte = F("GERAR_CONHECIMENTO_TRANSPORTE").AsFloat() == 1, mdfe = F("MDFE_GERAR").AsFloat() == 1;
    if (Feita(tbsConhecimentoTransporte)) {
        chkGerarConhecimentoTransporte->setChecked(cte);
        ckbUtilizaSerieForaDoEstado->setChecked(UtilizaSerieForaEstado());
        libera(edtSerie, cte);
        ckbUtilizaSerieForaDoEstado->setEnabled(cte);
        // The out-of-state series needs both switches: with CT-e on and the out-of-state box off
        // it stays locked, and with CT-e off it is locked whatever the other box says.
        libera(edtSerieForaEstado, cte && ckbUtilizaSerieForaDoEstado->isChecked());
        for (QWidget* w : {static_cast<QWidget*>(edtSituacaoTributariaPisCofins), static_cast<QWidget*>(edtAliquotaPis),
                           static_cast<QWidget*>(edtAliquotaCofins), static_cast<QWidget*>(edtRTNRC)})
            libera(w, cte);
        // Disabling pnlConfigEmpresa does more than grey out the list: SerieCte tests it, so the
        // double click and the menu are blocked as well.
        for (QWidget* w : {static_cast<QWidget*>(btnPesquisaSituacaoTributariaPisCofins), static_cast<QWidget*>(pnlBotoes),
                           static_cast<QWidget*>(pnlConfigEmpresa)})
            w->setEnabled(cte);
    }
    if (Feita(tbsManifesto)) {
        cbxGerarManifesto->setChecked(mdfe);
        // The transporter type combo is left out on purpose of these lists' rule: its state
        // depends on the emitter type and is set in cbxTipoEmitenteCloseUp.
        for (QWidget* w : {static_cast<QWidget*>(edtRntrcManifesto), static_cast<QWidget*>(cbxTipoEmitente),
                           static_cast<QWidget*>(edtCategoriaPedido)})
            libera(w, mdfe);
        for (QWidget* w : {static_cast<QWidget*>(cxGridSerieEmpresa), static_cast<QWidget*>(B_IncluiSerieEmpresa),
                           static_cast<QWidget*>(B_ExcluiSerieEmpresa), static_cast<QWidget*>(btnCategoriaPedido),
                           static_cast<QWidget*>(cbxMDFeAutomatico)})
            w->setEnabled(mdfe);
    }
    // The former values are put back rather than true, so that a caller already holding the clicks
    // off, such as MostraConhecimento, keeps them off until it has finished.
    AcionaEventoChkBox = aciona;
    AcionaEventoCbxManifesto = acionaManifesto;
}

namespace {
// A flag written only when it changes, so that visiting a tab edits nothing.
void escreve(db::Field& f, int v) {
    // A null flag is written even when the new value is 0, so null becomes an explicit 0; a field
    // already holding the value is left untouched.
    if (f.IsNull() || f.AsFloat() != v) f.AsInteger(v);
}
// Follows the same principle for clearing: a field that is already null is not written again.
void limpa(db::Field& f) {
    if (!f.IsNull()) f.Clear();
}
}  // namespace

// Carries the CT-e switch from the box to the row, prepares or clears the fields that depend on
// it, and lets MostraConhecimento redraw the tab from the result. The event flag keeps that redraw
// from coming back in here.
void TF_Entidade2_Transportadora::chkGerarConhecimentoTransporteClick() {
    if (!AcionaEventoChkBox || !QryTransportadora.Active()) return;
    const bool cte = chkGerarConhecimentoTransporte->isChecked();
    // Nothing to write when box and row agree and no edit is open. During an edit the handler goes
    // on even when they agree, so that the dependent fields are brought in line again.
    if (cte == (F("GERAR_CONHECIMENTO_TRANSPORTE").AsFloat() == 1) && !Editando(QryTransportadora)) return MostraConhecimento();
    EditaTransportadora();
    escreve(F("GERAR_CONHECIMENTO_TRANSPORTE"), cte ? 1 : 0);
    if (cte) {
        // Rates already entered are kept; the zero goes only where there is none.
        for (const char* c : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
            if (F(c).IsNull()) F(c).AsFloat(0);
    } else {
        // The out-of-state box depends on this one and is switched off first. Calling its handler
        // directly makes sure that the flag and its series are cleared; running it twice does no
        // harm, since the helpers skip fields that already have the wanted value.
        ckbUtilizaSerieForaDoEstado->setChecked(false);
        ckbUtilizaSerieForaDoEstadoClick();
        for (const char* c : {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS",
                              "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
            limpa(F(c));
        // The manifest uses the same RNTRC. With MDFE_GERAR at 1 the number stays; otherwise
        // nothing needs it any more and it is cleared.
        if (F("MDFE_GERAR").AsFloat() != 1) limpa(F("RNTRC"));
    }
    MostraConhecimento();
}

// Writes the out-of-state flag and drops its series when the flag goes off. The BeforePost check
// of the company rows depends on this setting, so it also decides whether those rows need an
// out-of-state series.
void TF_Entidade2_Transportadora::ckbUtilizaSerieForaDoEstadoClick() {
    if (!AcionaEventoChkBox || !QryTransportadora.Active()) return;
    const bool fora = ckbUtilizaSerieForaDoEstado->isChecked();
    if (fora == UtilizaSerieForaEstado() && !Editando(QryTransportadora)) return;
    EditaTransportadora();
    escreve(F("UTILIZA_SERIE_TRAN_FORA_ESTADO"), fora ? 1 : 0);
    if (!fora) limpa(F("SERIE_TRANSPORTE_FORA_ESTADO"));
    // When called from chkGerarConhecimentoTransporteClick, the CT-e box is already unticked, so
    // the edit ends up locked.
    libera(edtSerieForaEstado, fora && chkGerarConhecimentoTransporte->isChecked());
}

// Looks up the code now in the row and has three outcomes. An unknown code gives a message and
// false with the fields left alone; an entry code ("E") gives a message, clears code and
// description and gives false; anything else gives true. The row must already be in edit, because
// the second case writes to it.
bool TF_Entidade2_Transportadora::ValidaSituacaoTributariaSaida() {
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT DESCRICAO, OPERACAO FROM MERIX_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
        "WHERE CODIGO_SITUACAO_PIS_COFINS = :codigo_situacao_pis_cofins");
    q.ParamByName("codigo_situacao_pis_cofins").AsString(F("SITUACAO_TRIBUTARIA_PIS_COFINS").AsString());
    q.Open();
    if (q.Eof()) {
        informa("ATENÇÃO: Situação Tributária não cadastrada!");
        return false;
    }
    if (q.FieldByName("OPERACAO").AsString() == "E") {
        informa("ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!");
        F("SITUACAO_TRIBUTARIA_PIS_COFINS").Clear();
        F("DESC_SITUACAO_PIS_COFIS").Clear();
        return false;
    }
    return true;
}

// The list offers codes with operation 'S', so entry codes can only arrive by typing. The chosen
// code then takes the same route as a typed one, through the exit handler, which checks it and
// fills in the description.
void TF_Entidade2_Transportadora::btnPesquisaSituacaoTributariaPisCofinsClick() {
    edtSituacaoTributariaPisCofins->setFocus(Qt::OtherFocusReason);
    const db::Value v = PesquisaGlobal(
        "SELECT codigo_situacao_pis_cofins \"Código\", descricao \"Descrição\" FROM MERIX_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
        "WHERE operacao = 'S' AND descricao like :wordsearch ORDER BY codigo_situacao_pis_cofins",
        1, true);
    // A null result means nothing was chosen; returning here leaves the row out of edit.
    if (v.isNull()) return;
    EditaTransportadora();
    F("SITUACAO_TRIBUTARIA_PIS_COFINS").AsVariant(v);
    edtSituacaoTributariaPisCofinsExit();
}

void TF_Entidade2_Transportadora::edtSituacaoTributariaPisCofinsExit() {
    if (!QryTransportadora.Active()) return;
    // Moves the typed text into the field first. Without this step the checks below would read the
    // value from before the typing.
    edtSituacaoTributariaPisCofins->UpdateRecord();
    if (Vazio(F("SITUACAO_TRIBUTARIA_PIS_COFINS"))) {
        // An empty code opens an edit only when there is something left to clear, such as a
        // description without its code.
        if (!F("SITUACAO_TRIBUTARIA_PIS_COFINS").IsNull() || !F("DESC_SITUACAO_PIS_COFIS").IsNull()) {
            EditaTransportadora();
            limpa(F("SITUACAO_TRIBUTARIA_PIS_COFINS"));
            limpa(F("DESC_SITUACAO_PIS_COFIS"));
        }
        return;
    }
    // The edit has to be open before the check, because ValidaSituacaoTributariaSaida may clear
    // fields itself.
    EditaTransportadora();
    if (ValidaSituacaoTributariaSaida()) {
        F("DESC_SITUACAO_PIS_COFIS").AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO",
                                                                   "CODIGO_SITUACAO_PIS_COFINS", "OPERACAO = 'S'",
                                                                   F("SITUACAO_TRIBUTARIA_PIS_COFINS").AsVariant()));
        return;
    }
    // Both refusals end here. For an entry code the fields are already null and nothing happens;
    // for an unknown code this is where the typed value goes.
    limpa(F("SITUACAO_TRIBUTARIA_PIS_COFINS"));
    limpa(F("DESC_SITUACAO_PIS_COFIS"));
    edtSituacaoTributariaPisCofins->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Transportadora::SerieCte(int operacao) {
    ui::TSpeedButton* botao = operacao == 0 ? btnIncluirconfempresa : operacao == 1 ? btnAlterarconfempresa : btnExcluirconfempresa;
    // The menu and the double click do not pass through the buttons, so the state of the matching
    // button is checked here for them.
    if (!botao->isEnabled() || !pnlConfigEmpresa->isEnabled()) return;
    PreparaLista();
    db::Query& q = qryTransportadora_Serie;
    if (operacao == 0) return DialogoSerie().NovoRegistro(q);
    // Adding works on an empty list and has returned by now; changing and deleting need a current
    // row.
    if (q.IsEmpty()) return;
    if (operacao == 1) return DialogoSerie().AlteraRegistro(q);
    if (ui::Messages::MessageBox("Deseja excluir a Série?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    // The row may go only if the manifest does not need it. With SERIE_TRANSPORTE 1 and no
    // SERIE_MDFE it is deleted; with SERIE_MDFE 2 it stays, keeps the 2, and loses just its two
    // CT-e series.
    if (Vazio(q.FieldByName("SERIE_MDFE"))) {
        q.Delete();
    } else {
        informa("Atenção as Séries da empresa " + q.FieldByName("CODIGO_EMPRESA").AsString() +
                " serão apenas modificadas para vazia, e não poderão ser excluídas,"
                "pois existe série MDFe configurada para esta mesma empresa na aba \"Manifesto de Documentos Fiscais\"");
        q.Edit();
        q.FieldByName("SERIE_TRANSPORTE").Clear();
        q.FieldByName("SERIE_TRANSPORTE_FORA_ESTADO").Clear();
        // Kept whatever the carrier's out-of-state flag says: the row stays for its MDF-e series.
        auto antes = q.BeforePost;
        // The check is taken off for this one post and put back on both ways out, also when the
        // post throws. If it were not restored, later rows would be posted without the
        // out-of-state check. AfterPost stays in place, so the emptied row is still handed to
        // AplicaLista.
        q.BeforePost = nullptr;
        try {
            q.Post();
        } catch (...) {
            q.BeforePost = antes;
            throw;
        }
        q.BeforePost = antes;
    }
    // The manifest's list has its own copy of the row just deleted or emptied and is brought up to
    // date.
    RelerSerieMdfe();
}

// While changes are being discarded, leaving the grid must not write them, hence the first test.
// Otherwise an open row is posted, which runs its check and applies it, and whatever is still
// pending is applied after that.
void TF_Entidade2_Transportadora::cxgConfigEmpresaExit() {
    if (descartando_) return;
    if (Editando(qryTransportadora_Serie)) qryTransportadora_Serie.Post();
    if (qryTransportadora_Serie.UpdatesPending()) AplicaLista(qryTransportadora_Serie);
    RelerSerieMdfe();
}

// The manifest's counterpart of chkGerarConhecimentoTransporteClick, with its own event flag and
// the same early return when box and row agree outside an edit. It also opens or closes the list
// of series per company.
void TF_Entidade2_Transportadora::cbxGerarManifestoClick() {
    if (!AcionaEventoCbxManifesto || !QryTransportadora.Active()) return;
    const bool mdfe = cbxGerarManifesto->isChecked();
    if (mdfe == (F("MDFE_GERAR").AsFloat() == 1) && !Editando(QryTransportadora)) return MostraConhecimento();
    EditaTransportadora();
    escreve(F("MDFE_GERAR"), mdfe ? 1 : 0);
    if (mdfe) {
        if (!Q_SerieEmpresa.Active()) Q_SerieEmpresa.Open();
        RelerSerieMdfe();
        HabilitaExclusaoSerieMdfe();
    } else {
        for (const char* c : {"MDFE_SERIE", "TIPO_EMITENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO"})
            limpa(F(c));
        // Mirrors the rule on the other switch: the shared RNTRC goes only when no transport
        // document needs it either.
        if (F("GERAR_CONHECIMENTO_TRANSPORTE").AsFloat() != 1) limpa(F("RNTRC"));
        escreve(F("GERA_MDFE_AUTOMATICO"), 0);
        Q_SerieEmpresa.Close();
    }
    MostraConhecimento();
}

void TF_Entidade2_Transportadora::btnCategoriaPedidoClick() {
    if (!btnCategoriaPedido->isEnabled()) return;
    edtCategoriaPedido->setFocus(Qt::OtherFocusReason);
    // The search and the check in edtCategoriaPedidoExit both require manifesto_eletronico = 1.
    // Keep the two conditions alike, or a category picked here would be refused a moment later.
    const db::Value v = PesquisaGlobal5(
        "select sequencial_categoria_pedido \"Código\", descricao \"Descrição\" from merix_ven.categoria_pedido "
        "where manifesto_eletronico = 1 order by sequencial_categoria_pedido",
        1, 2, 3, "");
    if (v.isNull()) return;
    EditaTransportadora();
    F("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant(v);
    edtCategoriaPedidoExit();
}

void TF_Entidade2_Transportadora::edtCategoriaPedidoExit() {
    if (!QryTransportadora.Active()) return;
    edtCategoriaPedido->UpdateRecord();
    // Passing through the field without an edit open ends here, so it neither looks anything up
    // nor warns.
    if (!Editando(QryTransportadora)) return;
    if (Vazio(F("SEQUENCIAL_CATEGORIA_PEDIDO"))) return F("DESCRICAO_CATEGORIA_PEDIDO").AsString("<Nenhuma>");
    const db::Value d = U_MERIX::BuscaCampo("MERIX_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                            "MANIFESTO_ELETRONICO = 1", F("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant());
    if (!d.isNull()) return F("DESCRICAO_CATEGORIA_PEDIDO").AsVariant(d);
    informa("Categoria inválida ou não cadastrada.", ui::MB_ICONWARNING);
    F("DESCRICAO_CATEGORIA_PEDIDO").AsString("<Nenhuma>");
    edtCategoriaPedido->setFocus(Qt::OtherFocusReason);
    // The abort stops the action that caused the exit, and the focus is already back in the field.
    // The unknown code stays there for correction, beside the "<Nenhuma>" description.
    ui::Abort();
}

// Emitter type 2 takes no transporter type, so the combo is disabled and the row gets 'NS'. The
// row is written only during an edit, with the window shown and another value in place; merely
// displaying a carrier changes nothing.
void TF_Entidade2_Transportadora::cbxTipoEmitenteCloseUp() {
    const bool naoPresta = QryTransportadora.Active() && F("TIPO_EMITENTE").AsString() == "2";
    if (naoPresta && mostrada_ && Editando(QryTransportadora) && F("TIPO_TRANSPORTADOR").AsString() != "NS")
        F("TIPO_TRANSPORTADOR").AsString("NS");
    if (Feita(tbsManifesto)) dbTpTrnsp->setEnabled(!naoPresta);
}

// Deleting needs an active entity, an open list with rows and the manifest box ticked. Call it
// after anything that opens, fills or empties the list.
void TF_Entidade2_Transportadora::HabilitaExclusaoSerieMdfe() {
    if (!Feita(tbsManifesto)) return;
    // An inactive entity's window is read-only, whichever way the series list was (re)opened.
    B_ExcluiSerieEmpresa->setEnabled(ativa_ && Q_SerieEmpresa.Active() && !Q_SerieEmpresa.IsEmpty() && cbxGerarManifesto->isChecked());
}

void TF_Entidade2_Transportadora::AplicaSerieMdfe() {
    if (!Q_SerieEmpresa.Active()) return;
    // A row still being typed is not yet among the pending updates, so it is posted before they
    // are counted.
    if (Editando(Q_SerieEmpresa)) Q_SerieEmpresa.Post();
    // A new carrier's series wait for its row: its save writes them together.
    if (Gravada() && Q_SerieEmpresa.UpdatesPending()) AplicaLista(Q_SerieEmpresa);
}

void TF_Entidade2_Transportadora::B_IncluiSerieEmpresaClick() {
    if (!B_IncluiSerieEmpresa->isEnabled()) return;
    // The companies without a row for this carrier, by the carrier's own key.
    const db::Value v = PesquisaGlobal5(
        "SELECT EMP.CODIGO_EMPRESA \"Código Empresa\", EMP.RAZAO_SOCIAL \"Razão Social\" FROM MERIX_FIS.EMPRESA EMP "
        "WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.TRANSPORTADORA_CTE TC WHERE TC.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA "
        "AND TC.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA)",
        1, 1, 1, "", {{"SEQUENCIAL_TRANSPORTADORA", db::Value(Sequencial())}});
    if (v.isNull()) return;
    if (!Q_SerieEmpresa.Active()) Q_SerieEmpresa.Open();
    // The new row holds the company and an empty series, to be typed in the grid. The name has to
    // be looked up here because it comes from the join, which is not run for a row that exists
    // only in the cache.
    Q_SerieEmpresa.Append();
    Q_SerieEmpresa.FieldByName("CODIGO_EMPRESA").AsVariant(v);
    Q_SerieEmpresa.FieldByName("RAZAO_SOCIAL").AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", v));
    Q_SerieEmpresa.Post();
    HabilitaExclusaoSerieMdfe();
}

void TF_Entidade2_Transportadora::B_ExcluiSerieEmpresaClick() {
    if (!B_ExcluiSerieEmpresa->isEnabled() || Q_SerieEmpresa.IsEmpty()) return;
    if (ui::Messages::MessageBox("Excluir o Registro?", ui::Application::instance().Title, ui::MB_YESNO | ui::MB_ICONQUESTION) !=
        ui::IDYES)
        return;
    db::Query& q = Q_SerieEmpresa;
    // The counterpart of the test in SerieCte: the row is deleted only if both CT-e series are
    // empty, otherwise just SERIE_MDFE is cleared.
    const bool apaga = Vazio(q.FieldByName("SERIE_TRANSPORTE")) && Vazio(q.FieldByName("SERIE_TRANSPORTE_FORA_ESTADO"));
    if (apaga) {
        q.Delete();
    } else {
        informa("Atenção a Série MDFe da empresa " + q.FieldByName("CODIGO_EMPRESA").AsString() +
                " será apenas modificada para vazia, e não poderá ser excluída "
                "pois existe série configurada para esta mesma empresa na aba \"Conhecimento de Transporte\"");
        q.Edit();
        q.FieldByName("SERIE_MDFE").Clear();
        q.Post();
    }
    // This query has no AfterPost or AfterDelete to do it, so the change is applied here, with the
    // flag telling a deletion from an emptied series. For a carrier not yet saved it stays in the
    // cache.
    if (Gravada()) AplicaLista(q, apaga);
    qryTransportadora_Serie.Close();
    qryTransportadora_Serie.Open();
    HabilitaExclusaoSerieMdfe();
}

// Saves the manifest's rows first and then reopens the other list; in the opposite order the
// reread would miss what was just typed.
void TF_Entidade2_Transportadora::cxGridSerieEmpresaExit() {
    if (descartando_) return;
    AplicaSerieMdfe();
    qryTransportadora_Serie.Close();
    qryTransportadora_Serie.Open();
}
