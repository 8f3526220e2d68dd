/*
 * Checks a user name and password by opening a second database connection with them, apart from
 * the library's own. B_OKClick passes the fields to fw::ConectaLoginConfirmacao, which borrows the
 * parameters of Query1's database and replaces the credentials. The outcome is left in conectou
 * and current_user, since the connection itself is closed with the window.
 * permiteClienteDevRomaneio can then look up a permission of the user who confirmed.
 */
#include "framework/U_Login_Confirmacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

#include "framework/U_MERIX.h"
#include "platform/ui/Lang.h"
#include "platform/ui/Messages.h"

TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

namespace {
const char* const kClasse = "TF_Login_Confirmacao";
}

std::vector<ui::Translation> TF_Login_Confirmacao::textos() {
    std::vector<ui::Translation> t = TFilter::textos();
    std::vector<ui::Translation> own = {
        {"", "Caption", {"Login", "Login", "Login"}},
        {"Label1", "Caption",
         {"Digite o nome do usuário e a senha", "Escriba el nombre del usuario y la contraseña",
          "Type the user name and the password"}},
        {"Label2", "Caption", {"Usuário", "Usuario", "User"}},
        {"Label3", "Caption", {"Senha", "Contraseña", "Password"}},
        {"Ok1", "Caption", {"Ok", "Ok", "Ok"}},
        {"Cancel1", "Caption", {"Cancel", "Cancelar", "Cancel"}},
        {"IDS_SENHA_INVALIDA", "",
         {"Senha e usuário não combinam !", "¡Contraseña y usuario no coinciden!",
          "User name and password do not match!"}},
    };
    return ui::mergeTranslations(std::move(t), own);
}

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* owner) : TFilter(owner, "F_Login_Confirmacao") {
    setWindowTitle("Login");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The fields handle Enter and Esc themselves.
    EnterMovesFocus = false;

    Image1 = ui::component<QLabel>(ClientArea, "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    Label1 = ui::component<ui::TLabel>(ClientArea, "Label1", QString("Digite o nome do usuário e a senha"));
    Label2 = ui::component<ui::TLabel>(ClientArea, "Label2", QString("Usuário"));
    Label3 = ui::component<ui::TLabel>(ClientArea, "Label3", QString("Senha"));
    Usuario = ui::component<ui::TEdit>(ClientArea, "Usuario");
    Usuario->setCharCase(ui::TEditCharCase::ecUpperCase);
    Senha = ui::component<ui::TEdit>(ClientArea, "Senha");
    Senha->setCharCase(ui::TEditCharCase::ecLowerCase);
    Senha->setPasswordChar('*');
    Label2->setBuddy(Usuario);
    Label3->setBuddy(Senha);

    auto* grid = new QGridLayout(ClientArea);
    grid->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Usuario, 1, 2);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Senha, 2, 2);
    setTabOrder(Usuario, Senha);

    // The menu's items are reached through its owner; Enter and Esc in the fields have their own
    // handlers, so the menu is not bound to them (its Enter item would swallow the key).
    PopupMenu1 = ui::component<ui::TPopupMenu>(this, "PopupMenu1");
    Ok1 = PopupMenu1->add("Ok1", "Ok", QKeySequence(Qt::Key_Return));
    Cancel1 = PopupMenu1->add("Cancel1", "Cancel", QKeySequence(Qt::Key_Escape), [this] { Cancel1Click(); });

    Query1.Name = "Query1";
    Query1.DatabaseName = "Data_Base";
    Query1.SQL.Add("SELECT /*PRG #4760*/ * FROM DUAL");

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](ui::CloseAction& a) { FormClose(a); };
    Usuario->OnExit = [this] { UsuarioExit(); };
    Usuario->OnKeyPress = [this](QChar& k) { UsuarioKeyPress(k); };
    Senha->OnKeyPress = [this](QChar& k) { SenhaKeyPress(k); };

    // The static initialiser runs at the first construction only, so the texts are registered once
    // and before the first attach.
    static const bool registered = [] {
        ui::LangDispatcher::instance().registerClass(kClasse, textos());
        return true;
    }();
    (void)registered;
    ui::LangDispatcher::instance().attach(this, kClasse);
    DoCreate();
}

// Closes the login connection here too, for a form that is destroyed without having gone through
// FormClose.
TF_Login_Confirmacao::~TF_Login_Confirmacao() {
    ui::LangDispatcher::instance().detach(this);
    Database_Login.Close();
}

