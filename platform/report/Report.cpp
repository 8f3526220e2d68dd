/*
 * Lays out a banded report into pages of positioned drawing items in millimetres, then paints
 * those pages on the screen, into a PDF or on a printer. Layout holds one generation pass: it
 * reads rows from the pipeline, tracks group changes and totals, and closes a page when the next
 * band does not fit. Pages are made on demand through ensurePages, so a viewer can show the first
 * one before the rest exist, while exporting and printing generate everything first. The finished
 * pages stay cached until Reset, so a change to bands or data shows only after it. Text is broken
 * into lines once, during layout, and painting merely scales the result.
 */
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/report/Viewer.h"

namespace report {

namespace {

constexpr double kMeasureDpi = 1200;  // text is measured at printer resolution, drawn anywhere
// Tolerance in millimetres for sums of band heights: three bands of 0.1 add up to
// 0.30000000000000004 and would otherwise miss a limit of 0.3.
constexpr double kEps = 1e-6;

// Shared by all reports in the process; while it is not empty, PrintToPrinter writes a PDF there
// and shows no dialog.
QString redirect_;

double pxToMm(double px) { return px / kMeasureDpi * 25.4; }
double mmToPx(double mm) { return mm / 25.4 * kMeasureDpi; }

QFont makeFont(const QString& family, double size, bool bold) {
    QFont f(family);
    f.setPointSizeF(size > 0 ? size : 8);
    f.setBold(bold);
    // Plain glyphs: ligatures would turn "fi" into one character in the PDF text.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Line breaking and line heights, measured on an image of printer resolution so that the same
// breaks hold on the screen, in PDF and on paper.
class Measure {
public:
    Measure() : device_(1, 1, QImage::Format_ARGB32) {
        // Qt takes the resolution in dots per metre: 1200 / 0.0254 rounds to 47244.
        int dpm = int(std::lround(kMeasureDpi / 0.0254));
        device_.setDotsPerMeterX(dpm);
        device_.setDotsPerMeterY(dpm);
    }

    double lineHeightMm(const QFont& font) {
        QString key = font.key();
        auto it = lineHeights_.find(key);
        if (it != lineHeights_.end()) return it->second;
        double h = pxToMm(QFontMetricsF(font, &device_).lineSpacing());
        lineHeights_[key] = h;
        return h;
    }

    QStringList wrap(QString text, const QFont& font, double widthMm) {
        QStringList out;
        // The pair goes first; replacing single returns before it would turn one Windows line end
        // into two breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QChar('\r'), QChar('\n'));
        while (text.endsWith(QChar('\n'))) text.chop(1);
        // Blank text yields no lines at all, so an empty stretching memo adds nothing to its
        // band's height.
        if (text.isEmpty()) return out;
        // QTextLayout starts a new line at a LineSeparator but not at a plain line feed.
        text.replace(QChar('\n'), QChar::LineSeparator);
        QTextLayout layout(text, font, &device_);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        // At least one pixel, so that a memo of zero or negative width still gets a usable line
        // width.
        const double width = std::max(1.0, mmToPx(widthMm));
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            // The layout counts the separator and the spaces at a break as part of the line, so
            // they are cut here. A blank line inside the text remains as an empty string and keeps
            // its height.
            QString piece = text.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace())) piece.chop(1);
            out << piece;
        }
        layout.endLayout();
        return out;
    }

private:
    QImage device_;
    std::map<QString, double> lineHeights_;
};

// Built on first use and then kept, so that all layouts share the cached line heights.
Measure& measure() {
    static Measure m;
    return m;
}

bool isGuiApp() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

// ---------------------------------------------------------------------------------------------

QImage imageFromBlob(const QByteArray& data) {
    // The format is chosen by the leading bytes, as a blob carries no file name. Unrecognised or
    // undecodable data gives a null image, which draw() skips.
    const char* format = nullptr;
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        format = "PNG";
    else if (data.startsWith("\xFF\xD8\xFF"))
        format = "JPEG";
    else if (data.startsWith("BM"))
        format = "BMP";
    QImage image;
    if (format) image.loadFromData(data, format);
    return image;
}

