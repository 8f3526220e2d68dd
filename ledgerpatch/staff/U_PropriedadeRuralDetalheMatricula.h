#pragma once
// TF_PropriedadeRuralDetalheMatricula: one land registration of a rural property and its areas.
#include "ledgerpatch/entities/Registro.h"

class TF_PropriedadeRuralDetalheMatricula : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_PropriedadeRuralDetalheMatricula(QWidget* owner = nullptr);

    ui::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3;
};

extern TF_PropriedadeRuralDetalheMatricula* F_PropriedadeRuralDetalheMatricula;
