// Event dispatcher and the message service.
#include <stdexcept>

#include "UiTest.h"
#include "platform/ui/Dispatch.h"

using namespace ui;
using uitest::UiTest;

namespace {

// The handler lambda captures this record by reference, so a handler from one case must be
// replaced before the next dispatch; both branches of the loop do that.
struct Caught {
    int calls = 0;
    std::string what;
};

// withHandler decides where expectText is looked for: in the exception the handler received, or in
// the only message box logged when no handler is installed.
struct ThrowCase {
    const char* name;
    std::function<void()> handler;
    bool withHandler;
    bool expectResult;
    int expectHandlerCalls;
    const char* expectText;  // in the handler or the fallback message box; nullptr = nothing shown
};

}  // namespace

TEST_F(UiTest, DispatchRoutesExceptions) {
    // dispatch() turns an outcome into a bool: true when the callable completes, false when
    // anything is thrown. Abort() is silent on both paths. A thrown int carries no text, yet the
    // handler takes a std::exception, so "Unknown exception" has to be supplied in its place.
    const ThrowCase cases[] = {
        {"completes", [] {}, true, true, 0, nullptr},
        {"silent abort", [] { Abort(); }, true, false, 0, nullptr},
        {"silent abort without handler", [] { Abort(); }, false, false, 0, nullptr},
        {"error to handler", [] { throw std::runtime_error("ORA-00001: unique"); }, true, false, 1, "ORA-00001: unique"},
        {"non-standard exception", [] { throw 42; }, true, false, 1, "Unknown exception"},
        {"error without handler", [] { throw std::logic_error("boom"); }, false, false, 0, "boom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // script() starts the case with an empty log, which the counts below depend on; without
        // it, a box from one case would be counted in the next.
        Messages::script();
        Caught caught;
        if (c.withHandler)
            Application::instance().setExceptionHandler([&](QObject*, const std::exception& e) {
                ++caught.calls;
                caught.what = e.what();
            });
        else
            Application::instance().setExceptionHandler({});
        EXPECT_EQ(dispatch(c.handler), c.expectResult);
        EXPECT_EQ(caught.calls, c.expectHandlerCalls);
        if (c.withHandler) {
            // An installed handler replaces the message box, so nothing may be logged even when an
            // error was reported.
            EXPECT_TRUE(Messages::log().empty());
            if (c.expectText) {
                EXPECT_EQ(caught.what, c.expectText);
            }
        } else if (c.expectText) {
            // ASSERT rather than EXPECT, because the lines after it index the first entry.
            ASSERT_EQ(Messages::log().size(), 1u);
            EXPECT_EQ(Messages::log()[0].text, c.expectText);
            EXPECT_EQ(Messages::log()[0].icon, MsgIcon::Error);
        } else {
            EXPECT_TRUE(Messages::log().empty());
        }
    }
}

// An exception thrown by the handler must not escape dispatch() or hide the first error: the box
// shows "original", not "handler broke". The log must be empty on entry, as nothing here calls
// script().
TEST_F(UiTest, FailingExceptionHandlerFallsBackToMessageBox) {
    Application::instance().setExceptionHandler(
        [](QObject*, const std::exception&) { throw std::runtime_error("handler broke"); });
    EXPECT_FALSE(dispatch([] { throw std::runtime_error("original"); }));
    ASSERT_EQ(Messages::log().size(), 1u);
    EXPECT_EQ(Messages::log()[0].text, "original");
}

TEST_F(UiTest, DispatchGivesTheSenderToTheHandler) {
    QObject sender;
    QObject* seen = nullptr;
    Application::instance().setExceptionHandler([&](QObject* s, const std::exception&) { seen = s; });
    dispatch([] { throw std::runtime_error("x"); }, &sender);
    EXPECT_EQ(seen, &sender);
}

// The expected answer is the scripted one if there is one, otherwise the default button. With
// MB_YESNO and MB_DEFBUTTON2 and nothing scripted that is the second button, IDNO; MB_OKCANCEL
// alone falls to the first, IDOK.
TEST_F(UiTest, MessageBoxButtonsIconsAndScriptedAnswers) {
    struct Case {
        unsigned flags;
        std::vector<int> buttons;
        MsgIcon icon;
        std::optional<int> scripted;
        int expect;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONWARNING, {IDOK}, MsgIcon::Warning, std::nullopt, IDOK},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, MsgIcon::Question, IDNO, IDNO},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, MsgIcon::Question, std::nullopt, IDNO},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, {IDYES, IDNO, IDCANCEL}, MsgIcon::Information, IDCANCEL, IDCANCEL},
        {MB_OKCANCEL | MB_ICONERROR, {IDOK, IDCANCEL}, MsgIcon::Error, std::nullopt, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, MsgIcon::None, IDCANCEL, IDCANCEL},
    };
    for (const auto& c : cases) {
        Messages::script();
        // The answer is queued before the call, since MessageBox takes it from the queue and
        // returns without waiting for a user.
        if (c.scripted) Messages::answer(*c.scripted);
        EXPECT_EQ(Messages::MessageBox("Texto", "Atenção", c.flags), c.expect);
        ASSERT_EQ(Messages::log().size(), 1u);
        const auto& m = Messages::log()[0];
        EXPECT_EQ(m.caption, "Atenção");
        EXPECT_EQ(m.text, "Texto");
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.answer, c.expect);
        // A scripted answer must be used up by its own box, or it would answer a later one.
        EXPECT_EQ(Messages::pendingAnswers(), 0u);
    }
}

