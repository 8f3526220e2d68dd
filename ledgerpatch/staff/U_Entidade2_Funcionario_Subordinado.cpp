// The subordinate window of the employee.
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Subordinado.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"

TF_Entidade2_Funcionario_Subordinado* F_Entidade2_Funcionario_Subordinado = nullptr;

// Sets up the query and its write statements first, then the controls bound to them, and calls
// Monta once every control exists. The window opens no data here; PreparaDetalhe does that.
TF_Entidade2_Funcionario_Subordinado::TF_Entidade2_Funcionario_Subordinado(QWidget* owner)
    : TJanelaLinhaFuncionario(owner, {"F_Entidade2_Funcionario_Subordinado", "MERIX_RH.SQ_SUBORDINADO",
                                      "SEQUENCIAL_SUBORDINADO", "MERIX_RH.RH0487_0001",
                                      "Este subordinado já está cadastrado."}) {
    setCaption(QStringLiteral("Subordinado"));
    qrySubordinado.Name = "qrySubordinado";
    // All the employee's subordinates of his own company.
    qrySubordinado.SQL.Add(
        "SELECT F.CODIGO_FUNCIONARIO, S.CODIGO_FUNCIONARIO CODIGO_SUBORDINADO, S.NOME NOME_SUBORDINADO, "
        "S.USERNAME USERNAME_SUBORDINADO, FS.SEQUENCIAL_SUBORDINADO, FS.APROVACAO_TITULO "
        "FROM MERIX_RH.FUNCIONARIO F, MERIX_RH.FUNCIONARIO S, MERIX_RH.FUNCIONARIO_SUBORDINADO FS "
        "WHERE F.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO AND F.CODIGO_EMPRESA = S.CODIGO_EMPRESA "
        "AND S.CODIGO_FUNCIONARIO = FS.CODIGO_SUBORDINADO AND FS.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO");
    // The query joins three tables, so the writes are spelled out for the link table alone. The
    // names read from FUNCIONARIO are never written.
    usqlSubordinado.InsertSQL.setText(
        "INSERT INTO MERIX_RH.FUNCIONARIO_SUBORDINADO (SEQUENCIAL_SUBORDINADO, CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, "
        "APROVACAO_TITULO) VALUES (:SEQUENCIAL_SUBORDINADO, :CODIGO_FUNCIONARIO, :CODIGO_SUBORDINADO, :APROVACAO_TITULO)");
    // The update leaves CODIGO_FUNCIONARIO alone: a link may change its subordinate and its flag
    // but not its owner. The OLD_ parameter finds the row by the key it was read with.
    usqlSubordinado.ModifySQL.setText(
        "UPDATE MERIX_RH.FUNCIONARIO_SUBORDINADO SET CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO, "
        "APROVACAO_TITULO = :APROVACAO_TITULO WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO");
    usqlSubordinado.DeleteSQL.setText(
        "DELETE FROM MERIX_RH.FUNCIONARIO_SUBORDINADO WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO");
    qrySubordinado.UpdateObject = &usqlSubordinado;
    // Gives each new row its owner from CodigoFuncionarioAtual, which must therefore be set before
    // any Insert.
    qrySubordinado.OnNewRecord = [this](db::Dataset& ds) {
        ds.FieldByName("CODIGO_FUNCIONARIO").AsInteger(CodigoFuncionarioAtual);
    };
    dsSubordinado = new ui::TDataSource("dsSubordinado", this, &qrySubordinado);
    MainTable = &qrySubordinado;

    // The base class works on the row through query_ and fonte_, so both are set before CriaCampo
    // and Monta are called.
    query_ = &qrySubordinado;
    fonte_ = dsSubordinado;
    QGridLayout* g = CriaCampo("Subordinado", "dbeSubordinado", "CODIGO_SUBORDINADO", "sbPesquisaFuncionario",
                               "lbSubordinado");
    // CriaCampo leaves the controls it made in the base members; these lines keep them under the
    // window's own names as well.
    dbeSubordinado = codigo_;
    sbPesquisaFuncionario = pesquisa_;
    lbSubordinado = rotulo_;
    dbeSubordinado->setMaxLength(10);
    sbPesquisaFuncionario->OnClick = [this] { sbPesquisaFuncionarioClick(); };
    DBCheckBox1 = ui::component<ui::TDBCheckBox>(ClientArea, "DBCheckBox1");
    DBCheckBox1->setText(QStringLiteral("Aprovação Financeiro"));
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    DBCheckBox1->setDataSource(dsSubordinado);
    DBCheckBox1->setDataField("APROVACAO_TITULO");
    // Second row of the grid, from the second column, three columns wide.
    g->addWidget(DBCheckBox1, 1, 1, 1, 3);
    Monta();
    // Runs with the key of the saved link, so that the employee window can refresh its list. That
    // window may be gone by then, hence the test.
    AoGravar = [](double chave) {
        if (F_Entidade2_Funcionario) F_Entidade2_Funcionario->AtualizaGridSubordinados(chave);
    };
    // The pointer is cleared here and again in the destructor, and only when it still names this
    // window, so a newer one keeps its place.
    OnDestroy = [this] {
        if (F_Entidade2_Funcionario_Subordinado == this) F_Entidade2_Funcionario_Subordinado = nullptr;
    };
    resize(520, 130);
}

