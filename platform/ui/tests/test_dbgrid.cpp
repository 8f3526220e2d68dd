// The grid over a dataset: lazy fetching, current row in step with the dataset, footers, row
// colours, hidden columns, title clicks and multi-select bookmarks.
#include <QLabel>
#include <QTest>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include <QComboBox>
#include <functional>
#include <tuple>

#include "UiDbTest.h"
#include "platform/ui/DBGrid.h"

using namespace ui;
using uitest::UiDbTest;

namespace {
// The items up to the query's :n, read in chunks of `chunk` rows.
void itemsUpTo(db::Query& q, int chunk) {
    q.SQL.Add("SELECT * FROM MERIX.ITEM WHERE CODIGO <= :n ORDER BY CODIGO");
    q.FetchChunk = chunk;
}
}  // namespace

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

    // What the footer strip shows follows too, one label a column, also when columns go.
    auto shown = [&] {
        QStringList texts;
        auto* strip = grid.findChild<QWidget*>("footer");
        if (strip)
            for (auto* l : strip->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts << l->text();
        return texts;
    };
    EXPECT_EQ(shown(), (QStringList{"Total:3", "", "1.027,25", ""}));
    q->Edit();
    q->FieldByName("VALOR").AsFloat(1.5);
    q->Post();
    grid.Columns().erase(grid.Columns().begin() + 1);
    grid.columnsChanged();
    EXPECT_EQ(shown(), (QStringList{"Total:3", "28,75", ""}));
}

// A caption or format a window sets on a field after the open shows in the field's column at
// once, and reads only that column again.
TEST_F(UiDbTest, GridShowsAFieldsCaptionAndFormatSetAfterTheOpen) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.resize(500, 200);
    grid.setDataSource(&ds);
    grid.show();
    QApplication::processEvents();
    auto* m = grid.model();
    const int nome = 1, valor = 2;
    ASSERT_EQ(m->headerData(valor, Qt::Horizontal, Qt::DisplayRole).toString(), "VALOR");
    std::vector<std::pair<int, int>> read;  // the columns each notice read again
    QObject::connect(m, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) { read.push_back({a.column(), b.column()}); });
    std::vector<int> captioned;
    QObject::connect(m, &QAbstractItemModel::headerDataChanged, [&](Qt::Orientation, int a, int b) {
        for (int i = a; i <= b; ++i) captioned.push_back(i);
    });

    q->FieldByName("VALOR").DisplayFormat = "#,0.00;-#,0.00";
    EXPECT_EQ(m->data(m->index(0, valor)).toString(), "1.234,50");
    EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{valor, valor}}));

    read.clear();
    captioned.clear();
    q->FieldByName("NOME").DisplayLabel = "Nome do item";
    EXPECT_EQ(m->headerData(nome, Qt::Horizontal, Qt::DisplayRole).toString(), "Nome do item");
    EXPECT_EQ(captioned, std::vector<int>{nome});
    EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{nome, nome}}));
    EXPECT_EQ(m->data(m->index(1, nome)).toString(), "Costela");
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

