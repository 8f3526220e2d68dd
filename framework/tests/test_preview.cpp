// The report preview window: the first page at once, every page on the first entry into the page
// box (once per show), page keys, zoom list and closing.
#include <QScrollBar>

#include "FrameworkTest.h"
#include "ModalHelpers.h"
#include "framework/U_Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/Lang.h"

namespace {

class PreviewTest : public FrameworkTest {
protected:
    // 400 detail rows of height 5 spread over several pages, which the navigation tests need. The
    // page count is taken before the window exists, so the expected values do not come from the
    // viewer under test.
    void SetUp() override {
        FrameworkTest::SetUp();
        for (int i = 1; i <= 400; ++i) data.addRow({QString::number(i)});
        rep.DataPipeline = &data;
        rep.PageHeader.height = 10;
        report::Item title;
        title.text = QStringLiteral("Estoque por produto");
        title.width = 150;
        rep.PageHeader.add(title);
        rep.Detail.height = 5;
        report::Item code;
        code.kind = report::ItemKind::Field;
        code.field = "CODIGO";
        rep.Detail.add(code);
        pages = rep.PageCount();
        F_Preview = new TF_Preview();
        F_Preview->resize(900, 700);
    }
    // The window goes before the base class takes down what it set up, and the global is cleared
    // so that nothing can reach the deleted window.
    void TearDown() override {
        delete F_Preview;
        F_Preview = nullptr;
        FrameworkTest::TearDown();
    }

    // Runs `inside` while the preview is shown, then closes it with Esc.
    void execute(const std::function<void(TF_Preview&)>& inside) {
        // The watch must exist before Execute, which blocks until the window closes. Activating
        // the window comes first because Qt delivers focus events only in the active window, and
        // page generation hangs on such an event.
        modal::Watch watch([&](QWidget* w) {
            modal::activate(w);
            inside(*F_Preview);
            modal::key(F_Preview->NumEdit1, Qt::Key_Escape);
            // Closes the window if Esc did not, as Execute would otherwise not return and the test
            // would hang.
            if (F_Preview->isVisible()) F_Preview->Close();
        });
        F_Preview->Execute(&rep);
        // Without this check, a callback that did not run would skip all its assertions and the
        // test would still pass.
        EXPECT_TRUE(watch.fired());
    }

    // Declared before the report, which keeps a pointer to it: members are destroyed in reverse
    // order, so the report goes first.
    report::TablePipeline data{{"CODIGO"}};
    report::TReport rep;
    int pages = 0;
};

}  // namespace

TEST_F(PreviewTest, EveryPageIsGeneratedOnTheFirstEntryIntoThePageBoxOncePerShow) {
    ASSERT_GT(pages, 5);
    // Passes are compared as differences from here, so those already used by SetUp do not matter.
    const int passesBefore = rep.Passes();
    execute([&](TF_Preview& f) {
        EXPECT_FALSE(f.isExecuted());
        EXPECT_EQ(rep.GeneratedPages(), 1);  // the first page shows before the others exist
        EXPECT_EQ(f.L_Status->text(), QStringLiteral("Página 1"));
        EXPECT_EQ(f.VuzuzeComboBox1->ItemIndex(), 0);
        EXPECT_EQ(f.NumEdit1->Value(), 1);

        f.NumEdit1->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(f.isExecuted());
        EXPECT_TRUE(rep.Complete());
        EXPECT_EQ(f.L_Status->text(), QStringLiteral("Página 1 de %1").arg(pages));
        const int afterFirstEntry = rep.Passes();

        // Leaves the page box and enters it again: the second entry must find the pages ready and
        // start no new pass.
        f.VuzuzeComboBox1->setFocus(Qt::TabFocusReason);
        f.NumEdit1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(rep.Passes(), afterFirstEntry);  // not again in this show
    });
    EXPECT_EQ(rep.Passes(), passesBefore + 2);  // binding + first entry

    // isExecuted starts at false again, so the second show costs two more passes, four in all.
    execute([&](TF_Preview& f) {
        EXPECT_FALSE(f.isExecuted());
        f.NumEdit1->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(f.isExecuted());
    });
    EXPECT_EQ(rep.Passes(), passesBefore + 4);  // a new show generates again
}

