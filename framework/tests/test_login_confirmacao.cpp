// The confirmation login against a real second connection on the test database.
#include <QApplication>
#include <QTimer>

#include "framework/U_Login_Confirmacao.h"
#include "framework/tests/FrameworkTest.h"
#include "platform/ui/tests/UiTest.h"

namespace {

// Drives the confirmation dialog as a user would and checks whether its second login is accepted,
// refused or cancelled. SetUp creates a database user with a known password; run shows the dialog
// modally and plays the steps inside its loop, and the tests then read the outcome from the
// dialog's members and from the message log. That log is shared, so the tests that loop over
// logins and count messages clear it before each case. Some tests use the dialog without showing
// it, where only its fields or texts matter.
class LoginConfirmacao : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec("CREATE USER SUPERV IDENTIFIED BY segredo1");
        conn->exec("GRANT MERIX_USER TO SUPERV");
    }

    // Shows the dialog modally and runs `steps` inside its loop, one after another; a dialog still
    // open after the last step is cancelled so that a failing test never hangs.
    int run(TF_Login_Confirmacao& f, std::vector<std::function<void()>> steps) {
        // Queued before ShowModal, which blocks: the timer fires once the modal loop is running.
        // With f as its context the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &f, [&f, steps] {
            uitest::activate(&f);
            for (auto& s : steps) {
                // A step that closes the dialog ends the sequence, so later steps never act on a
                // closed window.
                if (!f.isVisible()) break;
                s();
                // Lets the events a step has posted take effect before the next visibility check.
                QApplication::processEvents();
            }
            if (f.isVisible()) f.setModalResult(ui::mrCancel);
        });
        return f.ShowModal();
    }

    // The secret must not be empty: find with an empty string matches at position 0, so any logged
    // message would count as holding it.
    static bool anyMessageHolds(const std::string& secret) {
        for (const auto& m : ui::Messages::log())
            if (m.text.find(secret) != std::string::npos || m.caption.find(secret) != std::string::npos ||
                (m.value && m.value->find(secret) != std::string::npos))
                return true;
        return false;
    }
};

TEST_F(LoginConfirmacao, TypedCredentialsOpenASecondLoginOrAreRefused) {
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        bool accepted;
    } cases[] = {
        {"right password", "superv", "segredo1", true},
        {"wrong password", "superv", "segredo2", false},
        {"unknown user", "ninguem", "segredo1", false},
        {"empty password", "superv", "", false},
        {"password of another user", "merix", "segredo1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Messages::clearLog();
        ::testing::internal::CaptureStderr();
        // Made after the capture of stderr starts, so anything its constructor writes there is
        // searched for the password too.
        TF_Login_Confirmacao f;
        std::string userOfSecondLogin;
        // The second connection is expected to be closed again when run returns, so its user can
        // be read only at the moment it connects.
        f.Database_Login.AfterConnect = [&](db::Database& d) { userOfSecondLogin = d.connection().user(); };
        bool openAfterOk = false;
        QWidget* focusAfterOk = nullptr;
        run(f, {[&] {
                    f.Usuario->setFocus();
                    // The edit starts with the connected user's name, which would otherwise be
                    // mixed with the typed one.
                    f.Usuario->clear();
                    uitest::type(f.Usuario, c.user);
                    f.Senha->setFocus();
                    uitest::type(f.Senha, c.password);
                    f.B_OK->Click();
                    // Read inside the step, because run cancels a dialog that is still open and
                    // afterwards it is hidden in every case.
                    openAfterOk = f.isVisible();
                    focusAfterOk = f.ActiveControl();
                }});
        // Ends the capture before any assertion; googletest allows only one stderr capture at a
        // time, and the next case starts another.
        std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(f.conectou, c.accepted);
        EXPECT_EQ(openAfterOk, !c.accepted);
        // Holds for accepted logins too: the second connection only proves the password and is not
        // kept.
        EXPECT_FALSE(f.Database_Login.Connected());
        if (c.accepted) {
            EXPECT_EQ(userOfSecondLogin, "SUPERV");
            EXPECT_EQ(f.current_user, "SUPERV");
            EXPECT_TRUE(ui::Messages::log().empty());
        } else {
            EXPECT_EQ(focusAfterOk, f.Senha);
            ASSERT_EQ(ui::Messages::log().size(), 1u);
            EXPECT_EQ(ui::Messages::log()[0].text, "Senha e usuário não combinam !");
            EXPECT_EQ(ui::Messages::log()[0].icon, ui::MsgIcon::Error);
        }
        // An empty password is left out because searching for it would match everywhere and fail
        // the checks.
        if (*c.password) {
            EXPECT_FALSE(anyMessageHolds(c.password));
            EXPECT_EQ(err.find(c.password), std::string::npos);
            EXPECT_EQ(f.Database_Login.Params().Text().find(c.password), std::string::npos);
        }
        // The library's own connection is untouched by the second login.
        EXPECT_EQ(dm->Database1.connection().user(), conn->user());
    }
}