TEST_F(UiDbTest, GridNewItemRowAppendsWhenTypedInto) {
    auto q = itemQuery();
    q->Open();
    q->fetchAll();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.NewItemText = QStringLiteral("Clique aqui para incluir um novo registro");
    grid.setDataSource(&ds);
    auto* m = grid.model();
    EXPECT_EQ(m->rowCount(), 3);  // a read-only grid has none
    grid.ReadOnly = false;
    q->Close();
    q->Open();
    q->fetchAll();
    ASSERT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->data(m->index(3, 0)).toString(), grid.NewItemText);
    EXPECT_TRUE(m->data(m->index(3, 1)).toString().isEmpty());
    ASSERT_TRUE(m->flags(m->index(3, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->setData(m->index(3, 1), "Picanha", Qt::EditRole));
    EXPECT_EQ(q->State(), db::dsInsert);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Picanha");
    ASSERT_EQ(m->rowCount(), 5);  // the new record, then the new-item row again
    EXPECT_EQ(m->data(m->index(3, 1)).toString(), "Picanha");
    EXPECT_EQ(m->data(m->index(4, 0)).toString(), grid.NewItemText);
    q->Cancel();
    EXPECT_EQ(m->rowCount(), 4);
}

TEST_F(UiDbTest, GridDropDownsShowTheListTextAndWriteTheChosenValue) {
    auto q = itemQuery();
    q->Open();
    auto classes = std::make_unique<db::Query>("Data_Base");
    classes->SQL.Add("SELECT CODIGO, DESCRICAO FROM MERIX.CLASSE ORDER BY CODIGO");
    classes->Open();
    db::DataSource ds(q.get()), dsClasses(classes.get());
    DBGrid grid;
    grid.ReadOnly = false;
    TColumn& classe = grid.addColumn("CLASSE");
    classe.LookupSource = &dsClasses;
    classe.LookupKeyField = "CODIGO";
    classe.LookupListField = "DESCRICAO";
    grid.addColumn("TIPO").PickList = {QStringLiteral("F"), QStringLiteral("J")};
    grid.addColumn("NOME");
    grid.setDataSource(&ds);
    auto* m = grid.model();
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QString::fromUtf8("Bovinos"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QString::fromUtf8("Suínos"));
    EXPECT_TRUE(m->data(m->index(2, 0)).toString().isEmpty());  // no class

    // The editors: a combo of the list's texts carrying the keys, one of the picked texts, a line edit.
    QStyleOptionViewItem opcao;
    for (auto [coluna, escolha, campo, valor] :
         {std::tuple{0, 1, "CLASSE", "2"}, std::tuple{1, 1, "TIPO", "J"}}) {
        const QModelIndex i = m->index(0, coluna);
        std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), opcao, i));
        auto* box = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(box, nullptr) << campo;
        EXPECT_EQ(box->count(), 2);
        grid.itemDelegate()->setEditorData(box, i);
        EXPECT_EQ(box->currentIndex(), 0) << campo;  // the row's own value is chosen
        box->setCurrentIndex(escolha);
        grid.itemDelegate()->setModelData(box, m, i);
        EXPECT_EQ(q->FieldByName(campo).AsString(), valor);
    }
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QString::fromUtf8("Suínos"));
    std::unique_ptr<QWidget> linha(grid.itemDelegate()->createEditor(grid.viewport(), opcao, m->index(0, 2)));
    EXPECT_EQ(qobject_cast<QComboBox*>(linha.get()), nullptr);
    q->Cancel();
}

