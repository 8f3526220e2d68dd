// The cooperative member window.
#include "ledgerpatch/staff/U_Entidade2_Cooperado.h"

#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/Comum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Cooperado.h"

// Edits the cooperative member row of the entity open in F_Entidade2_Detalhe. The constructor
// builds the update statements from one column list, binds the controls and opens the query for
// that entity. While the row is edited, the payment choice shows or hides the bank fields, and the
// exit methods refresh the bank name and account description. Before a post, the rules of
// RegrasGravacao turn the typed account number into the stored account code or stop the post.
// FormCloseQuery compares the row with the snapshot taken at the show or the last save.
TF_Entidade2_Cooperado* F_Entidade2_Cooperado = nullptr;

namespace {

// The one list behind the INSERT and UPDATE statements. It may hold only columns of COOPERADO, not
// joined ones such as NOME_BANCO. A table column left out of it is still fetched by C.* but is not
// written.
const char* const kColunas[] = {
    "ID_COOPERADO",   "CODIGO_COOPERADO", "DATA_ADMISSAO",  "DATA_DESLIGAMENTO",        "ID_ENTIDADE",
    "SEQUENCIAL_TRANSPORTADORA", "TIPO_CARRETO", "CODIGO_ANTIGO", "FORNECEDOR_NAO_COOPERADO", "FORMA_PAGAMENTO",
    "CODIGO_BANCO",   "AGENCIA",          "CONTA_CORRENTE", "CODIGO_CONTA_CONTABIL",    "FAVORECIDO",
    "NUMERO_MATRICULA", "NUMERO_LIVRO",   "NUMERO_FOLHA",   "VALOR_COTA_CAPITAL_SOCIAL", "OBSERVACAO",
    "CODIGO_AGENCIA", "TIPO_PESSOA"};

// Needs the detail window to exist, since the pointer is followed without a check.
db::Dataset& dadosEntidade() { return F_Entidade2_Detalhe->qryEntidade; }

bool editando(const db::Dataset& q) { return q.State() == db::dsEdit || q.State() == db::dsInsert; }

}  // namespace

