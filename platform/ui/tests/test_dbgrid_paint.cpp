// The grid paints its text cells itself: every picture must be the one the style paints, pixel for
// pixel, a text laid out once is not laid out again at the next paint, and a cell over one colour
// painted again is copied, not drawn glyph by glyph.
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <functional>
#include <map>
#include <string>

#include "UiDbTest.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridCellText.h"

using namespace ui;
using uitest::UiDbTest;

namespace {

struct PaintCase {
    const char* name;
    std::function<void(DBGrid& grid, db::Query& q)> setUp;  // before the grid is shown
};

// A 420x200 grid and the open item query it may show.
struct GradeItens {
    explicit GradeItens(std::unique_ptr<db::Query> query) : q(std::move(query)), ds((q->Open(), q.get())) {
        grid.resize(420, 200);
    }
    std::unique_ptr<db::Query> q;
    db::DataSource ds;
    DBGrid grid;
};

// The item's code, name and value, at fixed widths; `marca` ends each caption (the captions
// painted are kept for the whole process: a test counting the paints needs captions of its own).
void tresColunas(DBGrid& g, const QString& marca = {}) {
    g.addColumn("CODIGO", "Código" + marca, 60);
    g.addColumn("NOME", "Nome" + marca, 140);
    g.addColumn("VALOR", "Valor" + marca, 90);
}

}  // namespace

TEST_F(UiDbTest, GridTextCellsPaintAsTheStyleDoes) {
    const std::vector<PaintCase> cases = {
        {"plain columns, numbers to the right", [](DBGrid& g, db::Query&) {
             g.addColumn("CODIGO", "Código", 60);
             g.addColumn("NOME", "Nome", 140);
             g.addColumn("VALOR", "Valor", 90).DisplayFormat = "#,0.00";
         }},
        {"texts cut short in narrow columns", [](DBGrid& g, db::Query&) {
             g.addColumn("NOME", "N", 30);
             g.addColumn("VALOR", "V", 26).DisplayFormat = "#,0.00";
         }},
        {"centred, coloured rows and cells", [](DBGrid& g, db::Query& q) {
             g.addColumn("TIPO", "Tipo", 60);
             g.addColumn("NOME", "Nome", 140);
             q.FieldByName("TIPO").Alignment = 2;
             g.OnRowColor = [&g](int row, QColor& bg, QColor& fg) {
                 if (g.rowValue(row, "ATIVO").asString() == "N") bg = QColor(0xFF, 0xE0, 0xE0), fg = Qt::darkRed;
             };
             g.OnCellStyle = [](int, const TColumn& c, const db::Value&, QColor& bg, QColor&) {
                 if (c.FieldName == "TIPO") bg = Qt::yellow;
             };
         }},
        {"links, bold and italic rows, alternate rows", [](DBGrid& g, db::Query&) {
             g.addColumn("CODIGO", "Código", 60).Link = true;
             g.addColumn("NOME", "Nome", 140);
             g.OnRowFont = [](int row, QFont& f) {
                 f.setBold(row == 0);
                 f.setItalic(row == 2);
             };
             g.setAlternatingRowColors(true);
         }},
        {"the current row selected in its own colours", [](DBGrid& g, db::Query& q) {
             g.addColumn("NOME", "Nome", 140);
             g.addColumn("VALOR", "Valor", 90);
             g.setSelectionColors(QColor(0x20, 0x40, 0x80), Qt::white);
             q.Next();
         }},
        {"a check box column beside text", [](DBGrid& g, db::Query&) {
             g.addColumn("ATIVO", "Ativo", 50).CheckBox = true;
             g.Columns().back().CheckedValue = "S";
             g.addColumn("NOME", "Nome", 140);
         }},
        {"grouped rows with their footers", [](DBGrid& g, db::Query&) {
             g.addColumn("TIPO", "Tipo", 60);
             g.addColumn("VALOR", "Valor", 90).GroupFooter = FooterKind::Sum;
             g.setGroupFields({{"ATIVO", "Ativo"}});
             g.expandAll(true);
         }},
        {"tall rows: texts wrapped over two and a half lines", [](DBGrid& g, db::Query&) {
             g.verticalHeader()->setDefaultSectionSize(g.fontMetrics().height() * 5 / 2 + 4);
             g.addColumn("NOME", "Nome", 70);
             g.addColumn("VALOR", "Valor", 40).DisplayFormat = "#,0.00";
         }},
        {"a disabled grid", [](DBGrid& g, db::Query&) {
             g.addColumn("NOME", "Nome", 140);
             g.addColumn("VALOR", "Valor", 90);
             g.setEnabled(false);
         }},
        {"right to left", [](DBGrid& g, db::Query&) {
             g.addColumn("NOME", "Nome", 140);
             g.addColumn("VALOR", "Valor", 40).DisplayFormat = "#,0.00";
             g.setLayoutDirection(Qt::RightToLeft);
         }},
    };
    int n = 0;
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Texts of their own, so that each case lays its texts out afresh.
        conn->exec("UPDATE MERIX.ITEM SET NOME = 'Item ' || CODIGO || ' do caso " + std::to_string(++n) + "'");
        GradeItens g(itemQuery());
        auto& [q, ds, grid] = g;
        grid.setDataSource(&ds);
        c.setUp(grid, *q);
        const long before = textCellLayoutsMade();
        uitest::activate(&grid);
        grid.setFocus();
        QApplication::processEvents();

        const QImage ours = grid.grab().toImage();
        const long made = textCellLayoutsMade() - before;
        EXPECT_GT(made, 0);
        const long drawn = textCellsDrawn();
        EXPECT_TRUE(grid.grab().toImage() == ours) << "a second paint shows another picture";
        EXPECT_EQ(textCellLayoutsMade() - before, made) << "a second paint laid its texts out again";
        EXPECT_LE(textCellsDrawn() - drawn, 1) << "a second paint drew its texts again (the focused cell's aside)";

        grid.setItemDelegate(new QStyledItemDelegate(&grid));
        const QImage style = grid.grab().toImage();
        EXPECT_TRUE(ours == style) << "the grid's picture differs from the style's";
    }
}

