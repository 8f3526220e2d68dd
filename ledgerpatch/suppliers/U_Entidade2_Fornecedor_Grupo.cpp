/*
 * Edits one row of MERIX_MAT.GRUPO_FORNECEDOR, the link between a supplier and a family/group
 * pair, with SQL set up in the constructor. PreparaDetalhe has to run first: it loads the link or
 * starts a new one, and the new-record handler takes the supplier code it stored. The lookup
 * buttons and exit handlers then work on the open row and show names beside the codes. After a
 * save, the codes in the row go back to the supplier window for its grid.
 */
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Grupo.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Fornecedor_Grupo* F_Entidade2_Fornecedor_Grupo = nullptr;

TF_Entidade2_Fornecedor_Grupo::TF_Entidade2_Fornecedor_Grupo(QWidget* owner, entidade::IJanelaFornecedor& fornecedor)
    : TSubJanelaFornecedor(owner, "F_Entidade2_Fornecedor_Grupo", QStringLiteral("Família/Grupo"), fornecedor) {
    qryGrupoFornecedor.Name = "qryGrupoFornecedor";
    qryGrupoFornecedor.SQL.Add(
        "SELECT /*PRG # 4373*/ G.* FROM MERIX_MAT.GRUPO_FORNECEDOR G WHERE G.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "AND G.CODIGO_FAMILIA = :CODIGO_FAMILIA AND G.CODIGO_GRUPO = :CODIGO_GRUPO");
    usqlGrupoFornecedor.InsertSQL.setText(
        "INSERT INTO MERIX_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO) "
        "VALUES (:CODIGO_FORNECEDOR, :CODIGO_FAMILIA, :CODIGO_GRUPO)");
    // Family and group can be edited and are also part of what identifies the link, so the WHERE
    // uses the OLD_ values. Changing family 3, group 12 to group 15 must search for 12 while
    // writing 15.
    usqlGrupoFornecedor.ModifySQL.setText(
        "UPDATE MERIX_MAT.GRUPO_FORNECEDOR SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO "
        "WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO "
        "AND CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR");
    usqlGrupoFornecedor.DeleteSQL.setText(
        "DELETE FROM MERIX_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR "
        "AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO");
    // No edit on this screen holds the supplier, so a new row gets it here; without it the INSERT
    // would carry no supplier code.
    qryGrupoFornecedor.OnNewRecord = [this](db::Dataset& ds) {
        ds.FieldByName("CODIGO_FORNECEDOR").AsInteger(fornecedor_);
    };
    Restricao = "MERIX_MAT.MAT0148_0005";
    TextoRestricao = "Esta família e este grupo de materiais já estão cadastrados.";

    dbeFamilia = Campo<ui::TDBEdit>("dbeFamilia", "CODIGO_FAMILIA", QStringLiteral("Família"));
    lbFamilia = ui::component<ui::TLabel>(Campos, "lbFamilia");
    sbPesquisaFamilia = BotaoPesquisa("sbPesquisaFamilia", dbeFamilia, lbFamilia, [this] { sbPesquisaFamiliaClick(); });
    dbeFamilia->OnExit = [this] { dbeFamiliaExit(); };
    dbeGrupo = Campo<ui::TDBEdit>("dbeGrupo", "CODIGO_GRUPO", QStringLiteral("Grupo"));
    lbGrupo = ui::component<ui::TLabel>(Campos, "lbGrupo");
    sbPesquisaGrupo = BotaoPesquisa("sbPesquisaGrupo", dbeGrupo, lbGrupo, [this] { sbPesquisaGrupoClick(); });
    dbeGrupo->OnExit = [this] { dbeGrupoExit(); };
    F_Entidade2_Fornecedor_Grupo = this;
    // The global is cleared only while it still points at this window, so destroying an older
    // instance does not lose a newer one.
    OnDestroy = [this] {
        if (F_Entidade2_Fornecedor_Grupo == this) F_Entidade2_Fornecedor_Grupo = nullptr;
    };
}

void TF_Entidade2_Fornecedor_Grupo::PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere) {
    fornecedor_ = CFornec;
    familia_ = CFamilia;
    grupo_ = CGrupo;
    // The query is closed before its parameters change, so that Open reads the row for the new
    // codes.
    qryGrupoFornecedor.Close();
    qryGrupoFornecedor.ParamByName("CODIGO_FORNECEDOR").AsInteger(CFornec);
    qryGrupoFornecedor.ParamByName("CODIGO_FAMILIA").AsInteger(CFamilia);
    qryGrupoFornecedor.ParamByName("CODIGO_GRUPO").AsInteger(CGrupo);
    qryGrupoFornecedor.Open();
    // Insert needs the open query and triggers OnNewRecord, which reads fornecedor_; that is why
    // the field is set at the top.
    if (Insere) qryGrupoFornecedor.Insert();
}

