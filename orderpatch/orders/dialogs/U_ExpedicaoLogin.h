#pragma once
// TF_ExpedicaoLogin ("Login"): a supervisor confirms with a password the release of a loading list
// whose clients could not all be checked at the state registry. The typed user must hold the
// release right; the password is proved by a second login of its own (the confirmation login's
// mechanism) and never shown or kept.
#include "framework/C_Filter.h"
#include "platform/db/Database.h"

class TF_ExpedicaoLogin : public TFilter {
    Q_OBJECT
public:
    explicit TF_ExpedicaoLogin(QWidget* owner = nullptr);
    ~TF_ExpedicaoLogin() override;

    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TEdit* Usuario;
    ui::TEdit* Senha;
    db::Database Database_Login{"Database_Expedicao"};

    bool Conectou = false;
    std::string Current_User;  // the confirming user, as typed
    int Codigo_User = 0;

    void FormShow();
    void UsuarioExit();
    void SenhaExit();
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    bool confirmando_ = false;
};

extern TF_ExpedicaoLogin* F_ExpedicaoLogin;