TF_Entidade2_Cooperado::TF_Entidade2_Cooperado(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Cooperado"), CamposDetalhe(*this, &QryCooperado) {
    setCaption(QStringLiteral("Detalhes Cooperado"));
    QryCooperado.Name = "QryCooperado";
    QryCooperado.CachedUpdates = true;
    // The outer joins keep the member row when its carrier, bank or account is missing.
    // NUMERO_CONTA is the account's visible number, taken from the join and typed by the clerk;
    // the member row itself stores CODIGO_CONTA_CONTABIL, which the save rule derives from that
    // number.
    QryCooperado.SQL.Add(
        "SELECT /*PRG # 4369*/ C.*, T.RAZAO_SOCIAL, B.NOME NOME_BANCO, N.CONTA NUMERO_CONTA, N.DESCRICAO DESCRICAO_CONTA_CONTABIL "
        "FROM MERIX_COOP.COOPERADO C, MERIX_VEN.TRANSPORTADORA T, MERIX_FIN.BANCO B, MERIX_FIS.CONTA_CONTABIL N "
        "WHERE T.SEQUENCIAL_TRANSPORTADORA(+) = C.SEQUENCIAL_TRANSPORTADORA AND B.CODIGO_BANCO(+) = C.CODIGO_BANCO "
        "AND N.CODIGO_CONTA_CONTABIL(+) = C.CODIGO_CONTA_CONTABIL AND C.ID_ENTIDADE                = :ID_ENTIDADE");
    std::string cols, vals, sets;
    // Builds three matching lists in one pass. After two columns, cols is "ID_COOPERADO,
    // CODIGO_COOPERADO", vals is ":ID_COOPERADO, :CODIGO_COOPERADO" and sets is "ID_COOPERADO =
    // :ID_COOPERADO, CODIGO_COOPERADO = :CODIGO_COOPERADO". The test for an empty string keeps a
    // separator from opening the list.
    for (const char* c : kColunas) {
        cols += std::string(cols.empty() ? "" : ", ") + c;
        vals += std::string(vals.empty() ? ":" : ", :") + c;
        sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
    }
    UpdQryCooperado.InsertSQL.setText("INSERT /*PRG # 4369*/ INTO MERIX_COOP.COOPERADO (" + cols + ") VALUES (" + vals + ")");
    // ID_COOPERADO is among the assigned columns, so the row is located by its fetched value, the
    // OLD_ parameter.
    UpdQryCooperado.ModifySQL.setText("UPDATE /*PRG # 4369*/ MERIX_COOP.COOPERADO SET " + sets +
                                      " WHERE ID_COOPERADO = :OLD_ID_COOPERADO");
    UpdQryCooperado.DeleteSQL.setText("DELETE /*PRG # 4369*/ FROM MERIX_COOP.COOPERADO WHERE ID_COOPERADO = :OLD_ID_COOPERADO");
    QryCooperado.UpdateObject = &UpdQryCooperado;
    DS->setDataSet(&QryCooperado);
    DS->setObjectName(QStringLiteral("DsqryCooperado"));
    MainTable = &QryCooperado;
    // Starting values of a new member. FORMA_PAGAMENTO "C" is the Cheque choice, for which the
    // bank fields are hidden. TIPO_PESSOA becomes "J" only for an entity of type "J"; any other
    // type, an empty one included, gives "F".
    QryCooperado.AfterInsert = [](db::Dataset& ds) {
        ds.FieldByName("TIPO_CARRETO").AsString("C");
        ds.FieldByName("FORNECEDOR_NAO_COOPERADO").AsInteger(0);
        ds.FieldByName("ID_ENTIDADE").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
        ds.FieldByName("CODIGO_COOPERADO").AsVariant(dadosEntidade().FieldByName("CODIGO_ENTIDADE").AsVariant());
        ds.FieldByName("FORMA_PAGAMENTO").AsString("C");
        ds.FieldByName("TIPO_PESSOA").AsString(dadosEntidade().FieldByName("TIPO_ENTIDADE").AsString() == "J" ? "J" : "F");
    };
    // The rules run while the row can still be changed, so one may fill a column as well as check
    // it. A rule that raises an exception stops the post and the rules after it.
    QryCooperado.BeforePost = [this](db::Dataset&) {
        for (const RegraGravacao& r : RegrasGravacao()) r.second();
    };
    DS->OnDataChange = [this](db::DataSource&, db::Field*) { B_Grava->setEnabled(editando(QryCooperado)); };
    DS->OnStateChange = [this](db::DataSource&) { B_Grava->setEnabled(editando(QryCooperado)); };

    // The window's layout is its .ui: the entity's header above the one page of the member's data.
    Ui::TF_Entidade2_Cooperado tela;
    staff::MontaTela(*this, Campos, tela);
    Panel1 = tela.Panel1;
    PageControl1 = tela.PageControl1;
    tsDadosPessoais = tela.tsDadosPessoais;
    lblCooperado = tela.lblCooperado;
    staff::CabecalhoEntidade(lblCooperado);
    // The entity's documents, shown only.
    edtCPF = tela.edtCPF;
    edtInscricao = tela.edtInscricao;
    // These two show the entity's own columns, so they are bound to the detail window's data
    // source and not to DS.
    for (auto [e, campo] : {std::pair{edtCPF, "CPF_CNPJ"}, std::pair{edtInscricao, "RG_INSCRICAO"}}) {
        e->setDataSource(F_Entidade2_Detalhe->dsEntidade);
        e->setDataField(campo);
        e->setCharCase(ui::TEditCharCase::ecUpperCase);
        e->setEnabled(false);
    }
    VuzuzeDBDateTimeEdit1 = tela.VuzuzeDBDateTimeEdit1;
    VuzuzeDBDateTimeEdit2 = tela.VuzuzeDBDateTimeEdit2;
    DBEdit1 = tela.DBEdit1;
    DBEdit1->setCharCase(ui::TEditCharCase::ecUpperCase);
    DBCheckBox1 = tela.DBCheckBox1;
    // The same 1 and 0 are stored in FORNECEDOR_NAO_COOPERADO; a new row starts with 0, unchecked.
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    VuzuzeDBRadioGroup1 = tela.VuzuzeDBRadioGroup1;
    VuzuzeDBRadioGroup1->setItems({QStringLiteral("Depósito Bancário"), QStringLiteral("Cheque"), QStringLiteral("Dinheiro"),
                                   QStringLiteral("NPR")});
    // Values pair with the captions by position: "B" is Depósito Bancário and "N" is NPR.
    // VuzuzeDBRadioGroup1Click tests the positions 0 and 3, so a reordering here must be carried
    // over there.
    VuzuzeDBRadioGroup1->setValues({"B", "C", "D", "N"});
    VuzuzeDBRadioGroup1->setColumns(4);
    VuzuzeDBRadioGroup1->OnClick = [this] { VuzuzeDBRadioGroup1Click(); };
    DBEdit2 = tela.DBEdit2;
    DBText3 = tela.DBText3;
    b_banco = tela.b_banco;
    ui::setSearchButton(DBEdit2, b_banco);
    b_banco->OnClick = [this] {
        DBEdit2->setFocus(Qt::OtherFocusReason);
        const db::Value v = entidade::PesquisaGlobal2(
            "SELECT /*PRG # 4369*/ codigo_banco \"Código\", nome \"Nome\" FROM MERIX_FIN.Banco", 1, 2, 1);
        EscreveEscolha("CODIGO_BANCO", v, DBEdit2, [this] { DBEdit2Exit(); });
    };
    DBEdit3 = tela.DBEdit3;
    dbdtCODIGO_AGENCIA = tela.dbdtCODIGO_AGENCIA;
    lblCODIGO_AGENCIA = tela.lblCODIGO_AGENCIA;
    DBEdit4 = tela.DBEdit4;
    DBEdit7 = tela.DBEdit7;
    DBEdit19 = tela.DBEdit19;
    DBText4 = tela.DBText4;
    b_conta = tela.b_conta;
    ui::setSearchButton(DBEdit19, b_conta);
    // The list offers only accounts without child accounts, the same condition the save rule
    // checks. A number typed by hand skips this list and is checked at the post.
    b_conta->OnClick = [this] {
        DBEdit19->setFocus(Qt::OtherFocusReason);
        const db::Value v = entidade::PesquisaGlobal2(
            "SELECT /*PRG # 4369*/ conta \"Código\", Descricao \"Descrição\", classificacao \"Classificação\" "
            "FROM MERIX_FIS.Conta_Contabil WHERE merix_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0",
            1, 2, 1);
        // With no member row and no edit under way, there would be no row to receive the chosen
        // account, so one is appended first. Cancelling the search gives null and creates nothing.
        if (!v.isNull() && QryCooperado.IsEmpty() && !editando(QryCooperado)) QryCooperado.Append();
        EscreveEscolha("NUMERO_CONTA", v, DBEdit19, [this] { DBEdit19Exit(); });
    };
    DBNumEdit1 = tela.DBNumEdit1;
    DBNumEdit1->setDecimals(2);
    DBNumEdit1->setShowSeparator(true);
    DBEdit8 = tela.DBEdit8;
    DBEdit9 = tela.DBEdit9;
    DBEdit10 = tela.DBEdit10;
    DBMemo1 = tela.DBMemo1;
    DBRadioGroup1 = tela.DBRadioGroup1;
    DBRadioGroup1->setItems({QStringLiteral("Pessoa Jurídica Agropecuária"), QStringLiteral("Pessoa Jurídica Cooperativa"),
                             QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica em Geral")});
    DBRadioGroup1->setValues({"A", "C", "F", "J"});
    DBRadioGroup1->setColumns(2);
    // The parameter is auto because the controls have different types that share these two
    // setters.
    auto liga = [this](auto* c, const char* campo) {
        c->setDataSource(DS);
        c->setDataField(campo);
    };
    liga(VuzuzeDBDateTimeEdit1, "DATA_ADMISSAO");
    liga(VuzuzeDBDateTimeEdit2, "DATA_DESLIGAMENTO");
    liga(DBCheckBox1, "FORNECEDOR_NAO_COOPERADO");
    liga(VuzuzeDBRadioGroup1, "FORMA_PAGAMENTO");
    liga(DBText3, "NOME_BANCO");
    liga(DBText4, "DESCRICAO_CONTA_CONTABIL");
    liga(DBNumEdit1, "VALOR_COTA_CAPITAL_SOCIAL");
    liga(DBMemo1, "OBSERVACAO");
    liga(DBRadioGroup1, "TIPO_PESSOA");
    for (auto [e, campo] : {std::pair{DBEdit1, "CODIGO_ANTIGO"}, std::pair{DBEdit2, "CODIGO_BANCO"},
                            std::pair{DBEdit3, "AGENCIA"}, std::pair{dbdtCODIGO_AGENCIA, "CODIGO_AGENCIA"},
                            std::pair{DBEdit4, "CONTA_CORRENTE"}, std::pair{DBEdit7, "FAVORECIDO"},
                            std::pair{DBEdit19, "NUMERO_CONTA"}, std::pair{DBEdit8, "NUMERO_MATRICULA"},
                            std::pair{DBEdit9, "NUMERO_LIVRO"}, std::pair{DBEdit10, "NUMERO_FOLHA"}})
        liga(e, campo);
    DBEdit2->OnExit = [this] { DBEdit2Exit(); };
    DBEdit19->OnExit = [this] { DBEdit19Exit(); };
    FirstTabField = VuzuzeDBDateTimeEdit1;
    staff::EscondeNovo(*this);
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    OnClose = [this](ui::CloseAction&) { QryCooperado.Close(); };
    // Clears the global only if it still points here, so another instance's pointer survives.
    OnDestroy = [this] {
        if (F_Entidade2_Cooperado == this) F_Entidade2_Cooperado = nullptr;
    };
    // The entity id is bound while the query is closed, and the handlers above are already in
    // place when the row arrives.
    QryCooperado.Close();
    QryCooperado.ParamByName("ID_ENTIDADE").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
    QryCooperado.Open();
    resize(720, 560);
}

TF_Entidade2_Cooperado::~TF_Entidade2_Cooperado() {
    if (F_Entidade2_Cooperado == this) F_Entidade2_Cooperado = nullptr;
}

// Applies the payment choice to the bank fields, then enables or disables whole areas by ATIVA,
// then corrects single controls. The order matters, since each later step overrides part of an
// earlier one.
void TF_Entidade2_Cooperado::FormShow() {
    TF_DetailGrid2::FormShow();
    VuzuzeDBRadioGroup1Click();
    const bool ativa = dadosEntidade().FieldByName("ATIVA").AsFloat() != 0;
    U_MERIX::HabilitaControles(ClientArea, ativa);
    U_MERIX::HabilitaControles(ToolBar1, ativa);
    // Enabling the whole client area for an active entity would open the document fields too, so
    // they are disabled again.
    edtCPF->setEnabled(false);
    edtInscricao->setEnabled(false);
    B_Sair->setEnabled(true);
    B_Grava->setEnabled(editando(QryCooperado) && ativa);
    // Taken last, so bank columns that the payment handler cleared during the show do not count as
    // a change by the clerk.
    mostrados_.Guarda(QryCooperado);
}

// Shows the bank controls for positions 0 and 3 and hides them for any other. Choosing Cheque,
// position 1, while editing also clears the bank and agency columns, so going back to position 0
// shows them empty.
void TF_Entidade2_Cooperado::VuzuzeDBRadioGroup1Click() {
    const int i = VuzuzeDBRadioGroup1->ItemIndex();
    const bool banco = i == 0 || i == 3;
    for (QWidget* w : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBText3), static_cast<QWidget*>(b_banco),
                       static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit4),
                       static_cast<QWidget*>(dbdtCODIGO_AGENCIA)})
        w->setVisible(banco);
    // The captions are found by object name; one that is not found is skipped.
    for (const char* rotulo : {"lblBanco", "lblAgencia", "lblContaCorrente", "lblCODIGO_AGENCIA"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(rotulo))) l->setVisible(banco);
    // Outside edit state the stored values stay as they are. Columns already null are left alone,
    // so no needless change is made to the row.
    if (!banco && editando(QryCooperado))
        for (const char* c : {"CODIGO_BANCO", "AGENCIA", "CONTA_CORRENTE", "CODIGO_AGENCIA"})
            if (!QryCooperado.FieldByName(c).IsNull()) QryCooperado.FieldByName(c).Clear();
}

