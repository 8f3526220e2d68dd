// The agent window's people and history: block history, the agent's clients, the manager and the
// substitutes.
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/C_ClausulaSQL.h"
#include "framework/C_Global_Form5.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Suplente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {
// The condition of the client list follows its own marker; the active and excluded lists differ
// only there.
const char* const kMarcaClientes = "/*CONTINUACAO DA CLAUSULA WHERE*/";
// An excluded link stays in the table with its exclusion date set, so this date alone decides
// which of the two lists shows it. Both texts start with AND because they continue an existing
// WHERE.
const char* const kAtivo = "   AND CR.DATA_EXCLUSAO IS NULL";
const char* const kExcluido = "   AND CR.DATA_EXCLUSAO IS NOT NULL";
}  // namespace

// Prepares the queries, update statements and data sources of the lists. The block history and
// substitute grids are made inside the functions registered with Paginas, whereas the manager line
// is built here directly.
void TF_Entidade2_Representante::CriaListas() {
    Q_Bloqueio.Name = "Q_Bloqueio";
    // DECODE has a single match: 'B' reads "Bloqueado", and whatever else is stored, Null
    // included, reads "Desbloqueado".
    Q_Bloqueio.SQL.Add(
        "SELECT /* PRG #4379 */ DATA, MOTIVO, DECODE(TIPO, 'B', 'Bloqueado', 'Desbloqueado') TIPO, USUARIO"
        "  FROM MERIX_FIN.HIST_BLOQUEIO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY DATA");
    dsBloqueio = new ui::TDataSource("dsBloqueio", this, &Q_Bloqueio);
    Paginas->Registra(TbsHistoricoBloqueio, [this] {
        DBGridBloqueio = Grade(TbsHistoricoBloqueio, "DBGridBloqueio", dsBloqueio,
                               {{"DATA", "Data", 0}, {"MOTIVO", "Motivo", 380}, {"TIPO", "Tipo", 0}, {"USUARIO", "Usuário", 0}});
        ui::dispatch([this] { ReabreComAgente(Q_Bloqueio); }, this);
    });

    Q_Cliente_Representante.Name = "Q_Cliente_Representante";
    // Ticking a row edits the dataset, so updates are cached and stay in memory.
    Q_Cliente_Representante.CachedUpdates = true;
    // SELECAO is the constant 0, so every reopening of the list starts with nothing ticked. The
    // outer join on the city keeps clients whose city is not found, and NVL makes a link without
    // an agent count as agent 0.
    Q_Cliente_Representante.SQL.Add(
        "SELECT /* PRG #4379 */ 0 SELECAO, CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE,"
        " CI.DESCRICAO DESCRICAO_CIDADE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.FONE, C.E_MAIL, C.ENDERECO, C.BAIRRO,"
        " C.CEP, C.NUMERO, CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO, CR.ATUALIZADO"
        "  FROM MERIX_FIN.CIDADE CI, MERIX_FIN.CLIENTE_REPRESENTANTE CR, MERIX_FIN.CLIENTE C"
        " WHERE C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
        "   AND NVL(CR.CODIGO_REPRESENTANTE,0) = :CODIGO_REPRESENTANTE"
        "   AND C.CODIGO_CIDADE = CI.ID_CIDADE(+)");
    // The marker and the condition are separate entries, followed by the order marker, so that
    // MostraClientes can swap the condition and leave the rest of the statement alone. The active
    // condition put in first agrees with rbAtivo, which starts checked.
    Q_Cliente_Representante.SQL.Add(kMarcaClientes);
    Q_Cliente_Representante.SQL.Add(kAtivo);
    Q_Cliente_Representante.SQL.Add(ClausulaSQL::kMarcaOrderBy);
    Q_Cliente_Representante.SQL.Add(" ORDER BY DESCRICAO_CIDADE, C.RAZAO_SOCIAL");
    // The selection column is the only one the clerk changes; it is never written.
    Q_Cliente_Representante.UpdateObject = &Upd_Cliente_Representante;
    Upd_Cliente_Representante.ModifySQL.setText("/* the selection is not stored */");
    dsClienteRepresentante = new ui::TDataSource("dsClienteRepresentante", this, &Q_Cliente_Representante);

    // "Equipe Vendas": the agent's manager.
    auto* equipe = new QVBoxLayout(TabSheet3);
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Gerente"), TabSheet3);
    dbdtCODIGO_GERENTE = ui::component<ui::TDBEdit>(TabSheet3, "dbdtCODIGO_GERENTE");
    dbdtCODIGO_GERENTE->setDataSource(dsRepresentante);
    dbdtCODIGO_GERENTE->setDataField("CODIGO_GERENTE");
    dbdtCODIGO_GERENTE->setMaximumWidth(80);
    rotulo->setBuddy(dbdtCODIGO_GERENTE);
    B_gerente = ui::component<ui::TSpeedButton>(TabSheet3, "B_gerente");
    B_gerente->setCaption(QStringLiteral("..."));
    lblGerente = ui::component<QLabel>(TabSheet3, "lblGerente");
    QFont negrito = lblGerente->font();
    negrito.setBold(true);
    lblGerente->setFont(negrito);
    for (QWidget* w : std::initializer_list<QWidget*>{rotulo, dbdtCODIGO_GERENTE, B_gerente, lblGerente}) linha->addWidget(w);
    linha->addStretch(1);
    equipe->addLayout(linha);
    dbdtCODIGO_GERENTE->OnExit = [this] { dbdtCODIGO_GERENTEExit(); };
    ui::setSearchButton(dbdtCODIGO_GERENTE, B_gerente);
    B_gerente->OnClick = [this] {
        dbdtCODIGO_GERENTE->setFocus(Qt::OtherFocusReason);
        // The search offers the agent types 'S' and 'G', the same two that dbdtCODIGO_GERENTEExit
        // accepts when it looks up the name. Change both together, or a code picked here may find
        // no name.
        EscreveEscolha(dbdtCODIGO_GERENTE, "CODIGO_GERENTE",
                       entidade::PesquisaGlobal2(
                           "SELECT r.codigo_representante \"Código\", r.razao_social \"Razão Social\","
                           " r.Nome_Fantasia \"Nome Fantasia\" FROM merix_fin.representante r"
                           " WHERE r.tipo_agente IN ('S','G') ORDER BY r.razao_social",
                           1, 2, 1),
                       [this] { dbdtCODIGO_GERENTEExit(); });
    };

    // "Suplente": who stands in for the agent, and when.
    Q_Suplente.Name = "Q_Suplente";
    // TRUNC drops the time of day, so periods read from the table are compared as whole days. A
    // start stored at 14:00 and an end stored at 09:00 on the same day come out equal and pass the
    // check in SuplenteAntesDeGravar.
    Q_Suplente.SQL.Add(
        "SELECT /* PRG #4379 */ S.ID_SUPLENTE, S.CODIGO_SUPLENTE, S.CODIGO_REPRESENTANTE, TRUNC(S.DATA_INICIAL) DATA_INICIAL,"
        " TRUNC(S.DATA_FINAL) DATA_FINAL, R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL"
        "  FROM MERIX_FIN.SUPLENTE S, MERIX_FIN.REPRESENTANTE R"
        " WHERE S.CODIGO_SUPLENTE = R.CODIGO_REPRESENTANTE AND S.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
    Q_Suplente.CachedUpdates = true;
    // Only the five columns of SUPLENTE are written. The name, phones and e-mail in the result
    // come from REPRESENTANTE and are there for display.
    Upd_Suplente.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.SUPLENTE (ID_SUPLENTE, CODIGO_REPRESENTANTE, DATA_INICIAL, DATA_FINAL, CODIGO_SUPLENTE)"
        " VALUES (:ID_SUPLENTE, :CODIGO_REPRESENTANTE, :DATA_INICIAL, :DATA_FINAL, :CODIGO_SUPLENTE)");
    // The row is found by the key it had when read. CODIGO_REPRESENTANTE is not among the updated
    // columns, so a modified substitute stays with its agent.
    Upd_Suplente.ModifySQL.setText(
        "UPDATE MERIX_FIN.SUPLENTE SET DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL, CODIGO_SUPLENTE = :CODIGO_SUPLENTE"
        " WHERE ID_SUPLENTE = :OLD_ID_SUPLENTE");
    Upd_Suplente.DeleteSQL.setText("DELETE FROM MERIX_FIN.SUPLENTE WHERE ID_SUPLENTE = :OLD_ID_SUPLENTE");
    Q_Suplente.UpdateObject = &Upd_Suplente;
    Q_Suplente.AfterInsert = [this](db::Dataset& ds) {
        // The key and the agent are filled in as soon as the row is inserted, before the dialog's
        // fields are typed. The agent's code must exist by then, which is why Suplente calls
        // PreparaLista first. A cancelled insert leaves a gap in the sequence.
        ds.FieldByName("ID_SUPLENTE").AsFloat(U_MERIX::ProximoSequencial("Merix_Fin.SQ_Suplente"));
        ds.FieldByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
    };
    // This runs for new and modified rows alike; an Abort inside the check keeps the row from
    // being posted.
    Q_Suplente.BeforePost = [](db::Dataset& ds) { SuplenteAntesDeGravar(ds); };
    dsSuplente = new ui::TDataSource("dsSuplente", this, &Q_Suplente);
    Paginas->Registra(TabSheet4, [this] {
        CriaPaginaSuplentes();
        ui::dispatch([this] { ReabreComAgente(Q_Suplente); }, this);
    });
}