// Bands, a detail level by key and a check column on one grid: items (master) over classes is
// turned around here, classes as master and their items as the detail rows.
TEST_F(UiDbTest, GridBandsDetailLevelAndCheckColumn) {
    db::Query classes("Data_Base");
    classes.SQL.Add("select codigo, descricao, 0 marca from merix.classe order by codigo");
    classes.CachedUpdates = true;
    classes.Open();
    db::DataSource master(&classes);
    auto items = itemQuery();
    items->Open();
    db::DataSource detail(items.get());

    DBGrid grid;
    const int shown = grid.addBand("Classe");
    const int hidden = grid.addBand("Oculta", false);
    grid.addColumn("CODIGO").Band = shown;
    grid.addColumn("DESCRICAO").Band = hidden;
    TColumn& marca = grid.addColumn("MARCA", "Imprime");
    marca.CheckBox = true;
    grid.setDataSource(&master);
    grid.DetailColumns().push_back({"CODIGO"});
    grid.DetailColumns().push_back({"NOME"});
    grid.setDetailLevel(&detail, "CODIGO", "CLASSE");

    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Classe\nCODIGO");
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.model()->rowCount(), 2);

    // Expanding class 2 shows its one item under it; class 1's item stays folded.
    grid.expandRow(1);
    ASSERT_EQ(grid.model()->rowCount(), 3);
    int d = -1;
    EXPECT_EQ(grid.datasetRowOf(2, &d), 1);
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, 1)).toString(), "Costela");
    grid.expandAll(true);
    ASSERT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 1)).toString(), "Picanha");
    EXPECT_EQ(grid.datasetRowOf(2), 1);  // class 2 comes after class 1's item
    EXPECT_EQ(grid.viewRowOf(1), 2);
    // A detail row is not editable; selecting it moves the master to its class.
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(3, 2)) & Qt::ItemIsUserCheckable);
    grid.setCurrentIndex(grid.model()->index(3, 0));
    EXPECT_EQ(classes.FieldByName("CODIGO").AsInteger(), 2);

    // The check column of a read-only grid writes its value and posts the row at once.
    QModelIndex box = grid.model()->index(0, 2);
    ASSERT_TRUE(grid.model()->flags(box) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(grid.model()->data(box, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    ASSERT_TRUE(grid.model()->setData(box, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(classes.State(), db::dsBrowse);
    EXPECT_EQ(classes.FieldByName("CODIGO").AsInteger(), 1);
    EXPECT_EQ(classes.FieldByName("MARCA").AsString(), "1");
    EXPECT_EQ(grid.model()->data(box, Qt::CheckStateRole).toInt(), Qt::Checked);
    grid.expandAll(false);
    EXPECT_EQ(grid.model()->rowCount(), 2);
}

// A footer over another field, with its own text: an order listed twice is counted once.
TEST_F(UiDbTest, GridFooterOverAnotherFieldWithItsText) {
    db::Query q("Data_Base");
    q.SQL.Add("select codigo, valor, case when codigo = 2 then 0 else 1 end conta from merix.item order by codigo");
    q.Open();
    db::DataSource ds(&q);
    DBGrid grid;
    grid.setDataSource(&ds);
    TColumn& c = grid.addColumn("CODIGO");
    c.Footer = FooterKind::Sum;
    c.FooterField = "CONTA";
    c.FooterText = [](double n) { return n == 0 ? QString() : QString::number(n) + " Pedidos"; };
    grid.columnsChanged();
    EXPECT_EQ(grid.footerText(0), "2 Pedidos");
}

// The footer strip shows the sums of each open, however the dataset came to be open: the grid
// linked to it closed, opened again over other rows, or opened with its controls disabled.
TEST_F(UiDbTest, GridFooterLabelsShowEachOpensSums) {
    auto q = itemQuery();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.addColumn("CODIGO", "Código", 80).Footer = FooterKind::Count;
    grid.addColumn("VALOR", "Valor", 120).Footer = FooterKind::Sum;
    grid.columnsChanged();
    grid.setDataSource(&ds);
    auto shown = [&] {
        QStringList texts;
        if (auto* strip = grid.findChild<QWidget*>("footer"))
            for (auto* l : strip->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts << l->text();
        return texts;
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        QStringList labels;
    };
    const std::vector<Case> cases = {
        {"first open", [&] { q->Open(); }, {"3", "1261,75"}},
        {"opened again over fewer rows", [&] {
             q->Close();
             conn->exec("DELETE FROM MERIX.ITEM WHERE CODIGO = 1");
             q->Open();
         }, {"2", "27,25"}},
        {"closed and opened with its controls disabled", [&] {
             q->DisableControls();
             q->Close();
             conn->exec("DELETE FROM MERIX.ITEM WHERE CODIGO = 2");
             q->Open();
             q->EnableControls();
         }, {"1", "7,25"}},
        {"a record inserted and posted", [&] {
             q->Insert();
             q->FieldByName("CODIGO").AsInteger(9);
             q->FieldByName("VALOR").AsFloat(2);
             q->Post();
         }, {"2", "9,25"}},
        {"a record changed", [&] {
             q->Edit();
             q->FieldByName("VALOR").AsFloat(3);
             q->Post();
         }, {"2", "10,25"}},
        // Values typed and not yet posted: the sum follows each, the count the rows.
        {"a value typed, not yet posted", [&] {
             q->Edit();
             q->FieldByName("VALOR").AsFloat(5);
         }, {"2", "12,25"}},
        {"the typing cancelled", [&] { q->Cancel(); }, {"2", "10,25"}},
        {"a record being inserted", [&] {
             q->Insert();
             q->FieldByName("CODIGO").AsInteger(10);
             q->FieldByName("VALOR").AsFloat(1);
         }, {"3", "11,25"}},
        {"the insert cancelled", [&] { q->Cancel(); }, {"2", "10,25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(shown(), c.labels);
    }
}

// A footer whose total is given apart shows it without reading the rows past the first chunk;
// without a value it counts the rows as before.
TEST_F(UiDbTest, GridFooterTotalGivenApartReadsNoMoreRows) {
    fillItems(120);
    db::Query q("Data_Base");
    q.SQL.Add("SELECT CODIGO FROM MERIX.ITEM ORDER BY CODIGO");
    q.FetchChunk = 10;
    q.Open();
    db::DataSource ds(&q);
    DBGrid grid;
    grid.setDataSource(&ds);
    TColumn& c = grid.addColumn("CODIGO");
    c.Footer = FooterKind::Count;
    std::optional<double> total = 500;
    c.FooterTotal = [&] { return total; };
    grid.columnsChanged();
    EXPECT_EQ(grid.footerText(0), "500");
    EXPECT_EQ(q.fetchedCount(), 10);
    total.reset();
    EXPECT_EQ(grid.footerText(0), QString::number(q.RecordCount()));
    EXPECT_GT(q.fetchedCount(), 10);
}

// The footer strip lies under the rows and each label under its column, through what moves the
// columns: a record change, a hidden column, a wider one, a horizontal scroll, a column removed.
TEST_F(UiDbTest, GridFooterLabelsStayUnderTheirColumns) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.resize(300, 200);
    grid.setDataSource(&ds);
    grid.addColumn("CODIGO", "Código", 80).Footer = FooterKind::Count;
    grid.addColumn("NOME", "Nome", 150);
    grid.addColumn("VALOR", "Valor", 120).Footer = FooterKind::Sum;
    grid.columnsChanged();
    uitest::activate(&grid);
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        QApplication::processEvents();
        auto* strip = grid.findChild<QWidget*>("footer");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->geometry().top(), grid.viewport()->geometry().bottom() + 1);
        const auto labels = strip->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(int(labels.size()), grid.columnCount());
        for (int i = 0; i < grid.columnCount(); ++i) {
            EXPECT_EQ(labels[i]->isHidden(), grid.isColumnHidden(i)) << "column " << i;
            if (!grid.isColumnHidden(i)) {
                EXPECT_EQ(labels[i]->x(), grid.columnViewportPosition(i)) << "column " << i;
            }
        }
    };
    check("shown");
    q->Edit();
    q->FieldByName("VALOR").AsFloat(99);
    q->Post();
    EXPECT_EQ(grid.footerText(2), "126,25");
    check("after a record change");
    grid.Columns()[1].Visible = false;
    grid.columnsChanged();
    check("a column hidden");
    grid.Columns()[1].Visible = true;
    grid.Columns()[0].Width = 200;
    grid.columnsChanged();
    check("a column widened");
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    check("scrolled");
    grid.Columns().erase(grid.Columns().begin());
    grid.columnsChanged();
    check("a column removed");
}

// A window that re-reads its rows and puts the row it showed on top again, in one handler (a
// refresh keeping the clerk's place), finds the grid scrolled there, footers and all.
TEST_F(UiDbTest, GridScrollsToARowRightAfterItsRowsCame) {
    fillItems(200);
    db::Query q("Data_Base");
    itemsUpTo(q, 300);
    db::DataSource ds(&q);
    DBGrid grid;
    grid.resize(400, 300);
    grid.addColumn("CODIGO", "Código", 80).Footer = FooterKind::Count;
    grid.addColumn("VALOR", "Valor", 120).Footer = FooterKind::Sum;
    grid.setDataSource(&ds);
    q.ParamByName("n").AsInteger(3);
    q.Open();
    uitest::activate(&grid);
    q.Close();
    q.ParamByName("n").AsInteger(200);
    q.Open();
    grid.setTopRowIndex(120);
    EXPECT_EQ(grid.topRowIndex(), 120);
    QApplication::processEvents();
    EXPECT_EQ(grid.topRowIndex(), 120);
}

// The headers measure a caption once and keep its size: a new caption, row numbers of more
// digits after a re-open or a larger font are measured again.
TEST_F(UiDbTest, GridHeadersFollowCaptionsRowNumbersAndFont) {
    fillItems(120);
    db::Query q("Data_Base");
    itemsUpTo(q, 200);
    db::DataSource ds(&q);
    DBGrid grid;
    grid.resize(400, 300);
    grid.addColumn("NOME", QStringLiteral("N"));
    grid.setDataSource(&ds);
    grid.show();
    auto open = [&](int n) {
        q.Close();
        q.ParamByName("n").AsInteger(n);
        q.Open();
        QApplication::processEvents();
    };
    open(9);
    const int nove = grid.verticalHeader()->sizeHint().width();
    open(120);
    EXPECT_GT(grid.verticalHeader()->sizeHint().width(), nove);
    open(9);
    EXPECT_EQ(grid.verticalHeader()->sizeHint().width(), nove);

    const int curto = grid.horizontalHeader()->sectionSizeHint(0);
    grid.Columns()[0].Title = QStringLiteral("Nome do item como o cadastro o escreve");
    grid.columnsChanged();
    const int longo = grid.horizontalHeader()->sectionSizeHint(0);
    EXPECT_GT(longo, curto);

    QFont grande = grid.horizontalHeader()->font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    grid.horizontalHeader()->setFont(grande);
    EXPECT_GT(grid.horizontalHeader()->sectionSizeHint(0), longo);
    // The row numbers too, each measured again in the new font.
    open(120);
    const int numeros = grid.verticalHeader()->sizeHint().width();
    grid.verticalHeader()->setFont(grande);
    open(120);
    EXPECT_GT(grid.verticalHeader()->sizeHint().width(), numeros);
}

// A close and an open in one handler (the rows of the close stay for the open to take over) show
// what a close, a pause for the event loop and an open show: the new rows and texts, the first
// row and column current, the old selection gone and the top in sight. A close alone empties the
// grid once the event loop runs.
TEST_F(UiDbTest, GridReopenedInOneHandlerShowsWhatAReopenAfterAPauseShows) {
    fillItems(60);
    db::Query q("Data_Base");
    q.SQL.Add("SELECT * FROM MERIX.ITEM WHERE CODIGO BETWEEN :de AND :ate ORDER BY CODIGO");
    q.FetchChunk = 100;
    db::DataSource ds(&q);
    DBGrid grid;
    grid.resize(300, 200);
    grid.addColumn("NOME", QStringLiteral("Nome"));
    grid.addColumn("VALOR", QStringLiteral("Valor"));
    grid.setDataSource(&ds);
    grid.show();
    auto abre = [&](int de, int ate) {
        q.ParamByName("de").AsInteger(de);
        q.ParamByName("ate").AsInteger(ate);
        q.Open();
    };
    struct Caso {
        const char* nome;
        int de, ate;
    };
    const Caso casos[] = {
        {"as many rows, other ones", 21, 60},
        {"more rows", 1, 60},
        {"fewer rows", 50, 55},
        {"no row", 70, 80},
    };
    for (bool multi : {false, true})
        for (bool pausa : {false, true})
            for (const Caso& c : casos) {
                SCOPED_TRACE(std::string(c.nome) + (pausa ? ", with a pause" : ", in one handler") +
                             (multi ? ", multi-select" : ""));
                grid.setMultiSelect(multi);
                q.Close();
                abre(1, 40);
                QApplication::processEvents();
                // A grid away from its first row and column, scrolled down, two rows selected.
                grid.setCurrentIndex(grid.model()->index(30, 1));
                grid.selectionModel()->select(grid.model()->index(31, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
                grid.scrollToBottom();
                ASSERT_GT(grid.verticalScrollBar()->value(), 0);

                q.Close();
                if (pausa) QApplication::processEvents();
                abre(c.de, c.ate);
                QApplication::processEvents();
                const int linhas = c.de > 60 ? 0 : std::min(c.ate, 60) - c.de + 1;
                ASSERT_EQ(grid.model()->rowCount(), linhas);
                EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
                if (linhas == 0) continue;
                EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0)).toString(), "Item " + QString::number(c.de));
                EXPECT_EQ(grid.model()->data(grid.model()->index(linhas - 1, 0)).toString(),
                          "Item " + QString::number(c.de + linhas - 1));
                EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 0));
                std::vector<int> selecionadas;
                for (const QModelIndex& i : grid.selectionModel()->selectedRows()) selecionadas.push_back(i.row());
                EXPECT_EQ(selecionadas, multi ? std::vector<int>{} : std::vector<int>{0});
            }

    q.Close();
    QApplication::processEvents();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.horizontalHeader()->count(), 2);
}

