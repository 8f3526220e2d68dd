/*
 * Edits one material supplied by a supplier, in a sub-window of the supplier window.
 * PreparaDetalhe binds the supplier and the material, opens the query and may start a new row;
 * FormShow then loads the units and decides which field may be edited. Leaving a field, or
 * choosing from the search, goes through CamposExit, which shows the material's name and fills in
 * a missing supplier code for it. After a save, the supplier window is told which material to
 * refresh in its grid.
 */
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Material.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"

TF_Entidade2_Fornecedor_Material* F_Entidade2_Fornecedor_Material = nullptr;

// Wires the query, the write statements and the fields, but opens nothing. The data is read in
// PreparaDetalhe and the units in FormShow.
TF_Entidade2_Fornecedor_Material::TF_Entidade2_Fornecedor_Material(QWidget* owner,
                                                                   entidade::IJanelaFornecedor& fornecedor)
    : TSubJanelaFornecedor(owner, "F_Entidade2_Fornecedor_Material", QStringLiteral("Material"), fornecedor) {
    qryFornecimento.Name = "qryFornecimento";
    // Rows are read from a view, while the statements below write to the table
    // MATERIAL_FORNECEDOR. A column that exists only in the view can be shown but must not be
    // added to them.
    qryFornecimento.SQL.Add(
        "SELECT V.* FROM MERIX_MAT.V_MATERIAL_FORNECEDOR V WHERE V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "AND V.CODIGO_MATERIAL = :CODIGO_MATERIAL");
    // Used by the UPDATE only. The key and the supplier code are left out, so an edit cannot move
    // the row to another supplier.
    const std::string colunas =
        "CODIGO_MATERIAL = :CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, "
        "CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR, DESCRICAO = :DESCRICAO, CATEGORIA = :CATEGORIA, "
        "SUBCATEGORIA = :SUBCATEGORIA, GRUPO = :GRUPO, SUBGRUPO = :SUBGRUPO";
    usqlFornecimento.InsertSQL.setText(
        "INSERT INTO MERIX_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
        "CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR, DESCRICAO, CATEGORIA, SUBCATEGORIA, GRUPO, SUBGRUPO) "
        "VALUES (:SEQUENCIAL_MATERIAL_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, "
        ":CODIGO_MATERIAL_FORNECEDOR, :DESCRICAO, :CATEGORIA, :SUBCATEGORIA, :GRUPO, :SUBGRUPO)");
    usqlFornecimento.ModifySQL.setText("UPDATE MERIX_MAT.MATERIAL_FORNECEDOR SET " + colunas +
                                       " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR");
    usqlFornecimento.DeleteSQL.setText(
        "DELETE FROM MERIX_MAT.MATERIAL_FORNECEDOR WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = "
        ":OLD_SEQUENCIAL_MATERIAL_FORNECEDOR");
    // Reads fornecedor_ at the moment of the insert, so PreparaDetalhe has to set it before
    // calling Insert.
    qryFornecimento.OnNewRecord = [this](db::Dataset& ds) {
        ds.FieldByName("SEQUENCIAL_MATERIAL_FORNECEDOR")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_MAT.SQ_MATERIAL_FORNECEDOR"));
        ds.FieldByName("CODIGO_FORNECEDOR").AsInteger(fornecedor_);
    };
    Restricao = "MERIX_MAT.MAT0166_0001";
    TextoRestricao = "Este material já está cadastrado.";
    TextoFalha = "Erro durante a gravação dos dados.";

    Q_Unidade_Medida.Name = "Q_Unidade_Medida";
    Q_Unidade_Medida.SQL.Add("SELECT * FROM merix_mat.unidade_medida ORDER BY DESCRICAO");
    DsUnidade = new ui::TDataSource("DsUnidade", this, &Q_Unidade_Medida);

    dbeMaterial = Campo<ui::TDBEdit>("dbeMaterial", "CODIGO_MATERIAL", QStringLiteral("Material"));
    lbDescricao = ui::component<ui::TLabel>(Campos, "lbDescricao");
    sbPesquisaMaterial = BotaoPesquisa("sbPesquisaMaterial", dbeMaterial, lbDescricao, [this] { sbPesquisaMaterialClick(); });
    dbeCtrlInterno = Campo<ui::TDBEdit>("dbeCtrlInterno", "CODIGO_MATERIAL_FORNECEDOR",
                                        QStringLiteral("Código Material no Fornecedor"));
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "DESCRICAO", QStringLiteral("Descrição"));
    DBEdit2->setMaxLength(40);
    DBLookupComboBox1 = Campo<ui::TDBLookupComboBox>("DBLookupComboBox1", "CODIGO_UNIDADE_MEDIDA",
                                                     QStringLiteral("Unidade Medida"));
    // The combo stores the unit's code in the record and shows its description. Its list stays
    // empty until FormShow opens the units query.
    DBLookupComboBox1->KeyField = "CODIGO_UNIDADE_MEDIDA";
    DBLookupComboBox1->ListField = "DESCRICAO";
    DBLookupComboBox1->setListSource(DsUnidade);
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "CATEGORIA", QStringLiteral("Categoria"));
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "SUBCATEGORIA", QStringLiteral("Subcategoria"));
    DBEdit4 = Campo<ui::TDBEdit>("DBEdit4", "GRUPO", QStringLiteral("Grupo"));
    DBEdit5 = Campo<ui::TDBEdit>("DBEdit5", "SUBGRUPO", QStringLiteral("Subgrupo"));
    // F3 in any of the six edits opens the material search; they share one exit.
    for (ui::TDBEdit* e : {dbeMaterial, dbeCtrlInterno, DBEdit1, DBEdit3, DBEdit4, DBEdit5}) {
        // dbeMaterial is skipped because it was already handed to BotaoPesquisa along with the
        // button.
        if (e != dbeMaterial) ui::setSearchButton(e, sbPesquisaMaterial);
        e->OnExit = [this] { CamposExit(); };
    }
    OnClose = [this](ui::CloseAction&) {
        qryFornecimento.Close();
        Q_Unidade_Medida.Close();
    };
    F_Entidade2_Fornecedor_Material = this;
}

