/*
 * Asks for a family and a group, and links the supplier to one group, to a whole family or to
 * everything through a database package. A code of 0 means no restriction, and the group edit
 * stays locked until a family is given. The lookups offer just active groups that the supplier
 * does not have yet. Confirming runs the base form's check first, then picks the scope from the
 * two codes, asks before a bulk inclusion and reopens the supplier window's group query.
 */
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Grupo_Adiciona.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Fornecedor_Grupo_Adiciona* F_Entidade2_Fornecedor_Grupo_Adiciona = nullptr;

namespace {
// A null value, such as a lookup that found no name, becomes an empty text.
QString texto(const db::Value& v) { return QString::fromStdString(v.isNull() ? std::string() : v.asString()); }
}  // namespace

TF_Entidade2_Fornecedor_Grupo_Adiciona::TF_Entidade2_Fornecedor_Grupo_Adiciona(QWidget* owner,
                                                                               entidade::IJanelaFornecedor& fornecedor)
    : TFilter5(owner, "F_Entidade2_Fornecedor_Grupo_Adiciona"), Fornecedor(fornecedor) {
    setCaption(QStringLiteral("Família / Grupo"));
    auto* form = new QFormLayout(ClientArea);
    // Builds the two form rows for one code: the edit with its caption, then the search button
    // with the name label. The last three parameters are references to the member pointers, so the
    // call itself fills in the members that the handlers below use.
    auto linha = [&](const char* nomeEdit, const char* nomeBotao, const char* nomeRotulo, const QString& rotulo,
                     const QString& inicial, ui::TNumEdit*& edit, ui::TSpeedButton*& botao, ui::TLabel*& nome) {
        edit = ui::component<ui::TNumEdit>(ClientArea, nomeEdit);
        // Codes are whole numbers, so the numeric edit takes no decimals.
        edit->setDecimals(0);
        botao = ui::component<ui::TSpeedButton>(ClientArea, nomeBotao);
        botao->setCaption(QStringLiteral("..."));
        ui::setSearchButton(edit, botao);
        nome = ui::component<ui::TLabel>(ClientArea, nomeRotulo);
        nome->setText(inicial);
        form->addRow(rotulo, edit);
        form->addRow(botao, nome);
    };
    linha("neditFamilia", "sbPesquisaFamilia", "lbFamilia", QStringLiteral("Família"), QStringLiteral("<Todas>"),
          neditFamilia, sbPesquisaFamilia, lbFamilia);
    linha("neditGrupo", "sbPesquisaGrupo", "lbGrupo", QStringLiteral("Grupo"), QStringLiteral("<Todos>"), neditGrupo,
          sbPesquisaGrupo, lbGrupo);
    neditFamilia->OnChange = [this] { neditFamiliaChange(); };
    neditFamilia->OnExit = [this] { neditFamiliaExit(); };
    neditGrupo->OnExit = [this] { neditGrupoExit(); };
    sbPesquisaFamilia->OnClick = [this] { sbPesquisaFamiliaClick(); };
    sbPesquisaGrupo->OnClick = [this] { sbPesquisaGrupoClick(); };
    OnShow = [this] { FormShow(); };
    F_Entidade2_Fornecedor_Grupo_Adiciona = this;
}

TF_Entidade2_Fornecedor_Grupo_Adiciona::~TF_Entidade2_Fornecedor_Grupo_Adiciona() {
    // A newer instance may already have taken over the global, and its pointer must survive this
    // destructor.
    if (F_Entidade2_Fornecedor_Grupo_Adiciona == this) F_Entidade2_Fornecedor_Grupo_Adiciona = nullptr;
}

// Edit, button and lock change together, so the group can be neither typed nor searched while no
// family is given.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::habilitaGrupo(bool sim) {
    neditGrupo->setEnabled(sim);
    sbPesquisaGrupo->setEnabled(sim);
    ui::setLocked(neditGrupo, !sim);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::FormShow() { habilitaGrupo(false); }

