#pragma once
// TF_PropriedadeRuralDetalheArrendatario: one lessee contract of a rural property; leaving the
// validity (in months) sets the due date that many calendar months after the server's date.
#include "ledgerpatch/entities/Registro.h"

class TF_PropriedadeRuralDetalheArrendatario : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_PropriedadeRuralDetalheArrendatario(QWidget* owner = nullptr);

    ui::TDBEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit1;
    ui::TDBDateEdit* DBEdit5;
    void DBEdit1Exit();
};

extern TF_PropriedadeRuralDetalheArrendatario* F_PropriedadeRuralDetalheArrendatario;