TEST_F(PreviewTest, KeysInThePageBoxMoveThroughPagesAndScroll) {
    execute([&](TF_Preview& f) {
        // Entering the box generates every page, without which Ctrl+End would have no known last
        // page to go to.
        f.NumEdit1->setFocus(Qt::TabFocusReason);
        report::TViewer* v = f.ppViewer1;
        QScrollBar* bar = v->verticalScrollBar();
        // Leaves enough room for one Down to move the view off the top without reaching the
        // bottom; on a shorter page the "in between" steps could not hold.
        ASSERT_GT(bar->maximum(), 10 * bar->singleStep());  // the page is taller than the view
        struct Step {
            const char* what;
            std::function<void()> act;
            int page;
            int scroll;  // -1 top, 1 bottom, 0 in between, 2 don't care
        };
        // The steps build on each other and cannot be reordered. End reaches the bottom of page 3,
        // so PageDown turns to the top of 4; PageUp from there returns to the bottom of 3. After
        // Home the same PageDown only scrolls. A number beyond the end, such as pages + 50, lands
        // on the last page.
        const std::vector<Step> steps = {
            {"Ctrl+End", [&] { modal::key(f.NumEdit1, Qt::Key_End, Qt::ControlModifier); }, pages, 2},
            {"Ctrl+Home", [&] { modal::key(f.NumEdit1, Qt::Key_Home, Qt::ControlModifier); }, 1, -1},
            {"3 Enter", [&] { f.NumEdit1->setValue(3); modal::key(f.NumEdit1, Qt::Key_Return); }, 3, -1},
            {"Down", [&] { modal::key(f.NumEdit1, Qt::Key_Down); }, 3, 0},
            {"End", [&] { modal::key(f.NumEdit1, Qt::Key_End); }, 3, 1},
            {"PageDown at the bottom", [&] { modal::key(f.NumEdit1, Qt::Key_PageDown); }, 4, -1},
            {"PageUp at the top", [&] { modal::key(f.NumEdit1, Qt::Key_PageUp); }, 3, 1},
            {"Home", [&] { modal::key(f.NumEdit1, Qt::Key_Home); }, 3, -1},
            {"PageDown inside the page", [&] { modal::key(f.NumEdit1, Qt::Key_PageDown); }, 3, 0},
            {"past the last page", [&] { f.NumEdit1->setValue(pages + 50); modal::key(f.NumEdit1, Qt::Key_Return); }, pages, 2},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act();
            EXPECT_EQ(v->AbsolutePageNo(), s.page);
            EXPECT_EQ(f.NumEdit1->Value(), s.page);  // the viewer writes its page back
            if (s.scroll == -1) {
                EXPECT_TRUE(v->AtTop());
            } else if (s.scroll == 1) {
                EXPECT_TRUE(v->AtBottom());
            } else if (s.scroll == 0) {
                EXPECT_TRUE(!v->AtTop() && !v->AtBottom());
            }
        }
    });
}

TEST_F(PreviewTest, LeavingThePageBoxGoesToItsPageAndButtonsNavigate) {
    execute([&](TF_Preview& f) {
        f.NumEdit1->setFocus(Qt::TabFocusReason);
        // Setting the value alone does not turn the page; moving the focus away commits it,
        // without Enter.
        f.NumEdit1->setValue(5);
        f.VuzuzeComboBox1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 5);
        struct Step {
            ui::TSpeedButton* button;
            int page;
        };
        // Starting at page 5: next gives 6, previous 5, last the final page, where next stays put;
        // first gives 1, where previous stays put.
        for (Step s : {Step{f.SpeedButton5, 6}, Step{f.SpeedButton4, 5}, Step{f.SpeedButton6, pages},
                       Step{f.SpeedButton5, pages}, Step{f.SpeedButton3, 1}, Step{f.SpeedButton4, 1}}) {
            s.button->Click();
            EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), s.page) << s.button->objectName().toStdString();
        }
    });
}

TEST_F(PreviewTest, ZoomListSetsTheViewerAndHandsTheFocusToThePageBox) {
    execute([&](TF_Preview& f) {
        struct Case {
            int index;
            report::ZoomSetting setting;
            int percent;  // 0 = computed from the window
        };
        // Positions in the list do not follow the percentages: entry 3 is 10 and entry 5 is 50.
        // Page width comes last because the size check after the loop measures the page under that
        // setting.
        const Case cases[] = {
            {5, report::ZoomSetting::zsPercentage, 50},  {2, report::ZoomSetting::zsPercentage, 100},
            {3, report::ZoomSetting::zsPercentage, 10},  {8, report::ZoomSetting::zsPercentage, 150},
            {1, report::ZoomSetting::zsWholePage, 0},    {0, report::ZoomSetting::zsPageWidth, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.index);
            // Needed in every round, since the previous choice has moved the focus to the page
            // box.
            f.VuzuzeComboBox1->setFocus(Qt::TabFocusReason);
            f.VuzuzeComboBox1->setItemIndex(c.index);
            EXPECT_EQ(f.ppViewer1->zoomSetting(), c.setting);
            if (c.percent) {
                EXPECT_EQ(f.ppViewer1->ZoomPercentage(), c.percent);
            }
            EXPECT_EQ(QApplication::focusWidget(), f.NumEdit1);
        }
        // At page width, the page and the margin on both sides must fit into the visible area, so
        // no sideways scrolling is needed.
        const QSize page = f.ppViewer1->pagePixels();
        EXPECT_LE(page.width() + 2 * f.ppViewer1->DeadSpace, f.ppViewer1->viewport()->width());
    });
}

TEST_F(PreviewTest, TextsFollowTheLanguage) {
    auto& lang = ui::LangDispatcher::instance();
    // The window already exists from SetUp, so its texts have to change in place rather than be
    // read once at creation.
    lang.setActiveLanguage(ui::lgEnglish);
    execute([&](TF_Preview& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Preview"));
        EXPECT_EQ(f.VuzuzeComboBox1->itemText(0), QStringLiteral("Page Width"));
        EXPECT_EQ(f.L_Status->text(), QStringLiteral("Page 1"));
        // Switched while the window is shown: the status line is built again with its page number,
        // not just the fixed captions.
        lang.setActiveLanguage(ui::lgSpanish);
        EXPECT_EQ(f.Caption(), QStringLiteral("Visualización"));
        EXPECT_EQ(f.L_Status->text(), QStringLiteral("Página 1"));
    });
    // Switched back with the window closed, which must still update its texts; the dispatcher is a
    // shared instance, so later tests would otherwise inherit Spanish.
    lang.setActiveLanguage(ui::lgPortuguese);
    EXPECT_EQ(F_Preview->B_Imprime->text(), QStringLiteral("&Imprime"));
}