// Builds the client tab: the selection buttons and list filter on top, the grid with its action
// buttons in the middle and the colour legend below. Other methods test rbAtivo or DBGrid3 to
// learn whether this has run.
void TF_Entidade2_Representante::CriaPaginaClientes() {
    DBGrid3 = ui::component<ui::DBGrid>(TbsCliente, "DBGrid3");
    DBGrid3->setDataSource(dsClienteRepresentante);
    // The grid as a whole must be writable for the tick column to work, so each of the data
    // columns is set read-only on its own below.
    DBGrid3->ReadOnly = false;
    // The tick column has no heading (an empty title would take the field's name).
    ui::TColumn& selecao = DBGrid3->addColumn("SELECAO", QStringLiteral(" "), 24);
    selecao.CheckBox = true;
    for (auto [campo, titulo, largura] :
         {std::tuple{"CODIGO_CLIENTE", "Código", 0}, std::tuple{"CGC", "CNPJ", 0}, std::tuple{"DESCRICAO_CIDADE", "Cidade", 0},
          std::tuple{"NOME_FANTAZIA", "Fantasia", 0}, std::tuple{"FONE", "Telefone", 0}, std::tuple{"E_MAIL", "E-Mail", 0},
          std::tuple{"ENDERECO", "Endereço", 0}, std::tuple{"BAIRRO", "Bairro", 0}, std::tuple{"CEP", "CEP", 0}}) {
        ui::TColumn& c = DBGrid3->addColumn(campo, QString::fromUtf8(titulo), largura);
        c.ReadOnly = true;
    }
    // A link not yet sent to the sales devices is drawn in red.
    DBGrid3->OnRowColor = [this](int linha, QColor&, QColor& texto) {
        // The value is taken from the row being painted, which need not be the dataset's current
        // record.
        if (DBGrid3->rowValue(linha, "ATUALIZADO").asString() == "1") texto = Qt::red;
    };
    auto* coluna = new QVBoxLayout(TbsCliente);
    auto* topo = new QHBoxLayout;
    // The selection buttons say what they do in their hints as well.
    for (auto [b, nome, texto, modo] : {std::tuple{&btnSelecionarTodos, "btnSelecionarTodos", "Selecionar Todos", 1},
                                        std::tuple{&btnDesmarcarTodos, "btnDesmarcarTodos", "Desmarcar Todos", 0},
                                        std::tuple{&btnInverterSelecao, "btnInverterSelecao", "Inverter Seleção", 2}}) {
        *b = BotaoLista(TbsCliente, nome, texto, 0, [this, m = modo] { MarcaClientes(m); }, topo);
        (*b)->setToolTip(QString::fromUtf8(texto));
    }
    rbAtivo = ui::component<QRadioButton>(TbsCliente, "rbAtivo");
    rbAtivo->setText(QStringLiteral("Ativo"));
    // Checked before the toggled signals are connected further down, so building the tab does not
    // reload the list.
    rbAtivo->setChecked(true);
    rbExcluido = ui::component<QRadioButton>(TbsCliente, "rbExcluido");
    rbExcluido->setText(QStringLiteral("Excluído"));
    topo->addWidget(rbAtivo);
    topo->addWidget(rbExcluido);
    topo->addStretch(1);
    coluna->addLayout(topo);
    auto* meio = new QHBoxLayout;
    meio->addWidget(DBGrid3, 1);
    auto* lado = new QVBoxLayout;
    btnAdicionaCliente = BotaoLista(TbsCliente, "btnAdicionaCliente", "Adiciona", 0, [this] { AdicionaClientes(); }, lado);
    btnExcluiCliente = BotaoLista(TbsCliente, "btnExcluiCliente", "Exclui", 0, [this] { ExcluiClientes(); }, lado);
    btnAtivaCliente = BotaoLista(TbsCliente, "btnAtivaCliente", "Ativa", 0, [this] { AtivaClientes(); }, lado);
    lado->addStretch(1);
    meio->addLayout(lado);
    coluna->addLayout(meio);
    auto* legenda = ui::component<ui::TGroupBox>(TbsCliente, "gbLegenda");
    legenda->setTitle(QStringLiteral("Legenda"));
    auto* linhaLegenda = new QHBoxLayout(legenda);
    auto* quadrado = new QLabel(legenda);
    quadrado->setFixedSize(12, 12);
    quadrado->setStyleSheet(QStringLiteral("background: red"));
    linhaLegenda->addWidget(quadrado);
    linhaLegenda->addWidget(new QLabel(QStringLiteral("Não Atualizado"), legenda));
    linhaLegenda->addStretch(1);
    legenda->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    coluna->addWidget(legenda);
    // A switch between the two buttons makes both emit toggled, one with false and one with true.
    // Acting only on true gives one reload per switch.
    QObject::connect(rbAtivo, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ui::dispatch([this] { MostraClientes(true); }, this);
    });
    QObject::connect(rbExcluido, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ui::dispatch([this] { MostraClientes(false); }, this);
    });
    // The tab opens on the active links, where there is nothing to reactivate.
    btnAtivaCliente->setEnabled(false);
}

