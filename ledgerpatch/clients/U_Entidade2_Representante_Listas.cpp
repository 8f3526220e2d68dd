// The agent window's people and history: block history, the agent's clients, the manager and the
// substitutes.
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/Pesquisas.h"

// Builds four tabs in turn: block history, clients, manager and substitutes. Each grid is tied to
// its query through a data source, and the three queries are only prepared here, not opened. Each
// one takes CODIGO_REPRESENTANTE as a parameter, which has to be filled in before it is opened.
void TF_Entidade2_Representante::CriaListas() {
    Q_Bloqueio.Name = "Q_Bloqueio";
    // DECODE has a default branch, so 'B' reads "Bloqueado" and every other TIPO, null included,
    // reads "Desbloqueado". Rows come oldest first.
    Q_Bloqueio.SQL.Add(
        "SELECT /* PRG #4379 */ DATA, MOTIVO, DECODE(TIPO, 'B', 'Bloqueado', 'Desbloqueado') TIPO, USUARIO"
        "  FROM MERIX_FIN.HIST_BLOQUEIO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY DATA");
    dsBloqueio = new ui::TDataSource("dsBloqueio", this, &Q_Bloqueio);
    DBGridBloqueio = ui::component<ui::DBGrid>(TbsHistoricoBloqueio, "DBGridBloqueio");
    DBGridBloqueio->setDataSource(dsBloqueio);
    DBGridBloqueio->addColumn("DATA", QStringLiteral("Data"));
    DBGridBloqueio->addColumn("MOTIVO", QStringLiteral("Motivo"), 380);
    DBGridBloqueio->addColumn("TIPO", QStringLiteral("Tipo"));
    DBGridBloqueio->addColumn("USUARIO", QStringLiteral("Usuário"));
    (new QVBoxLayout(TbsHistoricoBloqueio))->addWidget(DBGridBloqueio);

    Q_Cliente_Representante.Name = "Q_Cliente_Representante";
    // With cached updates, posted changes to these rows stay in the dataset until they are
    // applied, so posting a row does not by itself reach the database.
    Q_Cliente_Representante.CachedUpdates = true;
    // SELECAO is a constant 0 on each fetched row, with no table column behind it. The NVL lets
    // links without an agent match when the parameter is 0, and the (+) keeps clients whose city
    // is missing. Links with a DATA_EXCLUSAO stay in the table but are left out here.
    Q_Cliente_Representante.SQL.Add(
        "SELECT /* PRG #4379 */ 0 SELECAO, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE, CI.DESCRICAO DESCRICAO_CIDADE, C.CGC,"
        " C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.FONE, C.E_MAIL, C.ENDERECO, C.BAIRRO, C.CEP, CR.DATA_EXCLUSAO,"
        " CR.USUARIO_EXCLUSAO"
        "  FROM MERIX_FIN.CIDADE CI, MERIX_FIN.CLIENTE_REPRESENTANTE CR, MERIX_FIN.CLIENTE C"
        " WHERE C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
        "   AND NVL(CR.CODIGO_REPRESENTANTE,0) = :CODIGO_REPRESENTANTE"
        "   AND C.CODIGO_CIDADE = CI.ID_CIDADE(+)"
        "/*CONTINUACAO DA CLAUSULA WHERE*/"
        "   AND CR.DATA_EXCLUSAO IS NULL"
        "/* Clausula ORDER BY */"
        " ORDER BY DESCRICAO_CIDADE, C.RAZAO_SOCIAL");
    dsClienteRepresentante = new ui::TDataSource("dsClienteRepresentante", this, &Q_Cliente_Representante);
    DBGrid3 = ui::component<ui::DBGrid>(TbsCliente, "DBGrid3");
    DBGrid3->setDataSource(dsClienteRepresentante);
    DBGrid3->addColumn("CODIGO_CLIENTE", QStringLiteral("Código"));
    DBGrid3->addColumn("CGC", QStringLiteral("CNPJ"));
    DBGrid3->addColumn("DESCRICAO_CIDADE", QStringLiteral("Cidade"));
    DBGrid3->addColumn("NOME_FANTAZIA", QStringLiteral("Fantasia"));
    DBGrid3->addColumn("FONE", QStringLiteral("Telefone"));
    DBGrid3->addColumn("E_MAIL", QStringLiteral("E-Mail"));
    DBGrid3->addColumn("ENDERECO", QStringLiteral("Endereço"));
    DBGrid3->addColumn("BAIRRO", QStringLiteral("Bairro"));
    DBGrid3->addColumn("CEP", QStringLiteral("CEP"));
    (new QVBoxLayout(TbsCliente))->addWidget(DBGrid3);

    // "Equipe Vendas": the agent's manager.
    auto* equipe = new QVBoxLayout(TabSheet3);
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Gerente"), TabSheet3);
    dbdtCODIGO_GERENTE = ui::component<ui::TDBEdit>(TabSheet3, "dbdtCODIGO_GERENTE");
    // The edit works on the agent's own record, so dsRepresentante must be set up before this
    // method runs.
    dbdtCODIGO_GERENTE->setDataSource(dsRepresentante);
    dbdtCODIGO_GERENTE->setDataField("CODIGO_GERENTE");
    dbdtCODIGO_GERENTE->setMaximumWidth(80);
    rotulo->setBuddy(dbdtCODIGO_GERENTE);
    B_gerente = ui::component<ui::TSpeedButton>(TabSheet3, "B_gerente");
    B_gerente->setCaption(QStringLiteral("..."));
    lblGerente = ui::component<QLabel>(TabSheet3, "lblGerente");
    // font() gives a copy, so the bold version has to be handed back with setFont to take effect.
    QFont negrito = lblGerente->font();
    negrito.setBold(true);
    lblGerente->setFont(negrito);
    for (QWidget* w : std::initializer_list<QWidget*>{rotulo, dbdtCODIGO_GERENTE, B_gerente, lblGerente}) linha->addWidget(w);
    linha->addStretch(1);
    equipe->addLayout(linha);
    equipe->addStretch(1);
    dbdtCODIGO_GERENTE->OnExit = [this] { dbdtCODIGO_GERENTEExit(); };
    ui::setSearchButton(dbdtCODIGO_GERENTE, B_gerente);
    // The search ends the same way as typing a code: the field is written and the name beside it
    // is refreshed. The focus moves to the edit before the search opens.
    B_gerente->OnClick = [this] {
        dbdtCODIGO_GERENTE->setFocus(Qt::OtherFocusReason);
        const db::Value v = entidade::PesquisaGlobal2(
            "SELECT r.codigo_representante \"Código\", r.razao_social \"Razão Social\", r.Nome_Fantasia \"Nome Fantasia\""
            "  FROM merix_fin.representante r WHERE r.tipo_agente IN ('S','G') ORDER BY r.razao_social",
            1, 2, 1);
        // A null result means there is no code to write, so the record is not put into edit mode
        // for nothing.
        if (v.isNull()) return;
        // A field can be written only in edit or insert state. With no agent record there is no
        // row to edit, so one is inserted; a record already being edited keeps its pending
        // changes.
        if (!Editando()) {
            if (qryRepresentante.IsEmpty())
                qryRepresentante.Insert();
            else
                qryRepresentante.Edit();
        }
        qryRepresentante.FieldByName("CODIGO_GERENTE").AsVariant(v);
        // The code was set on the field and not typed, so the exit handler is called directly to
        // bring the name up to date.
        dbdtCODIGO_GERENTEExit();
    };

    // "Suplente": who stands in for the agent, and when.
    Q_Suplente.Name = "Q_Suplente";
    // The joined REPRESENTANTE row is the substitute's, not the agent's, so name and phones are
    // those of the person standing in. TRUNC drops the time of day: 10/03 14:30 becomes 10/03
    // 00:00.
    Q_Suplente.SQL.Add(
        "SELECT /* PRG #4379 */ S.ID_SUPLENTE, S.CODIGO_SUPLENTE, S.CODIGO_REPRESENTANTE, TRUNC(S.DATA_INICIAL) DATA_INICIAL,"
        " TRUNC(S.DATA_FINAL) DATA_FINAL, R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL"
        "  FROM MERIX_FIN.SUPLENTE S, MERIX_FIN.REPRESENTANTE R"
        " WHERE S.CODIGO_SUPLENTE = R.CODIGO_REPRESENTANTE AND S.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
    dsSuplente = new ui::TDataSource("dsSuplente", this, &Q_Suplente);
    DBGrid1 = ui::component<ui::DBGrid>(TabSheet4, "DBGrid1");
    DBGrid1->setDataSource(dsSuplente);
    DBGrid1->addColumn("CODIGO_SUPLENTE", QStringLiteral("Código"));
    DBGrid1->addColumn("RAZAO_SOCIAL", QStringLiteral("Suplente"), 240);
    DBGrid1->addColumn("DATA_INICIAL", QStringLiteral("Data Inicial"));
    DBGrid1->addColumn("DATA_FINAL", QStringLiteral("Data Final"));
    DBGrid1->addColumn("FONE", QStringLiteral("Telefone"));
    DBGrid1->addColumn("FONE_CELULAR", QStringLiteral("Celular"));
    DBGrid1->addColumn("E_MAIL", QStringLiteral("E-Mail"));
    (new QVBoxLayout(TabSheet4))->addWidget(DBGrid1);
}

// Shows the manager's name for the code now in the record. It reads the field and not the edit's
// text, so it serves both leaving the edit and picking from the search.
void TF_Entidade2_Representante::dbdtCODIGO_GERENTEExit() {
    // Without a row and without an insert in progress there is no code to read, so the name is
    // blanked.
    if (qryRepresentante.IsEmpty() && !Editando()) return lblGerente->clear();
    const db::Field& g = qryRepresentante.FieldByName("CODIGO_GERENTE");
    if (g.IsNull()) return lblGerente->clear();
    // The lookup accepts the same agent types, 'S' and 'G', as the search list. Both conditions
    // have to change together, or a code picked there might find no name here.
    lblGerente->setText(QString::fromStdString(
        U_MERIX::BuscaCampo("merix_fin.representante", "razao_social", "codigo_representante", "tipo_agente IN ('S','G')",
                            g.AsVariant())
            .asString()));
}
