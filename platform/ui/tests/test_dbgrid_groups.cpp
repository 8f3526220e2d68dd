// The grouped grid: group rows and their levels, expanding and collapsing, group footers, the
// view-row operations a state keeper uses, cell styles, links and the focus veto.
#include <QHeaderView>

#include "UiDbTest.h"
#include "platform/ui/DBGrid.h"

using namespace ui;
using uitest::UiDbTest;

namespace {

struct Grouped {
    std::unique_ptr<db::Query> q;
    std::unique_ptr<db::DataSource> ds;
    std::unique_ptr<DBGrid> grid;
};

// Items grouped by TIPO then ATIVO: F/S {Picanha 1, Lombo 3}, J/N {Costela 2}.
Grouped grouped(uitest::UiDbTest& t, std::unique_ptr<db::Query> q) {
    Grouped g;
    g.q = std::move(q);
    g.q->Open();
    g.ds = std::make_unique<db::DataSource>(g.q.get());
    g.grid = std::make_unique<DBGrid>();
    g.grid->resize(500, 300);
    g.grid->setDataSource(g.ds.get());
    g.grid->addColumn("CODIGO");
    g.grid->addColumn("NOME");
    TColumn& v = g.grid->addColumn("VALOR");
    v.GroupFooter = FooterKind::Sum;
    v.GroupFooterFormat = ",0.00";
    v.Footer = FooterKind::Sum;
    v.FooterFormat = ",0.0";
    g.grid->columnsChanged();
    g.grid->KeyFieldNames = "CODIGO";
    g.grid->setGroupFields({{"TIPO", "Tipo"}, {"ATIVO", "Ativo"}});
    return g;
}

// The shown rows as "G<level>:<record>" / "D<level>:<record>".
std::string rows(const DBGrid& grid) {
    std::string out;
    for (int i = 0; i < grid.viewRowCount(); ++i) {
        TViewRow r = grid.viewRow(i);
        out += (out.empty() ? "" : " ") + std::string(r.Group ? "G" : "D") + std::to_string(r.Level) + ":" +
               std::to_string(r.Record);
    }
    return out;
}

}  // namespace

TEST_F(UiDbTest, GroupedGridExpandsOneLevelAllAndCollapses) {
    auto g = grouped(*this, itemQuery(false));
    DBGrid& grid = *g.grid;
    // Collapsed: one row per outer group, each standing for one of its records.
    EXPECT_EQ(rows(grid), "G0:0 G0:1");
    EXPECT_EQ(grid.groupRecords(0), (std::vector<int>{0, 2}));
    EXPECT_TRUE(grid.groupRecords(1) == std::vector<int>{1});

    grid.expandViewRow(0);  // its own children only
    EXPECT_EQ(rows(grid), "G0:0 G1:0 G0:1");
    EXPECT_TRUE(grid.viewRowExpanded(0));
    EXPECT_FALSE(grid.viewRowExpanded(1));
    grid.expandViewRow(1);
    EXPECT_EQ(rows(grid), "G0:0 G1:0 D2:0 D2:2 G0:1");

    grid.expandAll(true);
    EXPECT_EQ(rows(grid), "G0:0 G1:0 D2:0 D2:2 G0:1 G1:1 D2:1");
    // Footer rows are model rows but not view rows: each group has one after its content.
    int footers = 0;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        if (grid.isGroupFooterRow(r)) ++footers;
    EXPECT_EQ(footers, 4);
    EXPECT_EQ(grid.model()->rowCount(), grid.viewRowCount() + footers);

    grid.collapseAll();
    EXPECT_EQ(rows(grid), "G0:0 G0:1");

    // Re-reading the rows keeps the groups that were open.
    grid.expandAll(true);
    g.q->Close();
    g.q->Open();
    EXPECT_EQ(rows(grid), "G0:0 G1:0 D2:0 D2:2 G0:1 G1:1 D2:1");
}

TEST_F(UiDbTest, GroupFootersSumTheirGroupInTheirOwnFormat) {
    auto g = grouped(*this, itemQuery(false));
    DBGrid& grid = *g.grid;
    grid.expandAll(true);
    std::vector<QString> sums;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        if (grid.isGroupFooterRow(r)) sums.push_back(grid.model()->data(grid.model()->index(r, 2)).toString());
    // Line F/S, family F, line J/N, family J (inner footer first).
    EXPECT_EQ(sums, (std::vector<QString>{"1.241,75", "1.241,75", "20,00", "20,00"}));
    EXPECT_EQ(grid.groupFooterText(grid.model()->rowCount() - 1, 1), "");  // no footer asked
    EXPECT_EQ(grid.footerText(2), "1.261,8");
    // A changed row changes its group's sum at once.
    g.q->Edit();
    g.q->FieldByName("VALOR").AsFloat(100);
    g.q->Post();
    EXPECT_EQ(grid.model()->data(grid.model()->index(3 + 1, 2)).toString(), "107,25");
}

