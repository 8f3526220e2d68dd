// The allowed-company window of the employee.
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Empresa.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"

// Shows and stores one row that links an employee to a company: the constructor gives the shared
// row window its query, its insert, update and delete statements, one code field and the callbacks
// for saving and destruction. PreparaDetalhe sets the employee code, opens the query and may start
// an insert; OnNewRecord then copies that code into the new row. After a save, AoGravar passes the
// key to the grid of the window that Entidade selects.
TF_Entidade2_Funcionario_Empresa* F_Entidade2_Funcionario_Empresa = nullptr;

TF_Entidade2_Funcionario_Empresa::TF_Entidade2_Funcionario_Empresa(QWidget* owner)
    : TJanelaLinhaFuncionario(owner, {"F_Entidade2_Funcionario_Empresa", "MERIX_RH.SQ_FUNCIONARIO_EMPRESA",
                                      "SEQUENCIAL_FUNCIONARIO_EMPRESA", "MERIX_RH.RH0586_0008",
                                      "Esta empresa já está cadastrada."}) {
    setCaption(QStringLiteral("Detalhes Empresa"));
    qryEmpresa.Name = "qryEmpresa";
    qryEmpresa.SQL.Add(
        "SELECT F.SEQUENCIAL_FUNCIONARIO_EMPRESA, F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO "
        "FROM MERIX_RH.FUNCIONARIO_EMPRESA F WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND "
        "F.SEQUENCIAL_FUNCIONARIO_EMPRESA = :SEQUENCIAL_FUNCIONARIO_EMPRESA");
    usqlEmpresa.InsertSQL.setText(
        "INSERT INTO MERIX_RH.FUNCIONARIO_EMPRESA (SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_EMPRESA, CODIGO_FUNCIONARIO) "
        "VALUES (:SEQUENCIAL_FUNCIONARIO_EMPRESA, :CODIGO_EMPRESA, :CODIGO_FUNCIONARIO)");
    // An edit can change the company only; the row is found by the key it had when it was read,
    // which the OLD_ parameter carries.
    usqlEmpresa.ModifySQL.setText(
        "UPDATE MERIX_RH.FUNCIONARIO_EMPRESA SET CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = :OLD_SEQUENCIAL_FUNCIONARIO_EMPRESA");
    usqlEmpresa.DeleteSQL.setText(
        "DELETE FROM MERIX_RH.FUNCIONARIO_EMPRESA WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = :OLD_SEQUENCIAL_FUNCIONARIO_EMPRESA");
    qryEmpresa.UpdateObject = &usqlEmpresa;
    qryEmpresa.OnNewRecord = [this](db::Dataset& ds) { ds.FieldByName("CODIGO_FUNCIONARIO").AsInteger(CodigoFuncionarioAtual); };
    dsEmpresa = new ui::TDataSource("dsEmpresa", this, &qryEmpresa);
    dsEmpresa->AutoEdit = false;
    MainTable = &qryEmpresa;

    query_ = &qryEmpresa;
    fonte_ = dsEmpresa;
    CriaCampo("Empresa", "dbeEmpresa", "CODIGO_EMPRESA", "sbPesquisaEmpresa", "lbEmpresa");
    dbeEmpresa = codigo_;
    sbPesquisaEmpresa = pesquisa_;
    lbEmpresa = rotulo_;
    sbPesquisaEmpresa->OnClick = [this] { sbPesquisaEmpresaClick(); };
    Monta();
    AoGravar = [this](double chave) {
        // Entidade is read at save time, so it can be set after construction; a target window that
        // does not exist is skipped.
        if (Entidade == "Funcionario" && F_Entidade2_Funcionario) F_Entidade2_Funcionario->AtualizaGridEmpresa(chave);
        if (Entidade != "Funcionario" && F_Entidade2_Terceiro) F_Entidade2_Terceiro->AtualizaGridEmpresa(chave);
    };
    OnDestroy = [this] {
        // Cleared only while the global still names this window, so the end of an older window
        // does not drop the pointer to a newer one.
        if (F_Entidade2_Funcionario_Empresa == this) F_Entidade2_Funcionario_Empresa = nullptr;
    };
    resize(520, 110);
}

TF_Entidade2_Funcionario_Empresa::~TF_Entidade2_Funcionario_Empresa() {
    if (F_Entidade2_Funcionario_Empresa == this) F_Entidade2_Funcionario_Empresa = nullptr;
}

// An open query is not opened again, so CSeq counts only while it is closed; later calls just
// renew the employee code and may insert.
void TF_Entidade2_Funcionario_Empresa::PreparaDetalhe(int CFunc, int CSeq, bool Insere) {
    CodigoFuncionarioAtual = CFunc;
    if (!qryEmpresa.Active()) {
        qryEmpresa.ParamByName("CODIGO_FUNCIONARIO").AsInteger(CFunc);
        qryEmpresa.ParamByName("SEQUENCIAL_FUNCIONARIO_EMPRESA").AsInteger(CSeq);
        qryEmpresa.Open();
    }
    if (Insere) qryEmpresa.Insert();
}

void TF_Entidade2_Funcionario_Empresa::NovaLinha() { PreparaDetalhe(CodigoFuncionarioAtual, -1, true); }

std::string TF_Entidade2_Funcionario_Empresa::Descricao(const std::string& codigo) {
    bool ok = false;
    const double c = QString::fromStdString(codigo).toDouble(&ok);
    // Text that does not read as a number, such as "12a" or an empty field, gives an empty
    // description without a look-up.
    if (!ok) return {};
    const db::Value v = U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "Razao_Social", "Codigo_Empresa", "", db::Value(c));
    return v.isNull() ? std::string() : v.asString();
}

void TF_Entidade2_Funcionario_Empresa::sbPesquisaEmpresaClick() {
    dbeEmpresa->setFocus(Qt::OtherFocusReason);
    // The 2 selects the second column, Codigo_Empresa, as the result; the first is there for the
    // clerk to read.
    PoeCodigo(entidade::PesquisaGlobal("SELECT Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" "
                                       "FROM MERIX_FIS.Empresa WHERE Razao_Social like :wordsearch ",
                                       2, true));
}