void TF_Entidade2_Representante::CriaPaginaSuplentes() {
    DBGrid1 = Grade(TabSheet4, "DBGrid1", dsSuplente,
                    {{"CODIGO_SUPLENTE", "Código", 0}, {"RAZAO_SOCIAL", "Suplente", 240}, {"DATA_INICIAL", "Data Inicial", 0},
                     {"DATA_FINAL", "Data Final", 0}, {"FONE", "Telefone", 0}, {"FONE_CELULAR", "Celular", 0},
                     {"E_MAIL", "E-Mail", 0}});
    auto* botoesSuplente = new QHBoxLayout;
    for (auto [nome, texto, acao] : {std::tuple{"SpeedButton12", "Adiciona", 'A'}, std::tuple{"SpeedButton7", "Modifica", 'M'},
                                     std::tuple{"SpeedButton10", "Exclui", 'E'}})
        BotaoLista(TabSheet4, nome, texto, 90, [this, a = acao] { Suplente(a); }, botoesSuplente);
    botoesSuplente->addStretch(1);
    // The cast relies on the sheet already having a box layout, so the grid is made first and the
    // buttons are then appended under it.
    static_cast<QBoxLayout*>(TabSheet4->layout())->addLayout(botoesSuplente);
    // A double click on an empty list does no harm: Suplente returns before it tries to modify a
    // row.
    DBGrid1->OnDblClick = [this] { Suplente('M'); };
}

