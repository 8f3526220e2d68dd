// The banded report: page flow, growing memos, groups and totals, PDF text, printing and the viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/Report.h"
#include "platform/report/Viewer.h"

using namespace report;

namespace {

// Creates the process's one QApplication on first call and hands back the same one afterwards.
// `argc` and `argv` are static because QApplication keeps references to them for its whole life.
// The platform plugin is chosen during construction, so the variable has to be set before it; a
// value already in the environment is kept, and otherwise nothing needs a display.
QApplication* app() {
    static int argc = 1;
    static char arg0[] = "test_report";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* a = new QApplication(argc, argv);
    return a;
}

// pdftotext -layout, one string per page.
QStringList pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the split leaves an empty string after the
    // last page. The loop below drops it, and with it any blank pages at the end, so a page count
    // taken from this list covers pages up to the last one with text.
    QStringList pages = text.split(QChar('\f'));
    while (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Leaves `kind` at its default, which makes the item fixed text. Positions and sizes are in
// millimetres, relative to the band that receives the item.
Item label(const QString& text, double left, double top, double width = 40) {
    Item i;
    i.text = text;
    i.left = left;
    i.top = top;
    i.width = width;
    return i;
}

Item field(const std::string& f, double left, double width, ItemKind kind = ItemKind::Field) {
    Item i;
    i.kind = kind;
    i.field = f;
    i.left = left;
    i.width = width;
    i.top = 0.5;
    return i;
}

// A listing like the application's: title, column titles, one line per row with a growing
// memo, footer with print date and page number.
void listing(TReport& r, TablePipeline& data) {
    // The report gets the address of the pipeline, so `data` has to outlive the report's page
    // generation.
    r.DataPipeline = &data;
    r.Title.height = 12;
    // `add` returns a reference to the item inside the band, so the font size set here reaches the
    // stored item and not a temporary.
    r.Title.add(label(QStringLiteral("Relação de Teste"), 0, 2, 150)).fontSize = 12;
    r.ColumnHeader.height = 6;
    r.ColumnHeader.add(label(QStringLiteral("Código"), 0, 0.5, 20));
    r.ColumnHeader.add(label(QStringLiteral("Descrição"), 25, 0.5, 100));
    r.Detail.height = 5;
    r.Detail.add(field("CODIGO", 0, 20));
    Item memo = field("DESCRICAO", 25, 100, ItemKind::Memo);
    memo.stretch = true;
    r.Detail.add(memo);
    r.PageFooter.height = 8;
    r.PageFooter.add(label(QStringLiteral("Emissão:"), 0, 2, 15));
    Item when;
    when.kind = ItemKind::PrintDate;
    when.left = 16;
    when.top = 2;
    r.PageFooter.add(when);
    r.PageFooter.add(label(QStringLiteral("Pag.:"), 160, 2, 10));
    Item page;
    page.kind = ItemKind::PageNumber;
    page.left = 171;
    page.top = 2;
    page.width = 15;
    r.PageFooter.add(page);
    // A fixed print time makes the footer predictable: it prints as 05/03/2024 14:30:00, which the
    // PDF test looks for.
    r.PrintDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0));
}

// Numbers the words from 0 so that a lost or repeated piece of a wrapped memo can be told apart,
// then appends `last` as an end marker. `longText(60, "fimdomemo")` gives palavra0 to palavra59
// and then fimdomemo, 61 words.
QString longText(int words, const QString& last) {
    QStringList w;
    for (int i = 0; i < words; ++i) w << QStringLiteral("palavra%1").arg(i);
    w << last;
    return w.join(' ');
}

// Each test gets a new fixture and so starts with an empty four-column pipeline. SetUp makes sure
// the application exists before the test body lays out text. Several tests add rows with only the
// first two values, as they use no other column.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
    TablePipeline data{{"CODIGO", "DESCRICAO", "GRUPO", "VALOR"}};
};

}  // namespace