// The cell editor keeps to the column as the window's edits do.
TEST_F(UiDbTest, GridEditorsKeepToTheColumn) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.ReadOnly = false;
    grid.setDataSource(&ds);
    grid.resize(600, 300);
    grid.show();
    QApplication::processEvents();
    const int nome = 1, valor = 2;
    ASSERT_EQ(grid.columnField(nome)->FieldName(), "NOME");
    ASSERT_EQ(grid.columnField(valor)->FieldName(), "VALOR");
    auto edit = [&](int column, const QString& keys) {
        const QModelIndex at = grid.model()->index(0, column);
        grid.setCurrentIndex(at);
        grid.edit(at);
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) return QString("(no editor)");
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        const QString t = editor->text();
        QTest::keyClick(editor, Qt::Key_Escape);
        return t;
    };
    EXPECT_EQ(edit(nome, QString(50, QChar('x'))), QString(40, QChar('x')));
    EXPECT_EQ(edit(valor, "1a2b,3c45"), "12,34");
    EXPECT_EQ(edit(valor, "123456789012"), "1234567890");
}

// A column without a designed width fits its caption and the texts of the rows in sight, within
// a maximum; a designed one keeps its width unless the caption would be cut.
TEST_F(UiDbTest, GridColumnsFitCaptionAndShownRows) {
    fillItems(20000);
    conn->exec("UPDATE MERIX.ITEM SET NOME = 'Um nome mais comprido que os outros' WHERE CODIGO = 3");
    conn->exec("UPDATE MERIX.ITEM SET NOME = 'WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW' WHERE CODIGO = 19000");
    auto q = itemQuery(false);
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.resize(900, 300);
    grid.addColumn("CODIGO", "C");
    grid.addColumn("NOME", "Nome");
    grid.addColumn("VALOR", "Valor unitário de venda", 20);
    grid.addColumn("ATIVO", "A", 60);
    grid.setDataSource(&ds);
    grid.show();
    QApplication::processEvents();
    const QFontMetrics fm(grid.font());
    auto* header = grid.horizontalHeader();
    EXPECT_LT(q->fetchedCount(), 19000) << "fitting reads no row out of sight";
    EXPECT_GE(grid.columnWidth(0), header->sectionSizeHint(0));
    EXPECT_LT(grid.columnWidth(0), 100) << "a short code column is not Qt's default width";
    EXPECT_GT(grid.columnWidth(1), fm.horizontalAdvance("Um nome mais comprido que os outros"));
    EXPECT_LT(grid.columnWidth(1), fm.horizontalAdvance(QString(38, QChar('W'))));
    EXPECT_GE(grid.columnWidth(2), header->sectionSizeHint(2)) << "the caption is never cut";
    EXPECT_EQ(grid.columnWidth(3), 60);

    // The same texts in a larger font are measured in it.
    DBGrid larger;
    QFont f = grid.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    larger.setFont(f);
    larger.resize(900, 300);
    larger.addColumn("NOME", "Nome");
    larger.setDataSource(&ds);
    larger.show();
    QApplication::processEvents();
    EXPECT_GT(larger.columnWidth(0), QFontMetrics(f).horizontalAdvance("Um nome mais comprido que os outros"));

    // A re-open over the same columns keeps what the clerk dragged a column to.
    grid.setColumnWidth(1, 333);
    q->Close();
    q->Open();
    QApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(1), 333);
}

