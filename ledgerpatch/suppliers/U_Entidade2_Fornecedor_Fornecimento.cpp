// The supplier window's supply tab: the families and groups the supplier supplies and, for the
// chosen group, the materials linked to it; the group, add-all and material windows; deleting
// groups and materials; adding every missing material of a group; the incremental searches.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/C_Global_Form5.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Grupo.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Material.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Builds the read-only, row-selecting grid shared by both lists of the tab. Editing goes through
// the separate windows, never through the cells.
ui::DBGrid* TF_Entidade2_Fornecedor::Grade(QWidget* pai, const char* nome, ui::TDataSource* ds,
                                            const std::vector<entidade::ColunaGrade>& colunas) {
    auto* g = ui::component<ui::DBGrid>(pai, nome);
    g->setDataSource(ds);
    for (const auto& c : colunas) g->addColumn(c.campo, c.titulo, c.largura);
    g->ReadOnly = true;
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The lambda keeps a raw pointer to the grid, which is fine because the callback is stored in
    // that same grid and does not outlive it.
    g->OnTitleClick = [g](const ui::TColumn& c) { OrdenaPorColuna(*g, c); };
    return g;
}

ui::TButton* TF_Entidade2_Fornecedor::Botao(QWidget* pai, QBoxLayout* linha, const char* nome, const QString& titulo,
                                             std::function<void()> clique) {
    auto* b = ui::component<ui::TButton>(pai, nome);
    b->setText(titulo);
    // The enabled test sits inside the handler because popup items and double-clicks call Click()
    // from code. With it here, an action that AtualizaBotoesFornecimento has switched off stays
    // off by those routes too.
    b->OnClick = [b, clique = std::move(clique)] {
        if (b->isEnabled()) clique();
    };
    linha->addWidget(b);
    return b;
}

// Turns buttons into popup items that click the button itself, so menu, shortcut and button share
// one handler and one enabled test. Name and caption are read now, so the buttons must be complete
// before this call.
void TF_Entidade2_Fornecedor::MenuGrade(ui::DBGrid* grade, const std::vector<std::tuple<ui::TButton*, QKeySequence>>& itens) {
    auto* menu = new ui::TPopupMenu(grade);
    // An item's name is "mi" plus the button's name: btnAdicionaTodos becomes mibtnAdicionaTodos,
    // the name CriaFornecimento searches for. The capture b = b turns the structured binding into
    // an ordinary copied pointer.
    for (auto [b, atalho] : itens)
        menu->add(("mi" + b->objectName().toStdString()).c_str(), b->text(), atalho, [b = b] { b->Click(); });
    ui::setPopupMenu(grade, menu);
}