// Shows the manager's name beside the code. The label is not bound to a field, so this has to run
// whenever the code may have changed, both after typing and after a search.
void TF_Entidade2_Representante::dbdtCODIGO_GERENTEExit() {
    // With no agent row and no edit under way there is no manager to read, and a name left from
    // before must not stay on screen.
    if (qryRepresentante.IsEmpty() && !Editando()) return lblGerente->clear();
    const db::Field& g = qryRepresentante.FieldByName("CODIGO_GERENTE");
    if (g.IsNull()) return lblGerente->clear();
    lblGerente->setText(QString::fromStdString(
        U_MERIX::BuscaCampo("merix_fin.representante", "razao_social", "codigo_representante", "tipo_agente IN ('S','G')",
                            g.AsVariant())
            .asString()));
}

// Switches the list between active and excluded links by replacing the condition behind the
// marker. The query is closed before its SQL changes. Ticks do not survive this, since the
// reopened rows come back with SELECAO at 0.
void TF_Entidade2_Representante::MostraClientes(bool ativos) {
    Q_Cliente_Representante.Close();
    ClausulaSQL::TrocaWhere(Q_Cliente_Representante.SQL, {ativos ? kAtivo : kExcluido}, kMarcaClientes);
    ReabreComAgente(Q_Cliente_Representante);
    // The argument matters for "Ativa" alone: it is true when the excluded list has at least one
    // row.
    AjustaBotoesClientes(!ativos && !Q_Cliente_Representante.IsEmpty());
}