// Columns added one by one are told to the view together: what is set on them after the add (a
// hidden column, a footer) shows once the event loop comes back, the fit never cuts a caption,
// and rows that come before the event loop find every column.
TEST_F(UiDbTest, GridColumnsAddedOneByOneSettleTogether) {
    fillItems(3);
    {
        DBGrid grid;
        grid.addColumn("CODIGO", "Código").Footer = FooterKind::Count;
        grid.addColumn("NOME", "Um título bem mais comprido que o nome");
        grid.addColumn("VALOR").Visible = false;
        QApplication::processEvents();
        EXPECT_EQ(grid.horizontalHeader()->count(), 3);
        EXPECT_TRUE(grid.isColumnHidden(2));
        EXPECT_FALSE(grid.isColumnHidden(1));
        EXPECT_GE(grid.columnWidth(1), grid.horizontalHeader()->sectionSizeHint(1)) << "the caption is never cut";
        EXPECT_NE(grid.findChild<QWidget*>("footer"), nullptr);
    }
    auto q = itemQuery(false);
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.addColumn("CODIGO", "Código");
    grid.addColumn("NOME", "Nome");
    q->Open();
    grid.setDataSource(&ds);
    EXPECT_EQ(grid.horizontalHeader()->count(), 2);
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, 1)).toString(), "Item 3");
    // A column added to a grid with rows is laid out with them at once.
    grid.addColumn("VALOR", "Valor");
    EXPECT_EQ(grid.horizontalHeader()->count(), 3);
    EXPECT_FALSE(grid.model()->data(grid.model()->index(2, 2)).toString().isEmpty());
}