// A row rule's text colour paints as that colour given by the grid's palette, whether it is the
// palette's own text colour or another, on an enabled grid and on a disabled one (whose palette
// paints its text in another colour).
TEST_F(UiDbTest, GridRowTextColourPaintsAsThePalettesTextColour) {
    for (const bool enabled : {true, false}) {
        for (const bool own : {true, false}) {
            SCOPED_TRACE(std::string(enabled ? "enabled" : "disabled") + (own ? ", the palette's colour" : ", dark red"));
            auto paint = [&](bool byRule) {
                GradeItens g(itemQuery());
                auto& [q, ds, grid] = g;
                tresColunas(grid);
                const QColor colour = own ? grid.palette().color(QPalette::Active, QPalette::Text) : QColor(Qt::darkRed);
                if (byRule) {
                    grid.OnRowColor = [colour](int, QColor&, QColor& fg) { fg = colour; };
                } else {
                    QPalette p = grid.palette();
                    p.setColor(QPalette::Text, colour);
                    grid.setPalette(p);
                }
                grid.setDataSource(&ds);
                grid.setEnabled(enabled);
                uitest::activate(&grid);
                return grid.grab().toImage();
            };
            EXPECT_TRUE(paint(true) == paint(false));
        }
    }
}

// A cell whose value changes shows the new text, laid out once; the other cells keep theirs.
TEST_F(UiDbTest, GridCellShowsItsNewTextAfterAPost) {
    auto q = itemQuery(false);
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.resize(420, 200);
    grid.addColumn("NOME", "Nome", 140);
    grid.addColumn("VALOR", "Valor", 90);
    grid.setDataSource(&ds);
    uitest::activate(&grid);
    const QImage first = grid.grab().toImage();

    q->Edit();
    q->FieldByName("NOME").setText("Alcatra nova");
    q->Post();
    const long before = textCellLayoutsMade();
    const QImage changed = grid.grab().toImage();
    EXPECT_EQ(textCellLayoutsMade() - before, 1);
    EXPECT_FALSE(changed == first);
    grid.setItemDelegate(new QStyledItemDelegate(&grid));
    EXPECT_TRUE(grid.grab().toImage() == changed) << "the grid's picture differs from the style's";
}

