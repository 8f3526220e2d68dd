// Page controls whose tabs wrap into rows: every caption whole within the control, the chosen
// tab's row next to the page, a click on any row choosing its page, and the control's own bar
// still answering its keys and clicks.
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "UiTest.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

using namespace ui;

namespace {

class PageControlRows : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = std::make_unique<TForm>(nullptr, "TF_Abas");
        auto* lay = new QVBoxLayout(form.get());
        pc = component<TPageControl>(form.get(), "PageControl1");
        lay->addWidget(pc);
        for (const char* c : {"Dados pessoais", "Endereços", "Preferências", "CND", "Suframa", "Informações Comerciais",
                              "Contabilidade", "Rede", "Agentes da Carteira", "Propriedades", "Contatos", "Observações",
                              "Histórico de Bloqueio", "Crédito"})
            pc->addTab(new QWidget, QString::fromUtf8(c));
        pc->setMultiLine(true);
        form->resize(560, 400);
        uitest::activate(form.get());
    }
    // The rows' pages in order, whatever the order they show in.
    std::vector<int> pagesShown() const {
        std::vector<int> all;
        for (const auto& row : pc->TabRows()) all.insert(all.end(), row.begin(), row.end());
        std::sort(all.begin(), all.end());
        return all;
    }
    int shownRowOf(int page) const {
        const auto rows = pc->TabRows();
        for (size_t r = 0; r < rows.size(); ++r)
            if (std::count(rows[r].begin(), rows[r].end(), page)) return int(r);
        return -1;
    }
    // A click on the tab of `page` where it shows.
    void clickShown(int page) {
        const int r = shownRowOf(page);
        ASSERT_GE(r, 0);
        QTabBar* row = pc->RowBar(r);
        ASSERT_NE(row, nullptr);
        const auto pages = pc->TabRows()[size_t(r)];
        const int j = int(std::find(pages.begin(), pages.end(), page) - pages.begin());
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->tabRect(j).center());
        QApplication::processEvents();
    }
    std::unique_ptr<TForm> form;
    TPageControl* pc = nullptr;
};

}  // namespace

TEST_F(PageControlRows, EveryCaptionShowsWholeWithinTheControl) {
    const auto rows = pc->TabRows();
    ASSERT_GT(rows.size(), 1u);
    std::vector<int> expected(size_t(pc->count()));
    for (int i = 0; i < pc->count(); ++i) expected[size_t(i)] = i;
    EXPECT_EQ(pagesShown(), expected);
    const QRect area = pc->rect();
    for (size_t r = 0; r < rows.size(); ++r) {
        QTabBar* row = pc->RowBar(int(r));
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->count(), int(rows[r].size()));
        const QRect inControl(row->mapTo(pc, QPoint(0, 0)), row->size());
        EXPECT_TRUE(area.contains(inControl)) << r;
        for (int j = 0; j < row->count(); ++j) {
            EXPECT_EQ(row->tabText(j), pc->tabText(rows[r][size_t(j)]));
            EXPECT_GE(row->tabRect(j).width(), row->fontMetrics().horizontalAdvance(row->tabText(j))) << r << "/" << j;
            EXPECT_TRUE(row->rect().contains(row->tabRect(j))) << r << "/" << j;
        }
    }
    // The pages start below every row.
    QTabBar* bottom = pc->RowBar(int(rows.size()) - 1);
    EXPECT_LE(bottom->mapTo(pc, QPoint(0, bottom->height())).y(), pc->widget(0)->mapTo(pc, QPoint(0, 0)).y());
    // A plain page control keeps one line of tabs with its scroll arrows.
    TPageControl plain;
    plain.addTab(new QWidget, "Um");
    EXPECT_FALSE(plain.MultiLine());
    EXPECT_EQ(plain.RowBar(0), nullptr);
    EXPECT_EQ(plain.TabRows().size(), 1u);
}

