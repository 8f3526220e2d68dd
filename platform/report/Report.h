#pragma once
// The banded report: title, page header, column headers, detail lines over a data pipeline (memos
// that grow over several lines, and over pages when they must), group headers and footers, a
// summary and the page footer with print date and page number. Pages are laid out on demand, so
// a preview shows its first page before the rest is generated; the same pages go to the screen,
// to PDF and to a printer. Positions and sizes are millimetres from the band's top-left corner.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace report {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Align { Left, Center, Right };

enum class ItemKind {
    Label,       // `text`
    Field,       // the pipeline's text of `field` in the current row, one line
    Memo,        // `text`, or the value of `field` when one is named, wrapped to the width;
                 // with `stretch` the band grows to hold every line
    Line,        // a horizontal rule over the width at `top`
    PrintDate,   // when the pages were generated, in `format` (Qt date-time format)
    PageNumber,  // the page number, from 1
    Count,       // rows of the band's scope (its group, or the whole report in the summary)
    Sum,         // sum of `field` over the band's scope
    Image,       // `picture`, scaled to the item's box; nothing when it has none
};

// A picture stored in a blob: PNG, JPEG or BMP (recognised by their signatures). A null image for
// anything else, or for data that does not decode.
QImage imageFromBlob(const QByteArray& data);

struct Item {
    std::string name;  // component name, to find the item from code (`findItem`)
    ItemKind kind = ItemKind::Label;
    QString text;
    std::string field;
    double left = 0, top = 0, width = 40, height = 4.5;
    Align align = Align::Left;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 8;  // points
    bool bold = false;
    bool stretch = false;
    QString format;  // PrintDate: date-time format (default "dd/MM/yyyy hh:mm:ss")
    QImage picture;  // Image
    // Count/Sum: how the number is shown (default: no decimals for counts, two for sums); Field:
    // when set, the field's number shown this way instead of the pipeline's text.
    std::function<QString(double)> numberFormat;
};

struct Band {
    bool visible = true;
    double height = 0;  // a band of height 0 is not printed
    std::vector<Item> items;
    // Filled behind the band's items when valid (a detail band's alternating row colour).
    QColor Color;
    // Runs before the band is laid out for a row (-1 outside the rows); may change the band.
    std::function<void(Band& band, int row)> BeforePrint;

    Item& add(Item item);
    Item* find(const std::string& name);
    bool printed() const { return visible && height > 0; }
};

// A group breaks when the text of `field` changes from one row to the next.
struct Group {
    std::string field;
    Band header;
    Band footer;
    // Whether the group starting at `row` begins on a new page (never before the first row of a
    // page); none = no forced break.
    std::function<bool(int row)> NewPageBefore;
    // A group that does not fit in what is left of the page starts on a new one (when it fits on
    // an empty page).
    bool KeepTogether = false;
};

// The rows a report prints.
class Pipeline {
public:
    virtual ~Pipeline() = default;
    // Called once at the start of every generation; may read every row.
    virtual int rowCount() = 0;
    virtual QString text(int row, const std::string& field) = 0;
    virtual double number(int row, const std::string& field) = 0;
};

// Rows held in memory (reports built in code, tests).
class TablePipeline : public Pipeline {
public:
    explicit TablePipeline(std::vector<std::string> columns = {});
    void addRow(std::vector<QString> values);
    void clear() { rows_.clear(); }
    int rowCount() override { return int(rows_.size()); }
    QString text(int row, const std::string& field) override;
    double number(int row, const std::string& field) override;

private:
    int column(const std::string& field) const;
    std::vector<std::string> columns_;
    std::vector<std::vector<QString>> rows_;
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
};

// One thing drawn on a generated page; `rect` in millimetres from the paper's top-left corner.
struct Drawn {
    enum class Kind { Text, Line, Image, Fill } kind = Kind::Text;
    QRectF rect;
    QString text;
    Align align = Align::Left;
    QString fontFamily;
    double fontSize = 8;
    bool bold = false;
    QImage image;  // Image
    QColor color;  // Fill
};

struct RenderedPage {
    std::vector<Drawn> items;
    // Every text of the page, top to bottom (for searching and checks).
    QStringList texts() const;
};

enum class Device { Screen, Printer, PDF };

class TReport {
public:
    TReport();
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    std::string Name;
    PageSetup Page;
    Band Title;         // first page only, under the page header
    Band PageHeader;    // every page
    Band ColumnHeader;  // every page, above the detail lines
    Band Detail;        // one per row
    Band Summary;       // after the last row
    Band PageFooter;    // bottom of every page
    std::vector<Group> Groups;  // outermost first
    Pipeline* DataPipeline = nullptr;

    Device DeviceType = Device::Screen;
    QString TextFileName;          // the PDF file when DeviceType is PDF
    bool ShowPrintDialog = true;   // printer jobs ask the printer and copies first
    QString PrinterName;           // empty = the default printer
    QString DocumentTitle;         // window and job title
    // The date and time printed by PrintDate items; when not set, the moment generation starts.
    QDateTime PrintDateTime;
    // Runs at the start of every generation (labels filled from the caller's state).
    std::function<void()> BeforePrint;
    // Runs after the pages went to a printer (PrintToPrinter, also from a preview's print).
    std::function<void()> AfterPrint;

    Item* findItem(const std::string& name);

    // --- pages (generated on demand)
    // Drops the generated pages; the next request starts a new generation.
    void Reset();
    void ensurePages(int count);  // generates until `count` pages exist or the report ends
    void generateAll();
    bool Complete() const;
    int GeneratedPages() const;
    int PageCount();  // generates every page
    const RenderedPage& page(int index);  // from 0; generates up to it; raises past the end
    // Generations started since the report was made (each runs BeforePrint once).
    int Passes() const { return passes_; }

    QSizeF paperSizeMm() const;

    // --- output
    // Draws a page with its top-left corner at the painter's origin; device pixels per inch and
    // zoom (1 = actual size).
    void paintPage(QPainter& painter, int index, double dpiX, double dpiY, double zoom = 1.0);
    void ExportPdf(const QString& path);  // every page; ReportError when the file can't be written
    void PrintTo(QPrinter& printer);      // every page on an already set-up printer
    // Prints on the printer: dialog first when ShowPrintDialog (cancel prints nothing). Returns
    // whether something was printed.
    bool PrintToPrinter();
    // Prints to DeviceType: Screen shows the preview window modally; Printer as PrintToPrinter;
    // PDF writes TextFileName.
    void Print();

    // Printer jobs go to this PDF file instead of a printer (machines without a printer, tests);
    // empty = the real printer.
    static void setPrinterPdfRedirect(const QString& path);
    static QString printerPdfRedirect();

private:
    struct Layout;
    Layout& layout();
    std::unique_ptr<Layout> layout_;
    int passes_ = 0;
};

}  // namespace report