// The roles of a cell read together (as the painting reads them) are the ones read one by one, and
// a paint runs the row rules once per row, a new value showing at the next paint.
TEST_F(UiDbTest, GridCellRolesReadTogetherAndRowRulesOncePerRow) {
    auto q = itemQuery(false);
    q->Open();
    db::DataSource ds(q.get());
    DBGrid grid;
    grid.resize(420, 200);
    grid.addColumn("CODIGO", "Código", 60).Link = true;
    grid.addColumn("NOME", "Nome", 140);
    grid.addColumn("VALOR", "Valor", 90).DisplayFormat = "#,0.00";
    grid.addColumn("ATIVO", "Ativo", 50).CheckBox = true;
    grid.Columns().back().CheckedValue = "S";
    grid.setDataSource(&ds);
    std::map<int, int> colourCalls, fontCalls;
    grid.OnRowColor = [&](int row, QColor& bg, QColor& fg) {
        ++colourCalls[row];
        if (grid.rowValue(row, "ATIVO").asString() == "N") bg = QColor(0xFF, 0xE0, 0xE0), fg = Qt::darkRed;
    };
    grid.OnRowFont = [&](int row, QFont& f) {
        ++fontCalls[row];
        f.setItalic(grid.rowValue(row, "VALOR").asFloat() > 100);
    };
    grid.OnCellStyle = [](int, const TColumn& c, const db::Value& v, QColor& bg, QColor&) {
        if (c.FieldName == "VALOR" && v.asFloat() < 10) bg = Qt::yellow;
    };
    uitest::activate(&grid);
    QApplication::processEvents();

    DBGridModel* model = grid.gridModel();
    const std::vector<int> roles = {Qt::FontRole,       Qt::TextAlignmentRole, Qt::ForegroundRole, Qt::CheckStateRole,
                                    Qt::DecorationRole, Qt::DisplayRole,       Qt::BackgroundRole, Qt::EditRole};
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            std::vector<QModelRoleData> together(roles.begin(), roles.end());
            model->multiData(model->index(r, c), together);
            for (size_t i = 0; i < roles.size(); ++i)
                EXPECT_EQ(together[i].data(), model->data(model->index(r, c), roles[i]))
                    << "row " << r << " column " << c << " role " << roles[i];
        }
    EXPECT_EQ(model->data(model->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xE0, 0xE0));
    EXPECT_EQ(model->data(model->index(2, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(model->data(model->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(0x00, 0x00, 0xCC));
    EXPECT_TRUE(model->data(model->index(0, 0), Qt::FontRole).value<QFont>().underline());
    EXPECT_TRUE(model->data(model->index(0, 1), Qt::FontRole).value<QFont>().italic());

    colourCalls.clear();
    fontCalls.clear();
    grid.viewport()->repaint();
    ASSERT_EQ(colourCalls.size(), 3u);
    for (const auto& [row, calls] : colourCalls) EXPECT_EQ(calls, 2) << "row " << row << ": once, and once for its link";
    for (const auto& [row, calls] : fontCalls) EXPECT_EQ(calls, 2) << "row " << row << ": once, and once for its link";

    // Lombo turns inactive: its row's colour shows at the next paint.
    q->Last();
    q->Edit();
    q->FieldByName("ATIVO").setText("N");
    q->Post();
    q->First();
    grid.viewport()->repaint();
    const QImage picture = grid.viewport()->grab().toImage();
    const QRect lombo = grid.visualRect(model->index(2, 1));
    EXPECT_EQ(QColor(picture.pixel(lombo.right() - 2, lombo.center().y())), QColor(0xFF, 0xE0, 0xE0));
}

// The grid draws its solid lines itself: the picture is the one the view's own lines give, whole
// or in part, scrolled, right to left, with hidden rows and columns and past the last column.
TEST_F(UiDbTest, GridLinesAreTheViewsLines) {
    fillItems(60);
    const std::vector<PaintCase> cases = {
        {"plain", [](DBGrid&, db::Query&) {}},
        {"right to left", [](DBGrid& g, db::Query&) { g.setLayoutDirection(Qt::RightToLeft); }},
        {"a hidden column and row", [](DBGrid& g, db::Query&) {
             g.Columns()[1].Visible = false;
             g.columnsChanged();
             g.setRowHidden(3, true);
         }},
        {"wider than its columns, taller than its rows", [](DBGrid& g, db::Query&) { g.resize(700, 1600); }},
        {"right to left, wider and taller", [](DBGrid& g, db::Query&) {
             g.setLayoutDirection(Qt::RightToLeft);
             g.resize(700, 1600);
         }},
        {"scrolled", [](DBGrid& g, db::Query&) {
             g.resize(160, 200);
             QApplication::processEvents();
             g.horizontalScrollBar()->setValue(37);
             g.verticalScrollBar()->setValue(9);
         }},
        {"alternate rows", [](DBGrid& g, db::Query&) { g.setAlternatingRowColors(true); }},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        GradeItens g(itemQuery());
        auto& [q, ds, grid] = g;
        tresColunas(grid);
        grid.setDataSource(&ds);
        uitest::activate(&grid);
        QApplication::processEvents();
        c.setUp(grid, *q);
        QApplication::processEvents();
        EXPECT_EQ(grid.gridStyle(), Qt::SolidLine);
        const QRect part(13, 17, 91, 43);
        const QImage ours = grid.viewport()->grab().toImage(), oursPart = grid.viewport()->grab(part).toImage();
        grid.QTableView::setGridStyle(Qt::SolidLine);  // the view's own lines
        EXPECT_TRUE(grid.viewport()->grab().toImage() == ours) << "the lines differ from the view's";
        EXPECT_TRUE(grid.viewport()->grab(part).toImage() == oursPart) << "a part's lines differ from the view's";
    }
}

// The column captions are painted as a plain header paints them, with the current column's
// caption highlighted and a sort indicator, and a caption painted before is copied, not drawn
// by the style again.
TEST_F(UiDbTest, GridCaptionsPaintAsAPlainHeaderAndAreCopiedWhenPaintedAgain) {
    struct Caso {
        const char* nome;
        std::function<void(DBGrid&)> muda;
    };
    const std::vector<Caso> casos = {
        {"first column current", [](DBGrid&) {}},
        {"third column current", [](DBGrid& g) { g.setCurrentIndex(g.model()->index(0, 2)); }},
        {"sorted by the name", [](DBGrid& g) {
             g.horizontalHeader()->setSortIndicatorShown(true);
             g.horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GradeItens g(itemQuery());
        auto& [q, ds, grid] = g;
        grid.setDataSource(&ds);
        tresColunas(grid, QStringLiteral(" ") + QString::fromUtf8(c.nome));
        const long antes = headerSectionsDrawn();
        uitest::activate(&grid);
        grid.setFocus();
        QApplication::processEvents();
        c.muda(grid);
        QApplication::processEvents();
        QHeaderView* h = grid.horizontalHeader();
        const QImage nossa = h->viewport()->grab().toImage();
        EXPECT_GT(headerSectionsDrawn() - antes, 0) << "the captions were never drawn by the style";
        const long pintadas = headerSectionsDrawn();
        EXPECT_TRUE(h->viewport()->grab().toImage() == nossa) << "a second paint shows another picture";
        EXPECT_EQ(headerSectionsDrawn(), pintadas) << "a second paint drew its captions again";
        QHeaderView simples(Qt::Horizontal, &grid);
        simples.setModel(grid.model());
        simples.setSelectionModel(grid.selectionModel());
        simples.setSectionsClickable(true);
        simples.setHighlightSections(true);
        simples.setSortIndicatorShown(h->isSortIndicatorShown());
        simples.setSortIndicator(h->sortIndicatorSection(), h->sortIndicatorOrder());
        simples.setFont(h->font());
        simples.setGeometry(h->geometry());
        for (int i = 0; i < h->count(); ++i) simples.resizeSection(i, h->sectionSize(i));
        simples.setOffset(h->offset());  // scrolled as the grid is, to its current column
        simples.show();
        QApplication::processEvents();
        EXPECT_TRUE(simples.viewport()->grab().toImage() == h->viewport()->grab().toImage())
            << "the captions differ from a plain header's";
        simples.hide();
        {
            // Another grid alike, as a window made again has: its captions are copied too.
            DBGrid outra;
            outra.resize(420, 200);
            outra.setDataSource(&ds);
            tresColunas(outra, QStringLiteral(" ") + QString::fromUtf8(c.nome));
            grid.hide();
            QApplication::processEvents();
            const long antesOutra = headerSectionsDrawn();
            uitest::activate(&outra);
            outra.setFocus();
            QApplication::processEvents();
            c.muda(outra);
            QApplication::processEvents();
            EXPECT_TRUE(outra.horizontalHeader()->viewport()->grab().toImage() == nossa);
            EXPECT_EQ(headerSectionsDrawn(), antesOutra) << "a grid made again drew its captions again";
        }
    }
}

// The grid's scroll bars paint as they paint themselves, a bar painted before is copied, not
// drawn by the style again, and the view still follows its bars: a step moves the rows, and the
// bar taken to the end of what was read reads the next rows.
TEST_F(UiDbTest, GridScrollBarsAreCopiedAsPaintedAndStillMoveTheView) {
    fillItems(300);
    struct Caso {
        const char* nome;
        std::function<void(DBGrid&)> muda;
    };
    const std::vector<Caso> casos = {
        {"at the top", [](DBGrid&) {}},
        {"scrolled down and right", [](DBGrid& g) {
             g.verticalScrollBar()->setValue(7);
             g.horizontalScrollBar()->setValue(25);
         }},
        {"a disabled grid", [](DBGrid& g) { g.setEnabled(false); }},
        {"right to left", [](DBGrid& g) { g.setLayoutDirection(Qt::RightToLeft); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto q = itemQuery(false);
        q->FetchChunk = 100;
        q->Open();
        db::DataSource ds(q.get());
        DBGrid grid;
        grid.resize(200, 160);
        tresColunas(grid);
        grid.setDataSource(&ds);
        uitest::activate(&grid);
        QApplication::processEvents();
        c.muda(grid);
        QApplication::processEvents();
        for (QScrollBar* bar : {grid.verticalScrollBar(), grid.horizontalScrollBar()}) {
            SCOPED_TRACE(bar->orientation() == Qt::Vertical ? "vertical" : "horizontal");
            ASSERT_TRUE(bar->isVisible());
            const QImage nossa = bar->grab().toImage();
            const long desenhadas = scrollBarsDrawn();
            EXPECT_TRUE(bar->grab().toImage() == nossa) << "a second paint shows another picture";
            EXPECT_EQ(scrollBarsDrawn(), desenhadas) << "a second paint drew the bar again";
            // The bar painting itself: under a style sheet (with no rules) nothing is copied.
            bar->setStyleSheet(" ");
            EXPECT_TRUE(bar->grab().toImage() == nossa) << "the copy differs from the bar's own painting";
            bar->setStyleSheet({});
        }
        if (!grid.isEnabled()) continue;
        QScrollBar* bar = grid.verticalScrollBar();
        const int topo = grid.rowAt(0);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QApplication::processEvents();
        EXPECT_GT(grid.rowAt(0), topo) << "a page down moved no row";
        const int lidas = q->fetchedCount();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_GT(q->fetchedCount(), lidas) << "the end of the rows read did not read the next ones";
    }
}