// Refreshes the bank name for the code in the row; a null code empties the name. Outside edit
// state nothing is looked up or written.
void TF_Entidade2_Cooperado::DBEdit2Exit() {
    if (!editando(QryCooperado)) return;
    db::Field& b = QryCooperado.FieldByName("CODIGO_BANCO");
    QryCooperado.FieldByName("NOME_BANCO")
        .AsVariant(b.IsNull() ? db::Value() : U_MERIX::BuscaCampo("merix_fin.banco", "nome", "codigo_banco", "", db::Value(b.AsFloat())));
}

// Finds the description by the visible account number. This is display only: the code to be stored
// is settled later by the save rule.
void TF_Entidade2_Cooperado::DBEdit19Exit() {
    if (!editando(QryCooperado)) return;
    db::Field& c = QryCooperado.FieldByName("NUMERO_CONTA");
    QryCooperado.FieldByName("DESCRICAO_CONTA_CONTABIL")
        .AsVariant(c.IsNull() ? db::Value() : U_MERIX::BuscaCampo("merix_fis.conta_contabil", "descricao", "conta", "", c.AsVariant()));
}

// Returns the checks that BeforePost runs in list order, each with a label. A function that
// returns lets the post go on; one that aborts stops it. The functions capture this, so the list
// must not outlive the window.
std::vector<TF_Entidade2_Cooperado::RegraGravacao> TF_Entidade2_Cooperado::RegrasGravacao() {
    return {
        // The account of the connection's company or of the company it is a branch of, of the last level.
        {"conta contábil",
         [this] {
             // Resolves the typed number within the current company and any company it is a branch
             // of. If the current company is 7 and FILIAL lists 7 as a branch of 1, accounts of
             // both 7 and 1 match. The first row found is the one used.
             db::Query c("Data_Base");
             c.SQL.Add(
                 "SELECT /*PRG # 4369*/ codigo_conta_contabil, merix_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) "
                 "possui_filhos FROM MERIX_FIS.Conta_Contabil WHERE conta = :numero_conta AND (CODIGO_EMPRESA = :E OR "
                 "CODIGO_EMPRESA IN (SELECT L.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL L WHERE L.CODIGO_EMPRESA_FILIAL = :E))");
             c.ParamByName("numero_conta").AsVariant(QryCooperado.FieldByName("NUMERO_CONTA").AsVariant());
             c.ParamByName("E").AsFloat(U_MERIX::EmpresaAtual());
             c.Open();
             // No match clears the stored code and lets the post continue without an account. An
             // empty number ends here too, because comparing a column with null matches no row.
             if (c.Eof()) {
                 QryCooperado.FieldByName("CODIGO_CONTA_CONTABIL").Clear();
                 return;
             }
             // An account with children is refused: the clerk gets the message, and the abort
             // leaves by an exception, so the code below is not assigned and the row is not
             // posted.
             if (c.Fields(1).AsFloat() > 0) {
                 ui::Messages::MessageBox("A conta contábil não é do último nível !", ui::Application::instance().Title,
                                          ui::MB_OK | ui::MB_ICONERROR);
                 // The field may be disabled or hidden, and then it cannot take the focus.
                 if (DBEdit19->isEnabled() && DBEdit19->isVisible()) DBEdit19->setFocus(Qt::OtherFocusReason);
                 ui::Abort();
             }
             QryCooperado.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant(c.Fields(0).AsVariant());
         }},
    };
}