// The codes come from the row, not from PreparaDetalhe's arguments, because the user may have
// chosen another family or group before saving.
void TF_Entidade2_Fornecedor_Grupo::DepoisDeSalvar() {
    Fornecedor.AtualizaGridFamiliaGrupo(int(qryGrupoFornecedor.FieldByName("CODIGO_FORNECEDOR").AsInteger()),
                                        int(qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").AsInteger()),
                                        int(qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").AsInteger()));
}

// The exit handlers double as the label refresh; the field passed in is not needed, since both
// names are looked up again.
void TF_Entidade2_Fornecedor_Grupo::AtualizaRotulos(db::Field*) {
    dbeFamiliaExit();
    dbeGrupoExit();
}

void TF_Entidade2_Fornecedor_Grupo::sbPesquisaFamiliaClick() {
    dbeFamilia->setFocus(Qt::OtherFocusReason);
    EscreveEscolha("CODIGO_FAMILIA",
                   entidade::PesquisaGlobal("SELECT NOME \"Familia\", CODIGO_FAMILIA \"Código\" FROM MERIX_MAT.FAMILIA "
                                            "ORDER BY NOME",
                                            2, false),
                   dbeFamilia, [this] { dbeFamiliaExit(); });
}

void TF_Entidade2_Fornecedor_Grupo::dbeFamiliaExit() {
    // Clearing first means that the early returns below leave a blank label and not the name of
    // the previous family.
    lbFamilia->clear();
    if (!qryGrupoFornecedor.Active()) return;
    const db::Field& f = qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA");
    if (f.IsNull()) return;
    db::Value nome = U_MERIX::BuscaCampo("MERIX_MAT.FAMILIA", "NOME", "CODIGO_FAMILIA", "", f.AsVariant());
    lbFamilia->setText(QString::fromStdString(nome.isNull() ? std::string() : nome.asString()));
}

void TF_Entidade2_Fornecedor_Grupo::sbPesquisaGrupoClick() {
    const db::Field& familia = qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA");
    // A group is looked up within its family, so a null family stops the search and sends the user
    // back to that edit.
    if (familia.IsNull()) {
        ui::Messages::MessageBox("O código da família não é válido.", "Mensagem", ui::MB_OK | ui::MB_ICONINFORMATION);
        dbeFamilia->setFocus(Qt::OtherFocusReason);
        return;
    }
    dbeGrupo->setFocus(Qt::OtherFocusReason);
    EscreveEscolha("CODIGO_GRUPO",
                   entidade::PesquisaGlobal("SELECT NOME \"Grupo\", CODIGO_GRUPO \"Código\" FROM MERIX_MAT.GRUPO "
                                            "WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA ORDER BY NOME",
                                            2, false, {{"CODIGO_FAMILIA", familia.AsVariant()}}),
                   dbeGrupo, [this] { dbeGrupoExit(); });
}

void TF_Entidade2_Fornecedor_Grupo::dbeGrupoExit() {
    lbGrupo->clear();
    if (!qryGrupoFornecedor.Active()) return;
    const db::Field& grupo = qryGrupoFornecedor.FieldByName("CODIGO_GRUPO");
    const db::Field& familia = qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA");
    // The name depends on both codes, so a group without a family shows nothing.
    if (grupo.IsNull() || familia.IsNull()) return;
    db::Value nome = entidade::NomeGrupo(familia.AsVariant(), grupo.AsVariant());
    lbGrupo->setText(QString::fromStdString(nome.isNull() ? std::string() : nome.asString()));
}