// Sets up the master and detail queries and links them by events. It has to run before
// CriaFornecimento, whose grids are given the two data sources created here.
void TF_Entidade2_Fornecedor::DatasetsFornecimento() {
    qryGrupoFornecedor_.Name = "qryGrupoFornecedor";
    // The (+) outer joins keep a supplier's group row even when its family or group record is
    // absent; the description is then null. The group is matched on family and group code
    // together, not on the group code alone.
    qryGrupoFornecedor_.SQL.Add(
        "SELECT /*PRG # 4371*/ GF.*, FA.NOME DESCRICAO_FAMILIA, G.NOME DESCRICAO_GRUPO "
        "FROM MERIX_MAT.GRUPO_FORNECEDOR GF, MERIX_MAT.FAMILIA FA, MERIX_MAT.GRUPO G "
        "WHERE FA.CODIGO_FAMILIA(+) = GF.CODIGO_FAMILIA AND G.CODIGO_FAMILIA(+) = GF.CODIGO_FAMILIA "
        "AND G.CODIGO_GRUPO(+) = GF.CODIGO_GRUPO AND GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "ORDER BY GF.CODIGO_FAMILIA, GF.CODIGO_GRUPO");
    dsGrupoFornecedor = new ui::TDataSource("dsGrupoFornecedor", this, &qryGrupoFornecedor_);
    qryFornecimento.Name = "qryFornecimento";
    qryFornecimento.CachedUpdates = true;
    qryFornecimento.SQL.Add(
        // The group's few materials drive, found by family and group, each then looked up by key
        // among the supplier's; driven by the supplier's materials, the read would walk all of them.
        "SELECT /*PRG # 4371*/ V.* FROM MERIX_MAT.MATERIAL M CROSS JOIN MERIX_MAT.V_MATERIAL_FORNECEDOR V "
        "WHERE M.CODIGO_MATERIAL = V.CODIGO_MATERIAL AND V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "AND M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO ORDER BY V.CODIGO_MATERIAL");
    dsFornecimento = new ui::TDataSource("dsFornecimento", this, &qryFornecimento);
    // Lists the group's materials that have no link to this supplier yet. AdicionaMaterialClick
    // uses it twice, first to see whether anything is left to add and then as the list to insert.
    Q_ExisteMaterial.SQL.Add(
        "SELECT /*PRG # 4371*/ M.NOME, M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA FROM MERIX_MAT.MATERIAL M "
        "WHERE M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO AND NOT EXISTS "
        "(SELECT 1 FROM MERIX_MAT.MATERIAL_FORNECEDOR MF WHERE MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
        "AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) ORDER BY M.CODIGO_MATERIAL");
    // The parameters are the key column names with OLD_ in front; ExcluiGrupoClick builds them
    // that way, so a renamed parameter has to change in both places.
    qryDelGrupoFornecedor.SQL.Add(
        "DELETE FROM /*PRG # 4371*/ MERIX_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR "
        "AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO");

    // A null field signals a change of the whole record, such as moving to another group, and that
    // reloads the materials. A change in a single field leaves the detail query open as it is.
    dsGrupoFornecedor->OnDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo) AbreFornecimento();
    };
    dsFornecimento->OnDataChange = [this](db::DataSource&, db::Field*) { AtualizaBotoesFornecimento(); };
}