// Opens an insert when the entity has no member row and an edit otherwise, then writes the row
// together with its kind. It returns true or leaves by an exception, and in that case the old
// snapshot stays and a close still asks.
bool TF_Entidade2_Cooperado::GravaCooperado() {
    db::Query& q = QryCooperado;
    if (!editando(q)) {
        if (q.IsEmpty())
            q.Append();
        else
            q.Edit();
    }
    q.FieldByName("ID_ENTIDADE").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
    staff::GravaComRelacaoTipo(q, "ID_COOPERADO", "Merix_coop.Sq_cooperado",
                               F_Entidade2_Detalhe->IdTipo(TF_Entidade2_Detalhe::Cooperado));
    mostrados_.Guarda(q);
    return true;
}

void TF_Entidade2_Cooperado::B_GravaClick() {
    ExecutaOnExit();
    // Reached with true only after the write, so a refused account keeps the window open for
    // correction.
    if (GravaCooperado()) setModalResult(ui::mrOk);
}

void TF_Entidade2_Cooperado::B_SairClick() { setModalResult(ui::mrCancel); }

// Asks only when a row under edit differs from the snapshot. The question gets GravaCooperado as
// its save action, so saving from there follows the same rules as the save button.
void TF_Entidade2_Cooperado::FormCloseQuery(bool& podeFechar) {
    podeFechar = true;
    if (!editando(QryCooperado)) return;
    // Held in edit from the show: only a row the clerk changed asks.
    if (!mostrados_.Alterado(QryCooperado)) return;
    staff::PerguntaAoFechar(podeFechar, *this, [this] { GravaCooperado(); });
}
