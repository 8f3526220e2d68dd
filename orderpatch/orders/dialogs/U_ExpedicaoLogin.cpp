/*
 * Confirms a second person by password before a release: leaving a filled password field presses
 * OK, which tries the typed pair on a separate connection and then reads that user's right through
 * the main one. The outcome stays in Conectou and Current_User for the caller to read once the
 * modal form has ended. Conectou is true only when both checks pass.
 */
#include "orderpatch/orders/dialogs/U_ExpedicaoLogin.h"

#include <QGridLayout>

#include "framework/U_Login_Confirmacao.h"
#include "framework/U_MERIX.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

TF_ExpedicaoLogin* F_ExpedicaoLogin = nullptr;

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* owner) : TFilter(owner, "F_ExpedicaoLogin") {
    setWindowTitle(QStringLiteral("Login"));
    EnterMovesFocus = true;
    Label1 = ui::component<ui::TLabel>(ClientArea, "Label1", QStringLiteral("Usuário"));
    Label2 = ui::component<ui::TLabel>(ClientArea, "Label2", QStringLiteral("Senha"));
    Usuario = ui::component<ui::TEdit>(ClientArea, "Usuario");
    Usuario->setCharCase(ui::TEditCharCase::ecUpperCase);
    Senha = ui::component<ui::TEdit>(ClientArea, "Senha");
    Senha->setCharCase(ui::TEditCharCase::ecLowerCase);
    Senha->setPasswordChar('*');
    auto* grade = new QGridLayout(ClientArea);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(Usuario, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(Senha, 1, 1);
    EscCloses = true;
    OnShow = [this] { FormShow(); };
    Usuario->OnExit = [this] { UsuarioExit(); };
    Senha->OnExit = [this] { SenhaExit(); };
    DoCreate();
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin() { Database_Login.Close(); }

// Resetting Conectou at each showing keeps an earlier success from carrying over.
void TF_ExpedicaoLogin::FormShow() {
    Usuario->setText(U_MERIX::UsuarioAtual());
    Senha->setFocus(Qt::OtherFocusReason);
    Conectou = false;
}

void TF_ExpedicaoLogin::UsuarioExit() { Usuario->setText(Usuario->text().toUpper()); }

// The visibility test keeps a focus loss while the form is hidden from starting a login.
void TF_ExpedicaoLogin::SenhaExit() {
    if (!Senha->text().isEmpty() && isVisible()) B_OK->Click();
}

void TF_ExpedicaoLogin::B_OKClick() {
    // SenhaExit clicks B_OK too, so a repeated call is dropped while one runs; Fim clears the flag
    // on every way out, exceptions included.
    if (confirmando_) return;
    confirmando_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{confirmando_};
    TFilter::B_OKClick();
    const std::string usuario = Usuario->text().toUpper().toStdString();
    bool ok = false;
    // An exception here counts as a failed login: ok stays false.
    try {
        db::Query origem("Data_Base");
        ok = fw::ConectaLoginConfirmacao(Database_Login, origem.database(), usuario, Senha->Text());
    } catch (...) {
    }
    // Once emptied, the field makes SenhaExit do nothing when the message box takes the focus.
    Senha->clear();
    // The password proves who is typing; the release needs that person's own right.
    bool direito = false;
    if (ok) {
        db::Query q("Data_Base");
        q.SQL.Add("SELECT f.libera_pedido_sem_sintegra FROM merix_rh.funcionario f WHERE f.username = :USUARIO");
        q.ParamByName("USUARIO").AsString(usuario);
        q.Open();
        // A user without a row, or with any value but 1, has no right.
        direito = !q.Eof() && q.Fields(0).AsFloat() == 1;
    }
    Database_Login.Close();
    if (ok && direito) {
        Conectou = true;
        Current_User = usuario;
        return;
    }
    Conectou = false;
    Current_User.clear();
    ui::Messages::MessageDlg(ok ? "Usuário sem permissão para Liberar Romaneio" : "Senha e usuário não combinam !",
                             ui::MsgDlgType::mtError, ui::mbOK);
}

void TF_ExpedicaoLogin::B_CancelaClick() {
    Conectou = false;
    TFilter::B_CancelaClick();
}
