#pragma once
// TF_RelatorioExportar: the export dialog: a file path and a format ("Excel" or "PDF"); "&Salvar"
// writes the data or the report through a TF_Print_Form5 of its own.
#include "framework/C_Consult_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    ui::TLabel* Label1;  // "Caminho"
    ui::TLabel* Label2;  // "Formato"
    ui::TEdit* caminho;
    ui::TButton* b_arquivo;
    ui::TComboBox* cxComboFormaExportar;

    db::Query* Q_Registro = nullptr;
    report::TReport* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormShow() override;
    void b_arquivoClick();
    void B_LocalizaClick() override;  // "&Salvar"
};

extern TF_RelatorioExportar* F_RelatorioExportar;
