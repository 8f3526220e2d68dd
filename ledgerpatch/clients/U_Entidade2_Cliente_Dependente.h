#pragma once
// The dependant dialog of the client window: one row of its dependants' list, saved by the base
// save; a bad CPF is told on leaving the field and refused on saving.
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Cliente_Dependente : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Dependente(QWidget* owner = nullptr);

    ui::TDBEdit* DBEdit1;          // "Nome"
    ui::TDBDateEdit* DBEdit2;      // "Data Nascimento"
    ui::TDBEdit* DBEdit3;          // "RG"
    ui::TDBEdit* DBEdit4;          // "CPF"
    ui::TDBRadioGroup* rgSexo;     // "Sexo"
    ui::TDBRadioGroup* rgGrau;     // "Grau Parentesco"
    ui::TDBRadioGroup* rgSituacao; // "Situação"

    void B_SairClick() override;
    // The CPF passes its check digits (only where the configuration asks for the check).
    static bool CPFAceito(const std::string& cpf);
};

extern TF_Entidade2_Cliente_Dependente* F_Entidade2_Cliente_Dependente;