// Lays out the tab from top to bottom: group search, group grid, group buttons, then the same
// three for materials. The menus come after the buttons because they copy captions from them, and
// the search events are connected last.
void TF_Entidade2_Fornecedor::CriaFornecimento() {
    auto* raiz = new QVBoxLayout(tsFornecimento);
    // Builds one search line, a column chooser next to a text box that takes the remaining width,
    // and returns both so that std::tie can store them in the members.
    auto pesquisa = [this, raiz](const char* combo, const char* edit, const QStringList& itens) {
        auto* linha = new QHBoxLayout;
        auto* c = ui::component<ui::TComboBox>(tsFornecimento, combo);
        c->setStyle(ui::TComboBox::csDropDownList);
        c->setItems(itens);
        auto* e = ui::component<ui::TEdit>(tsFornecimento, edit);
        linha->addWidget(c);
        linha->addWidget(e, 1);
        raiz->addLayout(linha);
        return std::pair{c, e};
    };
    // The order of these captions is a contract: PesquisaGrupoChange uses the index to pick the
    // field, and the key filter below treats 0 and 2 as code columns. A caption inserted in the
    // middle would shift both.
    std::tie(cbColunaGrupo, edtPesquisaGrupo) =
        pesquisa("cbColunaGrupo", "edtPesquisaGrupo",
                 {QStringLiteral("Código Família"), QStringLiteral("Descrição Família"), QStringLiteral("Código Grupo"),
                  QStringLiteral("Descrição Grupo")});
    grdGrupo = Grade(tsFornecimento, "grdGrupo", dsGrupoFornecedor,
                     {{"CODIGO_FAMILIA", QStringLiteral("Família"), 60},
                      {"DESCRICAO_FAMILIA", QStringLiteral("Nome"), 250},
                      {"CODIGO_GRUPO", QStringLiteral("Grupo"), 60},
                      {"DESCRICAO_GRUPO", QStringLiteral("Nome"), 250}});
    raiz->addWidget(grdGrupo, 1);
    auto* botoesGrupo = new QHBoxLayout;
    btnAdicionaGrupo = Botao(tsFornecimento, botoesGrupo, "btnAdicionaGrupo", QStringLiteral("&Adiciona"), [this] { AdicionaGrupoClick(); });
    btnModificaGrupo = Botao(tsFornecimento, botoesGrupo, "btnModificaGrupo", QStringLiteral("&Modifica"), [this] { ModificaGrupoClick(); });
    btnExcluiGrupo = Botao(tsFornecimento, botoesGrupo, "btnExcluiGrupo", QStringLiteral("&Exclui"), [this] { ExcluiGrupoClick(); });
    btnAdicionaTodos = Botao(tsFornecimento, botoesGrupo, "btnAdicionaTodos", QStringLiteral("Adicionar &Todos"), [this] { AdicionaTodosClick(); });
    botoesGrupo->addStretch();
    raiz->addLayout(botoesGrupo);
    // Index 0 is the code and index 1 the description, as PesquisaMaterialChange and the key
    // filter expect.
    std::tie(cbColunaMaterial, edtPesquisaMaterial) =
        pesquisa("cbColunaMaterial", "edtPesquisaMaterial", {QStringLiteral("Código Material"), QStringLiteral("Descrição Material")});
    grdMaterial = Grade(tsFornecimento, "grdMaterial", dsFornecimento,
                        {{"CODIGO_MATERIAL", QStringLiteral("Material"), 70},
                         {"NOME_MATERIAL", QStringLiteral("Descrição Material"), 220},
                         {"CODIGO_MATERIAL_FORNECEDOR", QStringLiteral("Fabricante"), 100},
                         {"DESCRICAO", QStringLiteral("Descrição Material Fornecedor"), 220},
                         {"CODIGO_UNIDADE_MEDIDA", QStringLiteral("Und."), 45}});
    // Several rows can be marked here because ExcluiMaterialClick deletes the whole selection in
    // one go.
    grdMaterial->setMultiSelect(true);
    raiz->addWidget(grdMaterial, 1);
    auto* botoesMaterial = new QHBoxLayout;
    btnAdicionaMaterial = Botao(tsFornecimento, botoesMaterial, "btnAdicionaMaterial", QStringLiteral("Adiciona"), [this] { AdicionaMaterialClick(); });
    btnModificaMaterial = Botao(tsFornecimento, botoesMaterial, "btnModificaMaterial", QStringLiteral("Modifica"), [this] { ModificaMaterialClick(); });
    btnExcluiMaterial = Botao(tsFornecimento, botoesMaterial, "btnExcluiMaterial", QStringLiteral("Exclui"), [this] { ExcluiMaterialClick(); });
    botoesMaterial->addStretch();
    raiz->addLayout(botoesMaterial);

    // Both grids use the same keys, each through its own popup menu. The empty QKeySequence leaves
    // the add-all item without a shortcut.
    MenuGrade(grdGrupo, {{btnAdicionaGrupo, QKeySequence(Qt::Key_Insert)},
                         {btnModificaGrupo, QKeySequence(Qt::Key_Return)},
                         {btnExcluiGrupo, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                         {btnAdicionaTodos, QKeySequence()}});
    if (ui::TPopupMenu* menu = ui::popupMenuOf(grdGrupo))  // the menu's own caption for the add-all button
        if (ui::TMenuItem* todos = menu->find(QStringLiteral("mibtnAdicionaTodos")))
            todos->setText(QStringLiteral("Adiciona Todos"));
    MenuGrade(grdMaterial, {{btnAdicionaMaterial, QKeySequence(Qt::Key_Insert)},
                            {btnModificaMaterial, QKeySequence(Qt::Key_Return)},
                            {btnExcluiMaterial, QKeySequence(Qt::CTRL | Qt::Key_Delete)}});
    // Going through the button instead of calling ModificaGrupoClick keeps the enabled test: a
    // double-click on an empty grid does nothing.
    grdGrupo->OnDblClick = [this] { btnModificaGrupo->Click(); };
    grdMaterial->OnDblClick = [this] { btnModificaMaterial->Click(); };

    edtPesquisaGrupo->OnChange = [this] { PesquisaGrupoChange(); };
    edtPesquisaMaterial->OnChange = [this] { PesquisaMaterialChange(); };
    // The chosen column is read at each key press, so switching from a code to a description lifts
    // the digit limit at once, with no handler to reconnect.
    edtPesquisaGrupo->OnKeyPress = [this](QChar& c) {
        FiltraDigito(c, cbColunaGrupo->ItemIndex() == 0 || cbColunaGrupo->ItemIndex() == 2);
    };
    edtPesquisaMaterial->OnKeyPress = [this](QChar& c) { FiltraDigito(c, cbColunaMaterial->ItemIndex() == 0); };
    for (ui::TComboBox* c : {cbColunaGrupo, cbColunaMaterial}) c->OnKeyPress = [](QChar& ch) { BloqueiaTecla(ch); };
    cbColunaGrupo->OnChange = [this] {
        // Focus moves to the search box only while this tab is showing; a change of the combo
        // behind another page leaves the focus where it is.
        if (PageControl1->ActivePage() == tsFornecimento) edtPesquisaGrupo->setFocus(Qt::OtherFocusReason);
    };
    cbColunaMaterial->OnChange = [this] {
        if (PageControl1->ActivePage() == tsFornecimento) edtPesquisaMaterial->setFocus(Qt::OtherFocusReason);
    };
}

void TF_Entidade2_Fornecedor::FiltraDigito(QChar& c, bool codigo) {
    // The key arrives by reference, and a null character put in its place rejects it. For a code
    // column '7' and backspace pass while 'a' is dropped; for a description column nothing is
    // filtered.
    if (codigo && c != '\b' && !c.isDigit()) c = QChar();
}

void TF_Entidade2_Fornecedor::BloqueiaTecla(QChar& c) {
    if (c.unicode() != 38 && c.unicode() != 40) c = QChar();
}

// Reloads the materials for the current group row. It runs on group changes and after materials
// are added, modified or deleted, so it must also cope with a group list that is closed or empty.
void TF_Entidade2_Fornecedor::AbreFornecimento() {
    qryFornecimento.Close();
    const bool grupo = qryGrupoFornecedor_.Active() && !qryGrupoFornecedor_.IsEmpty();
    // Without a current group the three keys become -1, so the query still opens and the materials
    // of the previously selected group do not linger in the grid.
    qryFornecimento.ParamByName("CODIGO_FORNECEDOR")
        .AsVariant(grupo ? qryGrupoFornecedor_.FieldByName("CODIGO_FORNECEDOR").AsVariant() : db::Value(int64_t(-1)));
    qryFornecimento.ParamByName("CODIGO_FAMILIA")
        .AsVariant(grupo ? qryGrupoFornecedor_.FieldByName("CODIGO_FAMILIA").AsVariant() : db::Value(int64_t(-1)));
    qryFornecimento.ParamByName("CODIGO_GRUPO")
        .AsVariant(grupo ? qryGrupoFornecedor_.FieldByName("CODIGO_GRUPO").AsVariant() : db::Value(int64_t(-1)));
    qryFornecimento.Open();
    AtualizaBotoesFornecimento();
}

void TF_Entidade2_Fornecedor::AtualizaBotoesFornecimento() {
    // The data events are connected in DatasetsFornecimento, before the buttons are built, so this
    // can be reached too early. The first button created serves as the test for all of them.
    if (!btnAdicionaGrupo) return;
    const bool grupo = qryGrupoFornecedor_.Active() && !qryGrupoFornecedor_.IsEmpty();
    // Includes grupo, so the material buttons cannot be enabled when there is no group row.
    const bool material = grupo && qryFornecimento.Active() && !qryFornecimento.IsEmpty();
    // The entity counts as active when no detail window exists or its query is empty. Otherwise
    // ATIVA decides: a value of 0 disables all seven buttons, whatever the grids contain.
    const bool ativa = !F_Entidade2_Detalhe || F_Entidade2_Detalhe->qryEntidade.IsEmpty() ||
                       F_Entidade2_Detalhe->qryEntidade.FieldByName("ATIVA").AsFloat() != 0;
    btnAdicionaGrupo->setEnabled(ativa);
    btnAdicionaTodos->setEnabled(ativa);
    btnModificaGrupo->setEnabled(ativa && grupo);
    btnExcluiGrupo->setEnabled(ativa && grupo);
    btnAdicionaMaterial->setEnabled(ativa && grupo);
    btnModificaMaterial->setEnabled(ativa && material);
    btnExcluiMaterial->setEnabled(ativa && material);
}

// Reopens the group list and returns to the given row. If that key is no longer there, for example
// because the group was changed in the window, the cursor goes to the last row.
void TF_Entidade2_Fornecedor::AtualizaGridFamiliaGrupo(int CFornec, int CFamilia, int CGrupo) {
    qryGrupoFornecedor_.Close();
    qryGrupoFornecedor_.Open();
    if (!qryGrupoFornecedor_.Locate("CODIGO_FORNECEDOR;CODIGO_FAMILIA;CODIGO_GRUPO",
                                    {db::Value(int64_t(CFornec)), db::Value(int64_t(CFamilia)), db::Value(int64_t(CGrupo))}))
        qryGrupoFornecedor_.Last();
}

// Same pattern for the materials. A caller with no material to return to can pass -1, which is not
// expected to match and so leads to the last row.
void TF_Entidade2_Fornecedor::AtualizaGridMaterial(int CFornec, double CMaterial) {
    AbreFornecimento();
    if (!qryFornecimento.Locate("CODIGO_FORNECEDOR;CODIGO_MATERIAL", {db::Value(int64_t(CFornec)), db::Value(CMaterial)}))
        qryFornecimento.Last();
}

namespace {

template <class W, class... A>
void abreJanela(W*& global, W* janela, A&&...) {
    // The guard has to store the window in global, since the next line shows it through that
    // pointer, and it stays in scope until the modal call ends.
    fw::JanelaTemporaria<W, fw::Liberacao::Free> temporaria(global, janela);
    global->ShowModal();
}

}  // namespace

void TF_Entidade2_Fornecedor::AdicionaGrupoClick() {
    // A false result stops the action before any window is created.
    if (!GravaAntesDeAbrir()) return;
    auto* w = new TF_Entidade2_Fornecedor_Grupo(this, *this);
    fw::JanelaTemporaria<TF_Entidade2_Fornecedor_Grupo, fw::Liberacao::Free> temporaria(F_Entidade2_Fornecedor_Grupo, w);
    // The two -1 values stand for a family and group not chosen yet, and true asks for a new
    // record. ModificaGrupoClick passes the real codes with false.
    w->PreparaDetalhe(int(CodigoFornecedorAtual()), -1, -1, true);
    w->ShowModal();
}

void TF_Entidade2_Fornecedor::ModificaGrupoClick() {
    db::Query& g = qryGrupoFornecedor_;
    // The key is copied to locals first: it is needed again after the window closes, when the
    // refresh closes and reopens the very query it was read from.
    const int fornecedor = int(g.FieldByName("CODIGO_FORNECEDOR").AsInteger());
    const int familia = int(g.FieldByName("CODIGO_FAMILIA").AsInteger());
    const int grupo = int(g.FieldByName("CODIGO_GRUPO").AsInteger());
    {
        // The inner block ends the window's life before the grid is reloaded below.
        auto* w = new TF_Entidade2_Fornecedor_Grupo(this, *this);
        fw::JanelaTemporaria<TF_Entidade2_Fornecedor_Grupo, fw::Liberacao::Free> temporaria(F_Entidade2_Fornecedor_Grupo, w);
        w->PreparaDetalhe(fornecedor, familia, grupo, false);
        w->ShowModal();
    }
    AtualizaGridFamiliaGrupo(fornecedor, familia, grupo);
}

void TF_Entidade2_Fornecedor::AdicionaTodosClick() {
    if (!GravaAntesDeAbrir()) return;
    abreJanela(F_Entidade2_Fornecedor_Grupo_Adiciona, new TF_Entidade2_Fornecedor_Grupo_Adiciona(this, *this));
}

// Removes the group link only after checking that none of the supplier's materials belong to that
// family and group. The check comes before the question, so the user is not asked to confirm a
// deletion that would be refused.
void TF_Entidade2_Fornecedor::ExcluiGrupoClick() {
    db::Query& g = qryGrupoFornecedor_;
    db::Query q("Data_Base");
    q.SQL.Add(
        " SELECT /*PRG # 4371*/ * FROM MERIX_MAT.MATERIAL_FORNECEDOR MF, MERIX_MAT.MATERIAL M  WHERE MF.CODIGO_MATERIAL = "
        "M.CODIGO_MATERIAL AND M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND  M.CODIGO_GRUPO = :CODIGO_GRUPO AND "
        "MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ");
    for (const char* c : {"CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_FORNECEDOR"})
        q.ParamByName(c).AsVariant(g.FieldByName(c).AsVariant());
    q.Open();
    if (!q.Eof()) {
        ui::Messages::MessageBox("É necessario excluir os materiais! ", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    if (ui::Messages::MessageBox("Deseja excluir esta linha?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // Column and parameter differ by the prefix alone: CODIGO_FAMILIA in the grid row fills
    // OLD_CODIGO_FAMILIA in the statement.
    for (const char* c : {"CODIGO_FORNECEDOR", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
        qryDelGrupoFornecedor.ParamByName(std::string("OLD_") + c).AsVariant(g.FieldByName(c).AsVariant());
    // A failed delete still reloads the list, so the grid shows what the database holds, and the
    // error then travels on to the caller.
    try {
        fw::EmTransacao([this] { qryDelGrupoFornecedor.ExecSQL(); });
    } catch (...) {
        g.Close();
        g.Open();
        throw;
    }
    g.Close();
    g.Open();
}

// Works in stages: stop if the group has no materials at all, stop if they are all linked already,
// then offer to link the remaining ones at once. Any answer but Yes opens the window for adding a
// single material.
void TF_Entidade2_Fornecedor::AdicionaMaterialClick() {
    db::Query& g = qryGrupoFornecedor_;
    const db::Value fornecedor = g.FieldByName("CODIGO_FORNECEDOR").AsVariant();
    const db::Value familia = g.FieldByName("CODIGO_FAMILIA").AsVariant();
    const db::Value grupo = g.FieldByName("CODIGO_GRUPO").AsVariant();
    const std::string nomes = " e grupo ";
    const std::string descricaoFamilia = g.FieldByName("DESCRICAO_FAMILIA").AsString();
    const std::string descricaoGrupo = g.FieldByName("DESCRICAO_GRUPO").AsString();
    {
        db::Query q("Data_Base");
        // Returns a row just when the supplier's group exists and has no material registered under
        // it, so finding a row is the error case.
        q.SQL.Add(
            "SELECT 1 FROM MERIX_MAT.GRUPO_FORNECEDOR GF WHERE GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
            "AND GF.CODIGO_FAMILIA = :CODIGO_FAMILIA AND GF.CODIGO_GRUPO = :CODIGO_GRUPO AND NOT EXISTS "
            "(SELECT 1 FROM MERIX_MAT.MATERIAL M WHERE M.CODIGO_FAMILIA = GF.CODIGO_FAMILIA AND M.CODIGO_GRUPO = GF.CODIGO_GRUPO)");
        q.ParamByName("CODIGO_FORNECEDOR").AsVariant(fornecedor);
        q.ParamByName("CODIGO_FAMILIA").AsVariant(familia);
        q.ParamByName("CODIGO_GRUPO").AsVariant(grupo);
        q.Open();
        if (!q.Eof()) {
            ui::Messages::MessageBox("Não existe materiais cadastrados pertencentes a família " + descricaoFamilia + nomes +
                                         descricaoGrupo,
                                     ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
            ui::Abort();
        }
    }
    Q_ExisteMaterial.Close();
    Q_ExisteMaterial.ParamByName("CODIGO_FAMILIA").AsVariant(familia);
    Q_ExisteMaterial.ParamByName("CODIGO_GRUPO").AsVariant(grupo);
    Q_ExisteMaterial.ParamByName("CODIGO_FORNECEDOR").AsVariant(fornecedor);
    Q_ExisteMaterial.Open();
    // The previous check has shown that the group does have materials, so an empty result here can
    // only mean that they are all linked. The query is closed before Abort leaves the method.
    if (Q_ExisteMaterial.IsEmpty()) {
        Q_ExisteMaterial.Close();
        ui::Messages::MessageBox("Todos os materiais desta família/grupo já foram adicionados",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    const int r = ui::Messages::MessageBox("Deseja incluir todos os materiais pertencentes a família " + descricaoFamilia +
                                               nomes + descricaoGrupo + " ?",
                                           ui::Application::instance().Title, ui::MB_YESNO | ui::MB_ICONINFORMATION);
    if (r == ui::IDYES) {
        db::Query ins("Data_Base");
        ins.SQL.Add(
            "INSERT INTO MERIX_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
            "CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) VALUES (:SEQUENCIAL, :FORNECEDOR, :MATERIAL, :UNIDADE, "
            ":CODIGO_PROPRIO)");
        // Each link commits on its own: a failure keeps the links made before it.
        try {
            for (Q_ExisteMaterial.First(); !Q_ExisteMaterial.Eof(); Q_ExisteMaterial.Next()) {
                fw::EmTransacao([&] {
                    // The sequence is asked for once per material, inside the loop, because each
                    // inserted link needs its own key.
                    ins.ParamByName("SEQUENCIAL").AsFloat(U_MERIX::ProximoSequencial("merix_mat.sq_material_fornecedor"));
                    ins.ParamByName("FORNECEDOR").AsVariant(fornecedor);
                    ins.ParamByName("MATERIAL").AsVariant(Q_ExisteMaterial.FieldByName("CODIGO_MATERIAL").AsVariant());
                    ins.ParamByName("UNIDADE").AsVariant(Q_ExisteMaterial.FieldByName("CODIGO_UNIDADE_MEDIDA").AsVariant());
                    // The supplier's own code for the material starts out equal to the internal
                    // code, written as text.
                    ins.ParamByName("CODIGO_PROPRIO").AsString(Q_ExisteMaterial.FieldByName("CODIGO_MATERIAL").AsString());
                    ins.ExecSQL();
                });
            }
        } catch (...) {
            // Links committed before the failure remain, so the grid is reloaded to show them
            // before the error is passed on.
            Q_ExisteMaterial.Close();
            AbreFornecimento();
            throw;
        }
        Q_ExisteMaterial.Close();
        // One refresh after the links: the grid shows them all at once.
        const double atual = qryFornecimento.IsEmpty() ? -1 : qryFornecimento.FieldByName("CODIGO_MATERIAL").AsFloat();
        AtualizaGridMaterial(int(fornecedor.asFloat()), atual);
        return;
    }
    Q_ExisteMaterial.Close();
    // This member is set before the window is created; ModificaMaterialClick sets the same one to
    // true, so both paths must assign it or the previous action's value would remain.
    modifica = false;
    auto* w = new TF_Entidade2_Fornecedor_Material(this, *this);
    fw::JanelaTemporaria<TF_Entidade2_Fornecedor_Material, fw::Liberacao::Free> temporaria(F_Entidade2_Fornecedor_Material, w);
    // The group's keys are fixed, the material is still open as -1, and true asks for a new link.
    w->PreparaDetalhe(int(fornecedor.asFloat()), int(familia.asFloat()), int(grupo.asFloat()), -1, true);
    w->ShowModal();
}

void TF_Entidade2_Fornecedor::ModificaMaterialClick() {
    db::Query& g = qryGrupoFornecedor_;
    // The material comes from the detail query and the other keys from the group row. It is kept
    // as a double, the type AtualizaGridMaterial takes to find the row again.
    const double material = qryFornecimento.FieldByName("CODIGO_MATERIAL").AsFloat();
    const int fornecedor = int(g.FieldByName("CODIGO_FORNECEDOR").AsInteger());
    modifica = true;
    {
        auto* w = new TF_Entidade2_Fornecedor_Material(this, *this);
        fw::JanelaTemporaria<TF_Entidade2_Fornecedor_Material, fw::Liberacao::Free> temporaria(F_Entidade2_Fornecedor_Material, w);
        w->PreparaDetalhe(fornecedor, int(g.FieldByName("CODIGO_FAMILIA").AsInteger()),
                          int(g.FieldByName("CODIGO_GRUPO").AsInteger()), material, false);
        w->ShowModal();
    }
    AtualizaGridMaterial(fornecedor, material);
}

// Deletes the marked links in three steps: turn bookmarks into material codes, build one statement
// with a parameter per code, and run it in a transaction. Only the supplier's links go; the
// materials themselves stay.
void TF_Entidade2_Fornecedor::ExcluiMaterialClick() {
    if (ui::Messages::MessageDlg("Deseja excluir o(s) registro(s)?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    const std::vector<db::Bookmark> selecionados = grdMaterial->SelectedRows();
    // An empty selection has to stop here, since the IN list built below would otherwise come out
    // empty and the statement would be invalid SQL.
    if (selecionados.empty()) {
        ui::Messages::MessageBox("ATENÇÃO: É necessário selecionar o(s) materiais(es) !", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONINFORMATION);
        grdMaterial->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    std::vector<db::Value> materiais;
    {
        // Reading the codes means moving the cursor to each bookmark. The scope pauses the
        // attached controls so that the grid does not follow every jump, and it ends before the
        // delete runs.
        db::DisableControlsScope pausa(qryFornecimento);
        for (db::Bookmark b : selecionados) {
            qryFornecimento.GotoBookmark(b);
            materiais.push_back(qryFornecimento.FieldByName("CODIGO_MATERIAL").AsVariant());
        }
        qryFornecimento.First();
    }
    // The codes are bound, one parameter each, in one statement.
    std::string lista;
    // Three selected materials give ":M0, :M1, :M2"; the first has no comma in front. The binding
    // loop below rebuilds the same names from the same indexes.
    for (size_t i = 0; i < materiais.size(); ++i) lista += (i ? ", :M" : ":M") + std::to_string(i);
    db::Query del("Data_Base");
    del.SQL.Add("DELETE FROM /*PRG # 4371*/ MERIX_MAT.Material_Fornecedor ");
    del.SQL.Add(" WHERE codigo_fornecedor = :codigo_fornecedor ");
    del.SQL.Add("   AND codigo_material in (" + lista + ") ");
    del.ParamByName("codigo_fornecedor").AsVariant(qryGrupoFornecedor_.FieldByName("CODIGO_FORNECEDOR").AsVariant());
    for (size_t i = 0; i < materiais.size(); ++i) del.ParamByName("M" + std::to_string(i)).AsVariant(materiais[i]);
    // One statement in one transaction means that the selected links go together or not at all,
    // unlike the bulk insert, which commits link by link.
    fw::EmTransacao([&] { del.ExecSQL(); });
    AbreFornecimento();
}

namespace {

// Moves the cursor of q to the first row whose field starts with the typed text, ignoring case:
// "par" would stop at "PARAFUSO". Rows are not filtered, and an empty box or a closed query leaves
// the cursor alone.
void procura(db::Query& q, ui::TEdit* edit, const char* campo) {
    const std::string texto = edit->Text();
    if (texto.empty() || !q.Active()) return;
    // This runs on every change of the text, so an error from Locate is dropped here instead of
    // interrupting the user in the middle of typing.
    try {
        db::LocateOptions o;
        o.caseInsensitive = true;
        o.partialKey = true;
        q.Locate(campo, db::Value(texto), o);
    } catch (...) {
    }
}

}  // namespace

void TF_Entidade2_Fornecedor::PesquisaGrupoChange() {
    // Same order as the captions of cbColunaGrupo: index 2, "Código Grupo", searches CODIGO_GRUPO.
    static const char* const campos[] = {"CODIGO_FAMILIA", "DESCRICAO_FAMILIA", "CODIGO_GRUPO", "DESCRICAO_GRUPO"};
    const int i = cbColunaGrupo->ItemIndex();
    // The range test also covers a combo with no selection, whose negative index must not reach
    // the array.
    if (i >= 0 && i < 4) procura(qryGrupoFornecedor_, edtPesquisaGrupo, campos[i]);
}

void TF_Entidade2_Fornecedor::PesquisaMaterialChange() {
    const int i = cbColunaMaterial->ItemIndex();
    // The test accepts the two known columns and nothing else, so a combo without a selection
    // starts no search.
    if (i == 0 || i == 1) procura(qryFornecimento, edtPesquisaMaterial, i == 0 ? "CODIGO_MATERIAL" : "NOME_MATERIAL");
}
