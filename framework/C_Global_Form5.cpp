/*
 * Builds the shared frame of the windows, a tool bar strip above a client area, and supplies
 * helpers for access rights and for sorting a query. MontaBarra creates the frame and hands back
 * its parts, which the form's constructor keeps as members. Rights are read from the database per
 * form, and a process-wide map can link a table to a second form whose denials are added. Sorting
 * edits the same SQL markers that the filter dialog looks for.
 */
#include "framework/C_Global_Form5.h"

#include <QHBoxLayout>

#include <map>

#include "framework/C_ClausulaSQL.h"

namespace fw {

BarraJanela MontaBarra(ui::TForm* form, QWidget* stripParent) {
    BarraJanela b;
    // Without `stripParent` the form itself is the host. The host must not have a layout yet,
    // because one is installed here.
    QWidget* host = stripParent ? stripParent : form;
    b.top = new QVBoxLayout(host);
    b.top->setContentsMargins(0, 0, 0, 0);
    b.top->setSpacing(0);

    b.Panel_ToolBar = ui::component<ui::TPanel>(host, "Panel_ToolBar");
    b.Panel_ToolBar->setAutoFillBackground(true);
    QPalette pal = b.Panel_ToolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    b.Panel_ToolBar->setPalette(pal);
    auto* strip = new QVBoxLayout(b.Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    b.Panel_TopToolBar = ui::component<ui::TPanel>(b.Panel_ToolBar, "Panel_TopToolBar");
    auto* barLayout = new QHBoxLayout(b.Panel_TopToolBar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    b.ToolBar1 = ui::component<QToolBar>(b.Panel_TopToolBar, "ToolBar1");
    b.ToolBar1->setIconSize(QSize(16, 16));
    b.ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barLayout->addWidget(b.ToolBar1);
    barLayout->addStretch();
    strip->addWidget(b.Panel_TopToolBar);
    b.Bevel_Panel = ui::component<QFrame>(b.Panel_ToolBar, "Bevel_Panel");
    b.Bevel_Panel->setFrameShape(QFrame::HLine);
    b.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    strip->addWidget(b.Bevel_Panel);
    b.top->addWidget(b.Panel_ToolBar);

    b.ClientArea = ui::component<QWidget>(host, "ClientArea");
    b.ClientLayout = new QVBoxLayout(b.ClientArea);
    b.ClientLayout->setContentsMargins(4, 4, 4, 4);
    // Stretch 1 gives the client area all the height the strip does not need.
    b.top->addWidget(b.ClientArea, 1);
    return b;
}

ui::TSpeedButton* BotaoBarra(QToolBar* bar, const char* name, const QString& caption, const QString& hint) {
    auto* b = ui::component<ui::TSpeedButton>(bar, name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setMinimumSize(70, 26);
    // addWidget wraps the button in an action, which is how OrdenaBotoes finds and moves it.
    bar->addWidget(b);
    return b;
}

// True means forbidden. A null from the package becomes 0 and so allows the operation; only
// exactly 1 forbids it. With an empty form name the functions are called without an argument and
// no parameter is bound.
Direitos LeDireitos(const std::string& form) {
    db::Query q("Data_Base");
    const std::string arg = form.empty() ? "" : "(:FORM)";
    q.SQL.Add("SELECT NVL(merix.pkg_merix.get_NO_INSERT" + arg + ",0) NO_INSERT, NVL(merix.pkg_merix.get_NO_UPDATE" +
              arg + ",0) NO_UPDATE, NVL(merix.pkg_merix.get_NO_DELETE" + arg + ",0) NO_DELETE from DUAL");
    if (!form.empty()) q.ParamByName("FORM").AsString(form);
    q.Open();
    auto flag = [&q](const char* n) {
        db::Field& f = q.FieldByName(n);
        return !f.IsNull() && f.AsFloat() == 1;
    };
    Direitos d{flag("NO_INSERT"), flag("NO_UPDATE"), flag("NO_DELETE")};
    q.Close();
    return d;
}

namespace {
struct LigacaoDireitos {
    const void* janela;
    std::string form;
};
// The pointers serve only as keys and are compared, not followed.
std::map<const void*, LigacaoDireitos>& ligacoesDireitos() {
    static std::map<const void*, LigacaoDireitos> m;
    return m;
}
}  // namespace

void LigaDireitosTabela(const void* tabela, const void* janela, const std::string& form) {
    // Linking a table again replaces its former link; a null table is ignored.
    if (tabela) ligacoesDireitos()[tabela] = {janela, form};
}

void DesligaDireitosTabela(const void* janela) {
    // Removes all links of the window. It should run before the window's tables are gone, or a
    // later table at the same address would inherit a link.
    std::erase_if(ligacoesDireitos(), [janela](const auto& l) { return l.second.janela == janela; });
}

// A right is denied when either form denies it: if `form` forbids deleting and the linked one
// forbids inserting, both are forbidden. A table without a link, or linked to the same form, costs
// no second query.
Direitos LeDireitosDetalhe(const std::string& form, const void* tabela) {
    Direitos d = LeDireitos(form);
    auto it = ligacoesDireitos().find(tabela);
    if (it == ligacoesDireitos().end() || it->second.form == form) return d;
    Direitos b = LeDireitos(it->second.form);
    return {d.NO_Insert || b.NO_Insert, d.NO_Update || b.NO_Update, d.NO_Delete || b.NO_Delete};
}

void OrdenaQueryPorCampo(db::Query& query, const std::string& campo) {
    ui::HourGlass cursor;
    std::vector<std::string> linhas = query.SQL.lines();
    // Runs from the last line down to index 1, so the first line is never cut and an empty list
    // ends the loop at once. Everything from the marker on is dropped, which replaces the previous
    // sort instead of adding to it.
    for (size_t k = linhas.size(); k-- > 1;)
        if (linhas[k].find(ClausulaSQL::kMarcaOrderBy) != std::string::npos) {
            linhas.resize(k);
            break;
        }
    bool temWhere = false;
    for (const auto& l : linhas)
        if (l.find(ClausulaSQL::kMarcaWhere) != std::string::npos) temWhere = true;
    // Both markers are present afterwards, WHERE before ORDER BY, the order in which MontaCriterio
    // expects them.
    if (!temWhere) linhas.push_back(ClausulaSQL::kMarcaWhere);
    linhas.push_back(ClausulaSQL::kMarcaOrderBy);
    linhas.push_back("ORDER BY " + ClausulaSQL::Identificador(campo));
    query.Close();
    // One change of the text: the parameters keep the values they were bound to.
    std::string texto;
    for (const auto& l : linhas) texto += l + "\n";
    query.SQL.setText(texto);
    query.Open();
}

}  // namespace fw

TF_Global_Form5::TF_Global_Form5(QWidget* parent, const char* name) : ui::TForm(parent, name) {
    setCaption(QStringLiteral("<Inserir um Título>"));
    fw::BarraJanela b = fw::MontaBarra(this);
    Panel_ToolBar = b.Panel_ToolBar;
    Bevel_Panel = b.Bevel_Panel;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Panel_Separator_1 = ui::component<ui::TPanel>(this, "Panel_Separator_1");
    Panel_Separator_1->setFixedHeight(4);
    // Index 1 puts the separator between the strip and the client area.
    b.top->insertWidget(1, Panel_Separator_1);
    ClientArea = b.ClientArea;
    ClientLayout = b.ClientLayout;
}

ui::TSpeedButton* TF_Global_Form5::addToolButton(const char* name, const QString& caption, const QString& hint) {
    return fw::BotaoBarra(ToolBar1, name, caption, hint);
}

// Listed buttons go to the end of the bar in the given order, and a null entry becomes a
// separator. Unlisted buttons stay in front: a bar A | B C with the order C, null, A becomes B C |
// A. A widget not on the bar, or listed twice, is skipped where it is not found.
void TF_Global_Form5::OrdenaBotoes(const std::vector<QWidget*>& ordem) {
    std::vector<QAction*> acoes;
    for (QWidget* w : ordem) {
        if (!w) {
            acoes.push_back(nullptr);
            continue;
        }
        for (QAction* a : ToolBar1->actions())
            if (ToolBar1->widgetForAction(a) == w) {
                acoes.push_back(a);
                // Only detaches the action, so the same button returns when it is added again
                // below. actions() returns a copy of the list, so removing does not disturb the
                // loop.
                ToolBar1->removeAction(a);
                break;
            }
    }
    // Old separators go, since the new order brings its own.
    for (QAction* a : ToolBar1->actions())
        if (a->isSeparator()) ToolBar1->removeAction(a);
    for (QAction* a : acoes) {
        if (a)
            ToolBar1->addAction(a);
        else
            ToolBar1->addSeparator();
    }
}