// The demo users confirm with their documented passwords typed into the lower-case password edit.
TEST_F(LoginConfirmacao, DemoUsersConfirmWithTheirPasswords) {
    struct Case {
        const char* user;
        const char* password;
    } cases[] = {{"ANA", "ana2024demo"}, {"BRUNO", "bruno2024demo"}, {"CARLA", "carla2024demo"}};
    for (const auto& [user, password] : cases) {
        SCOPED_TRACE(user);
        ui::Messages::clearLog();
        TF_Login_Confirmacao f;
        std::string typed;
        run(f, {[&] {
            f.Usuario->setText(user);
            f.Senha->setFocus();
            uitest::type(f.Senha, password);
            // Read before the click, so it shows what the edit made of the keys and not what the
            // login left in it.
            typed = f.Senha->Text();
            f.B_OK->Click();
        }});
        EXPECT_EQ(typed, password);
        EXPECT_TRUE(f.conectou);
        EXPECT_EQ(f.current_user, user);
        EXPECT_TRUE(ui::Messages::log().empty());
    }
}

TEST_F(LoginConfirmacao, WrongThenRightPasswordClosesConnected) {
    TF_Login_Confirmacao f;
    bool openAfterFirst = false;
    // The second step runs only if the refusal left the dialog open. It shows that a failed
    // attempt does not spoil the next one on the same dialog.
    run(f, {[&] {
                f.Usuario->setText("SUPERV");
                f.Senha->setText("errada");
                f.B_OK->Click();
                openAfterFirst = f.isVisible();
            },
            [&] {
                f.Usuario->setText("SUPERV");
                f.Senha->setText("segredo1");
                f.B_OK->Click();
            }});
    EXPECT_TRUE(openAfterFirst);
    EXPECT_TRUE(f.conectou);
    EXPECT_EQ(f.current_user, "SUPERV");
    EXPECT_FALSE(f.Database_Login.Connected());
}

TEST_F(LoginConfirmacao, KeysOfTheFields) {
    struct Case {
        const char* name;
        bool inSenha;
        int key;
        bool connected;
    } cases[] = {
        {"Enter in the password confirms", true, Qt::Key_Return, true},
        {"Esc in the password cancels", true, Qt::Key_Escape, false},
        {"Esc in the user name cancels", false, Qt::Key_Escape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Login_Confirmacao f;
        bool closedByKey = false;
        run(f, {[&] {
            // The credentials are valid in every case, so the key alone decides whether conectou
            // becomes true.
            f.Usuario->setText("SUPERV");
            f.Senha->setText("segredo1");
            QWidget* target = c.inSenha ? static_cast<QWidget*>(f.Senha) : f.Usuario;
            target->setFocus();
            uitest::key(target, c.key);
            // Taken before run can cancel the dialog itself; otherwise an ignored Esc would look
            // the same as one that worked.
            closedByKey = !f.isVisible();
        }});
        EXPECT_TRUE(closedByKey);
        EXPECT_EQ(f.conectou, c.connected);
    }
}

TEST_F(LoginConfirmacao, UserNameStartsWithTheConnectedUserAndShowsUpperCase) {
    TF_Login_Confirmacao f;
    std::string atStart, typed, afterExit;
    run(f, {[&] {
        atStart = f.Usuario->Text();
        f.Usuario->setFocus();
        f.Usuario->clear();
        uitest::type(f.Usuario, "ana");
        // Read while the focus is still in the edit, so the upper case has to appear during
        // typing; afterExit then checks that leaving the field changes nothing.
        typed = f.Usuario->Text();
        f.Senha->setFocus();
        afterExit = f.Usuario->Text();
    }});
    EXPECT_EQ(atStart, conn->user());
    EXPECT_EQ(typed, "ANA");
    EXPECT_EQ(afterExit, "ANA");
    // No step closes the dialog, so run cancels it, and a cancelled dialog must not count as
    // connected.
    EXPECT_FALSE(f.conectou);
}

TEST_F(LoginConfirmacao, ClientWithOverdueTitlesRightOfTheTypedUser) {
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_CLIENTE_DEV_ROMANEIO = 1 WHERE USERNAME = 'ANA'");
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_CLIENTE_DEV_ROMANEIO = 0 WHERE USERNAME = 'BRUNO'");
    struct Case {
        const char* user;
        bool allowed;
    } cases[] = {{"ANA", true}, {"BRUNO", false}, {"SEM_FUNCIONARIO", false}, {"O'BRIEN", false}};
    TF_Login_Confirmacao f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // The right is looked up for the name now in the edit, with no login and without showing
        // the dialog.
        f.Usuario->setText(c.user);
        EXPECT_EQ(f.permiteClienteDevRomaneio(), c.allowed);
    }
}

TEST_F(LoginConfirmacao, TextsFollowTheLanguage) {
    TF_Login_Confirmacao f;
    auto& lang = ui::LangDispatcher::instance();
    // Switched after the dialog is built, so labels that already exist have to change their text.
    lang.setActiveLanguage(ui::lgEnglish);
    EXPECT_EQ(f.Label3->text().toStdString(), "Password");
    EXPECT_EQ(f.B_Cancela->text().toStdString(), "&Cancel");
    f.Usuario->setText("SUPERV");
    f.Senha->setText("x");
    f.B_OK->Click();
    // Restored before the ASSERT, which leaves the test on failure and would keep English active
    // in the shared dispatcher. The message logged earlier keeps its English text.
    lang.setActiveLanguage(ui::lgPortuguese);
    EXPECT_EQ(f.Label3->text().toStdString(), "Senha");
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log()[0].text, "User name and password do not match!");
}

}  // namespace