// A tab of a row away from the page brings its row next to the page; the rows keep their order
// around (the one after it above it, and so on), and the pages' rows stay what they were.
TEST_F(PageControlRows, ChoosingATabOfABackRowBringsItsRowToThePage) {
    const auto before = pc->TabRows();
    ASSERT_GE(before.size(), 3u) << "the case needs three rows";
    const int n = int(before.size());
    EXPECT_EQ(shownRowOf(0), n - 1);  // the chosen first tab's row is the one next to the page
    std::vector<std::vector<int>> logical(before.rbegin(), before.rend());  // rows in tab order
    for (int r : {1, n - 1, 0}) {
        SCOPED_TRACE(r);
        const int page = logical[size_t(r)].back();
        clickShown(page);
        EXPECT_EQ(pc->currentIndex(), page);
        const auto now = pc->TabRows();
        ASSERT_EQ(int(now.size()), n);
        for (int k = 0; k < n; ++k) EXPECT_EQ(now[size_t(n - 1 - k)], logical[size_t((r + k) % n)]) << k;
        EXPECT_EQ(pagesShown().size(), size_t(pc->count()));
    }
}

TEST_F(PageControlRows, ARefusedChangeKeepsThePageAndItsRows) {
    pc->OnChanging = [](bool& allow) { allow = false; };
    const auto before = pc->TabRows();
    clickShown(before.front().front());
    EXPECT_EQ(pc->currentIndex(), 0);
    EXPECT_EQ(pc->TabRows(), before);
    pc->OnChanging = nullptr;
}

// Hiding a tab or changing a caption lays the rows out again; the control's own bar still takes a
// click at its tab's place and its arrow keys, as tests and the keyboard reach it.
TEST_F(PageControlRows, RowsFollowTheTabsAndTheOwnBarStillChooses) {
    pc->setTabVisible(3, false);
    QApplication::processEvents();
    EXPECT_EQ(shownRowOf(3), -1);
    EXPECT_EQ(pagesShown().size(), size_t(pc->count() - 1));
    pc->setTabText(1, "Endereços de Entrega e Cobrança");
    QApplication::processEvents();
    const int r = shownRowOf(1);
    ASSERT_GE(r, 0);
    QTabBar* row = pc->RowBar(r);
    const auto pages = pc->TabRows()[size_t(r)];
    const int j = int(std::find(pages.begin(), pages.end(), 1) - pages.begin());
    EXPECT_EQ(row->tabText(j), "Endereços de Entrega e Cobrança");
    EXPECT_GE(row->tabRect(j).width(), row->fontMetrics().horizontalAdvance(row->tabText(j)));

    QTabBar* own = pc->tabBar();
    QTest::mouseClick(own, Qt::LeftButton, Qt::NoModifier, own->tabRect(12).center());
    QApplication::processEvents();
    EXPECT_EQ(pc->currentIndex(), 12);
    EXPECT_EQ(shownRowOf(12), int(pc->TabRows().size()) - 1);
    QTest::keyClick(own, Qt::Key_Right);
    EXPECT_EQ(pc->currentIndex(), 13);
}

// Tabs that fit one line show on the control's own bar, as a plain control's; narrowed, the
// control wraps them into rows, and widened again it takes them back to one line.
TEST_F(PageControlRows, TabsThatFitOneLineStayOnIt) {
    for (int i = pc->count() - 1; i >= 4; --i) pc->setTabVisible(i, false);
    form->resize(900, 400);
    QApplication::processEvents();
    EXPECT_EQ(pc->TabRows().size(), 1u);
    EXPECT_EQ(pc->RowBar(0), nullptr);
    form->resize(260, 400);
    QApplication::processEvents();
    EXPECT_GT(pc->TabRows().size(), 1u);
    EXPECT_NE(pc->RowBar(0), nullptr);
    form->resize(900, 400);
    QApplication::processEvents();
    EXPECT_EQ(pc->TabRows().size(), 1u);
    EXPECT_EQ(pc->RowBar(0), nullptr);
}
