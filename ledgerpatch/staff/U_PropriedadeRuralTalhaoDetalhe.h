#pragma once
// TF_PropriedadeRuralTalhaoDetalhe: one plot of a rural property, with its area and the previous
// and current culture and variety, a row of the property window's plot list.
#include <memory>

#include "framework/CampoCodigo.h"
#include "ledgerpatch/entities/Registro.h"

class TF_PropriedadeRuralTalhaoDetalhe : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_PropriedadeRuralTalhaoDetalhe(QWidget* owner = nullptr);

    ui::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit6, *DBEdit8, *DBEdit10, *DBEdit12;
    ui::TSpeedButton *b_UnidadeArea, *b_CulturaAnterior, *b_CulturaAtual, *b_VariedadeAnterior, *b_VariedadeAtual;
    std::unique_ptr<fw::CampoCodigo> UnidadeArea, CulturaAnterior, CulturaAtual, VariedadeAnterior, VariedadeAtual;
};

extern TF_PropriedadeRuralTalhaoDetalhe* F_PropriedadeRuralTalhaoDetalhe;