// Moving between columns runs the exit of the column left before the enter of the one reached; an
// exit handler may send the cursor elsewhere, and the enter then names where it went. A move down
// the same column runs neither.
TEST_F(UiDbTest, GridColumnExitAndEnterFollowTheCursor) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.ReadOnly = false;
    grid.addColumn("CODIGO");
    grid.addColumn("NOME");
    grid.addColumn("VALOR");
    grid.addColumn("ATIVO");
    grid.setDataSource(&ds);
    std::vector<std::string> log;
    grid.OnColExit = [&](const TColumn& c) {
        log.push_back("exit " + c.FieldName + " at " + q->FieldByName("CODIGO").AsString());
        if (c.FieldName == "NOME") grid.setCurrentColumn(3);
    };
    grid.OnColEnter = [&](const TColumn& c) { log.push_back("enter " + c.FieldName); };
    grid.setCurrentIndex(grid.model()->index(0, 0));
    log.clear();
    grid.setCurrentIndex(grid.model()->index(1, 0));  // down, same column
    EXPECT_TRUE(log.empty());
    grid.setCurrentColumn(1);
    grid.setCurrentIndex(grid.model()->index(2, 2));  // leaving NOME for VALOR lands on ATIVO
    EXPECT_EQ(log, (std::vector<std::string>{"exit CODIGO at 2", "enter NOME", "exit NOME at 2", "enter ATIVO"}));
    EXPECT_EQ(grid.currentIndex().column(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(q->RecNo(), 3);
}

// The "..." button of a cell's editor writes what was typed, closes the editor and then runs the
// grid's handler, whose own write to the cell stays.
TEST_F(UiDbTest, GridEditButtonWritesTheTypingThenRunsItsHandler) {
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.ReadOnly = false;
    grid.addColumn("CODIGO");
    grid.addColumn("NOME").EditButton = true;
    grid.addColumn("VALOR");
    grid.setDataSource(&ds);
    grid.resize(600, 300);
    grid.show();
    QApplication::processEvents();
    std::string typed;
    grid.OnEditButtonClick = [&](const TColumn& c) {
        typed = q->FieldByName(c.FieldName).AsString();
        q->FieldByName(c.FieldName).AsString("Escolhido");
    };
    const QModelIndex at = grid.model()->index(0, 1);
    grid.setCurrentIndex(at);
    grid.edit(at);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Maminha");
    auto* button = editor->findChild<QToolButton*>("editButton");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    button->click();
    QApplication::processEvents();
    EXPECT_EQ(typed, "Maminha");
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Escolhido");
    EXPECT_EQ(grid.model()->data(at).toString(), "Escolhido");
    EXPECT_EQ(grid.indexWidget(at), nullptr);
    // A column without the button has none.
    const QModelIndex valor = grid.model()->index(0, 2);
    grid.setCurrentIndex(valor);
    grid.edit(valor);
    QApplication::processEvents();
    auto* outro = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(outro);
    EXPECT_EQ(outro->findChild<QToolButton*>("editButton"), nullptr);
}

// With a footer strip under the rows, scrolled to the end after a resize and a reopen, the last
// row is wholly in view above the strip, whatever the grid's height: the table's own layout pass
// measures the rows without the strip, so the scroll range must come from the final viewport.
TEST_F(UiDbTest, GridLastRowShowsWholeAboveTheFooter) {
    fillItems(40);
    auto q = itemQuery();
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.setDataSource(&ds);
    grid.addColumn("CODIGO", "Código", 80).Footer = FooterKind::Count;
    grid.addColumn("NOME", "Nome", 150);
    grid.columnsChanged();
    uitest::activate(&grid);
    for (int height : {150, 163, 171, 188, 200, 233, 300}) {
        SCOPED_TRACE(height);
        grid.resize(300, height);
        q->Close();
        q->Open();
        QApplication::processEvents();
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QModelIndex last = grid.model()->index(grid.model()->rowCount() - 1, 0);
        const QRect row = grid.visualRect(last);
        EXPECT_GE(row.top(), 0);
        EXPECT_LE(row.bottom(), grid.viewport()->height() - 1);
        auto* strip = grid.findChild<QWidget*>("footer");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->geometry().top(), grid.viewport()->geometry().bottom() + 1);
    }
}