Item& Band::add(Item item) {
    items.push_back(std::move(item));
    return items.back();
}

Item* Band::find(const std::string& name) {
    for (auto& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

TablePipeline::TablePipeline(std::vector<std::string> columns) : columns_(std::move(columns)) {}

void TablePipeline::addRow(std::vector<QString> values) {
    // Pads a short row with empty texts and cuts a long one, so text() may index a row by any
    // column number that column() returns.
    values.resize(columns_.size());
    rows_.push_back(std::move(values));
}

int TablePipeline::column(const std::string& field) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (QString::fromStdString(columns_[i]).compare(QString::fromStdString(field), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TablePipeline::text(int row, const std::string& field) {
    int c = column(field);
    if (row < 0 || row >= int(rows_.size()) || c < 0) return {};
    return rows_[row][c];
}

double TablePipeline::number(int row, const std::string& field) { return text(row, field).toDouble(); }

QStringList RenderedPage::texts() const {
    QStringList out;
    for (const auto& d : items)
        if (d.kind == Drawn::Kind::Text) out << d.text;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Layout: one generation pass, advanced band by band until the requested pages exist.

struct TReport::Layout {
    explicit Layout(TReport& r) : rep(r) {}

    // Running count and sums of one group, or of the whole report. Rows are added after their
    // detail band is printed, and a group's scope is cleared when the group starts again.
    struct Scope {
        int count = 0;
        std::map<std::string, double> sums;
    };
    enum class Phase { Rows, Footers, Summary, Done };

    TReport& rep;
    std::vector<RenderedPage> pages;
    bool started = false;
    Phase phase = Phase::Rows;
    int rows = 0;
    int next = 0;
    bool anyRow = false;
    // groupValues and groupScopes run parallel to rep.Groups and are sized once in start(), so no
    // group may be added or removed while the pass is under way.
    std::vector<QString> groupValues;
    std::vector<Scope> groupScopes;
    Scope total;
    std::set<std::string> sumFields;
    QDateTime when;

    RenderedPage cur;
    // All in millimetres from the top edge of the paper: y is where the next band goes, bodyTop
    // where the space below the page's header bands starts, and limit where the body must end.
    double y = 0, bodyTop = 0, limit = 0, paperH = 0;
    // The page header shows the fields of the row about to print, the page footer those of the
    // last row printed on the page (a report's header and footer fields follow its data).
    int linhaAtual = -1;
    // Row of the last band finished on the current page, or -1 if there is none yet.
    int ultimaLinha = -1;

    bool done() const { return phase == Phase::Done; }

    void start() {
        started = true;
        // Runs before anything is read from the report, so it may still set the pipeline, the
        // groups or the bands. The date is taken once, which gives all pages the same time.
        if (rep.BeforePrint) rep.BeforePrint();
        when = rep.PrintDateTime.isValid() ? rep.PrintDateTime : QDateTime::currentDateTime();
        rows = rep.DataPipeline ? std::max(0, rep.DataPipeline->rowCount()) : 0;
        groupValues.assign(rep.Groups.size(), QString());
        groupScopes.assign(rep.Groups.size(), Scope());
        // A set, so a field summed in both a group footer and the summary is added once per row to
        // each scope, not twice.
        for (const Band* b : allBands())
            for (const auto& i : b->items)
                if (i.kind == ItemKind::Sum && !i.field.empty()) sumFields.insert(i.field);
        paperH = rep.paperSizeMm().height();
        openPage();
    }

    std::vector<const Band*> allBands() const {
        std::vector<const Band*> v{&rep.Title, &rep.PageHeader, &rep.ColumnHeader, &rep.Detail, &rep.Summary,
                                   &rep.PageFooter};
        for (const auto& g : rep.Groups) {
            v.push_back(&g.header);
            v.push_back(&g.footer);
        }
        return v;
    }

    // Runs one band (or one step of the end); may close pages.
    void step() {
        if (!started) start();
        switch (phase) {
        case Phase::Rows:
            if (next < rows) {
                doRow(next++);
                return;
            }
            // With no rows this is reached at once: group footers are left out, the summary is
            // emitted with row -1, and the report still has one page.
            phase = Phase::Footers;
            return;
        case Phase::Footers:
            if (anyRow)
                for (int g = int(rep.Groups.size()) - 1; g >= 0; --g)
                    emitBand(rep.Groups[g].footer, rows - 1, &groupScopes[g]);
            phase = Phase::Summary;
            return;
        case Phase::Summary:
            emitBand(rep.Summary, rows > 0 ? rows - 1 : -1, &total);
            closePage();
            phase = Phase::Done;
            return;
        case Phase::Done:
            return;
        }
    }

    void doRow(int r) {
        // Set before any group break, so a page opened for the new group already shows this row in
        // its header.
        linhaAtual = r;
        Pipeline* p = rep.DataPipeline;
        const int groups = int(rep.Groups.size());
        // Finds the outermost group whose value changed; the groups inside it restart too, even if
        // their own value is the same. With groups client and order, a new client closes order and
        // then client, and opens client and then order. The first row opens all groups, which the
        // anyRow test ensures even where a value is empty and equals the initial one.
        int changed = -1;
        for (int g = 0; g < groups; ++g) {
            if (!anyRow || p->text(r, rep.Groups[g].field) != groupValues[g]) {
                changed = g;
                break;
            }
        }
        if (changed >= 0) {
            // Innermost first, with the previous row and the totals gathered so far; the scopes
            // are cleared only in the loop that follows.
            if (anyRow)
                for (int g = groups - 1; g >= changed; --g) emitBand(rep.Groups[g].footer, r - 1, &groupScopes[g]);
            for (int g = changed; g < groups; ++g) {
                groupValues[g] = p->text(r, rep.Groups[g].field);
                groupScopes[g] = Scope();
                const Group& grupo = rep.Groups[g];
                const bool paginaNova = grupo.NewPageBefore && grupo.NewPageBefore(r);
                // No break at the top of the body, where it would leave a page without any
                // content.
                if (y > bodyTop + kEps && (paginaNova || (grupo.KeepTogether && !cabe(g, r)))) {
                    closePage();
                    openPage();
                }
                emitBand(grupo.header, r, nullptr);
            }
        }
        anyRow = true;
        emitBand(rep.Detail, r, nullptr);
        auto add = [&](Scope& s) {
            ++s.count;
            for (const auto& f : sumFields) s.sums[f] += p->number(r, f);
        };
        add(total);
        for (auto& s : groupScopes) add(s);
    }

    // Whether group g starting at row r fits, header to footer, in what is left of the page
    // (a group taller than an empty page is taken as fitting: it will break anyway).
    bool cabe(int g, int r) {
        Pipeline* p = rep.DataPipeline;
        const Group& grupo = rep.Groups[g];
        double h = needed(grupo.header, r, nullptr);
        // groupValues[g] was just set from row r, so the loop takes at least that row and fim - 1
        // is the group's last one.
        int fim = r;
        for (; fim < rows && p->text(fim, grupo.field) == groupValues[g]; ++fim) h += needed(rep.Detail, fim, nullptr);
        h += needed(grupo.footer, fim - 1, nullptr);
        const double vazia = limit - bodyTop;
        return h > vazia + kEps || y + h <= limit + kEps;
    }

    void openPage() {
        cur = RenderedPage();
        y = rep.Page.marginTop;
        // The page footer's declared height is reserved here because closePage draws it at a fixed
        // place, after the body is full.
        const double footer = rep.PageFooter.printed() ? rep.PageFooter.height : 0;
        limit = paperH - rep.Page.marginBottom - footer;
        // The first page is opened before any row is processed, so it looks ahead to row 0; -1
        // means there is no data and field items stay empty.
        const int linha = linhaAtual >= 0 ? linhaAtual : rows > 0 ? 0 : -1;
        placeFixed(rep.PageHeader, linha);
        // pages holds closed pages only, so it is empty just while the first page is being opened,
        // and the title appears once.
        if (pages.empty()) placeFixed(rep.Title, linha);
        placeFixed(rep.ColumnHeader, linha);
        bodyTop = y;
    }

    void closePage() {
        if (rep.PageFooter.printed()) {
            double saved = y;
            y = paperH - rep.Page.marginBottom - rep.PageFooter.height;
            // ultimaLinha is still -1 when no band was finished on this page, for instance in the
            // middle of a split; the row being processed is used then.
            draw(rep.PageFooter, ultimaLinha >= 0 ? ultimaLinha : linhaAtual, nullptr, y);
            y = saved;
        }
        pages.push_back(std::move(cur));
        cur = RenderedPage();
        ultimaLinha = -1;
    }

    // Header bands never break: they are drawn where the page is.
    void placeFixed(const Band& b, int row) {
        if (!b.printed()) return;
        y += draw(b, row, nullptr, y);
    }

    QString itemText(const Item& i, int row, const Scope* scope) const {
        Pipeline* p = rep.DataPipeline;
        switch (i.kind) {
        case ItemKind::Label:
            return i.text;
        case ItemKind::Field:
            if (!p || row < 0) return {};
            return i.numberFormat ? i.numberFormat(p->number(row, i.field)) : p->text(row, i.field);
        case ItemKind::Memo:
            if (i.field.empty()) return i.text;
            return p && row >= 0 ? p->text(row, i.field) : QString();
        case ItemKind::Line:
        case ItemKind::Image:
            return {};
        case ItemKind::PrintDate:
            return when.toString(i.format.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : i.format);
        case ItemKind::PageNumber:
            // The page being built is not in pages yet, hence the 1. The total is unknown here
            // because later pages may not have been laid out.
            return QString::number(pages.size() + 1);
        case ItemKind::Count:
            if (!scope) return {};
            return i.numberFormat ? i.numberFormat(scope->count) : QString::number(scope->count);
        case ItemKind::Sum: {
            // Headers, details and page bands are drawn without a scope, so counts and sums print
            // nothing there. In a footer, a field with no rows added shows 0.00 unless it has its
            // own format.
            if (!scope) return {};
            auto it = scope->sums.find(i.field);
            double v = it == scope->sums.end() ? 0 : it->second;
            return i.numberFormat ? i.numberFormat(v) : QString::number(v, 'f', 2);
        }
        }
        return {};
    }

    void addText(const Item& i, const QRectF& rect, const QString& text) {
        Drawn d;
        d.rect = rect;
        d.text = text;
        d.align = i.align;
        d.fontFamily = i.fontFamily;
        d.fontSize = i.fontSize;
        d.bold = i.bold;
        cur.items.push_back(std::move(d));
    }

    // Draws a band that is never split at `top`; returns its height.
    double draw(const Band& b, int row, const Scope* scope, double top) {
        double height = b.height;
        const double left = rep.Page.marginLeft;
        // Position of this band's first item, needed below to slide the background beneath its
        // content.
        size_t fundo = cur.items.size();
        for (const auto& i : b.items) {
            if (i.kind == ItemKind::Line) {
                Drawn d;
                d.kind = Drawn::Kind::Line;
                d.rect = QRectF(left + i.left, top + i.top, i.width, 0);
                cur.items.push_back(d);
                continue;
            }
            if (i.kind == ItemKind::Image) {
                if (i.picture.isNull()) continue;
                Drawn d;
                d.kind = Drawn::Kind::Image;
                d.rect = QRectF(left + i.left, top + i.top, i.width, i.height);
                d.image = i.picture;  // shared, not copied
                cur.items.push_back(std::move(d));
                continue;
            }
            QString text = itemText(i, row, scope);
            if (i.kind != ItemKind::Memo) {
                if (!text.isEmpty()) addText(i, QRectF(left + i.left, top + i.top, i.width, i.height), text);
                continue;
            }
            QFont f = makeFont(i.fontFamily, i.fontSize, i.bold);
            const double lh = measure().lineHeightMm(f);
            QStringList lines = measure().wrap(text, f, i.width);
            int shown = int(lines.size());
            // A fixed memo shows only whole lines, but at least one: a height of 10 with lines of
            // 3.2 shows 3, and a height of 2 still shows 1.
            if (!i.stretch) shown = std::min(shown, std::max(1, int(std::floor((i.height + kEps) / lh))));
            for (int k = 0; k < shown; ++k) addText(i, QRectF(left + i.left, top + i.top + k * lh, i.width, lh), lines[k]);
            // The space below the memo is kept as it grows. In a band of 10 with a memo at top 2
            // and height 5, the padding is 3; four lines of 3 need 12, so the band becomes 2 + 12
            // + 3 = 17.
            if (i.stretch) height = std::max(height, i.top + std::max(i.height, lines.size() * lh) + padding(b, i));
        }
        // The fill can be made only now that the stretched height is known. It is inserted before
        // the band's own items, since painting follows the list order and would otherwise cover
        // the text.
        if (b.Color.isValid()) {
            Drawn d;
            d.kind = Drawn::Kind::Fill;
            const QSizeF papel = rep.paperSizeMm();
            d.rect = QRectF(left, top, papel.width() - left - rep.Page.marginRight, height);
            d.color = b.Color;
            cur.items.insert(cur.items.begin() + long(fundo), std::move(d));
        }
        return height;
    }

    static double padding(const Band& b, const Item& i) { return std::max(0.0, b.height - (i.top + i.height)); }

    // The height a band needs for this row (stretching memos counted).
    double needed(const Band& b, int row, const Scope* scope) const {
        // Must follow the same height rule as draw(): emitBand decides on the page break and
        // advances y by this value, not by what draw() returns.
        double h = b.height;
        for (const auto& i : b.items) {
            if (i.kind != ItemKind::Memo || !i.stretch) continue;
            QFont f = makeFont(i.fontFamily, i.fontSize, i.bold);
            double lh = measure().lineHeightMm(f);
            int n = int(measure().wrap(itemText(i, row, scope), f, i.width).size());
            h = std::max(h, i.top + std::max(i.height, n * lh) + padding(b, i));
        }
        return h;
    }

    void emitBand(const Band& b, int row, const Scope* scope) {
        // Called before printed() and the measuring, so what it changes in the band takes effect
        // for this very row.
        if (b.BeforePrint) b.BeforePrint(const_cast<Band&>(b), row);
        if (!b.printed()) return;
        const double h = needed(b, row, scope);
        // Breaks only if something already stands below the headers. At the top of the body a new
        // page would offer no more room, so a band that still does not fit goes to split().
        if (y + h > limit + kEps && y > bodyTop + kEps) {
            closePage();
            openPage();
        }
        if (y + h <= limit + kEps) {
            draw(b, row, scope, y);
            y += h;
            if (row >= 0) ultimaLinha = row;
            return;
        }
        split(b, row, scope);
        if (row >= 0) ultimaLinha = row;
    }

    // A band taller than a whole page: its stretching memos continue on the next pages, at least
    // one line per page so that the report always ends.
    void split(const Band& b, int row, const Scope* scope) {
        struct Rest {
            const Item* item;
            QStringList lines;
            double lh;
            int done = 0;
        };
        std::vector<Rest> rests;
        const double left = rep.Page.marginLeft;
        for (const auto& i : b.items) {
            if (i.kind == ItemKind::Memo && i.stretch) {
                QFont f = makeFont(i.fontFamily, i.fontSize, i.bold);
                rests.push_back({&i, measure().wrap(itemText(i, row, scope), f, i.width), measure().lineHeightMm(f)});
                continue;
            }
            // Items that do not stretch are drawn once, on the first page, each through a
            // temporary band of its own.
            Band one;
            one.height = b.height;
            one.items.push_back(i);
            draw(one, row, scope, y);
        }
        bool first = true;
        for (;;) {
            double used = 0;
            bool more = false;
            for (auto& r : rests) {
                const double top = first ? r.item->top : 0;
                // With limit 280, y 50, top 5 and lines of 4, the first page takes floor(225 / 4)
                // = 56 lines. Continuations start at the body's top and take floor(230 / 4) = 57,
                // so 130 lines split into 56, 57 and 17. The minimum of 1 keeps the loop moving
                // when not even one line fits.
                int fit = std::max(1, int(std::floor((limit - y - top + kEps) / r.lh)));
                int k = 0;
                for (; k < fit && r.done < r.lines.size(); ++k, ++r.done)
                    addText(*r.item, QRectF(left + r.item->left, y + top + k * r.lh, r.item->width, r.lh),
                            r.lines[r.done]);
                used = std::max(used, top + k * r.lh);
                if (r.done < r.lines.size()) more = true;
            }
            if (!more) {
                // The next band follows the longest memo's last piece, 17 * 4 = 68 below y in that
                // example. The band's own height counts only if all ended on the first page, and y
                // never passes limit.
                y = std::min(limit, y + std::max(used, first ? b.height : 0.0));
                return;
            }
            closePage();
            openPage();
            first = false;
        }
    }
};

// ---------------------------------------------------------------------------------------------

TReport::TReport() = default;
// Defined below Layout because destroying layout_ needs the complete type.
TReport::~TReport() = default;

Item* TReport::findItem(const std::string& name) {
    for (Band* b : {&Title, &PageHeader, &ColumnHeader, &Detail, &Summary, &PageFooter})
        if (Item* i = b->find(name)) return i;
    for (auto& g : Groups) {
        if (Item* i = g.header.find(name)) return i;
        if (Item* i = g.footer.find(name)) return i;
    }
    return nullptr;
}

TReport::Layout& TReport::layout() {
    if (!layout_) layout_ = std::make_unique<Layout>(*this);
    return *layout_;
}

void TReport::Reset() { layout_.reset(); }

void TReport::ensurePages(int count) {
    Layout& l = layout();
    try {
        // One step may close several pages, so more than count can exist afterwards; a report that
        // ends sooner leaves fewer, which page() checks.
        while (int(l.pages.size()) < count && !l.done()) {
            if (!l.started) ++passes_;
            l.step();
        }
    } catch (...) {
        // A failed pass (the pipeline raised) leaves nothing half made behind.
        layout_.reset();
        throw;
    }
}

// The count is never reached in practice; the loop ends when the layout is done.
void TReport::generateAll() { ensurePages(std::numeric_limits<int>::max()); }

bool TReport::Complete() const { return layout_ && layout_->done(); }

int TReport::GeneratedPages() const { return layout_ ? int(layout_->pages.size()) : 0; }

int TReport::PageCount() {
    generateAll();
    return GeneratedPages();
}

const RenderedPage& TReport::page(int index) {
    if (index < 0) throw ReportError("Página inexistente: " + std::to_string(index + 1));
    // index counts from 0, while the messages count from 1. The returned reference lasts until
    // more pages are generated or Reset is called, as either can move or free the stored pages.
    ensurePages(index + 1);
    if (index >= GeneratedPages()) throw ReportError("Página inexistente: " + std::to_string(index + 1));
    return layout_->pages[index];
}

QSizeF TReport::paperSizeMm() const {
    QSizeF s = QPageSize(Page.paper).size(QPageSize::Millimeter);
    // The size is given upright: A4 is 210 x 297 and becomes 297 x 210 in landscape.
    if (Page.orientation == QPageLayout::Landscape) s.transpose();
    return s;
}

void TReport::paintPage(QPainter& painter, int index, double dpiX, double dpiY, double zoom) {
    const RenderedPage& pg = page(index);
    const double sx = dpiX / 25.4 * zoom, sy = dpiY / 25.4 * zoom;
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : dpiY;
    // Qt turns points into pixels with the device's own resolution, so the font is scaled by the
    // ratio to the requested one. Painting at 192 dpi on a 96 dpi device with zoom 1 doubles the
    // point size, in step with the rectangles.
    const double fontScale = zoom * dpiY / (deviceDpi > 0 ? deviceDpi : dpiY);
    painter.save();
    // Lines are 0.2 mm thick but at least one pixel: at 96 dpi that is 0.76, raised to 1, and at
    // 1200 dpi about 9.4.
    painter.setPen(QPen(Qt::black, std::max(1.0, 0.2 * sx)));
    for (const auto& d : pg.items) {
        if (d.kind == Drawn::Kind::Line) {
            painter.drawLine(QPointF(d.rect.left() * sx, d.rect.top() * sy), QPointF(d.rect.right() * sx, d.rect.top() * sy));
            continue;
        }
        if (d.kind == Drawn::Kind::Fill) {
            painter.fillRect(QRectF(d.rect.left() * sx, d.rect.top() * sy, d.rect.width() * sx, d.rect.height() * sy),
                             d.color);
            continue;
        }
        if (d.kind == Drawn::Kind::Image) {
            painter.drawImage(QRectF(d.rect.left() * sx, d.rect.top() * sy, d.rect.width() * sx, d.rect.height() * sy), d.image);
            continue;
        }
        QFont f = makeFont(d.fontFamily, d.fontSize * fontScale, d.bold);
        painter.setFont(f);
        int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        flags |= d.align == Align::Right ? Qt::AlignRight : d.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        QRectF r(d.rect.left() * sx, d.rect.top() * sy, d.rect.width() * sx, d.rect.height() * sy);
        painter.drawText(r, flags, d.text);
    }
    painter.restore();
}

void TReport::ExportPdf(const QString& path) {
    if (!isGuiApp()) throw ReportError("A geração do relatório precisa da aplicação gráfica");
    if (path.isEmpty()) throw ReportError("Arquivo do relatório não informado");
    generateAll();
    QPdfWriter writer(path);
    writer.setResolution(int(kMeasureDpi));
    writer.setPageSize(QPageSize(Page.paper));
    writer.setPageOrientation(Page.orientation);
    // The items' positions already include the report's margins, so the writer must not add its
    // own.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(DocumentTitle);
    writer.setCreator(QStringLiteral("Merix"));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError("Não foi possível gravar o arquivo " + path.toStdString());
    for (int i = 0; i < GeneratedPages(); ++i) {
        if (i > 0) writer.newPage();
        paintPage(painter, i, writer.resolution(), writer.resolution());
    }
    painter.end();
}

void TReport::PrintTo(QPrinter& printer) {
    generateAll();
    // Puts the origin at the paper's corner instead of the printable area, because the margins are
    // already in the positions.
    printer.setFullPage(true);
    printer.setPageOrientation(Page.orientation);
    printer.setPageSize(QPageSize(Page.paper));
    if (!DocumentTitle.isEmpty()) printer.setDocName(DocumentTitle);
    int from = 1, to = GeneratedPages();
    // A from page of 0 means no range was given, and a to page of 0 means up to the end. With 10
    // pages, 3 to 0 prints 3 to 10, and 3 to 20 is cut to 10 as well.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError("Não foi possível iniciar a impressão");
    for (int p = from; p <= to; ++p) {
        if (p > from) printer.newPage();
        paintPage(painter, p - 1, printer.resolution(), printer.resolution());
    }
    painter.end();
}

bool TReport::PrintToPrinter() {
    if (!isGuiApp()) throw ReportError("A impressão precisa da aplicação gráfica");
    QPrinter printer(QPrinter::HighResolution);
    if (!redirect_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(redirect_);
        PrintTo(printer);
        if (AfterPrint) AfterPrint();
        return true;
    }
    if (!PrinterName.isEmpty()) printer.setPrinterName(PrinterName);
    if (ShowPrintDialog) {
        QPrintDialog dialog(&printer);
        // PageCount lays out the whole report before the dialog opens, as its page range needs the
        // last page number.
        dialog.setMinMax(1, std::max(1, PageCount()));
        // Cancelling returns false and AfterPrint is not called; it is skipped as well when
        // PrintTo throws.
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    PrintTo(printer);
    if (AfterPrint) AfterPrint();
    return true;
}

void TReport::Print() {
    switch (DeviceType) {
    case Device::Screen: {
        TPreviewWindow window(this);
        window.exec();
        return;
    }
    case Device::Printer:
        PrintToPrinter();
        return;
    case Device::PDF:
        ExportPdf(TextFileName);
        return;
    }
}

void TReport::setPrinterPdfRedirect(const QString& path) { redirect_ = path; }
QString TReport::printerPdfRedirect() { return redirect_; }

}  // namespace report
