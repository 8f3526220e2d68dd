/*
 * Lists accounting inconsistencies in a grid and prints the same rows as an A4 report. One query
 * feeds both through DS_Inconsistencia, with Q_Relatorio as the link to the report. The
 * constructor sets up the query, the grid and the report layout; FormCreate prepares the company
 * and period texts, and RelatorioBeforePrint copies them into the page header. The code here
 * closes the query but does not open it, so it has to be opened before there are rows to show or
 * print.
 */
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/U_MERIX.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Lang.h"

namespace {

const char* const kClass = "TF_ProcessarContabilizacaoInconsistencia";

// One grid column: the dataset field, the translation key of its title and its width.
struct Coluna {
    const char* field;
    const char* id;
    int width;
};
// The array order is the order of the grid columns, and textosDaLingua matches titles by that
// position.
const Coluna kColunas[] = {{"CODIGO_EMPRESA", "COL_EMPRESA", 70}, {"DATA", "COL_DATA", 80},
                           {"CHAVE", "COL_CHAVE", 90},            {"ESPECIE", "COL_ESPECIE", 70},
                           {"DOCUMENTO", "COL_DOCUMENTO", 90},    {"DESCRICAO", "COL_DESCRICAO", 400}};

void registerTexts() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<ui::Translation> t = TF_Single_Form5::baseTranslations();
    std::vector<ui::Translation> own = {
        {"", "Caption", {"Inconsistências Contábeis", "Inconsistencias Contables", "Accounting Inconsistencies"}},
        {"B_Imprime", "Caption", {"&Imprime", "&Imprime", "&Print"}},
        {"B_Imprime", "Hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
        {"COL_EMPRESA", "", {"Empresa", "Empresa", "Company"}},
        {"COL_DATA", "", {"Data", "Fecha", "Date"}},
        {"COL_CHAVE", "", {"Chave", "Clave", "Key"}},
        {"COL_ESPECIE", "", {"Espécie", "Especie", "Kind"}},
        {"COL_DOCUMENTO", "", {"Documento", "Documento", "Document"}},
        {"COL_DESCRICAO", "", {"Descrição", "Descripción", "Description"}},
    };
    // Own texts follow those of the base form, and both are registered under one class key.
    t.insert(t.end(), own.begin(), own.end());
    ui::LangDispatcher::instance().registerClass(kClass, std::move(t));
}

// Makes a fixed label, placed in millimetres. The name matters where RelatorioBeforePrint looks
// the item up again.
report::Item texto(const char* name, const QString& text, double left, double top, double width, bool bold = false,
                   double size = 8) {
    report::Item i;
    i.name = name;
    i.text = text;
    i.left = left;
    i.top = top;
    i.width = width;
    i.bold = bold;
    i.fontSize = size;
    return i;
}

// Makes an item bound to a dataset field and named after it, 0.5 mm below the top of its band.
report::Item campo(const char* field, double left, double width, report::ItemKind kind = report::ItemKind::Field) {
    report::Item i;
    i.name = field;
    i.kind = kind;
    i.field = field;
    i.left = left;
    i.top = 0.5;
    i.width = width;
    return i;
}

std::string dataCurta(double dias) {
    // Without a configured short format, the date falls back to day, month and year.
    std::string fmt = ui::Application::instance().ShortDateFormat;
    return db::formatDateTime(fmt.empty() ? "dd/mm/yyyy" : fmt, dias);
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent, "F_ProcessarContabilizacaoInconsistencia"), DS_Inconsistencia(&Q_Inconsistencia) {
    registerTexts();
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    resize(900, 480);

    Q_Inconsistencia.Name = "Q_Inconsistencia";
    Q_Inconsistencia.DatabaseName = "Data_Base";
    // i.* carries the full descricao_erro for the report's memo, while the alias descricao, cut to
    // 250 characters, serves the grid column.
    Q_Inconsistencia.SQL.Add("select i.*,");
    Q_Inconsistencia.SQL.Add("       substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia.SQL.Add("  from merix_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia.SQL.Add("order by i.data,");
    Q_Inconsistencia.SQL.Add("         i.especie");

    B_Imprime = addToolButton("B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Imprime->OnClick = [this] { B_ImprimeClick(); };
    // The close button stays the last one of the strip.
    ToolBar1->removeAction(ToolBar1->actions().front());
    ToolBar1->addWidget(B_Sair);

    cxGrid1 = ui::component<ui::DBGrid>(ClientArea, "cxGrid1");
    for (const Coluna& c : kColunas) {
        // The title is left empty here; textosDaLingua fills it.
        ui::TColumn& col = cxGrid1->addColumn(c.field, {}, c.width);
        if (std::string(c.field) == "CODIGO_EMPRESA") {
            // The footer shows the number of rows, not a sum of company codes.
            col.Footer = ui::FooterKind::Count;
            col.FooterFormat = "Total:,0";
        }
    }
    cxGrid1->setDataSource(&DS_Inconsistencia);
    ClientLayout->addWidget(cxGrid1);

    Q_Relatorio.setDataSource(&DS_Inconsistencia);
    montaRelatorio();

    ui::LangDispatcher::instance().attach(this, kClass, [this] { textosDaLingua(); });
    textosDaLingua();
    DoCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    ui::LangDispatcher::instance().detach(this);
    // The grid is a child widget, deleted by the base class after the members of this class are
    // gone. Unlinking it here keeps it from pointing at a destroyed DS_Inconsistencia, and from
    // following the close of the query below.
    cxGrid1->setDataSource(nullptr);
    Q_Inconsistencia.Close();
}

void TF_ProcessarContabilizacaoInconsistencia::textosDaLingua() {
    auto& lang = ui::LangDispatcher::instance();
    auto& cols = cxGrid1->Columns();
    // Both limits are checked, so a differing number of columns cannot run past either list.
    // columnsChanged then tells the grid about the new titles.
    for (size_t i = 0; i < cols.size() && i < std::size(kColunas); ++i)
        cols[i].Title = QString::fromStdString(lang.text(kClass, kColunas[i].id));
    cxGrid1->columnsChanged();
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
    using report::ItemKind;
    Relatorio.Name = "Relatorio";
    Relatorio.DocumentTitle = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio.Page.paper = QPageSize::A4;
    Relatorio.DataPipeline = &Q_Relatorio;
    Relatorio.BeforePrint = [this] { RelatorioBeforePrint(); };

    // Columns, in millimetres across the 190 of the page.
    const double xEmpresa = 0, xEspecie = 16, xDocumento = 34, xDescricao = 62, xData = 150, xChave = 170;

    report::Band& h = Relatorio.PageHeader;
    h.height = 30;
    // add gives back the stored item, so the height is set on the one in the band.
    h.add(texto("ppLabelTitulo", QStringLiteral("Relação Inconsistências Contabilização"), 0, 0, 190, true, 12)).height = 7;
    h.add(texto("ppLabelEmpresa", QStringLiteral("Empresa:"), 0, 9, 16, true));
    // This label and pplbPeriodo start empty and get their text in RelatorioBeforePrint.
    h.add(texto("pplbEmpresa", {}, 17, 9, 170));
    h.add(texto("ppLabelPeriodo", QStringLiteral("Período:"), 0, 14, 16, true));
    h.add(texto("pplbPeriodo", {}, 17, 14, 170));
    h.add(texto("ppLabelColEmpresa", QStringLiteral("Empresa"), xEmpresa, 22, 15, true));
    h.add(texto("ppLabelColEspecie", QStringLiteral("Espécie"), xEspecie, 22, 17, true));
    h.add(texto("ppLabelColDocumento", QStringLiteral("Documento"), xDocumento, 22, 27, true));
    h.add(texto("ppLabelColDescricao", QStringLiteral("Descrição"), xDescricao, 22, 86, true));
    h.add(texto("ppLabelColData", QStringLiteral("Data"), xData, 22, 19, true));
    h.add(texto("ppLabelColChave", QStringLiteral("Chave"), xChave, 22, 20, true));
    report::Item linha;
    linha.kind = ItemKind::Line;
    linha.top = 27.5;
    linha.width = 190;
    h.add(linha);

    report::Band& d = Relatorio.Detail;
    d.height = 5;
    d.add(campo("CODIGO_EMPRESA", xEmpresa, 15));
    d.add(campo("ESPECIE", xEspecie, 17));
    d.add(campo("DOCUMENTO", xDocumento, 27));
    // The report prints the uncut description. Stretching must be set before add, and lets a long
    // text take more than the 4 mm given.
    report::Item memo = campo("DESCRICAO_ERRO", xDescricao, 86, ItemKind::Memo);
    memo.stretch = true;
    memo.height = 4;
    d.add(memo);
    d.add(campo("DATA", xData, 19));
    d.add(campo("CHAVE", xChave, 20));

    report::Band& f = Relatorio.PageFooter;
    f.height = 9;
    // The same line item is reused for the footer. The header keeps its line at 27.5 because add
    // stored a copy.
    linha.top = 1;
    f.add(linha);
    f.add(texto("ppLabelRodape", QStringLiteral("Merix - Sistemas Corporativos - RB"), 0, 3, 70));
    f.add(texto("ppLabelEmissao", QStringLiteral("Emissão:"), 80, 3, 14));
    report::Item quando;
    quando.name = "ppSystemVariableData";
    quando.kind = ItemKind::PrintDate;
    quando.format = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    quando.left = 95;
    quando.top = 3;
    quando.width = 40;
    f.add(quando);
    f.add(texto("ppLabelPagina", QStringLiteral("Pag.:"), 160, 3, 10));
    report::Item pagina;
    pagina.name = "ppSystemVariablePagina";
    pagina.kind = ItemKind::PageNumber;
    pagina.left = 171;
    pagina.top = 3;
    pagina.width = 19;
    f.add(pagina);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    TF_Single_Form5::FormCreate();
    // These texts are held as strings until printing, so a change made before then still reaches
    // the page header. The dates come from the server, not from the workstation's clock.
    sEmpresaContabil = U_MERIX::NomeEmpresa(U_MERIX::EmpresaAtual());
    sPeriodoContabil = dataCurta(U_MERIX::DataHoraServidor());
    sPeriodoContabil += " a ";
    sPeriodoContabil += dataCurta(U_MERIX::DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    // The lookup result is used without a null test, so the names here must match those given in
    // montaRelatorio.
    Relatorio.findItem("pplbEmpresa")->text = QString::fromStdString(sEmpresaContabil);
    Relatorio.findItem("pplbPeriodo")->text = QString::fromStdString(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    // The device is chosen and the report reset before Print, so each click starts a fresh run on
    // the printer.
    Relatorio.DeviceType = report::Device::Printer;
    Relatorio.Reset();
    Relatorio.Print();
}