// Follows one listing through the PDF and through the page model. 120 rows of 5 mm need 600 mm,
// more than two 297 mm sheets, even before row 7 grows, so page breaks are certain.
TEST_F(ReportTest, PdfCarriesEveryPageWithItsNumberAndTheGrownMemo) {
    for (int i = 1; i <= 120; ++i)
        data.addRow({QString::number(i), i == 7 ? longText(60, QStringLiteral("fimdomemo")) : QStringLiteral("linha %1").arg(i)});
    TReport r;
    listing(r, data);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    r.ExportPdf(pdf);

    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    ASSERT_EQ(pages.size(), r.PageCount());
    // The gap is matched with `\s+` because pdftotext's layout mode renders the distance between
    // the label and the number as a varying run of spaces.
    static const QRegularExpression pageNo(QStringLiteral("Pag\\.:\\s+(\\d+)"));
    static const QRegularExpression emitted(QStringLiteral("Emissão:\\s+05/03/2024 14:30:00"));
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        auto m = pageNo.match(pages[p]);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1).toInt(), p + 1);
        EXPECT_TRUE(pages[p].contains(emitted)) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Descrição")));  // column titles on every page
        EXPECT_EQ(pages[p].contains(QStringLiteral("Relação de Teste")), p == 0);  // title once
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("fimdomemo")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("linha 120")));

    // The memo took several lines and the next row starts below its last line.
    const RenderedPage& first = r.page(0);
    // `nextTop` starts at -1 so that the last check fails if row 8 is not found on the first page,
    // instead of passing by accident.
    double memoBottom = 0, nextTop = -1;
    int memoLines = 0;
    for (const auto& d : first.items) {
        // Each wrapped line of the memo is a drawn item of its own, so counting the matching items
        // counts lines, and the largest bottom edge is the end of the memo.
        if (d.text.contains(QStringLiteral("palavra")) || d.text.contains(QStringLiteral("fimdomemo"))) {
            ++memoLines;
            memoBottom = std::max(memoBottom, d.rect.bottom());
        }
        // Only the code column of row 8 equals "8" exactly; its description is "linha 8" and this
        // page's number is "1".
        if (d.text == QStringLiteral("8")) nextTop = d.rect.top();
    }
    EXPECT_GT(memoLines, 3);
    EXPECT_GE(nextTop, memoBottom - 0.5);
}

TEST_F(ReportTest, MemoTallerThanAPageContinuesOnTheNextPages) {
    data.addRow({QStringLiteral("1"), longText(3000, QStringLiteral("ultimapalavra"))});
    data.addRow({QStringLiteral("2"), QStringLiteral("depois")});
    TReport r;
    listing(r, data);
    const int pages = r.PageCount();
    ASSERT_GE(pages, 2);
    QStringList all;
    for (int p = 0; p < pages; ++p) all += r.page(p).texts();
    // The pages are joined with a space so that a word ending a line or page is still followed by
    // one. The probes below rely on that: "palavra1500 " with its space matches the whole word
    // only.
    const QString joined = all.join(' ');
    for (const char* w : {"palavra0 ", "palavra1500 ", "palavra2999 ", "ultimapalavra", "depois"})
        EXPECT_TRUE(joined.contains(QString::fromLatin1(w))) << w;
    // A word from the middle of the memo must appear exactly once, so a page break neither drops
    // lines nor draws them again on the following page.
    EXPECT_EQ(joined.count(QStringLiteral("palavra1500 ")), 1);
    // Nothing is drawn over the page footer.
    const double footerTop = r.paperSizeMm().height() - r.Page.marginBottom - r.PageFooter.height;
    for (int p = 0; p < pages; ++p)
        for (const auto& d : r.page(p).items) {
            // Restricted to the memo's words because the footer's own items are meant to lie below
            // `footerTop`. The 0.01 mm allows for floating-point rounding.
            if (d.text.startsWith(QStringLiteral("palavra"))) {
                EXPECT_LE(d.rect.bottom(), footerTop + 0.01);
            }
        }
}