// A grid changed while its window is hidden (a window made ahead, filled before its show) is
// laid out at its first paint and at its show as one given that state from the start: headers,
// viewport, scroll ranges and the footer strip with its labels.
TEST_F(UiDbTest, GridChangedWhileHiddenIsLaidOutAsOneMadeThatWay) {
    fillItems(200);
    db::Query q("Data_Base");
    itemsUpTo(q, 300);
    db::DataSource ds(&q);
    struct Caso {
        const char* what;
        std::function<void(DBGrid&, db::Query&)> change;
    };
    const Caso casos[] = {
        {"more rows, of more digits", [](DBGrid&, db::Query& d) {
             d.Close();
             d.ParamByName("n").AsInteger(150);
             d.Open();
         }},
        {"a column hidden", [](DBGrid& g, db::Query&) {
             g.Columns()[1].Visible = false;
             g.columnsChanged();
         }},
        {"a column widened", [](DBGrid& g, db::Query&) {
             g.Columns()[0].Width = 260;
             g.columnsChanged();
         }},
        {"a footer added", [](DBGrid& g, db::Query&) {
             g.Columns()[2].Footer = FooterKind::Sum;
             g.columnsChanged();
         }},
        {"resized", [](DBGrid& g, db::Query&) { g.resize(360, 240); }},
        {"no rows", [](DBGrid&, db::Query& d) {
             d.Close();
             d.ParamByName("n").AsInteger(0);
             d.Open();
         }},
    };
    auto monta = [&](DBGrid& g) {
        g.resize(300, 200);
        g.addColumn("CODIGO", "Código", 80).Footer = FooterKind::Count;
        g.addColumn("NOME", "Nome", 150);
        g.addColumn("VALOR", "Valor", 120);
        g.setDataSource(&ds);
    };
    auto disposicao = [](DBGrid& g) {
        std::vector<QRect> r{g.viewport()->geometry(), g.horizontalHeader()->geometry(), g.verticalHeader()->geometry()};
        for (QScrollBar* b : {g.horizontalScrollBar(), g.verticalScrollBar()})
            r.push_back(QRect(b->minimum(), b->maximum(), b->pageStep(), b->isVisibleTo(&g)));
        if (auto* strip = g.findChild<QWidget*>("footer")) {
            r.push_back(strip->geometry());
            for (QLabel* l : strip->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                r.push_back(l->isVisibleTo(strip) ? l->geometry() : QRect());
        }
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.what);
        q.Close();
        q.ParamByName("n").AsInteger(5);
        q.Open();
        DBGrid oculta;
        monta(oculta);
        (void)oculta.grab();  // laid out hidden, as a window made ahead is
        c.change(oculta, q);
        (void)oculta.grab();
        DBGrid feita;
        monta(feita);
        c.change(feita, q);
        (void)feita.grab();
        EXPECT_EQ(disposicao(oculta), disposicao(feita)) << "at the first paint";
        oculta.show();
        feita.show();
        QApplication::processEvents();
        EXPECT_EQ(disposicao(oculta), disposicao(feita)) << "shown";
    }
}

