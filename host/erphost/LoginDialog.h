#pragma once
// The host's login: database file, user, password and the company of the session. The company
// list is read from the database once the user is logged in (the companies the user may work
// with). A refusal is said in Portuguese with Oracle's code after it and the user may try again; a
// wrong user or password counts as a try, and after the third the window says so and closes (the
// host then exits with 1). A missing database file or role password uses up no try.
#include <QDialog>

#include <string>

#include "host/Host.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace host {

class LoginDialog : public QDialog {
public:
    static constexpr int kMaxFalhas = 3;

    // `preset` fills the fields (--db, --user, --company); the login runs on `h`.
    LoginDialog(Host& h, const LoginData& preset, QWidget* parent = nullptr);

    // "Entrar": logs in with the fields and lists the user's companies; once a company is chosen
    // (at once when there is only one), makes it the session's and closes the window accepted.
    void Entrar();

    int Falhas() const { return falhas_; }
    // True when the window closed after the last allowed failure.
    bool Esgotado() const { return falhas_ >= kMaxFalhas; }
    // The login as it was accepted (the password included, for the hand-over).
    const LoginData& Dados() const { return dados_; }

    QLineEdit* EdBanco = nullptr;
    QPushButton* BtBanco = nullptr;
    QLineEdit* EdUsuario = nullptr;
    QLineEdit* EdSenha = nullptr;
    QComboBox* CbEmpresa = nullptr;
    QLabel* LbMensagem = nullptr;
    QPushButton* BtEntrar = nullptr;
    QPushButton* BtCancelar = nullptr;

private:
    void escolheBanco();
    void camposMudaram();
    void mensagem(const QString& texto, bool erro);

    Host& host_;
    LoginData dados_;
    bool conectado_ = false;
    int falhas_ = 0;
};

}  // namespace host