void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditFamiliaChange() {
    if (neditFamilia->Value() != 0) {
        // The name of the earlier family would be wrong while a new code is being typed, so the
        // label goes back to its default until the exit handler looks up the name.
        lbFamilia->setText(QStringLiteral("<Todas>"));
        habilitaGrupo(true);
        return;
    }
    // A group code has no meaning without its family, so clearing the family also resets the group
    // to 0, which stands for all groups.
    neditGrupo->setValue(0);
    lbGrupo->setText(QStringLiteral("<Todos>"));
    lbFamilia->setText(QStringLiteral("<Todas>"));
    habilitaGrupo(false);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditFamiliaExit() {
    lbFamilia->clear();
    // A code that is not found leaves the label blank, while 0 shows the text for all families.
    if (neditFamilia->Value() != 0) {
        lbFamilia->setText(
            texto(U_MERIX::BuscaCampo("MERIX_MAT.FAMILIA", "NOME", "CODIGO_FAMILIA", "", db::Value(neditFamilia->Value()))));
        return;
    }
    lbFamilia->setText(QStringLiteral("<Todas>"));
    habilitaGrupo(false);
    neditFamilia->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditGrupoExit() {
    lbGrupo->clear();
    if (neditGrupo->Value() <= 0) {
        lbGrupo->setText(QStringLiteral("<Todos>"));
        return;
    }
    lbGrupo->setText(texto(entidade::NomeGrupo(db::Value(neditFamilia->Value()), db::Value(neditGrupo->Value()))));
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbPesquisaFamiliaClick() {
    // A family is listed while at least one of its active groups is not linked to this supplier.
    // If family 3 has active groups 1 and 2 and only 1 is linked, group 2 keeps it in the list;
    // once both are linked it drops out. DISTINCT is needed because the join gives one row per
    // group.
    db::Value v = entidade::PesquisaGlobal(
        "SELECT DISTINCT F.CODIGO_FAMILIA \"Código\", F.NOME \"Familia\" FROM MERIX_MAT.FAMILIA F, MERIX_MAT.GRUPO G "
        "WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA AND G.ATIVO = 1 AND NOT EXISTS (SELECT 1 FROM "
        "MERIX_MAT.GRUPO_FORNECEDOR L WHERE L.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND L.CODIGO_FAMILIA = "
        "G.CODIGO_FAMILIA AND L.CODIGO_GRUPO = G.CODIGO_GRUPO) ORDER BY 1",
        1, false, {{"CODIGO_FORNECEDOR", db::Value(Fornecedor.CodigoFornecedorAtual())}});
    // With nothing chosen, the codes and labels stay as they were.
    if (v.isNull()) return;
    neditFamilia->setValue(v.asFloat());
    // The order matters: the change handler unlocks the group but resets the label, and the exit
    // handler then puts the family's name in it.
    neditFamiliaChange();
    neditFamiliaExit();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbPesquisaGrupoClick() {
    // The select below is limited to one family, so the search needs a code above 0.
    if (neditFamilia->Value() <= 0) {
        ui::Messages::MessageBox("O código da família não é válido.", "Mensagem", ui::MB_OK | ui::MB_ICONINFORMATION);
        neditFamilia->setFocus(Qt::OtherFocusReason);
        return;
    }
    db::Value v = entidade::PesquisaGlobal(
        "SELECT G.CODIGO_GRUPO \"Código\", G.NOME \"Grupo\" FROM MERIX_MAT.GRUPO G WHERE G.CODIGO_FAMILIA = "
        ":CODIGO_FAMILIA AND G.ATIVO = 1 AND NOT EXISTS (SELECT 1 FROM MERIX_MAT.GRUPO_FORNECEDOR L WHERE "
        "L.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND L.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND L.CODIGO_GRUPO = "
        "G.CODIGO_GRUPO) ORDER BY 1",
        1, false,
        {{"CODIGO_FAMILIA", db::Value(neditFamilia->Value())},
         {"CODIGO_FORNECEDOR", db::Value(Fornecedor.CodigoFornecedorAtual())}});
    if (v.isNull()) return;
    neditGrupo->setValue(v.asFloat());
    neditGrupoExit();
}

// The three codes are all doubles, so the compiler will not notice swapped arguments: the supplier
// sits between family and group. The package call is an anonymous PL/SQL block that returns no
// rows, hence ExecSQL and not Open.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::Incluir(double codigo_familia, double codigo_fornecedor,
                                                     double codigo_grupo) {
    db::Query q("Data_Base");
    q.SQL.Add(" BEGIN ");
    q.SQL.Add(" merix_mat.pkg_grupo_fornecedor.incluir(:p_codigo_familia, :p_codigo_fornecedor, :p_codigo_grupo);");
    q.SQL.Add(" END; ");
    q.ParamByName("p_codigo_familia").AsFloat(codigo_familia);
    q.ParamByName("p_codigo_fornecedor").AsFloat(codigo_fornecedor);
    q.ParamByName("p_codigo_grupo").AsFloat(codigo_grupo);
    q.ExecSQL();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::SpeedButton2Click() {
    TFilter5::SpeedButton2Click();
    // The base handler decides whether the form was accepted; with any other result nothing is
    // written.
    if (ModalResult() != ui::mrOk) return;
    const double familia = neditFamilia->Value(), grupo = neditGrupo->Value();
    const double fornecedor = Fornecedor.CodigoFornecedorAtual();
    // Family 3 with group 12 links that group without a question. Family 3 with group 0 asks about
    // the whole family, and 0 with 0 asks about everything. Other mixes, such as a negative code,
    // add nothing.
    if (familia > 0 && grupo > 0) {
        Incluir(familia, fornecedor, grupo);
    } else if (familia != 0 || grupo != 0) {
        if (familia > 0 && grupo == 0 &&
            ui::Messages::MessageBox("Deseja incluir todos os registros da familia \"" + lbFamilia->text().toStdString() +
                                         "\" ?",
                                     "Mensagem", ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES)
            Incluir(familia, fornecedor, 0);
    } else if (ui::Messages::MessageBox("Deseja incluir todas as familias e grupos ?", "Mensagem",
                                        ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES) {
        Incluir(0, fornecedor, 0);
    }
    // Closing and reopening makes the supplier window's query read the links the package has just
    // written; it also runs when the user answered No.
    db::Query& grupos = Fornecedor.qryGrupoFornecedor();
    grupos.Close();
    grupos.Open();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::SpeedButton1Click() { TFilter5::SpeedButton1Click(); }