TEST_F(ReportTest, GroupFootersAndSummaryTotalTheirRows) {
    struct Row {
        const char* grupo;
        const char* valor;
    };
    for (Row row : {Row{"A", "10"}, Row{"A", "2.5"}, Row{"B", "7"}, Row{"C", "1"}, Row{"C", "1"}, Row{"C", "1"}})
        data.addRow({QStringLiteral("x"), QStringLiteral("d"), QString::fromLatin1(row.grupo), QString::fromLatin1(row.valor)});
    TReport r;
    r.DataPipeline = &data;
    r.Detail.height = 5;
    r.Detail.add(field("VALOR", 0, 20));
    Group g;
    g.field = "GRUPO";
    g.header.height = 5;
    g.header.add(label(QStringLiteral("Grupo"), 0, 0, 15));
    g.header.add(field("GRUPO", 16, 10));
    g.footer.height = 5;
    Item count;
    count.kind = ItemKind::Count;
    count.numberFormat = [](double v) { return QStringLiteral("qtd=%1").arg(v); };
    g.footer.add(count);
    Item sum;
    sum.kind = ItemKind::Sum;
    sum.field = "VALOR";
    sum.left = 50;
    sum.numberFormat = [](double v) { return QStringLiteral("soma=%1").arg(v, 0, 'f', 1); };
    g.footer.add(sum);
    r.Groups.push_back(g);
    r.Summary.height = 5;
    // The group footer already holds its own copies of `count` and `sum`, so changing the format
    // here affects only the items added to the summary. The different prefixes show which band
    // produced a figure.
    count.numberFormat = [](double v) { return QStringLiteral("total=%1").arg(v); };
    r.Summary.add(count);
    sum.numberFormat = [](double v) { return QStringLiteral("geral=%1").arg(v, 0, 'f', 1); };
    r.Summary.add(sum);

    // The "Grupo" caption is left out because it repeats in each group header and would only
    // clutter the expected sequence.
    QStringList got;
    for (const QString& t : r.page(0).texts())
        if (t != QStringLiteral("Grupo")) got << t;
    const QStringList want = {"A", "10", "2.5", "qtd=2", "soma=12.5", "B", "7", "qtd=1", "soma=7.0",
                              "C", "1", "1", "1", "qtd=3", "soma=3.0", "total=6", "geral=22.5"};
    EXPECT_EQ(got, want);
}

TEST_F(ReportTest, BandBackgroundFillsThePrintableWidthUnderItsItems) {
    for (const char* g : {"A", "A", "B"}) data.addRow({QStringLiteral("x"), QStringLiteral("d"), QString::fromLatin1(g), "1"});
    TReport r;
    r.Page.marginLeft = r.Page.marginRight = 10;
    r.DataPipeline = &data;
    r.Detail.height = 5;
    r.Detail.add(field("VALOR", 0, 20));
    Group g;
    g.field = "GRUPO";
    g.header.height = 6;
    g.header.Color = QColor(0xE1, 0xE1, 0xE1);
    g.header.add(field("GRUPO", 0, 20));
    r.Groups.push_back(g);
    const RenderedPage& p = r.page(0);
    // Keeps pointers into the page's item list instead of copies, because the drawing-order check
    // below subtracts the start of that list to get an index. They stay valid as long as the page
    // is not generated again.
    std::vector<const Drawn*> fills;
    for (const Drawn& d : p.items)
        if (d.kind == Drawn::Kind::Fill) fills.push_back(&d);
    ASSERT_EQ(fills.size(), 2u);  // one per group header, none for the detail lines
    EXPECT_EQ(fills[0]->color, QColor(0xE1, 0xE1, 0xE1));
    EXPECT_DOUBLE_EQ(fills[0]->rect.left(), 10);
    // The fill spans the 210 mm sheet less the two 10 mm margins, 190 mm, although the header's
    // only item is 20 mm wide.
    EXPECT_DOUBLE_EQ(fills[0]->rect.width(), 210 - 20);
    EXPECT_DOUBLE_EQ(fills[0]->rect.height(), 6);
    // Drawn before the header's text, so the text stays on top.
    EXPECT_LT(fills[0] - p.items.data(), std::find_if(p.items.begin(), p.items.end(), [](const Drawn& d) {
                                             return d.text == QStringLiteral("A");
                                         }) - p.items.begin());
    EXPECT_EQ(p.texts(), (QStringList{"A", "1", "1", "B", "1"}));
}

