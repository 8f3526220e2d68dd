/*
 * Lays out a base A4 report, with its page header and footer, once in the constructor. Users of
 * the class set the title and the data source, then call Preview or ExportaPdf, which both ask
 * TemPaginas first and do nothing when it says no. The company logo is fetched late, by the
 * BeforePrint handler, and kept for later prints.
 */
#include "framework/U_Relatorio_Default.h"

#include "framework/U_MERIX.h"

namespace {

// A thin line across the printable width of the page, `top` down its band.
report::Item linhaDaPagina(const char* nome, double top) {
    report::Item i;
    i.name = nome;
    i.kind = report::ItemKind::Line;
    i.top = top;
    i.width = 190;
    i.height = 0.5;
    return i;
}

}  // namespace

// The two bands are references into QuickRep1, so QuickRep1 must stay declared before them in the
// class.
TF_Relatorio_Default::TF_Relatorio_Default() : QRBand2(QuickRep1.PageHeader), QRBand4(QuickRep1.PageFooter) {
    QuickRep1.Name = "QuickRep1";
    QuickRep1.Page.paper = QPageSize::A4;
    QuickRep1.Page.orientation = QPageLayout::Portrait;
    QuickRep1.DataPipeline = &Pipeline;

    QRBand2.height = 22;
    report::Item titulo;
    titulo.name = "QRLabel1";
    titulo.text = QStringLiteral("Título do Relatório");
    titulo.fontFamily = QStringLiteral("Arial");
    titulo.fontSize = 12;
    titulo.bold = true;
    titulo.left = 40;
    titulo.top = 6;
    titulo.width = 140;
    titulo.height = 7;
    QRBand2.add(titulo);
    QRBand2.add(linhaDaPagina("QRShape2", 20));
    report::Item logo;  // the company logo, stretched to its box at the top left
    logo.name = "QRImage1";
    logo.kind = report::ItemKind::Image;
    // The logo covers 0 to 36 across and 1 to 19 down, which keeps it clear of the title at 40 and
    // the line at 20.
    logo.left = 0;
    logo.top = 1;
    logo.width = 36;
    logo.height = 18;
    QRBand2.add(logo);

    QRBand4.height = 8;
    auto rotulo = [this](const char* nome, report::ItemKind k, const QString& texto, double left, double width) {
        report::Item i;
        i.name = nome;
        i.kind = k;
        i.text = texto;
        i.left = left;
        i.top = 2;
        i.width = width;
        i.fontSize = 7;
        QRBand4.add(i);
    };
    QRBand4.add(linhaDaPagina("ShapeRodape", 0.5));
    rotulo("QRLabel4", report::ItemKind::Label, QStringLiteral(" MERIX - Sistemas Corporativos"), 0, 60);
    rotulo("QRLabel5", report::ItemKind::Label, QStringLiteral("Emissão:"), 95, 13);
    rotulo("QRSysData1", report::ItemKind::PrintDate, {}, 108, 30);
    rotulo("QRLabel6", report::ItemKind::Label, QStringLiteral("Página:"), 160, 12);
    rotulo("QRSysData2", report::ItemKind::PageNumber, {}, 172, 15);

    QuickRep1.BeforePrint = [this] { antesDeImprimir(); };
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

// Looked up by name at each call; if the item were renamed, this would give null and setTitulo
// would skip the text.
report::Item* TF_Relatorio_Default::QRLabel1() { return QRBand2.find("QRLabel1"); }

void TF_Relatorio_Default::setTitulo(const QString& titulo) {
    if (report::Item* i = QRLabel1()) i->text = titulo;
    QuickRep1.Reset();
}

void TF_Relatorio_Default::setDataSource(db::DataSource* ds) {
    Pipeline.setDataSource(ds);
    QuickRep1.Reset();
}

void TF_Relatorio_Default::antesDeImprimir() {
    if (QRImage1Enabled && QRImage1Tag == 0) {
        // Marked before loading, so a logo that could not be loaded is not requested again at each
        // print.
        QRImage1Tag = 1;
        CarregaLogotipo();
    }
}

void TF_Relatorio_Default::CarregaLogotipo() {
    if (auto img = U_MERIX::LogotipoEmpresa()) QRImage1 = *img;
    if (report::Item* i = QRBand2.find("QRImage1")) i->picture = QRImage1;
}

bool TF_Relatorio_Default::TemPaginas() { return imprimeVazio_ || Pipeline.rowCount() > 0; }

void TF_Relatorio_Default::Preview() {
    if (!TemPaginas()) return;
    QuickRep1.DeviceType = report::Device::Screen;
    QuickRep1.Reset();
    QuickRep1.Print();
}

void TF_Relatorio_Default::ExportaPdf(const QString& arquivo) {
    if (!TemPaginas()) return;
    QuickRep1.Reset();
    QuickRep1.ExportPdf(arquivo);
}

TF_Relatorio_Default5::TF_Relatorio_Default5() {
    // Makes TemPaginas true without looking at the row count.
    imprimeVazio_ = true;
    QuickRep1.DocumentTitle = QStringLiteral("Visualização");
}
