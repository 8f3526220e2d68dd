// Window base: modal loop and results, close handling, keyboard preview (Enter, F3, popup
// shortcuts, Esc), exit handlers that refuse, and locked controls.
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "UiTest.h"
#include "platform/ui/Form.h"

using namespace ui;
using uitest::UiTest;

namespace {

// A small window as the windows of the system build theirs.
class TF_Teste : public TForm {
public:
    // Everything is wired before DoCreate(), so OnCreate sees a complete window. The window has no
    // parent, so a test either keeps it on the stack or frees it explicitly.
    explicit TF_Teste() : TForm(nullptr, "F_Teste") {
        auto* lay = new QVBoxLayout(this);
        // Creation order matters: Qt's default tab order follows it, and the Enter and Tab tests
        // expect Codigo, Nome, Obs, Grid in that sequence.
        Codigo = component<TEdit>(this, "Codigo");
        Nome = component<TEdit>(this, "Nome");
        Obs = component<TMemo>(this, "Obs");
        Grid = component<QTableView>(this, "Grid");
        Ultimo = component<TEdit>(this, "Ultimo");
        B_Pesquisa = component<TSpeedButton>(this, "B_Pesquisa", "...");
        B_OK = component<TButton>(this, "B_OK", "&OK");
        // The element type is spelled out because the pointers have different types, from which a
        // braced list could not deduce one.
        for (QWidget* w : std::initializer_list<QWidget*>{Codigo, Nome, Obs, Grid, Ultimo, B_Pesquisa, B_OK})
            lay->addWidget(w);
        model.setRowCount(2);
        model.setColumnCount(3);
        // The view does not own its model. The model is a member, so it is destroyed before the
        // base class deletes the Grid child.
        Grid->setModel(&model);
        // This link is what F3 on Codigo follows, and it also makes the button go disabled when
        // Codigo is locked.
        setSearchButton(Codigo, B_Pesquisa);
        B_Pesquisa->OnClick = [this] { ++searches; };
        PopupMenu1 = new TPopupMenu(this);
        PopupMenu1->setObjectName("PopupMenu1");
        // The counter goes up before Close(), so a test can tell that Esc went through this item
        // and not only that the window closed.
        Sair1 = PopupMenu1->add("Sair1", "&Sair", QKeySequence(Qt::Key_Escape), [this] { ++sairClicks; Close(); });
        Novo1 = PopupMenu1->add("Novo1", "&Novo", QKeySequence(Qt::Key_Insert), [this] { ++novoClicks; });
        setPopupMenu(this, PopupMenu1);
        // Both switches stay on in all the tests below; those about Enter and about popup
        // shortcuts rely on them.
        KeyPreview = true;
        EnterMovesFocus = true;
        // OnCreate has to be assigned before DoCreate() runs it. The false given to created in its
        // declaration is applied before the constructor body, so it does not overwrite the result.
        OnCreate = [this] { created = true; };
        DoCreate();
    }
    // The controls and the menu are children of the window and go with it, so these pointers must
    // not be deleted or used after the window is gone.
    TEdit* Codigo;
    TEdit* Nome;
    TMemo* Obs;
    QTableView* Grid;
    TEdit* Ultimo;
    TSpeedButton* B_Pesquisa;
    TButton* B_OK;
    TPopupMenu* PopupMenu1;
    TMenuItem* Sair1;
    TMenuItem* Novo1;
    QStandardItemModel model;
    int searches = 0, sairClicks = 0, novoClicks = 0;
    bool created = false;
};

}  // namespace

// The name passed to component() or to the menu's add() becomes the Qt object name. findChild
// searches nested children too, which is how it reaches the menu item.
TEST_F(UiTest, ComponentsCarryTheirNames) {
    TF_Teste f;
    EXPECT_TRUE(f.created);
    EXPECT_EQ(f.findChild<TEdit*>("Nome"), f.Nome);
    EXPECT_EQ(f.findChild<TSpeedButton*>("B_Pesquisa"), f.B_Pesquisa);
    EXPECT_EQ(f.findChild<TMenuItem*>("Sair1"), f.Sair1);
}

