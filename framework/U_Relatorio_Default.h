#pragma once
// The report bases of the fixed and run-time listings: A4 portrait, one column, a page header
// with the title and the company logo, and the standard page footer (" MERIX - Sistemas
// Corporativos", "Emissão:" with the print date, "Página:" with the page number).
// TF_Relatorio_Default prints nothing for an empty dataset; TF_Relatorio_Default5 prints the
// header and footer alone and carries the report title "Visualização".
#include <QImage>

#include <memory>

#include "platform/db/DataSource.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Report.h"

class TF_Relatorio_Default {
public:
    TF_Relatorio_Default();
    virtual ~TF_Relatorio_Default();
    TF_Relatorio_Default(const TF_Relatorio_Default&) = delete;
    TF_Relatorio_Default& operator=(const TF_Relatorio_Default&) = delete;

    report::TReport QuickRep1;
    report::Band& QRBand2;  // page header
    report::Band& QRBand4;  // page footer
    report::DatasetPipeline Pipeline;

    // The company logo of the header (the page header's item "QRImage1" prints it); loaded once,
    // before the first print.
    QImage QRImage1;
    bool QRImage1Enabled = true;
    int QRImage1Tag = 0;

    report::Item* QRLabel1();  // the title
    void setTitulo(const QString& titulo);

    // The report's dataset (through its data source); nullptr = none.
    void setDataSource(db::DataSource* ds);
    db::DataSource* DataSource() const { return Pipeline.DataSource(); }

    // Whether the report has anything to print (generation 2 prints nothing for no rows).
    bool TemPaginas();
    // Shows the preview (nothing at all when there is nothing to print).
    void Preview();
    void ExportaPdf(const QString& arquivo);

    // Loads the current company's logo into QRImage1 (a failure leaves it empty).
    void CarregaLogotipo();

protected:
    // Millimetres of the old report's screen units (pixels at 96 per inch).
    static constexpr double kUnidade = 25.4 / 96.0;
    bool imprimeVazio_ = false;
    void antesDeImprimir();
};

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
public:
    TF_Relatorio_Default5();
};
