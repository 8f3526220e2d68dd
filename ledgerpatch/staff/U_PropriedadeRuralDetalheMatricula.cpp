#include "ledgerpatch/staff/U_PropriedadeRuralDetalheMatricula.h"

#include "ledgerpatch/staff/PropriedadeRural.h"

TF_PropriedadeRuralDetalheMatricula* F_PropriedadeRuralDetalheMatricula = nullptr;

TF_PropriedadeRuralDetalheMatricula::TF_PropriedadeRuralDetalheMatricula(QWidget* owner)
    : TDetalheRegistro5(owner, "F_PropriedadeRuralDetalheMatricula", QStringLiteral("Detalhes Matrícula")) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "NUMERO_MATRICULA", QStringLiteral("Número da Matrícula"));
    auto area = [this](const char* nome, const char* campo, const QString& rotulo) {
        auto* e = ui::component<ui::TDBEdit>(Campos, nome);
        e->setDataSource(DS);
        e->setDataField(campo);
        e->setMaximumWidth(110);
        Form->addRow(rotulo, propriedade::ComUnidade(e, QStringLiteral("Hectares")));
        return e;
    };
    DBEdit2 = area("DBEdit2", "AREA_PLANTADA", QStringLiteral("Área Plantada"));
    DBEdit3 = area("DBEdit3", "AREA_TOTAL", QStringLiteral("Área Total"));
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(400);
}