TEST_F(ReportTest, EmptyPipelinePrintsOnePageWithHeadersAndFooter) {
    TReport r;
    listing(r, data);
    ASSERT_EQ(r.PageCount(), 1);
    const QStringList t = r.page(0).texts();
    EXPECT_TRUE(t.contains(QStringLiteral("Relação de Teste")));
    // With no rows there is no code column to print a "1", so a match can only come from the page
    // number in the footer.
    EXPECT_TRUE(t.contains(QStringLiteral("1")));  // the page number
    // `page` counts from 0, so index 1 asks for a second page of a one-page report, and that
    // raises an error instead of returning an empty page.
    EXPECT_THROW(r.page(1), ReportError);
}

// A pass is one run of generation from the first page to the last, possibly in several requests.
// Asking for one page starts pass 1, and PageCount finishes that same pass, so BeforePrint still
// has run once. Reset discards the pages, and the next request starts pass 2, whose title shows
// "Passo 2" because the hook runs before the title is laid out.
TEST_F(ReportTest, PagesAreGeneratedOnDemandAndEachPassRunsBeforePrint) {
    for (int i = 0; i < 1000; ++i) data.addRow({QString::number(i), QStringLiteral("linha")});
    TReport r;
    listing(r, data);
    int before = 0;
    r.BeforePrint = [&] {
        ++before;
        r.Title.items[0].text = QStringLiteral("Passo %1").arg(before);
    };
    r.ensurePages(1);
    EXPECT_EQ(r.GeneratedPages(), 1);
    EXPECT_FALSE(r.Complete());
    EXPECT_EQ(before, 1);
    const int pages = r.PageCount();
    // 1000 rows of 5 mm take 5000 mm, at least 17 sheets of 297 mm, so the bound of 10 leaves room
    // for changes in layout.
    EXPECT_GT(pages, 10);
    EXPECT_TRUE(r.Complete());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(r.Passes(), 1);
    r.Reset();
    EXPECT_TRUE(r.page(0).texts().contains(QStringLiteral("Passo 2")));
    EXPECT_EQ(r.Passes(), 2);
}

// One row in ten carries a 41-word memo, so wrapping is part of the measured time. The clock
// covers layout and PDF writing together, since no page has been generated before the export. The
// size check at the end rules out a fast run that wrote next to nothing.
TEST_F(ReportTest, AThousandLinesRenderToPdfWellUnderASecond) {
    for (int i = 0; i < 1000; ++i)
        data.addRow({QString::number(i), i % 10 == 0 ? longText(40, QStringLiteral("fim")) : QStringLiteral("item %1").arg(i)});
    TReport r;
    listing(r, data);
    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    r.ExportPdf(dir.filePath(QStringLiteral("big.pdf")));
    const qint64 ms = t.elapsed();
    RecordProperty("render_ms", int(ms));
    EXPECT_LT(ms, 1000);
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("big.pdf"))).size(), 1000);
}

TEST_F(ReportTest, OutputFailuresRaiseReportErrors) {
    data.addRow({QStringLiteral("1"), QStringLiteral("a")});
    TReport r;
    listing(r, data);
    EXPECT_THROW(r.ExportPdf(QStringLiteral("/nonexistent-dir/x/r.pdf")), ReportError);
    r.DeviceType = Device::PDF;
    EXPECT_THROW(r.Print(), ReportError);  // no file named
}

