// Painting the grid: the headers' measures kept, the rows' colours and fonts, the grid lines.
#include "platform/ui/DBGridInternal.h"

namespace ui {

using namespace grid_internal;

namespace {

// What the grid's headers measure, kept: the table asks for every section's size after each
// change of its rows (a search re-opens the dataset: the row numbers and the captions are laid out
// again), and measuring a text lays it out with the font each time. The size depends only on the
// text, the header's font and style and whether sort indicators are shown. The model hands the
// kept size to the header as its sections' size hint, so the grid keeps the headers the table
// makes (a header class of its own meant two more headers made and thrown away per grid).
class HeaderMeasures : public QObject {
public:
    explicit HeaderMeasures(QHeaderView* header) : QObject(header), header_(header) { header->installEventFilter(this); }
    QHeaderView* header() const { return header_; }

    // The section's size as the header measures it from its contents; invalid while the header
    // measures (the model is asked again from inside the measure).
    QVariant sizeOf(int logicalIndex) {
        if (measuring_) return {};
        if (sortShown_ != header_->isSortIndicatorShown()) {
            sizes_.clear();
            rows_.reset();
            sortShown_ = header_->isSortIndicatorShown();
        }
        const bool row = header_->orientation() == Qt::Vertical && logicalIndex >= 0 && logicalIndex < 4096;
        if (!row) return measure(logicalIndex);
        // Kept for the row headers of every grid in the same font and style: a row section keeps
        // its measure by its number (the header measures up to 200 of them at each change of
        // the rows, and every grid made measures them again).
        if (!rows_) {
            auto& all = rowMeasures();
            if (all.size() >= 64) all.clear();
            auto& kept = all[styleKey() + QLatin1Char(sortShown_ ? 's' : '-')];
            if (!kept) kept = std::make_shared<std::vector<QSize>>();
            rows_ = kept;
        }
        std::vector<QSize>& rows = *rows_;
        if (size_t(logicalIndex) < rows.size() && rows[size_t(logicalIndex)].isValid()) return rows[size_t(logicalIndex)];
        const QSize size = fromContents(logicalIndex);
        if (rows.size() <= size_t(logicalIndex)) rows.resize(size_t(logicalIndex) + 1);
        rows[size_t(logicalIndex)] = size;
        return size;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == header_ && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)) {
            sizes_.clear();
            rows_.reset();
            fontKey_.clear();
        }
        return false;
    }

private:
    // The header's own measure (its protected member, reached through a class derived from it).
    struct Access : QHeaderView {
        static QSize measure(const QHeaderView* h, int i) { return (h->*&Access::sectionSizeFromContents)(i); }
    };
    QSize fromContents(int logicalIndex) {
        measuring_ = true;
        const QSize size = Access::measure(header_, logicalIndex);
        measuring_ = false;
        return size;
    }
    // A caption's measure depends on its text, the header's font, style, orientation and sort
    // indicator only; the first measure of each is kept for every header of the process, so the
    // grids of a window made again lay none of their captions out again. (A header under a style
    // sheet has rules of its own: its measures are its own.)
    const QString& styleKey() const {
        if (fontKey_.isEmpty())
            fontKey_ = fontKey(header_->font()) + QChar(0) + QString::number(quintptr(header_->style()), 16) +
                       QLatin1Char(header_->orientation() == Qt::Horizontal ? 'h' : 'v') +
                       (header_->style() != QApplication::style() ? QString::number(quintptr(header_), 16) : QString());
        return fontKey_;
    }
    QSize measure(int logicalIndex) {
        QAbstractItemModel* m = header_->model();
        const QString text = m ? m->headerData(logicalIndex, header_->orientation(), Qt::DisplayRole).toString() : QString();
        auto it = sizes_.find(text);
        if (it != sizes_.end()) return it->second;
        const QString key = text + QChar(0) + styleKey() + QLatin1Char(sortShown_ ? 's' : '-');
        auto& shared = measured();
        auto known = shared.find(key);
        const QSize size = known != shared.end() ? known->second : fromContents(logicalIndex);
        if (known == shared.end()) {
            if (shared.size() >= 4096) shared.clear();  // texts made from data: keep it bounded
            shared.emplace(key, size);
        }
        if (sizes_.size() >= 4096) sizes_.clear();
        sizes_.emplace(text, size);
        return size;
    }
    static std::unordered_map<QString, std::shared_ptr<std::vector<QSize>>>& rowMeasures() {
        static std::unordered_map<QString, std::shared_ptr<std::vector<QSize>>> rows;
        return rows;
    }
    static std::unordered_map<QString, QSize>& measured() {
        static std::unordered_map<QString, QSize> sizes;
        return sizes;
    }
    QHeaderView* header_;
    bool measuring_ = false;
    std::unordered_map<QString, QSize> sizes_;   // this header's, by text
    std::shared_ptr<std::vector<QSize>> rows_;   // the row sections', by number
    mutable QString fontKey_;
    bool sortShown_ = false;
};

}  // namespace