TF_Entidade2_Funcionario_Subordinado::~TF_Entidade2_Funcionario_Subordinado() {
    if (F_Entidade2_Funcionario_Subordinado == this) F_Entidade2_Funcionario_Subordinado = nullptr;
}

// The code is stored before anything else because Insert fires OnNewRecord, which reads it.
// PreparaDetalhe(42, true) lists the links of employee 42 and starts a row whose
// CODIGO_FUNCIONARIO is 42. Without Insere the query is just opened.
void TF_Entidade2_Funcionario_Subordinado::PreparaDetalhe(int CFunc, bool Insere) {
    CodigoFuncionarioAtual = CFunc;
    qrySubordinado.Close();
    qrySubordinado.ParamByName("CODIGO_FUNCIONARIO").AsInteger(CFunc);
    qrySubordinado.Open();
    if (Insere) qrySubordinado.Insert();
}

void TF_Entidade2_Funcionario_Subordinado::FormShow() {
    TJanelaLinhaFuncionario::FormShow();
    if (EmEdicao()) qrySubordinado.FieldByName("APROVACAO_TITULO").AsInteger(0);
}

// The owner comes from OnNewRecord. The flag is set to 0 by hand, so an untouched check box stores
// 0 and not null.
void TF_Entidade2_Funcionario_Subordinado::NovaLinha() {
    qrySubordinado.Insert();
    qrySubordinado.FieldByName("APROVACAO_TITULO").AsInteger(0);
}

// Only an employee of the connection's company is named, although the search offers others.
std::string TF_Entidade2_Funcionario_Subordinado::Descricao(const std::string& codigo) {
    // Text that is not a number gives an empty name without asking the database: "12" is looked
    // up, "12a" and empty text are not.
    bool ok = false;
    const double c = QString::fromStdString(codigo).toDouble(&ok);
    if (!ok) return {};
    const db::Value v = U_MERIX::BuscaCampo("MERIX_RH.Funcionario", "Nome", "Codigo_Funcionario",
                                            "CODIGO_EMPRESA = " + std::to_string(U_MERIX::EmpresaAtual()), db::Value(c));
    // A null covers both an unknown code and an employee of another company, and each gives an
    // empty name.
    return v.isNull() ? std::string() : v.asString();
}

// The code edit takes the focus before the search opens, and PoeCodigo receives whatever the
// search returns. The EXISTS leaves out employees whose company has no row in FUNCIONARIO_EMPRESA.
void TF_Entidade2_Funcionario_Subordinado::sbPesquisaFuncionarioClick() {
    dbeSubordinado->setFocus(Qt::OtherFocusReason);
    PoeCodigo(entidade::PesquisaGlobal(
        "SELECT Nome \"Nome\", Codigo_Funcionario \"Código\", Codigo_Empresa \"Empresa\" FROM MERIX_RH.Funcionario "
        "WHERE EXISTS (SELECT 1 FROM MERIX_RH.FUNCIONARIO_EMPRESA FE WHERE FE.CODIGO_EMPRESA = FUNCIONARIO.CODIGO_EMPRESA) "
        "AND Nome like :wordsearch ",
        2, true));
}