TEST_F(ReportTest, PrinterJobsCanBeRedirectedToPdf) {
    for (int i = 0; i < 80; ++i) data.addRow({QString::number(i), QStringLiteral("linha %1").arg(i)});
    TReport r;
    listing(r, data);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printer.pdf"));
    TReport::setPrinterPdfRedirect(pdf);
    r.DeviceType = Device::Printer;
    r.Print();
    // The redirect is static and so shared by all reports in the process. It is cleared before the
    // assertions because a failing ASSERT leaves the test at once and would otherwise leave it set
    // for later tests.
    TReport::setPrinterPdfRedirect({});
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), r.PageCount());
    EXPECT_TRUE(pages.back().contains(QStringLiteral("linha 79")));
}

TEST_F(ReportTest, ViewerNavigatesClampsAndReportsItsStatus) {
    for (int i = 0; i < 300; ++i) data.addRow({QString::number(i), QStringLiteral("linha")});
    TReport r;
    listing(r, data);
    TViewer v;
    v.resize(600, 500);
    int pageChanges = 0;
    v.OnPageChange = [&] { ++pageChanges; };
    v.setReport(&r);
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    EXPECT_EQ(v.Status(), QStringLiteral("Página 1"));
    // Binding a report generates just the page being shown. The count is not known yet, which is
    // why the status reads "Página 1" with no total.
    EXPECT_EQ(r.GeneratedPages(), 1);

    struct Step {
        std::function<void()> act;
        int page;
    };
    // Steps run in order, each starting from the page the previous one left. The expected last
    // page is fixed while this table is built, and that PageCount call generates the whole report.
    std::vector<Step> steps = {
        {[&] { v.PriorPage(); }, 1},
        {[&] { v.NextPage(); }, 2},
        {[&] { v.GotoPage(4); }, 4},
        {[&] { v.GotoPage(0); }, 1},
        {[&] { v.GotoPage(100000); }, r.PageCount()},
        {[&] { v.NextPage(); }, r.PageCount()},
        {[&] { v.FirstPage(); }, 1},
        {[&] { v.LastPage(); }, r.PageCount()},
    };
    // Building the table completed the report, so it is reset and bound again; the steps then
    // start on page 1 and have to generate the pages they move to.
    r.Reset();
    v.setReport(&r);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(v.AbsolutePageNo(), steps[i].page);
    }
    EXPECT_TRUE(v.AllPagesGenerated());
    // A single `arg` replaces both `%1` markers, so the page number and the total are the same
    // value after LastPage.
    EXPECT_EQ(v.Status(), QStringLiteral("Página %1 de %1").arg(r.PageCount()));
    EXPECT_GT(pageChanges, 0);

    v.setZoomPercentage(150);
    EXPECT_EQ(v.ZoomPercentage(), 150);
    v.setZoomSetting(ZoomSetting::zsPageWidth);
    // Fitting the width must leave DeadSpace on the left and right of the page inside the
    // viewport; the whole-page setting is checked likewise for top and bottom.
    EXPECT_LE(v.pagePixels().width() + 2 * v.DeadSpace, v.viewport()->width());
    v.setZoomSetting(ZoomSetting::zsWholePage);
    EXPECT_LE(v.pagePixels().height() + 2 * v.DeadSpace, v.viewport()->height());
}

namespace {
// Returns the image as the bytes of a file in the given format. If Qt cannot write that format the
// result is empty, and a case that expects a picture then fails.
QByteArray encoded(const QImage& img, const char* format) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}
}  // namespace