void TF_Login_Confirmacao::FormShow() { Query1.Open(); }

// Runs at each activation and overwrites the field, which is why B_OKClick copies the confirmed
// name to current_user.
void TF_Login_Confirmacao::FormActivate() { Usuario->setText(U_MERIX::UsuarioAtual()); }

void TF_Login_Confirmacao::FormClose(ui::CloseAction&) { Database_Login.Close(); }

void TF_Login_Confirmacao::UsuarioExit() { Usuario->setText(Usuario->text().toUpper()); }

void TF_Login_Confirmacao::UsuarioKeyPress(QChar& key) {
    if (key == QChar(0x1b)) {
        // The key is passed by reference; setting it to the null character consumes the Esc, and
        // this is done before the click, which closes the window.
        key = QChar();
        B_Cancela->Click();
    }
}

void TF_Login_Confirmacao::SenhaKeyPress(QChar& key) {
    // Enter confirms from the password field only; the user name field handles just Esc.
    if (key == QChar('\r')) {
        key = QChar();
        B_OK->Click();
    } else if (key == QChar(0x1b)) {
        key = QChar();
        B_Cancela->Click();
    }
}

void TF_Login_Confirmacao::B_OKClick() {
    bool ok = false;
    // A failure to open Query1 counts as a refusal as well: ok stays false and the user gets the
    // same message as for a wrong password.
    try {
        Query1.Open();
        ok = fw::ConectaLoginConfirmacao(Database_Login, Query1.database(), Usuario->Text(), Senha->Text());
    } catch (...) {
    }
    if (ok) {
        // The name is saved before Close, because closing runs FormClose and drops Database_Login.
        // From then on the result lives only in conectou and current_user.
        current_user = Usuario->Text();
        conectou = true;
        Close();
        return;
    }
    // Resets the flag on a refusal, so an earlier success on the same form does not remain in
    // force. The window stays open for another try.
    conectou = false;
    ui::Messages::MessageDlg(ui::LangDispatcher::instance().text(kClasse, "IDS_SENHA_INVALIDA"), ui::MsgDlgType::mtError,
                             ui::mbOK);
    Senha->setFocus(Qt::OtherFocusReason);
}

void TF_Login_Confirmacao::B_CancelaClick() {
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::Cancel1Click() { B_CancelaClick(); }

// Returns true only when the login connection is open at the end, and raises nothing from the
// attempt itself. On success the connection stays open and the caller has to close it; the form
// does so in FormClose.
bool fw::ConectaLoginConfirmacao(db::Database& login, db::Database& origem, const std::string& usuario,
                                 const std::string& senha) {
    try {
        // The previous login is closed first, so that the parameters are changed on a closed
        // connection and Open makes a new attempt with them.
        login.Close();
        // The copy has to come before the three settings below; done afterwards, it would put the
        // library's own user and password back over the typed ones.
        login.Params().Assign(origem.Params());
        // The same server as the library's connection: the database file it has open.
        std::string servidor = origem.Connected() ? origem.connection().path() : origem.Params().Values("SERVER NAME");
        login.Params().setValues("SERVER NAME", servidor);
        login.Params().setValues("USER NAME", usuario);
        login.Params().setValues("PASSWORD", senha);
        login.Open();
    } catch (...) {
        // Any failure is the same refusal; the database's own text is not shown.
    }
    // Outside the try block, so the password is blanked after success and failure alike and does
    // not stay in the parameters. Opening this connection again needs it set anew.
    login.Params().setValues("PASSWORD", "");
    return login.Connected();
}

// Reads through the library's connection, not Database_Login, so it still works once the window
// has closed. A user without a FUNCIONARIO row gets false, and so does one whose value is other
// than 1; only the first row is looked at.
bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT PERMITE_CLIENTE_DEV_ROMANEIO");
    q.SQL.Add("  FROM MERIX_RH.FUNCIONARIO");
    q.SQL.Add(" WHERE USERNAME = :USUARIO");
    // The user who confirmed: the edit shows the session's user again when the window is activated.
    q.ParamByName("USUARIO").AsString(conectou ? current_user : Usuario->Text());
    q.Open();
    if (q.Eof()) return false;
    return q.Fields(0).AsInteger() == 1;
}