// Controls are looked up and compared by object name, so the table must use the names given in the
// constructor. From Ultimo, the next control created is B_Pesquisa, but a speed button takes no
// focus and B_OK gets it.
TEST_F(UiTest, EnterMovesFocusByControlKind) {
    struct Case {
        const char* name;
        bool keepMemo;
        const char* from;
        const char* expectFocus;
    };
    const Case cases[] = {
        {"edit to next edit", true, "Codigo", "Nome"},
        {"edit before memo", true, "Nome", "Obs"},
        {"memo keeps Enter as a new line", true, "Obs", "Obs"},
        {"memo moves on when the window says so", false, "Obs", "Grid"},
        {"grid keeps the focus", true, "Grid", "Grid"},
        {"speed buttons take no focus", true, "Ultimo", "B_OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Teste f;
        f.EnterKeepsMemoNewLine = c.keepMemo;
        uitest::activate(&f);
        auto* from = f.findChild<QWidget*>(c.from);
        from->setFocus();
        // Pending focus events have to run before the key is sent, so that it starts from a
        // settled focus.
        QApplication::processEvents();
        uitest::key(from, Qt::Key_Return);
        EXPECT_EQ(f.ActiveControl()->objectName().toStdString(), c.expectFocus);
    }
}

TEST_F(UiTest, EnterInMemoInsertsLineAndInGridMovesColumn) {
    TF_Teste f;
    uitest::activate(&f);
    f.Obs->setFocus();
    f.Obs->setPlainText("a");
    // setPlainText leaves the cursor at the start; without this move the new line would go in
    // front of the "a".
    f.Obs->moveCursor(QTextCursor::End);
    uitest::key(f.Obs, Qt::Key_Return);
    EXPECT_EQ(f.Obs->toPlainText(), "a\n");

    f.Grid->setFocus();
    // The model has columns 0 to 2. From column 1 Enter goes to 2, then wraps to 0 without
    // changing row; with column 1 hidden the next step goes from 0 straight to 2.
    f.Grid->setCurrentIndex(f.model.index(1, 1));
    uitest::key(f.Grid, Qt::Key_Return);
    EXPECT_EQ(f.Grid->currentIndex().column(), 2);
    uitest::key(f.Grid, Qt::Key_Return);
    EXPECT_EQ(f.Grid->currentIndex().column(), 0);  // wraps to the first column
    EXPECT_EQ(f.Grid->currentIndex().row(), 1);
    f.Grid->setColumnHidden(1, true);
    uitest::key(f.Grid, Qt::Key_Return);
    EXPECT_EQ(f.Grid->currentIndex().column(), 2);  // hidden columns are passed over
}

TEST_F(UiTest, F3ClicksTheSearchButtonUnlessLocked) {
    TF_Teste f;
    uitest::activate(&f);
    f.Codigo->setFocus();
    uitest::key(f.Codigo, Qt::Key_F3);
    EXPECT_EQ(f.searches, 1);
    uitest::key(f.Nome, Qt::Key_F3);  // no search button: nothing
    EXPECT_EQ(f.searches, 1);
    // Locking the edit reaches its search button and its colour as well, and unlocking must
    // restore both. The count staying at 1 shows that F3 does not get past the lock.
    setLocked(f.Codigo, true);
    EXPECT_FALSE(f.B_Pesquisa->isEnabled());
    EXPECT_EQ(controlColor(f.Codigo), clMenu);
    uitest::key(f.Codigo, Qt::Key_F3);
    EXPECT_EQ(f.searches, 1);
    setLocked(f.Codigo, false);
    EXPECT_TRUE(f.B_Pesquisa->isEnabled());
    EXPECT_EQ(controlColor(f.Codigo), clWindow);
}

// The keys are sent to Nome, not to the window or the menu, so the shortcuts have to be found from
// whichever control has the focus.
TEST_F(UiTest, PopupShortcutsRunEnabledItemsOnly) {
    TF_Teste f;
    uitest::activate(&f);
    f.Nome->setFocus();
    uitest::key(f.Nome, Qt::Key_Insert);
    EXPECT_EQ(f.novoClicks, 1);
    f.Novo1->setEnabled(false);
    uitest::key(f.Nome, Qt::Key_Insert);
    EXPECT_EQ(f.novoClicks, 1);
    // Esc runs Sair1, whose Close() hides the window. It is a local object, so it can still be
    // queried afterwards.
    uitest::key(f.Nome, Qt::Key_Escape);
    EXPECT_EQ(f.sairClicks, 1);
    EXPECT_FALSE(f.isVisible());
}

// Every way of closing must end the modal loop with a result: the button's own ModalResult, the
// value set by code, or mrCancel when the window is closed without one.
TEST_F(UiTest, ShowModalReturnsTheResult) {
    struct Case {
        const char* name;
        std::function<void(TF_Teste&)> act;
        int expect;
    };
    const Case cases[] = {
        {"button with a modal result", [](TF_Teste& f) { f.B_OK->ModalResult = mrOk; f.B_OK->click(); }, mrOk},
        {"Close gives cancel", [](TF_Teste& f) { f.Close(); }, mrCancel},
        {"Esc through the popup item", [](TF_Teste& f) { uitest::key(f.Nome, Qt::Key_Escape); }, mrCancel},
        {"window close button", [](TF_Teste& f) { f.close(); }, mrCancel},
        {"result set by code", [](TF_Teste& f) { f.setModalResult(mrYes); }, mrYes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Teste f;
        bool shown = false;
        f.OnShow = [&] { shown = true; };
        // ShowModal() blocks, so the action is queued first and runs inside the modal loop once it
        // starts. Calling it directly would act on a window not yet shown.
        QTimer::singleShot(0, &f, [&] { c.act(f); });
        EXPECT_EQ(f.ShowModal(), c.expect);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(UiTest, CloseQueryAndCloseActionCanKeepTheWindowOpen) {
    TF_Teste f;
    int asked = 0;
    // The first question gives 1 > 1 and refuses, the second 2 > 1 and allows.
    f.OnCloseQuery = [&](bool& can) { can = ++asked > 1; };
    // Starting from caNone, a value that OnClose is not offered here, makes the later caHide proof
    // that the handler ran and what a modal window proposes by default.
    CloseAction seen = CloseAction::caNone;
    f.OnClose = [&](CloseAction& a) { seen = a; };
    QTimer::singleShot(0, &f, [&] {
        f.setModalResult(mrOk);  // refused: the window stays, the result is cleared
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ModalResult(), mrNone);
        // The refusal is complete by the time setModalResult() returns, so the second attempt can
        // follow in the same callback; it is the one that ends ShowModal().
        f.setModalResult(mrOk);
    });
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(seen, CloseAction::caHide);

    TF_Teste g;
    // OnClose has the last word even without OnCloseQuery: caNone keeps the window open and
    // Close() reports false.
    g.OnClose = [](CloseAction& a) { a = CloseAction::caNone; };
    g.Show();
    EXPECT_FALSE(g.Close());
    EXPECT_TRUE(g.isVisible());
}

TEST_F(UiTest, RefusedExitKeepsTheFocus) {
    TF_Teste f;
    uitest::activate(&f);
    int exits = 0;
    f.Codigo->OnExit = [&] {
        ++exits;
        if (f.Codigo->text().isEmpty()) {
            Messages::MessageBox("Informe o código.", "Atenção", MB_OK | MB_ICONWARNING);
            // Abort() is what refuses the exit. It shows nothing itself, so the single logged
            // message is the one raised just above.
            Abort();
        }
    };
    f.Codigo->setFocus();
    QApplication::processEvents();
    f.Nome->setFocus();
    QApplication::processEvents();
    // One exit for one attempt: giving the focus back to Codigo must not run its OnExit again, or
    // the message would appear twice.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f.ActiveControl(), f.Codigo);
    ASSERT_EQ(Messages::log().size(), 1u);
    EXPECT_EQ(Messages::log()[0].text, "Informe o código.");

    // With text present the handler returns normally, the focus moves on and the log keeps its
    // single entry.
    f.Codigo->setText("1");
    f.Nome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.ActiveControl(), f.Nome);
    EXPECT_EQ(Messages::log().size(), 1u);
}

// Two neighbours that both refuse to be left empty: the focus going back to the first must not
// leave the second (it never really had the focus), or each sends the focus back to itself in
// turn without end.
TEST_F(UiTest, TwoRefusingNeighboursDoNotSendTheFocusBackAndForth) {
    TF_Teste f;
    uitest::activate(&f);
    int codigoExits = 0, nomeExits = 0, nomeEnters = 0, codigoEnters = 0;
    // A bound on the calls keeps a fault from ending in a stack overflow: the counts show it.
    f.Codigo->OnExit = [&] {
        if (++codigoExits < 50 && f.Codigo->text().isEmpty()) Abort();
    };
    f.Nome->OnExit = [&] {
        if (++nomeExits < 50 && f.Nome->text().isEmpty()) Abort();
    };
    f.Codigo->OnEnter = [&] { ++codigoEnters; };
    f.Nome->OnEnter = [&] { ++nomeEnters; };
    f.Codigo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Drops the entry caused by the setFocus above, so that the count checked below covers the Tab
    // alone.
    codigoEnters = 0;
    uitest::key(f.Codigo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(codigoExits, 1);
    // Nome was only a target of the refused move, so it must not be asked to let go of the focus.
    EXPECT_EQ(nomeExits, 0);
    EXPECT_EQ(codigoEnters, 0) << "the refused field kept the focus: it was not entered again";
    EXPECT_EQ(f.ActiveControl(), f.Codigo);

    // Once the first is filled the focus goes on, and the second refuses in its turn.
    QTest::keyClicks(f.Codigo, "7");
    uitest::key(f.Codigo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f.ActiveControl(), f.Nome);
    // nomeEnters is not reset between the attempts, so 1 also shows that the refused first Tab did
    // not count as entering Nome.
    EXPECT_EQ(nomeEnters, 1);
    // Nome is still empty, so leaving it is refused just as Codigo was earlier, this time for a
    // focus set by code and not by a key.
    f.Ultimo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(nomeExits, 1);
    EXPECT_EQ(f.ActiveControl(), f.Nome);
}

// A window put away with the focus in a control: what its going does to the focus (OnDestroy
// hiding a panel, the dialog's own hide, its children going) runs none of its controls'
// handlers, which would work on members the window is letting go.
TEST_F(UiTest, AWindowGoingAwayRunsNoneOfItsControlsHandlers) {
    struct Case {
        const char* name;
        void (*let)(TF_Teste*);
    };
    const Case cases[] = {
        {"freed", [](TF_Teste* f) { f->Free(); }},
        {"released", [](TF_Teste* f) { f->Release(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int handlers = 0;
        // The window is on the heap because Free() and Release() destroy it, and the QPointer
        // turns null when that happens, which the check below reads.
        QPointer<TF_Teste> f = new TF_Teste;
        uitest::activate(f);
        f->Codigo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Without the real focus in Codigo, a count of zero handlers would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), f->Codigo);
        // The handlers are attached only after the focus has arrived, so entering Codigo is not
        // counted.
        for (TEdit* e : {f->Codigo, f->Nome, f->Ultimo}) {
            e->OnExit = [&] { ++handlers; };
            e->OnEnter = [&] { ++handlers; };
        }
        // Hiding the focused control makes Qt move the focus elsewhere, which is just the change
        // that must stay unreported while the window is being destroyed.
        f->OnDestroy = [f] { f->Codigo->hide(); };
        c.let(f);
        QApplication::processEvents();
        // processEvents() does not deliver deferred deletions posted at this level, so they are
        // sent explicitly; otherwise a window deleted that way would still exist at the next
        // check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
        EXPECT_EQ(handlers, 0);
    }
}

// After own() the application is responsible for the window, so the test does not delete it.
// FreeOwned() must run OnDestroy once and also empty the list, leaving no pointer to the freed
// window.
TEST_F(UiTest, FreeRunsOnDestroyOnce) {
    int destroyed = 0;
    auto* f = new TF_Teste;
    f->OnDestroy = [&] { ++destroyed; };
    Application::instance().own(f);
    Application::instance().FreeOwned();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(Application::instance().owned().empty());
}

// The old platform's order of key events: the window's preview, the control's OnKeyDown, the
// window's OnKeyPress, the control's OnKeyPress; Enter moves to the next field only when none
// of them consumed it.
TEST_F(UiTest, ControlKeyHandlersRunBeforeEnterMovesTheFocus) {
    struct Case {
        const char* name;
        const char* consumer;  // the step that consumes Enter, "" none
        // The steps are recorded as fd and cd for key down on the window and the control, fp and
        // cp for key press. Consuming at fp gives "fd cd fp": the control's key press is skipped
        // and the focus stays on Codigo.
        const char* expectSteps;
        const char* expectFocus;
    };
    const Case cases[] = {
        {"nobody consumes: every step, then the next field", "", "fd cd fp cp", "Nome"},
        {"the control's key down keeps it", "cd", "fd cd", "Codigo"},
        {"the window's key press keeps it", "fp", "fd cd fp", "Codigo"},
        {"the control's key press keeps it", "cp", "fd cd fp cp", "Codigo"},
        {"the window's key down keeps it from the control", "fd", "fd", "Codigo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Teste f;
        QStringList steps;
        // Held as a QString so that the comparisons in the handlers look at the text; comparing
        // const char* values would compare addresses.
        const QString consumer = c.consumer;
        f.OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
            steps << "fd";
            // A key-down handler consumes by setting the key to 0, a key-press handler by setting
            // the character to a null QChar.
            if (consumer == "fd") key = 0;
        };
        f.OnKeyPress = [&](QChar& ch) {
            steps << "fp";
            if (consumer == "fp") ch = QChar();
        };
        f.Codigo->OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
            steps << "cd";
            if (consumer == "cd") key = 0;
        };
        f.Codigo->OnKeyPress = [&](QChar& ch) {
            steps << "cp";
            if (consumer == "cp") ch = QChar();
        };
        uitest::activate(&f);
        f.Codigo->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(steps.join(' ').toStdString(), c.expectSteps);
        EXPECT_EQ(f.ActiveControl()->objectName().toStdString(), c.expectFocus);
    }
}

// The window's OnKeyPress changes the character before the edit receives it, so "ab" arrives as
// "AB". Two keys must give two downs and two presses: passing the changed key on must not run the
// handlers again.
TEST_F(UiTest, KeyHandlersSeeEachKeyOnceAndTheirChangesReachTheControl) {
    TF_Teste f;
    int downs = 0, presses = 0;
    f.OnKeyPress = [](QChar& ch) { ch = ch.toUpper(); };
    f.Nome->OnKeyDown = [&](int&, Qt::KeyboardModifiers) { ++downs; };
    f.Nome->OnKeyPress = [&](QChar&) { ++presses; };
    uitest::activate(&f);
    f.Nome->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(f.Nome, "ab");
    EXPECT_EQ(f.Nome->text(), "AB");
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(presses, 2);
    QTest::keyClick(f.Nome, Qt::Key_Backspace);  // keys the preview leaves alone still work
    EXPECT_EQ(f.Nome->text(), "A");
}

TEST_F(UiTest, AControlHandlerThatClosesTheWindowEndsTheKey) {
    TF_Teste f;
    int closes = 0;
    f.OnClose = [&](CloseAction&) { ++closes; };
    f.Codigo->OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
        // The key is left unconsumed on purpose for this case: with the window closed, the normal
        // Enter step to the next field must still not happen.
        if (key == Qt::Key_Return) f.Close();
    };
    uitest::activate(&f);
    f.Codigo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(f.Codigo, Qt::Key_Return);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(f.isVisible());
    // Asks the window for its own focus child, which it remembers while hidden; the
    // application-wide focus widget would not tell whether Enter had moved it.
    EXPECT_EQ(f.focusWidget(), f.Codigo) << "a closed window moves no focus";
}