QVariant DBGrid::headerMeasure(Qt::Orientation o, int section) const {
    QHeaderView* header = o == Qt::Horizontal ? horizontalHeader() : verticalHeader();
    QPointer<QObject>& kept = headerMeasures_[o == Qt::Horizontal ? 0 : 1];
    auto* measures = static_cast<HeaderMeasures*>(kept.data());
    if (!header || section < 0) return {};
    if (!measures || measures->header() != header) {
        measures = new HeaderMeasures(header);
        kept = measures;
    }
    return measures->sizeOf(section);
}

void DBGrid::rowColors(int row, const TColumn& column, QColor& background, QColor& text) const {
    if (!OnRowColor) return;
    // While the view paints, the row's colours are asked once per row, not once per cell: the
    // rule is the row's. A link column hands the rule its own text colour: asked apart.
    if (!painting_ || column.Link) return OnRowColor(row, background, text);
    if (paintedRow_.colors != row) {
        paintedRow_.colors = -1;
        paintedRow_.background = paintedRow_.text = QColor();
        OnRowColor(row, paintedRow_.background, paintedRow_.text);
        paintedRow_.colors = row;
    }
    background = paintedRow_.background;
    text = paintedRow_.text;
}

QFont DBGrid::rowFont(int row, const TColumn& column) const {
    QFont fo = font();
    if (column.Link) fo.setUnderline(true);
    if (!OnRowFont) return fo;
    if (!painting_ || column.Link) {
        OnRowFont(row, fo);
        return fo;
    }
    if (paintedRow_.font != row) {
        paintedRow_.font = -1;
        paintedRow_.rowFont = fo;
        OnRowFont(row, paintedRow_.rowFont);
        paintedRow_.font = row;
    }
    return paintedRow_.rowFont;
}

bool DBGrid::paintsTextIn(const QColor& c) const {
    // Enabled, its cells paint with the active or the inactive group only.
    if (!c.isValid() || !isEnabled()) return false;
    const QPalette& p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        const QBrush& b = p.brush(g, QPalette::Text);
        if (b.style() != Qt::SolidPattern || b.color() != c) return false;
    }
    return true;
}

void DBGrid::paintEvent(QPaintEvent* e) {
    painting_ = true;
    paintedRow_ = {};
    QTableView::paintEvent(e);
    painting_ = false;
    paintedRow_ = {};
    if (showGrid() && QTableView::gridStyle() == Qt::NoPen && gridStyle_ == Qt::SolidLine) paintGridLines(e->region());
}

void DBGrid::setGridStyle(Qt::PenStyle style) {
    gridStyle_ = style;
    applyGridStyle();
}

void DBGrid::applyGridStyle() {
    // A style that draws the left and top lines too keeps them all.
    const bool own = gridStyle_ == Qt::SolidLine && !spans_ &&
                     !style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, nullptr, this);
    const Qt::PenStyle view = own ? Qt::NoPen : gridStyle_;
    if (QTableView::gridStyle() != view) QTableView::setGridStyle(view);
}

// The lines the view draws after its cells, one pixel wide at the bottom of each row and the end
// of each column over each painted rectangle (the rows and columns the headers hold, nothing past
// them), drawn as filled rectangles: the view strokes each line pixel by pixel.
void DBGrid::paintGridLines(const QRegion& region) {
    QHeaderView* rows = verticalHeader();
    QHeaderView* cols = horizontalHeader();
    if (rows->count() == 0 || cols->count() == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rtl = isRightToLeft();
    QPainter painter(viewport());
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), rows->length() - rows->offset() - 1));
        const int x = cols->length() - cols->offset() - 1;
        if (rtl) area.setLeft(std::max(area.left(), viewport()->width() - x));
        else area.setRight(std::min(area.right(), x));
        if (area.isEmpty()) continue;
        const int top = rows->visualIndexAt(area.top());
        int bottom = rows->visualIndexAt(area.bottom());
        if (top < 0) continue;
        if (bottom < 0) bottom = rows->count() - 1;
        int left = cols->visualIndexAt(area.left()), right = cols->visualIndexAt(area.right());
        if (rtl) std::swap(left, right);
        if (left < 0) left = 0;
        if (right < 0) right = cols->count() - 1;
        for (int v = top; v <= bottom; ++v) {
            const int row = rows->logicalIndex(v);
            if (rows->isSectionHidden(row)) continue;
            painter.fillRect(QRect(area.left(), rowViewportPosition(row) + rowHeight(row) - 1, area.width(), 1), color);
        }
        for (int h = left; h <= right; ++h) {
            const int col = cols->logicalIndex(h);
            if (cols->isSectionHidden(col)) continue;
            const int at = columnViewportPosition(col) + (rtl ? 0 : columnWidth(col) - 1);
            painter.fillRect(QRect(at, area.top(), 1, area.height()), color);
        }
    }
}

}  // namespace ui