// A picture from a blob fills its box on the page; data that is no PNG, JPEG or BMP draws nothing.
TEST_F(ReportTest, ImageFromABlobIsScaledToItsBox) {
    // The 4 × 2 picture has the same 2:1 shape as the 40 × 20 mm box, so it can fill the box to
    // its edges without distortion.
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The rejected blobs differ in kind: an unsupported signature, a PNG whose signature is right
    // but whose data stops after 20 bytes, an XPM that Qt itself can write, and no data at all.
    struct Case {
        const char* name;
        QByteArray blob;
        bool drawn;
    } cases[] = {
        {"png", encoded(red, "PNG"), true},
        {"jpeg", encoded(red, "JPEG"), true},
        {"bmp", encoded(red, "BMP"), true},
        {"gif signature", QByteArray("GIF89a\x01\x00\x01\x00", 10), false},
        {"png cut short", encoded(red, "PNG").left(20), false},
        {"xpm text", encoded(red, "XPM"), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No pipeline is bound; the page header alone is enough to produce the page.
        TReport r;
        r.PageHeader.height = 30;
        Item logo;
        logo.name = "QRImage1";
        logo.kind = ItemKind::Image;
        logo.left = 5;
        logo.top = 2;
        logo.width = 40;
        logo.height = 20;
        logo.picture = imageFromBlob(c.blob);
        r.PageHeader.add(logo);
        const RenderedPage& p = r.page(0);
        int images = 0;
        for (const auto& d : p.items)
            if (d.kind == Drawn::Kind::Image) {
                ++images;
                EXPECT_EQ(d.rect, QRectF(r.Page.marginLeft + 5, r.Page.marginTop + 2, 40, 20));
            }
        EXPECT_EQ(images, c.drawn ? 1 : 0);

        // Drawn at 1 pixel per millimetre: the whole box is red, just outside it is not.
        QImage page(210, 297, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // The last two arguments are dots per inch: 25.4 of them make one pixel per millimetre, so
        // pixel coordinates can be compared directly with the layout.
        r.paintPage(painter, 0, 25.4, 25.4);
        painter.end();
        // Uses thresholds instead of pure red because JPEG is lossy and scaling may shift the
        // colour slightly.
        auto reddish = [&](int x, int y) {
            QColor px = page.pixelColor(x, y);
            return px.red() > 200 && px.green() < 60 && px.blue() < 60;
        };
        // Top left corner of the box in pixels. The probes lie just inside two opposite corners,
        // then 2 pixels past the right edge (42 of 40) and 2 below the bottom (22 of 20), so a
        // picture drawn too small or too large is noticed.
        const int x0 = int(r.Page.marginLeft) + 5, y0 = int(r.Page.marginTop) + 2;
        EXPECT_EQ(reddish(x0 + 1, y0 + 1), c.drawn);
        EXPECT_EQ(reddish(x0 + 38, y0 + 18), c.drawn);
        EXPECT_FALSE(reddish(x0 + 42, y0 + 10));
        EXPECT_FALSE(reddish(x0 + 10, y0 + 22));
    }
}

// Groups break pages as their rule says (forced, or kept together when they do not fit), a band's
// hook runs per row and may colour it, and the page header and footer show the fields of the
// first and last rows of their page.
TEST_F(ReportTest, GroupBreaksRowHooksAndPageFields) {
    // Codes are ten times the group plus the position, so 0 to 3, 10 to 13 and 20 to 23, while row
    // indexes run from 0 to 11. The header and footer checks below work out the expected codes
    // from the group names.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 4; ++i)
            data.addRow({QString::number(g * 10 + i), QStringLiteral("d"), QStringLiteral("G%1").arg(g),
                         QStringLiteral("1")});
    struct Caso {
        const char* name;
        std::function<bool(int)> quebra;
        bool juntos;
        double alturaDetalhe;
        std::vector<QStringList> paginas;  // group values per page
    };
    // `quebra` receives the index of the group's first row: 4 is where G1 starts, so only G1 is
    // forced onto a new page and G2 follows it. Always answering true still gives three pages,
    // with no blank one before G0. In the kept-together cases, groups are 145 mm and 105 mm tall.
    const std::vector<Caso> casos = {
        {"semQuebra", nullptr, false, 5, {{"G0", "G1", "G2"}}},
        {"todaLinhaNova", [](int) { return true; }, false, 5, {{"G0"}, {"G1"}, {"G2"}}},
        {"segundoGrupo", [](int row) { return row == 4; }, false, 5, {{"G0"}, {"G1", "G2"}}},
        // Each group is 5 + 4 × 35 mm: two do not fit on one page, so each starts a new one.
        {"juntos", nullptr, true, 35, {{"G0"}, {"G1"}, {"G2"}}},
        // 5 + 4 × 25: two fit, the third moves whole to the next page.
        {"doisJuntos", nullptr, true, 25, {{"G0", "G1"}, {"G2"}}},
    };
    for (const Caso& c : casos) {
        TReport r;
        r.DataPipeline = &data;
        r.PageHeader.height = 5;
        r.PageHeader.add(field("CODIGO", 0, 20)).name = "primeiro";
        r.PageFooter.height = 5;
        r.PageFooter.add(field("CODIGO", 50, 20)).name = "ultimo";
        r.Detail.height = c.alturaDetalhe;
        std::vector<int> linhas;
        r.Detail.BeforePrint = [&linhas](Band& b, int row) {
            linhas.push_back(row);
            // Both outcomes assign a colour, so no row depends on what an earlier row left in the
            // band.
            b.Color = row % 2 ? QColor(Qt::white) : QColor(219, 219, 219);
        };
        Group g;
        g.field = "GRUPO";
        g.header.height = 5;
        g.header.add(field("GRUPO", 0, 10));
        g.NewPageBefore = c.quebra;
        g.KeepTogether = c.juntos;
        r.Groups.push_back(g);
        ASSERT_EQ(r.PageCount(), int(c.paginas.size())) << c.name;
        // The hook must run once per row and in order, also when a group is kept together and its
        // height has to be known before it is placed.
        EXPECT_EQ(linhas, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << c.name;
        for (int p = 0; p < r.PageCount(); ++p) {
            QStringList grupos, codigos;
            int cinzas = 0;
            for (const Drawn& d : r.page(p).items) {
                if (d.kind == Drawn::Kind::Fill && d.color == QColor(219, 219, 219)) ++cinzas;
                if (d.kind == Drawn::Kind::Text && d.text.startsWith('G')) grupos << d.text;
                // The detail band has no items, so the texts that are not group names are the page
                // header's code and the footer's, in that order.
                if (d.kind == Drawn::Kind::Text && !d.text.startsWith('G')) codigos << d.text;
            }
            EXPECT_EQ(grupos, c.paginas[p]) << c.name << " page " << p;
            // Each group has four consecutive rows starting at an even index, so two are grey. A
            // page with two groups has 4 grey fills, and 4 × 2 equals 2 × 4.
            EXPECT_EQ(cinzas * 2, int(grupos.size()) * 4) << c.name;
            // Header: the page's first row; footer: its last.
            const int primeiro = grupos.first().mid(1).toInt() * 10;
            // The last row of a group has position 3: a page ending with G1 must show 13 in its
            // footer.
            const int ultimo = grupos.last().mid(1).toInt() * 10 + 3;
            EXPECT_EQ(codigos.first(), QString::number(primeiro)) << c.name;
            EXPECT_EQ(codigos.last(), QString::number(ultimo)) << c.name;
        }
    }
}

// Exporting to a file does not count as printing, so the hook stays silent there. A printer job
// redirected to a PDF does count, which lets the hook be checked without a printer.
TEST_F(ReportTest, AfterPrintRunsOnlyWhenPagesWentToThePrinter) {
    QTemporaryDir dir;
    TReport r;
    listing(r, data);
    int impressos = 0;
    r.AfterPrint = [&impressos] { ++impressos; };
    r.ExportPdf(dir.filePath(QStringLiteral("a.pdf")));
    EXPECT_EQ(impressos, 0);
    TReport::setPrinterPdfRedirect(dir.filePath(QStringLiteral("b.pdf")));
    EXPECT_TRUE(r.PrintToPrinter());
    TReport::setPrinterPdfRedirect({});
    EXPECT_EQ(impressos, 1);
}
