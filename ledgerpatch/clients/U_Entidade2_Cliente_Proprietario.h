#pragma once
// The owner dialog of the client window: one row of the client window's owner list, saved by the
// base save (the row is posted, through the client window's owner rules, and committed).
#include "ledgerpatch/entities/Registro.h"
#include "platform/kits/Documentos.h"

class TF_Entidade2_Cliente_Proprietario : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Proprietario(QWidget* owner = nullptr);

    ui::TDBEdit* DBEdit1;  // "Nome"
    ui::TDBEdit* DBEdit2;  // "CPF/CNPJ", digits only
    ui::TDBEdit* DBEdit3;  // "Percentual"
    ui::TDBDateEdit* DBEdit4;  // "Data Entrada"
    kits::TCheckCPF CheckCPF1;
    kits::TCheckCGC CheckCGC1;
};

extern TF_Entidade2_Cliente_Proprietario* F_Entidade2_Cliente_Proprietario;
