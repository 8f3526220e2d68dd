// The dialog bases: which button gives which result, and where Enter goes.
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "framework/C_Filter.h"
#include "framework/C_Filter5.h"
#include "platform/ui/tests/UiTest.h"

namespace {

using uitest::UiTest;

// ShowModal blocks, so act is queued with a zero timer and runs once the modal loop is turning.
// The form is the timer's context object, so the call is dropped if the form is destroyed first. A
// result of mrAbort means that act left the dialog open.
template <class F>
int runModal(F& f, std::function<void()> act) {
    QTimer::singleShot(0, &f, [&f, act] {
        uitest::activate(&f);
        act();
        QApplication::processEvents();
        if (f.isVisible()) f.setModalResult(ui::mrAbort);  // never hang a failing test
    });
    return f.ShowModal();
}

// Each form lives in its own block, so it is destroyed before the next one is shown and takes the
// focus.
TEST_F(UiTest, DialogButtonsGiveTheirResults) {
    {
        TFilter f;
        EXPECT_EQ(runModal(f, [&] { f.B_OK->Click(); }), ui::mrCancel);  // closing is always Cancel
    }
    {
        TFilter f;
        EXPECT_EQ(runModal(f, [&] { f.B_Cancela->Click(); }), ui::mrCancel);
    }
    {
        TFilter5 f;
        EXPECT_EQ(runModal(f, [&] { f.SpeedButton2->Click(); }), ui::mrOk);
    }
    {
        TFilter5 f;
        EXPECT_EQ(runModal(f, [&] { f.SpeedButton1->Click(); }), ui::mrCancel);
    }
}

TEST_F(UiTest, Filter5OkRunsTheExitOfTheFocusedControlFirst) {
    struct Case {
        const char* name;
        bool refuse;
        // For the refusing case mrAbort is not the dialog's own answer: runModal sets it when the
        // form is still visible after the click, so it stands for "stayed open".
        int expect;
    } cases[] = {{"exit accepts", false, ui::mrOk}, {"exit refuses: stays open", true, ui::mrAbort}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFilter5 f;
        auto* e = ui::component<ui::TEdit>(f.ClientArea, "Edit1");
        auto* other = ui::component<ui::TEdit>(f.ClientArea, "Edit2");
        (void)other;
        bool exited = false;
        e->OnExit = [&] {
            exited = true;
            if (c.refuse) ui::Abort();
        };
        int mr = runModal(f, [&] {
            // The exit handler belongs to this edit, so the edit must hold the focus before OK is
            // clicked or there would be no exit to run.
            e->setFocus();
            f.SpeedButton2->Click();
        });
        EXPECT_TRUE(exited);
        EXPECT_EQ(mr, c.expect);
    }
}

// Enter in each kind of control of each base.
TEST_F(UiTest, EnterMovesToTheNextControl) {
    struct Case {
        const char* name;
        bool filter5;
        const char* from;  // "edit", "memo", "grid"
        // Object name of the control that must hold the focus after Enter; it matches the names
        // given to the components below.
        const char* expectFocus;
        bool memoGetsNewLine;
    } cases[] = {
        {"TFilter edit -> next", false, "edit", "memo", false},
        {"TFilter memo keeps the line break", false, "memo", "memo", true},
        {"TFilter5 edit -> next", true, "edit", "memo", false},
        {"TFilter5 memo -> next", true, "memo", "last", false},
        {"TFilter grid stays in the grid", false, "grid", "grid", false},
        {"TFilter5 grid stays in the grid", true, "grid", "grid", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ui::TForm> form;
        QWidget* area = nullptr;
        if (c.filter5) {
            auto* f = new TFilter5;
            area = f->ClientArea;
            form.reset(f);
        } else {
            auto* f = new TFilter;
            area = f->ClientArea;
            form.reset(f);
        }
        auto* lay = new QVBoxLayout(area);
        auto* edit = ui::component<ui::TEdit>(area, "edit");
        auto* memo = ui::component<ui::TMemo>(area, "memo");
        auto* grid = ui::component<QTableView>(area, "grid");
        auto* last = ui::component<ui::TEdit>(area, "last");
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(last)})
            lay->addWidget(w);
        // The tab chain is edit, memo, last, grid, which differs from the layout order. That is
        // why Enter in the TFilter5 memo is expected to reach "last" and not the grid placed under
        // the memo.
        QWidget::setTabOrder(edit, memo);
        QWidget::setTabOrder(memo, last);
        QWidget::setTabOrder(last, grid);
        QStandardItemModel model(2, 3);
        grid->setModel(&model);
        // Starts in the last of the three columns, so Enter can stay in the grid only by wrapping
        // to column 0.
        grid->setCurrentIndex(model.index(0, 2));
        uitest::activate(form.get());
        QWidget* from = area->findChild<QWidget*>(c.from);
        from->setFocus();
        // Lets the focus change be delivered before the key is sent; the second call does the same
        // for whatever the key set off.
        QApplication::processEvents();
        uitest::key(from, Qt::Key_Return);
        QApplication::processEvents();
        QWidget* focused = form->ActiveControl();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName().toStdString(), c.expectFocus);
        // Checked in every case, so an Enter that moves the focus and also leaves a line break in
        // the memo is caught.
        EXPECT_EQ(memo->toPlainText().contains('\n'), c.memoGetsNewLine);
        if (std::string(c.from) == "grid") {
            EXPECT_EQ(grid->currentIndex().column(), 0);  // wrapped from the last
        }
        form->hide();
    }
}

}  // namespace