// The dialog type gives both caption and icon, and with nothing scripted the first button shown is
// the answer: mbNo | mbCancel shows {mrNo, mrCancel} and returns mrNo.
TEST_F(UiTest, MessageDlgCaptionsAndDefaults) {
    struct Case {
        MsgDlgType type;
        unsigned buttons;
        std::string caption;
        MsgIcon icon;
        std::vector<int> shown;
        int byDefault;
    };
    const Case cases[] = {
        {MsgDlgType::mtConfirmation, mbYesNo, "Confirmação", MsgIcon::Question, {mrYes, mrNo}, mrYes},
        {MsgDlgType::mtInformation, mbOK, "Informação", MsgIcon::Information, {mrOk}, mrOk},
        {MsgDlgType::mtWarning, mbYesNoCancel, "Aviso", MsgIcon::Warning, {mrYes, mrNo, mrCancel}, mrYes},
        {MsgDlgType::mtError, mbOKCancel, "Erro", MsgIcon::Error, {mrOk, mrCancel}, mrOk},
        {MsgDlgType::mtConfirmation, mbNo | mbCancel, "Confirmação", MsgIcon::Question, {mrNo, mrCancel}, mrNo},
    };
    for (const auto& c : cases) {
        Messages::script();
        EXPECT_EQ(Messages::MessageDlg("Deseja excluir registro?", c.type, c.buttons), c.byDefault);
        // at(0) throws if nothing was logged, so no separate size check is needed.
        const auto& m = Messages::log().at(0);
        EXPECT_EQ(m.caption, c.caption);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.buttons, c.shown);
    }
}

// Queued inputs are consumed in order, one per call, with nullopt standing for a cancel. InputBox
// reports a cancel by returning its default, InputQuery by returning false.
TEST_F(UiTest, ScriptedInputsAndFiles) {
    Messages::input(std::string("42"));
    Messages::input(std::nullopt);
    Messages::input(std::string("novo"));
    EXPECT_EQ(Messages::InputBox("Valor", "Informe", "1"), "42");
    EXPECT_EQ(Messages::InputBox("Valor", "Informe", "1"), "1");  // cancelled: the default
    std::string v = "velho";
    EXPECT_TRUE(Messages::InputQuery("Valor", "Informe", v));
    EXPECT_EQ(v, "novo");
    v = "velho";
    EXPECT_TRUE(Messages::InputQuery("Valor", "Informe", v));  // nothing queued: confirmed as is
    EXPECT_EQ(v, "velho");
    // A cancel and an empty queue both leave v alone; only the return value tells them apart.
    Messages::input(std::nullopt);
    EXPECT_FALSE(Messages::InputQuery("Valor", "Informe", v));
    EXPECT_EQ(v, "velho");

    Messages::file(std::string("/tmp/a.xls"));
    EXPECT_EQ(Messages::SaveFileName("Exportar", "Excel|*.xls"), std::optional<std::string>("/tmp/a.xls"));
    EXPECT_EQ(Messages::OpenFileName("Abrir"), std::nullopt);  // nothing queued: cancelled
    const auto& log = Messages::log();
    // Two InputBox calls, three InputQuery calls and two file dialogs make seven entries,
    // cancelled ones included, which puts the save dialog at index 5 and the open dialog at index
    // 6.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[5].kind, ShownMessage::Kind::SaveFile);
    EXPECT_EQ(log[5].caption, "Exportar");
    EXPECT_EQ(log[6].answer, IDCANCEL);
}

TEST_F(UiTest, ShowMessageUsesTheApplicationTitle) {
    Messages::ShowMessage("Pronto");
    const auto& m = Messages::log().at(0);
    EXPECT_EQ(m.kind, ShownMessage::Kind::ShowMessage);
    EXPECT_EQ(m.caption, Application::instance().Title);
    EXPECT_EQ(m.buttons, std::vector<int>{IDOK});
}

// A box raised without a caption (an error out of a grid, a message of the database) still
// says whose it is: the application's title, or a warning's when the application has none.
TEST_F(UiTest, AMessageBoxWithoutACaptionTakesTheApplicationTitle) {
    // The title belongs to the shared application object, so it is kept here and put back before
    // the first ASSERT, which could leave the test early with the title still empty.
    const std::string title = Application::instance().Title;
    Messages::MessageBox("ORA-01722: invalid number", "", MB_OK | MB_ICONERROR);
    Application::instance().Title.clear();
    Messages::MessageBox("ORA-01722: invalid number", "", MB_OK | MB_ICONERROR);
    Application::instance().Title = title;
    ASSERT_EQ(Messages::log().size(), 2u);
    EXPECT_EQ(Messages::log()[0].caption, title);
    EXPECT_EQ(Messages::log()[1].caption, "Atenção");
}
