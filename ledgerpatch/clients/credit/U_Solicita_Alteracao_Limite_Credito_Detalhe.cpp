/*
 * Shows and edits one credit limit request, with the client's current credit position beside it.
 * The window has no request dataset of its own: its controls work on the current row of the list
 * window's MainTable, so the list has to outlive it. DadosCliente drives a new request: it inserts
 * the row, fills in client and origin, shows the window modally and drops the row if it was not
 * saved. FormShow then loads the position from a separate query and adapts colours and columns to
 * it.
 */
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include <QGridLayout>

#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito.h"

TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

// Creates a display text bound to one field. It serves both data sources, the request's and the
// client position's.
ui::TDBText* texto(QWidget* pai, const char* nome, db::DataSource* ds, const char* campo) {
    auto* t = ui::component<ui::TDBText>(pai, nome);
    t->setDataSource(ds);
    t->setDataField(campo);
    return t;
}

}  // namespace

// The base gets no parent widget, so Qt does not delete this window along with the list; the
// list's destructor frees it explicitly.
TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    TF_Solicita_Alteracao_Limite_Credito* lista)
    : TF_DetailGrid5(nullptr, "F_Solicita_Alteracao_Limite_Credito_Detalhe"), Lista(lista) {
    setCaption(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    db::DataSource* ds = lista->DS_MainTable;
    auto* area = new QWidget(ClientArea);
    auto* g = new QGridLayout(area);
    ClientLayout->addWidget(area);
    DBE_Codigo = ui::component<ui::TDBEdit>(area, "DBE_Codigo");
    DBE_Codigo->setDataSource(ds);
    DBE_Codigo->setDataField("CODIGO_CLIENTE");
    // Leaving the code brings the client's names and document into the request row, which is where
    // the texts below read them.
    DBE_Codigo->OnExit = [this] { DBE_CodigoExit(); };
    B_ProcuraCliente = ui::component<ui::TSpeedButton>(area, "B_ProcuraCliente");
    B_ProcuraCliente->setText("...");
    g->addWidget(new ui::TLabel(QStringLiteral("Cliente"), area), 0, 0);
    g->addWidget(DBE_Codigo, 0, 1);
    g->addWidget(B_ProcuraCliente, 0, 2);
    LBL_CNPJ = ui::component<ui::TLabel>(area, "LBL_CNPJ");
    LBL_CNPJ->setText(QStringLiteral("CNPJ "));
    DBT_CNPJ = texto(area, "DBT_CNPJ", ds, "CGC");
    LBL_RazaoSocial = ui::component<ui::TLabel>(area, "LBL_RazaoSocial");
    LBL_RazaoSocial->setText(QStringLiteral("Razão Social "));
    DBT_RazaoSocial = texto(area, "DBT_RazaoSocial", ds, "RAZAO_SOCIAL");
    DBT_NomeFantasia = texto(area, "DBT_NomeFantasia", ds, "NOME_FANTAZIA");
    g->addWidget(LBL_CNPJ, 1, 0);
    g->addWidget(DBT_CNPJ, 1, 1, 1, 2);
    g->addWidget(LBL_RazaoSocial, 2, 0);
    g->addWidget(DBT_RazaoSocial, 2, 1, 1, 2);
    g->addWidget(new ui::TLabel(QStringLiteral("Nome Fantasia"), area), 3, 0);
    g->addWidget(DBT_NomeFantasia, 3, 1, 1, 2);
    DBE_LimiteSolicitado = ui::component<ui::TDBEdit>(area, "DBE_LimiteSolicitado");
    DBE_LimiteSolicitado->setDataSource(ds);
    DBE_LimiteSolicitado->setDataField("VALOR_SOLICITADO");
    g->addWidget(new ui::TLabel(QStringLiteral("Limite Solicitado"), area), 4, 0);
    g->addWidget(DBE_LimiteSolicitado, 4, 1, 1, 2);
    DBM_Motivo = ui::component<ui::TDBMemo>(area, "DBM_Motivo");
    DBM_Motivo->setDataSource(ds);
    DBM_Motivo->setDataField("MOTIVO");
    g->addWidget(new ui::TLabel(QStringLiteral("Motivo"), area), 5, 0);
    g->addWidget(DBM_Motivo, 5, 1, 1, 2);

    auto* esta = ui::component<ui::TGroupBox>(area, "GBX_EstaSolicitacao");
    esta->setTitle(QStringLiteral("Esta Solicitação"));
    auto* ge = new QGridLayout(esta);
    // Status and origin show the decoded texts and not the stored codes, so a new row needs those
    // text fields filled by code as well.
    DBT_Situacao = texto(esta, "DBT_Situacao", ds, "INFO_SITUACAO");
    DBT_Origem = texto(esta, "DBT_Origem", ds, "ORIGEM_SOLICITACAO");
    ge->addWidget(new ui::TLabel(QStringLiteral("Situação"), esta), 0, 0);
    ge->addWidget(DBT_Situacao, 0, 1);
    ge->addWidget(new ui::TLabel(QStringLiteral("Solicitado Por"), esta), 1, 0);
    ge->addWidget(texto(esta, "DBT_Usuario", ds, "USUARIO"), 1, 1);
    ge->addWidget(texto(esta, "DBT_DataSituacao", ds, "DATA_SITUACAO"), 1, 2);
    ge->addWidget(new ui::TLabel(QStringLiteral("Aprovado Por"), esta), 2, 0);
    ge->addWidget(texto(esta, "DBT_UsuarioAprovacao", ds, "USUARIO_APROVACAO"), 2, 1);
    ge->addWidget(new ui::TLabel(QStringLiteral("Origem"), esta), 3, 0);
    ge->addWidget(DBT_Origem, 3, 1);
    g->addWidget(esta, 6, 0, 1, 3);

    Q_Situacao_Cliente.Name = "Q_Situacao_Cliente";
    // The balance is limit plus tolerance minus debt minus pending orders. With a limit of 10000,
    // a tolerance of 10 percent, a debt of 3000 and 2000 pending it is 10000 + 1000 - 3000 - 2000
    // = 6000. Missing amounts count as 0 there, and so does the tolerance if no category matches.
    // The network's order limit is read from the client whose CGC equals this one's CGC_MATRIZ.
    // The (+) keeps clients without a situation.
    Q_Situacao_Cliente.SQL.setText(
        "SELECT C.CGC_MATRIZ, S.DESCRICAO DESCRICAO_SITUACAO, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
        " NVL((SELECT M.LIMITE_PEDIDO FROM MERIX_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ AND ROWNUM = 1), 0)"
        " VALOR_LIMITE_PEDIDO_REDE,"
        " MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,"
        " NVL(MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) * NVL((SELECT CAT.TOLERANCIA"
        " FROM MERIX_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0)"
        " / 100 VALOR_TOLERANCIA_CTG,"
        " MERIX_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,"
        " MERIX_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,"
        " NVL(MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0)"
        " + NVL(MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) * NVL((SELECT CAT.TOLERANCIA"
        " FROM MERIX_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) / 100"
        " - NVL(MERIX_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0)"
        " - NVL(MERIX_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) VALOR_DISPONIVEL_EXIBICAO"
        " FROM MERIX_FIN.CLIENTE C, MERIX_FIN.SITUACAO_CLIENTE S"
        " WHERE S.SEQUENCIAL_SITUACAO_CLIENTE (+) = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    // Formats the amounts by their VALOR_ prefix; rfind with position 0 is a "starts with" test. A
    // new amount column gets the money format if it follows that naming.
    Q_Situacao_Cliente.AfterOpen = [this](db::Dataset&) {
        for (int i = 0; i < Q_Situacao_Cliente.FieldCount(); ++i)
            if (Q_Situacao_Cliente.Fields(i).FieldName().rfind("VALOR_", 0) == 0)
                Q_Situacao_Cliente.Fields(i).DisplayFormat = "#,###,###,##0.00";
    };
    DS_Situacao_Cliente = new ui::TDataSource("DS_Situacao_Cliente", this, &Q_Situacao_Cliente);
    GBX_SituacaoCliente = ui::component<ui::TGroupBox>(area, "GBX_SituacaoCliente");
    GBX_SituacaoCliente->setTitle(QStringLiteral("Situação do Cliente"));
    auto* gs = new QGridLayout(GBX_SituacaoCliente);
    gs->addWidget(new ui::TLabel(QStringLiteral("Cliente"), GBX_SituacaoCliente), 0, 1);
    auto* rede = new ui::TLabel(QStringLiteral("Rede"), GBX_SituacaoCliente);
    gs->addWidget(rede, 0, 2);
    // Each entry is a caption with the field for the client column and the one for the network
    // column. Only the order limit has a network figure of its own; the other rows show the same
    // field in both.
    const std::pair<const char*, std::pair<const char*, const char*>> linhas[] = {
        {"Limite p/ Pedido", {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"}},
        {"Limite Crédito", {"VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL"}},
        {"Tolerância Categ.", {"VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"}},
        {"Débito", {"VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_FINANCEIRO"}},
        {"Pedidos Pendentes", {"VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"}},
        {"Saldo", {"VALOR_DISPONIVEL_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"}},
    };
    // Row 0 of the grid holds the column headings.
    int linha = 1;
    for (const auto& [rotulo, campos] : linhas) {
        auto* l = new ui::TLabel(QString::fromUtf8(rotulo), GBX_SituacaoCliente);
        // Rows 4 and 5 are "Débito" and "Pedidos Pendentes", the amounts that reduce the balance.
        // The test goes by position, so inserting or moving an entry in `linhas` means adjusting
        // these numbers.
        const bool vermelho = linha == 4 || linha == 5;
        if (vermelho) l->setStyleSheet("color: red");
        gs->addWidget(l, linha, 0);
        gs->addWidget(texto(GBX_SituacaoCliente, "DBT_Cliente", DS_Situacao_Cliente, campos.first), linha, 1);
        auto* r = texto(GBX_SituacaoCliente, "DBT_Rede", DS_Situacao_Cliente, campos.second);
        gs->addWidget(r, linha, 2);
        // The network texts share one object name, so they are collected here for FormShow to show
        // or hide together.
        Rede.push_back(r);
        ++linha;
    }
    DBT_DescricaoSituacao = texto(GBX_SituacaoCliente, "DBT_DescricaoSituacao", DS_Situacao_Cliente, "DESCRICAO_SITUACAO");
    QFont f = DBT_DescricaoSituacao->font();
    f.setBold(true);
    DBT_DescricaoSituacao->setFont(f);
    // After the six entries `linha` is 7, which puts the description below the last amount, across
    // all three columns.
    gs->addWidget(DBT_DescricaoSituacao, linha, 0, 1, 3);
    g->addWidget(GBX_SituacaoCliente, 0, 3, 7, 1);
    // The heading is a local variable here; FormShow finds it again by this name.
    rede->setObjectName("LBL_Rede");
}

// Copies the client's document and names into the request row and sets captions and mask by type
// of person. It writes to the dataset, so the row has to be in insert or edit state.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit() {
    db::Query& m = Lista->MainTable;
    db::Query q("data_base");
    q.SQL.setText(
        "SELECT CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO");
    q.ParamByName("CODIGO").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.Open();
    // An unknown code writes null to the three fields, so no data of a previous client stays
    // beside it.
    for (const char* c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        m.FieldByName(c).AsVariant(q.Eof() ? db::Value() : q.FieldByName(c).AsVariant());
    const std::string tipo = q.Eof() ? std::string() : q.FieldByName("TIPO_PESSOA").AsString();
    // A type other than "F" or "J", or no client at all, leaves the captions and the mask as they
    // were.
    if (tipo == "F") {
        LBL_CNPJ->setText(QStringLiteral("CPF "));
        LBL_RazaoSocial->setText(QStringLiteral("Nome "));
        // The 0 in the second part means the punctuation is not part of the value: 12345678901 is
        // displayed as 123.456.789-01.
        MascaraCGC = "999.999.999-99;0;_";
    } else if (tipo == "J") {
        LBL_CNPJ->setText(QStringLiteral("CNPJ "));
        LBL_RazaoSocial->setText(QStringLiteral("Razão Social "));
        MascaraCGC = "99.999.999/9999-99;0;_";
    }
    // The document is stored as digits and shown through its person's mask.
    if (tipo == "F" || tipo == "J") m.FieldByName("CGC").EditMask = MascaraCGC;
}

// The origin's text as the request list decodes it.
std::string TF_Solicita_Alteracao_Limite_Credito_Detalhe::TextoOrigem(const std::string& origem) {
    // The same pairs stand in the DECODE of the list's query, which cannot supply the text for a
    // row that has not been fetched yet. A new origin has to be added in both places.
    static const std::pair<const char*, const char*> textos[] = {
        {"MA", "Manual"},         {"TE", "Telemarketing"}, {"EN", "Entidade Novo"}, {"ES", "Entidade Solicitação"},
        {"PD", "Pedido Desktop"}, {"PW", "Pedido Web"},    {"FC", "Perfil Cliente"}};
    for (const auto& [codigo, texto] : textos)
        if (origem == codigo) return texto;
    // An unknown code gives an empty text, much as the DECODE without a default gives null.
    return std::string();
}

// Runs one new request for a given client from insert to close. The order matters: the insert sets
// defaults that the lines after it partly replace.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const std::string& AOrigem) {
    db::Query& m = Lista->MainTable;
    // Gives the base class the list's dataset to work on, before the window is shown.
    MainTable = &m;
    m.Close();
    m.Open();
    m.Insert();
    m.FieldByName("CODIGO_CLIENTE").AsFloat(ACodigoCliente);
    // Replaces the 'MA' that the insert's handler has just set, and the readable text follows from
    // the same code.
    m.FieldByName("ORIGEM").AsString(AOrigem);
    m.FieldByName("ORIGEM_SOLICITACAO").AsString(TextoOrigem(AOrigem));
    // The client code was set by the program, so the exit handler that loads names and mask has to
    // be called here.
    DBE_CodigoExit();
    // The client is fixed by the caller: neither another record nor another client can be chosen
    // while this request is open.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    DBE_Codigo->setEnabled(false);
    B_ProcuraCliente->setEnabled(false);
    ShowModal();
    // A row still in insert or edit state when the window closes was not saved, so it is
    // discarded. A posted one has left those states and is untouched.
    if (m.State() == db::dsEdit || m.State() == db::dsInsert) m.Cancel();
}

// Refreshes everything that depends on the current request: the client's position, the status
// colour, the network column and the format of the requested value.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    db::Query& m = Lista->MainTable;
    // Closed first so that the query runs again with the client of the current row.
    Q_Situacao_Cliente.Close();
    Q_Situacao_Cliente.ParamByName("CODIGO_CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    Q_Situacao_Cliente.Open();
    // Compares the displayed text and not the code 'P', which is why the insert handler has to
    // fill INFO_SITUACAO too.
    const bool pendente = m.FieldByName("INFO_SITUACAO").AsString() == "Pendente";
    DBT_Situacao->setStyleSheet(pendente ? "color: red" : "color: navy");
    // The network column makes sense only for a client with a parent company's document. IsEmpty
    // is tested first, since without a row there is no field value to look at.
    const bool rede = !Q_Situacao_Cliente.IsEmpty() && !Q_Situacao_Cliente.FieldByName("CGC_MATRIZ").IsNull();
    for (ui::TDBText* r : Rede) r->setVisible(rede);
    if (QWidget* l = GBX_SituacaoCliente->findChild<QWidget*>("LBL_Rede")) l->setVisible(rede);
    ConfiguraMascaraValorSolicitado();
}

// The requested value reads as money ("50.000,10"), 0 on a new request.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    db::Field& valor = Lista->MainTable.FieldByName("VALOR_SOLICITADO");
    valor.DisplayFormat = "###,###,##0.00";
    // Only a null value is replaced, so an amount already requested keeps its figure. The 0 goes
    // into the record itself and not just the display.
    if (valor.IsNull()) valor.AsFloat(0);
}
