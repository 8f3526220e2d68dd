#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies recorded by an on-line
// accounting error, in a grid with their count, and printed as a listing.
#include <string>

#include "framework/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query Q_Inconsistencia;
    db::DataSource DS_Inconsistencia;
    ui::DBGrid* cxGrid1;
    ui::TSpeedButton* B_Imprime;
    report::DatasetPipeline Q_Relatorio;
    report::TReport Relatorio;

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate() override;
    void FormShow() override;
    void B_ImprimeClick();
    void RelatorioBeforePrint();

private:
    void montaRelatorio();
    void textosDaLingua();
};
