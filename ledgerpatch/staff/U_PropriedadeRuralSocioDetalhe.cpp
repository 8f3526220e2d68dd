#include "ledgerpatch/staff/U_PropriedadeRuralSocioDetalhe.h"

TF_PropriedadeRuralSocioDetalhe* F_PropriedadeRuralSocioDetalhe = nullptr;

TF_PropriedadeRuralSocioDetalhe::TF_PropriedadeRuralSocioDetalhe(QWidget* owner)
    : TDetalheRegistro5(owner, "F_PropriedadeRuralSocioDetalhe", QStringLiteral("Propriedade Rural")) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "Nome", QStringLiteral("Nome"));
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "Documento", QStringLiteral("Documento"));
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "Percentual do Capital", QStringLiteral("Percentual do Capital"));
    DBEdit3->setMaximumWidth(110);
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(440);
}
