/*
 * Asks for database, user and password, logs the host in, then lets the person choose a company.
 * Entrar works in two steps: the first press logs in and fills the company list, and a second one
 * enters the chosen company, unless there is just one, which is entered at once. conectado_ holds
 * the state between the presses, and editing a login field resets it. Refusals are turned into
 * messages by recusaDe, which also decides whether a try is used up.
 */
#include "host/erphost/LoginDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/erphost/Keyboard.h"
#include "platform/db/OraError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Messages.h"

namespace host {

namespace {

// A refused login as the person reads it, with Oracle's code after it for support; only a wrong
// user or password counts as a try (a missing file or setting is no guess at the password).
struct Recusa {
    QString texto;
    bool daSenha = false;
};

// Errors that are not an OraError, and codes not listed, keep their own text and use up no try.
// Only code 1017 sets daSenha.
Recusa recusaDe(const std::exception& e, const std::string& banco) {
    const auto* o = dynamic_cast<const db::OraError*>(&e);
    if (o == nullptr) return {QString::fromStdString(e.what())};
    switch (o->code()) {
        case 1017:
            return {"Usuário ou senha inválidos (ORA-01017).", true};
        case 12154:
            return {QString::fromStdString("Arquivo de banco de dados não encontrado: " + banco + " (ORA-12154).")};
        case db::ora::InvalidRolePassword: {
            // Names the settings file in use, or the ways to supply the password when no file is
            // loaded.
            const std::string onde = settings::file().empty()
                                         ? "o arquivo de configurações (--settings) ou em ERP_DATABASE_ROLE_PASSWORD"
                                         : settings::file();
            return {QString::fromStdString("A senha da função do banco não está configurada: veja database/role_password em " +
                                           onde + " (ORA-01979).")};
        }
        default:
            return {QString::fromStdString(e.what())};
    }
}

}  // namespace

LoginDialog::LoginDialog(Host& h, const LoginData& preset, QWidget* parent)
    : QDialog(parent), host_(h), dados_(preset) {
    setObjectName("LoginDialog");
    installErpKeys(this);
    setWindowTitle("Merix - Entrar no sistema");

    auto* form = new QFormLayout;
    EdBanco = new QLineEdit(QString::fromStdString(preset.database), this);
    EdBanco->setObjectName("EdBanco");
    BtBanco = new QPushButton("...", this);
    BtBanco->setObjectName("BtBanco");
    // Push buttons in a dialog are auto-default, and this one comes first; without this, Enter
    // could open the file chooser.
    BtBanco->setAutoDefault(false);
    BtBanco->setToolTip("Escolher o arquivo do banco de dados (F3)");
    setSearch(EdBanco, BtBanco);
    auto* banco = new QHBoxLayout;
    banco->addWidget(EdBanco, 1);
    banco->addWidget(BtBanco);
    auto* rotuloBanco = new QLabel("&Banco de dados:", this);
    rotuloBanco->setBuddy(EdBanco);
    form->addRow(rotuloBanco, banco);

    EdUsuario = new QLineEdit(QString::fromStdString(preset.user), this);
    EdUsuario->setObjectName("EdUsuario");
    form->addRow("&Usuário:", EdUsuario);
    EdSenha = new QLineEdit(this);
    EdSenha->setObjectName("EdSenha");
    EdSenha->setEchoMode(QLineEdit::Password);
    form->addRow("&Senha:", EdSenha);
    CbEmpresa = new QComboBox(this);
    CbEmpresa->setObjectName("CbEmpresa");
    // Stays disabled until a login has read the companies, as the list depends on the user.
    CbEmpresa->setEnabled(false);
    CbEmpresa->setMinimumContentsLength(32);
    CbEmpresa->setPlaceholderText("(lida do banco ao entrar)");
    form->addRow("&Empresa:", CbEmpresa);

    LbMensagem = new QLabel(this);
    LbMensagem->setObjectName("LbMensagem");
    LbMensagem->setWordWrap(true);
    LbMensagem->setTextInteractionFlags(Qt::TextSelectableByMouse);

    BtEntrar = new QPushButton("E&ntrar", this);
    BtEntrar->setObjectName("BtEntrar");
    BtCancelar = new QPushButton("Cancelar", this);
    BtCancelar->setObjectName("BtCancelar");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtEntrar);
    botoes->addWidget(BtCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(LbMensagem);
    layout->addLayout(botoes);

    // Enter in the password logs in, Enter on the company list enters it.
    setEnterButton(EdSenha, BtEntrar);
    setEnterButton(CbEmpresa, BtEntrar);
    connect(BtEntrar, &QPushButton::clicked, this, [this] { Entrar(); });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtBanco, &QPushButton::clicked, this, [this] { escolheBanco(); });
    // textEdited reports typing only, not setText or clear. Emptying the password after a refusal
    // therefore does not come through here, and escolheBanco has to call camposMudaram itself.
    for (QLineEdit* e : {EdBanco, EdUsuario, EdSenha})
        connect(e, &QLineEdit::textEdited, this, [this] { camposMudaram(); });