TF_Entidade2_Fornecedor_Material::~TF_Entidade2_Fornecedor_Material() {
    // Clears the global only if it still points to this window, so destroying an older window does
    // not lose a newer one.
    if (F_Entidade2_Fornecedor_Material == this) F_Entidade2_Fornecedor_Material = nullptr;
}

// Loads the row for one supplier and material. Family and group do not filter this query; they are
// kept to narrow the material search. The query must be open before Insert can add a row to it.
void TF_Entidade2_Fornecedor_Material::PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, double CMaterial,
                                                      bool Insere) {
    fornecedor_ = CFornec;
    familia_ = CFamilia;
    grupo_ = CGrupo;
    qryFornecimento.Close();
    qryFornecimento.ParamByName("CODIGO_FORNECEDOR").AsInteger(CFornec);
    qryFornecimento.ParamByName("CODIGO_MATERIAL").AsFloat(CMaterial);
    qryFornecimento.Open();
    if (Insere) qryFornecimento.Insert();
}

// Reads the units afresh each time the window is shown. When an existing row is changed its
// material is fixed, so that field and its search are disabled and the focus goes to the
// supplier's own code, since a disabled field cannot take it.
void TF_Entidade2_Fornecedor_Material::FormShow() {
    Q_Unidade_Medida.Close();
    Q_Unidade_Medida.Open();
    const bool muda = Fornecedor.modifica;
    dbeMaterial->setReadOnly(muda);
    dbeMaterial->setEnabled(!muda);
    sbPesquisaMaterial->setEnabled(!muda);
    (muda ? static_cast<QWidget*>(dbeCtrlInterno) : dbeMaterial)->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Fornecedor_Material::sbPesquisaMaterialClick() {
    dbeMaterial->setFocus(Qt::OtherFocusReason);
    // Offers only materials of the family and group given to PreparaDetalhe. The callback runs
    // CamposExit so that a chosen code gets its name and default at once, without waiting for the
    // field to be left.
    EscreveEscolha("CODIGO_MATERIAL",
                   entidade::PesquisaGlobal("SELECT NOME \"Nome\", CODIGO_MATERIAL \"Código\" FROM MERIX_MAT.MATERIAL "
                                            "WHERE UPPER(NOME) LIKE :WordSearch AND CODIGO_FAMILIA = :CODIGO_FAMILIA "
                                            "AND CODIGO_GRUPO = :CODIGO_GRUPO ORDER BY NOME",
                                            2, true,
                                            {{"CODIGO_FAMILIA", db::Value(int64_t(familia_))},
                                             {"CODIGO_GRUPO", db::Value(int64_t(grupo_))}}),
                   dbeMaterial, [this] { CamposExit(); });
}

void TF_Entidade2_Fornecedor_Material::CamposExit() {
    // The label is cleared before the early returns, so an empty code does not keep the name of
    // the previous material.
    lbDescricao->clear();
    if (!qryFornecimento.Active()) return;
    db::Field& material = qryFornecimento.FieldByName("CODIGO_MATERIAL");
    if (material.IsNull()) return;
    db::Value nome = U_MERIX::BuscaCampo("MERIX_MAT.MATERIAL", "NOME", "Codigo_Material", "", material.AsVariant());
    lbDescricao->setText(QString::fromStdString(nome.isNull() ? std::string() : nome.asString()));
    db::Field& proprio = qryFornecimento.FieldByName("CODIGO_MATERIAL_FORNECEDOR");
    // The material's code serves as the supplier's code when none was given: material 1234 with an
    // empty field gets "1234", while a typed "AB-9" is kept. The Editando test keeps merely
    // leaving a field from writing to a row that is not being edited.
    if (Editando() && (proprio.IsNull() || proprio.AsString().empty())) proprio.AsString(material.AsString());
}

// Takes both codes from the saved row and not from the arguments of PreparaDetalhe, since for a
// new row the material is chosen in the window.
void TF_Entidade2_Fornecedor_Material::DepoisDeSalvar() {
    Fornecedor.AtualizaGridMaterial(int(qryFornecimento.FieldByName("CODIGO_FORNECEDOR").AsInteger()),
                                    qryFornecimento.FieldByName("CODIGO_MATERIAL").AsFloat());
}
