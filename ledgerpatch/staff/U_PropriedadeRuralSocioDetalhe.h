#pragma once
// TF_PropriedadeRuralSocioDetalhe: one partner of a rural property and its share of the capital.
#include "ledgerpatch/entities/Registro.h"

class TF_PropriedadeRuralSocioDetalhe : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_PropriedadeRuralSocioDetalhe(QWidget* owner = nullptr);

    ui::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3;
};

extern TF_PropriedadeRuralSocioDetalhe* F_PropriedadeRuralSocioDetalhe;
