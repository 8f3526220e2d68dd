// The grid over a dataset: lazy fetching, current row in step with the dataset, footers, row
// colours, hidden columns, title clicks and multi-select bookmarks.
#include <QHeaderView>
#include <QScrollBar>

#include "UiDbTest.h"
#include "platform/ui/DBGrid.h"

using namespace ui;
using uitest::UiDbTest;

TEST_F(UiDbTest, GridOpensALargeTableOnAFirstChunk) {
    fillItems(100000);
    auto q = itemQuery(false);
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.resize(400, 300);
    grid.setDataSource(&ds);
    grid.show();
    QApplication::processEvents();
    const int opened = q->fetchedCount();
    EXPECT_LE(opened, 1000);
    EXPECT_FALSE(q->fetchComplete());
    EXPECT_EQ(grid.rowCountShown(), opened);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), "Item 1");

    // Scrolling to the end of what is there reads the next chunk, not the table.
    grid.scrollToBottom();
    QApplication::processEvents();
    grid.gridModel()->fetchMore({});
    EXPECT_GT(q->fetchedCount(), opened);
    EXPECT_LE(q->fetchedCount(), opened + 1000);
    EXPECT_EQ(grid.rowCountShown(), q->fetchedCount());

    // A dataset that moves far ahead brings the grid with it.
    q->setRecNo(5000);
    EXPECT_EQ(grid.currentIndex().row(), 4999);
    EXPECT_GE(grid.rowCountShown(), 5000);
}

TEST_F(UiDbTest, GridAndDatasetShareTheCurrentRow) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.setDataSource(&ds);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    q->Last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Costela");
    // Edits of the current record show at once.
    q->Edit();
    q->FieldByName("NOME").AsString("Cupim");
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 1)).toString(), "Cupim");
}

TEST_F(UiDbTest, GridColumnsFootersColoursAndTitles) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.addColumn("CODIGO", "Código", 60).Footer = FooterKind::Count;
    grid.Columns().back().FooterFormat = "Total:,0";
    grid.addColumn("NOME", "Nome", 200);
    grid.addColumn("VALOR", "Valor").DisplayFormat = "#,0.00;-#,0.00";
    grid.Columns().back().Footer = FooterKind::Sum;
    grid.addColumn("ATIVO").Visible = false;
    grid.columnsChanged();
    grid.OnRowColor = [&](int row, QColor& bg, QColor&) {
        if (grid.rowValue(row, "ATIVO").asString() == "N") bg = Qt::red;
    };
    std::vector<std::string> clicked;
    grid.OnTitleClick = [&](const TColumn& c) { clicked.push_back(c.FieldName); };
    grid.setDataSource(&ds);

    auto* m = grid.model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Código");
    EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "ATIVO");
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(1), 200);
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), "1.234,50");
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), "20,00");
    EXPECT_EQ(grid.footerText(0), "Total:3");
    EXPECT_EQ(grid.footerText(1), "");
    EXPECT_EQ(grid.footerText(2), "1.261,75");
    EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());

    // Footers follow the data.
    q->Edit();
    q->FieldByName("VALOR").AsFloat(1000);
    q->Post();
    EXPECT_EQ(grid.footerText(2), "1.027,25");

    emit grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, std::vector<std::string>{"NOME"});
}

TEST_F(UiDbTest, GridMultiSelectGivesBookmarks) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.setMultiSelect(true);
    grid.setDataSource(&ds);
    EXPECT_TRUE(grid.SelectedRows().empty());
    grid.selectRow(2);
    grid.selectRow(0);
    auto marks = grid.SelectedRows();
    ASSERT_EQ(marks.size(), 2u);
    std::vector<std::string> names;
    for (auto b : marks) {
        q->GotoBookmark(b);
        names.push_back(q->FieldByName("NOME").AsString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Picanha", "Lombo"}));
    grid.selectRow(0, false);
    EXPECT_EQ(grid.SelectedRows().size(), 1u);
}

TEST_F(UiDbTest, GridEditsTheFieldWhenNotReadOnly) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.setDataSource(&ds);
    auto* m = grid.model();
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(m->index(0, 1), "X", Qt::EditRole));
    grid.ReadOnly = false;
    ASSERT_TRUE(m->flags(m->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->setData(m->index(1, 1), "Fraldinha", Qt::EditRole));
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Fraldinha");
}
