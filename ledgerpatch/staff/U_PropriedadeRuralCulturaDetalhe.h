#pragma once
// TF_PropriedadeRuralCulturaDetalhe: one crop of a rural property (period, planted area, expected
// yield, culture and variety), a row of the property window's crop list.
#include <memory>

#include "framework/CampoCodigo.h"
#include "ledgerpatch/entities/Registro.h"

class TF_PropriedadeRuralCulturaDetalhe : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_PropriedadeRuralCulturaDetalhe(QWidget* owner = nullptr);

    ui::TDBRadioGroup* RgPlantio;
    ui::TDBEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7;
    ui::TSpeedButton *b_UnidadePlantio, *b_UnidadeProdutividade, *b_Cultura, *b_variedade;
    std::unique_ptr<fw::CampoCodigo> UnidadePlantio, UnidadeProdutividade, Cultura, Variedade;
};

extern TF_PropriedadeRuralCulturaDetalhe* F_PropriedadeRuralCulturaDetalhe;