// On the active list "Exclui" and "Adiciona" are enabled and "Ativa" is off, whatever the
// argument. On the excluded list the first two are off, and "Ativa" follows the argument, so an
// empty excluded list leaves all three disabled.
void TF_Entidade2_Representante::AjustaBotoesClientes(bool ativaComLinhas) {
    if (!rbAtivo) return;  // the client tab not made yet
    const bool ativos = rbAtivo->isChecked();
    btnExcluiCliente->setEnabled(ativos);
    btnAdicionaCliente->setEnabled(ativos);
    btnAtivaCliente->setEnabled(!ativos && ativaComLinhas);
}

void TF_Entidade2_Representante::MarcaClientes(int Modo) {
    Paginas->Garante(TbsCliente);  // a list acted on is a list read
    db::Dataset& q = Q_Cliente_Representante;
    if (!q.Active()) return;
    // Bound controls stay quiet during the walk, so the grid does not follow the cursor through
    // each row. The scope ends the pause on any way out of the method.
    db::DisableControlsScope pausa(q);
    // Row by row in the grid's order; only the cache holds the ticks.
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        db::Field& f = q.FieldByName("SELECAO");
        // Mode 2 turns 1 into 0 and anything else into 1. In the other modes the mode itself is
        // the value written.
        f.AsInteger(Modo == 2 ? (f.AsFloat() == 1 ? 0 : 1) : Modo);
        q.Post();
    }
    // The walk ends past the last row, so the cursor goes back to the top; the row the clerk was
    // on is not restored.
    q.First();
}

// The links ticked in the list, by their own keys.
std::vector<db::Value> TF_Entidade2_Representante::ClientesMarcados() {
    // The keys are gathered into a vector before anything is updated, so the updates do not depend
    // on the cursor. An inactive query gives an empty vector, and the cursor is left at the end of
    // the list.
    std::vector<db::Value> chaves;
    db::Dataset& q = Q_Cliente_Representante;
    if (!q.Active()) return chaves;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("SELECAO").AsFloat() == 1) chaves.push_back(q.FieldByName("ID_CLIENTE_REPRESENTANTE").AsVariant());
    return chaves;
}

