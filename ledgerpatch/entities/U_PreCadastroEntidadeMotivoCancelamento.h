#pragma once
// TF_PreCadastroEntidadeMotivoCancelamento: asks the reason for cancelling a pre-registration
// (at least ten characters, letters upper-cased as typed).
#include "framework/C_Form5.h"

class TF_PreCadastroEntidadeMotivoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PreCadastroEntidadeMotivoCancelamento(QWidget* owner = nullptr);

    ui::TMemo* mmMotivoCancelamento;
    ui::TSpeedButton* B_Confirmar;
    ui::TMenuItem* Confirmar1;

    void FormShow() override;
    void ConfirmaMotivoCancelamento();
};

extern TF_PreCadastroEntidadeMotivoCancelamento* F_PreCadastroEntidadeMotivoCancelamento;