    mensagem("Informe o usuário e a senha do banco de dados.", false);
    (preset.user.empty() ? EdUsuario : EdSenha)->setFocus();
    resize(480, sizeHint().height());
}

void LoginDialog::mensagem(const QString& texto, bool erro) {
    LbMensagem->setText(texto);
    LbMensagem->setStyleSheet(erro ? "color: #b00020;" : "");
}

void LoginDialog::escolheBanco() {
    auto f = ui::Messages::OpenFileName("Banco de dados", "Banco de dados (*.db)|*.db", EdBanco->text().toStdString());
    if (!f) return;
    EdBanco->setText(QString::fromStdString(*f));
    camposMudaram();
}

// A login already made stands for the fields it was made with only.
void LoginDialog::camposMudaram() {
    // Dropping the flag makes the next Entrar log in again, and the old list goes with it, because
    // another user or database may allow other companies.
    if (!conectado_) return;
    conectado_ = false;
    CbEmpresa->clear();
    CbEmpresa->setEnabled(false);
}

void LoginDialog::Entrar() {
    if (!conectado_) {
        // Starts from the preset so that language and default company, which have no field before
        // the login, are carried along.
        LoginData d = dados_;
        d.database = EdBanco->text().trimmed().toStdString();
        d.user = EdUsuario->text().trimmed().toStdString();
        // Not trimmed, unlike the other two, since blanks can be part of a password.
        d.password = EdSenha->text().toStdString();
        if (d.user.empty()) {
            mensagem("Informe o usuário.", true);
            EdUsuario->setFocus();
            return;
        }
        try {
            host_.login(d);
        } catch (const std::exception& e) {
            const Recusa r = recusaDe(e, d.database);
            if (!r.daSenha) {
                // Nothing the person typed was wrong: the password stays and no try is used.
                mensagem(r.texto, true);
                return;
            }
            // Counted before Esgotado is asked, so the refusal that uses the last try ends the
            // dialog at once.
            ++falhas_;
            EdSenha->clear();
            if (Esgotado()) {
                mensagem(r.texto, true);
                ui::Messages::MessageBox(QString("%1\nTrês tentativas recusadas: o programa será encerrado.")
                                             .arg(r.texto)
                                             .toStdString(),
                                         windowTitle().toStdString(), ui::MB_OK | ui::MB_ICONERROR);
                done(QDialog::Rejected);
                return;
            }
            // The second argument fills both plural endings: 2 gives "2 tentativas restantes", 1
            // gives "1 tentativa restante".
            const int resta = kMaxFalhas - falhas_;
            mensagem(r.texto +
                         QString("\nTente novamente (%1 tentativa%2 restante%2).").arg(resta).arg(resta == 1 ? "" : "s"),
                     true);
            EdSenha->setFocus();
            return;
        }
        // Taken over only after the host accepted the login, so refused input never replaces the
        // stored data.
        dados_ = d;
        conectado_ = true;
        const auto empresas = host_.companies();
        CbEmpresa->clear();
        for (const Company& c : empresas)
            CbEmpresa->addItem(QString("%1 - %2").arg(c.code).arg(QString::fromStdString(c.name)), c.code);
        if (empresas.empty()) {
            mensagem(QString::fromStdString("Nenhuma empresa permitida para o usuário " + d.user + "."), true);
            // With no company to enter, the login does not count, and the next press tries it
            // again, perhaps after the rights were granted.
            conectado_ = false;
            return;
        }
        // findData gives -1 when the default company is not among those allowed; the first entry
        // is chosen then.
        const int preferida = CbEmpresa->findData(dados_.defaultCompany);
        CbEmpresa->setCurrentIndex(preferida >= 0 ? preferida : 0);
        // Stops here so the person can choose; the next press finds conectado_ set and goes
        // straight to the company. With one company the code runs on and enters it.
        if (empresas.size() > 1) {
            CbEmpresa->setEnabled(true);
            CbEmpresa->setFocus();
            mensagem("Escolha a empresa e tecle Entrar.", false);
            return;
        }
    }
    const int empresa = CbEmpresa->currentData().toInt();
    // Skipped when the company is unchanged, because changeCompany repeats the hand-over to every
    // library.
    if (empresa != host_.company()) host_.changeCompany(empresa);
    dados_.defaultCompany = empresa;
    accept();
}

}  // namespace host