TEST_F(UiDbTest, GroupedGridFindsRecordsByKeyAndLaysSelectionFocusAndTop) {
    auto g = grouped(*this, itemQuery(false));
    DBGrid& grid = *g.grid;
    grid.setMultiSelect(true);
    grid.expandAll(true);
    EXPECT_EQ(grid.findRecordByKey({db::Value(3.0)}), 2);  // a float key finds an integer field
    EXPECT_EQ(grid.findRecordByKey({db::Value(int64_t(9))}), -1);
    EXPECT_EQ(grid.findRecordByKey({}), -1);
    EXPECT_EQ(grid.recordKeyValues(1), (std::vector<db::Value>{db::Value(int64_t(2))}));

    grid.clearViewSelection();
    grid.selectViewRow(3);
    grid.selectViewRow(6);
    EXPECT_EQ(grid.selectedViewRows(), (std::vector<int>{3, 6}));
    // Rows shown anew (a group folded and opened) keep the selected records selected.
    grid.collapseAll();
    grid.expandAll(true);
    EXPECT_EQ(grid.selectedViewRows(), (std::vector<int>{3, 6}));
    grid.focusViewRow(6);
    EXPECT_EQ(grid.focusedViewRow(), 6);
    EXPECT_EQ(g.q->FieldByName("NOME").AsString(), "Costela");
    grid.focusViewRow(0);  // a group row keeps the dataset where it is
    EXPECT_EQ(grid.focusedViewRow(), 0);
    EXPECT_EQ(g.q->FieldByName("NOME").AsString(), "Costela");

    grid.selectColumnRange(1, 1);
    EXPECT_EQ(grid.selectedColumnRange(), std::make_pair(1, 1));
    grid.selectColumnRange(-1, -1);
    EXPECT_EQ(grid.selectedColumnRange(), std::make_pair(-1, -1));

    grid.show();
    grid.resize(500, 3 * grid.verticalHeader()->defaultSectionSize() + grid.horizontalHeader()->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(grid.topRowIndex(), 0);
    grid.setTopRowIndex(4);
    QApplication::processEvents();
    EXPECT_EQ(grid.topRowIndex(), 4);

    grid.beginUpdate();
    grid.beginUpdate();
    grid.endUpdate();
    EXPECT_FALSE(grid.updatesEnabled());
    grid.endUpdate();
    EXPECT_TRUE(grid.updatesEnabled());
    grid.endUpdate();  // one too many does not count below zero
    grid.beginUpdate();
    EXPECT_FALSE(grid.updatesEnabled());
    grid.endUpdate();
}

TEST_F(UiDbTest, GridCellStylesLinksReadOnlyChecksAndFocusVeto) {
    auto q = itemQuery(false);
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.setDataSource(&ds);
    grid.addColumn("CODIGO");
    TColumn& nome = grid.addColumn("NOME");
    nome.Link = true;
    grid.addColumn("VALOR");
    TColumn& ativo = grid.addColumn("ATIVO");
    ativo.CheckBox = true;
    ativo.CheckedValue = "S";
    ativo.ReadOnly = true;
    grid.columnsChanged();
    grid.OnCellStyle = [](int, const TColumn& c, const db::Value& v, QColor&, QColor& text) {
        if (c.FieldName == "VALOR" && v.isNumber() && v.asFloat() < 10) text = Qt::red;
    };
    auto* m = grid.model();
    EXPECT_EQ(m->data(m->index(2, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m->data(m->index(1, 2), Qt::ForegroundRole).isValid());
    EXPECT_TRUE(m->data(m->index(0, 1), Qt::FontRole).value<QFont>().underline());
    EXPECT_EQ(m->data(m->index(0, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsUserCheckable);

    int clicked = -1;
    grid.OnLinkClick = [&](int record, const TColumn& c) { clicked = c.FieldName == "NOME" ? record : -2; };
    emit grid.clicked(m->index(1, 0));
    EXPECT_EQ(clicked, -1);  // not a link column
    emit grid.clicked(m->index(1, 1));
    EXPECT_EQ(clicked, 1);

    std::vector<int> asked;
    grid.OnCanFocusRecord = [&](int record) {
        asked.push_back(record);
        return record != 2;
    };
    grid.setCurrentIndex(m->index(1, 0));
    EXPECT_EQ(q->RecNo(), 2);
    grid.setCurrentIndex(m->index(2, 0));
    QApplication::processEvents();
    EXPECT_EQ(q->RecNo(), 2);  // refused: the dataset stays and the grid goes back
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));

    int released = 0;
    grid.OnKeyUp = [&](int k) { released = k; };
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&grid, &up);
    EXPECT_EQ(released, int(Qt::Key_Down));
}