// A dataset opened again over another statement gives its columns the fields of that open: the
// same names at other places, a name that went and came back, a case of the name changed.
TEST_F(UiDbTest, GridColumnsFollowTheFieldsOfEachOpen) {
    fillItems(3);
    db::Query q("Data_Base");
    db::DataSource ds(&q);
    DBGrid grid;
    grid.resize(300, 200);
    grid.addColumn("NOME", QStringLiteral("Nome"));
    grid.addColumn("VALOR", QStringLiteral("Valor")).Footer = FooterKind::Sum;
    grid.setDataSource(&ds);
    grid.show();
    struct Caso {
        const char* sql;
        QString nome, valor, soma;
    };
    const Caso casos[] = {
        {"SELECT CODIGO, NOME, VALOR FROM MERIX.ITEM ORDER BY CODIGO", "Item 1", "1", "6"},
        {"SELECT VALOR, NOME || '!' AS NOME FROM MERIX.ITEM ORDER BY CODIGO", "Item 1!", "1", "6"},
        {"SELECT CODIGO * 10 AS VALOR, CODIGO FROM MERIX.ITEM ORDER BY CODIGO", "", "10", "60"},
        {"SELECT NOME AS valor, VALOR AS nome FROM MERIX.ITEM ORDER BY CODIGO", "1", "Item 1", ""},
        {"SELECT CODIGO, NOME, VALOR FROM MERIX.ITEM ORDER BY CODIGO", "Item 1", "1", "6"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        q.Close();
        q.SQL.setText(c.sql);
        q.Open();
        QApplication::processEvents();
        (void)grid.grab();
        ASSERT_EQ(grid.model()->rowCount(), 3);
        EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0)).toString(), c.nome);
        EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), c.valor);
        if (!c.soma.isEmpty()) {
            EXPECT_EQ(grid.footerText(1), c.soma);
        }
    }
}