// Common path of excluding and reactivating: check the button and the permission, ask, run the
// given statement once per ticked link, then reload. The statement must have a parameter named ID.
// ativosDepois chooses the list shown afterwards.
void TF_Entidade2_Representante::MudaClientesMarcados(ui::TSpeedButton* botao, const char* pergunta, const char* sql,
                                                      bool ativosDepois) {
    // The button's state is the rule for whether the action applies to the list on screen, so a
    // disabled button also stops a direct call. Without the detail window the permission cannot be
    // asked, and nothing is done.
    if (!botao->isEnabled() || !detalhe_ || !detalhe_->Verifica_Permissao_Manutencao_Agente()) return;
    // Any answer but yes leaves the ticks as they are. With nothing ticked, a yes updates no link
    // and only reloads the list.
    if (ui::Messages::MessageBox(pergunta, "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    // Each link by its own key, written at once.
    for (const db::Value& id : ClientesMarcados()) {
        // An exception from one update ends the loop, so the later links and the reload are not
        // reached.
        db::Query u("Data_Base");
        u.SQL.Add(sql);
        u.ParamByName("ID").AsVariant(id);
        u.ExecSQL();
    }
    MostraClientes(ativosDepois);
}

// The exclusion stamp is the server's time and user.
void TF_Entidade2_Representante::ExcluiClientes() {
    Paginas->Garante(TbsCliente);  // a list acted on is a list read
    // The statement's test on DATA_EXCLUSAO keeps the first stamp: a link excluded by someone else
    // since the list was read matches no row, and its date and user stay.
    MudaClientesMarcados(btnExcluiCliente, "Todos os clientes selecionados serão excluídos. Confirma?",
                         "UPDATE /* PRG #4379 */ MERIX_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE,"
                         " USUARIO_EXCLUSAO = USER WHERE ID_CLIENTE_REPRESENTANTE = :ID AND DATA_EXCLUSAO IS NULL",
                         true);
}

void TF_Entidade2_Representante::AtivaClientes() {
    Paginas->Garante(TbsCliente);  // a list acted on is a list read
    // Clears both halves of the stamp, which puts the link back among the active ones. The
    // excluded list is shown again, now without the links just reactivated.
    MudaClientesMarcados(btnAtivaCliente, "Todos os clientes selecionados serão ativados novamente. Confirma?",
                         "UPDATE /* PRG #4379 */ MERIX_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL,"
                         " USUARIO_EXCLUSAO = NULL WHERE ID_CLIENTE_REPRESENTANTE = :ID",
                         false);
}

void TF_Entidade2_Representante::LegendaDocumento() {
    // The document column is named after the entity's legal form and the company's country.
    QString titulo = QStringLiteral("NºDocumento");
    // Until the configuration has been read, the neutral title stays.
    if (detalhe_ && detalhe_->Q_ConfigMerix.Active() && !detalhe_->Q_ConfigMerix.IsEmpty()) {
        db::Query& c = detalhe_->Q_ConfigMerix;
        // Country 55 always gets "CNPJ" or "CPF". With any other code, the name set in the
        // configuration is used if there is one, and the same two names serve when it is Null. A
        // legal form other than 0 or 1 keeps the neutral title.
        const bool exterior = c.FieldByName("CODIGO_PAIS_EMPRESA").AsFloat() != 55;
        const int forma = detalhe_->dbrgFormaJuridica->ItemIndex();
        if (forma == 0)
            titulo = exterior && !c.FieldByName("NOMENCLATURA_REGISTRO_EXTERIOR").IsNull()
                         ? QString::fromStdString(c.FieldByName("NOMENCLATURA_REGISTRO_EXTERIOR").AsString())
                         : QStringLiteral("CNPJ");
        else if (forma == 1)
            titulo = exterior && !c.FieldByName("EXTERIOR_NOMENCLATURA_FISICA").IsNull()
                         ? QString::fromStdString(c.FieldByName("EXTERIOR_NOMENCLATURA_FISICA").AsString())
                         : QStringLiteral("CPF");
    }
    if (!DBGrid3) return;  // the client tab not made yet: its builder names it
    // The column is found by its field, so its place in the grid may change freely.
    for (ui::TColumn& c : DBGrid3->Columns())
        if (c.FieldName == "CGC") c.Title = titulo;
    DBGrid3->columnsChanged();
}

void TF_Entidade2_Representante::Suplente(char acao) {
    Paginas->Garante(TabSheet4);  // a list acted on is a list read
    // A substitute refers to the agent by its code: a pending agent is stored first.
    if (!PreparaLista()) return;
    // The destructor reopens the list on every way out, including the early return for an empty
    // list and an exception from the dialog. It is declared before janela and so destroyed after
    // it: the dialog has finished with Q_Suplente by the time the query is reopened.
    struct Reabre {
        TF_Entidade2_Representante& w;
        ~Reabre() { w.ReabreComAgente(w.Q_Suplente); }
    } reabre{*this};
    fw::JanelaTemporaria<TF_Entidade2_Representante_Detalhe_Suplente, fw::Liberacao::Free> janela(
        F_Entidade2_Representante_Detalhe_Suplente, new TF_Entidade2_Representante_Detalhe_Suplente());
    // The dialog asks for the agent's code when it needs it, so the substitute search sees the
    // code as it stands after PreparaLista.
    F_Entidade2_Representante_Detalhe_Suplente->Agente = [this] { return CodigoRepresentante(); };
    // Adding needs no current row, so it comes before the test for an empty list. Of the remaining
    // letters 'M' modifies, and any other one deletes.
    if (acao == 'A')
        F_Entidade2_Representante_Detalhe_Suplente->NovoRegistro(Q_Suplente);
    else if (Q_Suplente.IsEmpty())
        return;
    else if (acao == 'M')
        F_Entidade2_Representante_Detalhe_Suplente->AlteraRegistro(Q_Suplente);
    else
        F_Entidade2_Representante_Detalhe_Suplente->ExcluiRegistro(Q_Suplente);
}

void TF_Entidade2_Representante::AdicionaClientes() {
    Paginas->Garante(TbsCliente);  // a list acted on is a list read
    // The permission is checked before PreparaLista, so a clerk without it does not cause a
    // pending agent to be stored.
    if (!btnAdicionaCliente->isEnabled() || !detalhe_ || !detalhe_->Verifica_Permissao_Manutencao_Agente()) return;
    if (!PreparaLista()) return;
    // The agent's code is handed over on construction, which is why PreparaLista must have run
    // before this.
    fw::JanelaTemporaria<TF_Entidade2_Representante_Adiciona_Cliente, fw::Liberacao::Free> janela(
        F_Entidade2_Representante_Adiciona_Cliente,
        new TF_Entidade2_Representante_Adiciona_Cliente(CodigoRepresentante(), Entidade("CODIGO_ENTIDADE")));
    F_Entidade2_Representante_Adiciona_Cliente->ShowModal();
    // The list is reloaded however the dialog was closed. Adding is enabled only while rbAtivo is
    // checked, so the active list matches the button shown.
    MostraClientes(true);
}
