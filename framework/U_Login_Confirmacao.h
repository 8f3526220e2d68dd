#pragma once
// Confirms a person's identity: the typed user name and password open a second login of their own
// on the database of the library's connection. The login lasts only while the dialog is open;
// it proves the password and is used for nothing else. The password is never shown or logged.
#include <QLabel>

#include "framework/C_Filter.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

class TF_Login_Confirmacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr);
    ~TF_Login_Confirmacao() override;

    QLabel* Image1;
    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TLabel* Label3;
    ui::TEdit* Usuario;
    ui::TEdit* Senha;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Ok1;
    ui::TMenuItem* Cancel1;
    db::Query Query1;
    db::Database Database_Login{"Database_Senha"};

    bool conectou = false;     // the last confirmation succeeded
    std::string current_user;  // the confirmed user name
    int codigo_user = 0;       // reserved

    void B_OKClick() override;
    void B_CancelaClick() override;
    void FormShow();
    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void UsuarioExit();
    void UsuarioKeyPress(QChar& key);
    void SenhaKeyPress(QChar& key);
    void Cancel1Click();

    // True when the typed user may add a client with overdue titles to a loading list.
    bool permiteClienteDevRomaneio();

    static std::vector<ui::Translation> textos();
};

extern TF_Login_Confirmacao* F_Login_Confirmacao;

namespace fw {
// The confirmation's second login: `login` connects as the typed user and password to the server
// of `origem` (the database file it has open). Any failure is the same refusal (false); neither
// the typed password nor the copied one stays in the parameter list.
bool ConectaLoginConfirmacao(db::Database& login, db::Database& origem, const std::string& usuario,
                             const std::string& senha);
}  // namespace fw
