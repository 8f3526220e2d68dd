// The grid's columns: defined or made from the fields, their captions, and fitted to their texts.
#include "platform/ui/DBGridInternal.h"

namespace ui {

using namespace grid_internal;

namespace {

std::function<QString(const QString&)>& captionTexts() {
    static std::function<QString(const QString&)> texts;
    return texts;
}

// The cell texts' widths in a font, kept for the process: the texts a column is fitted to come
// back in every window made again (units, names, dates), and each measure lays the text out.
// Kept by font, then by text: a fit asks for every cell in sight, and a key written out for each
// cost a text made per cell.
struct TextWidths {
    std::unordered_map<QString, int> byText;
    int averageChar = -1;
};

TextWidths& textWidthsIn(const QString& fontKey) {
    static std::unordered_map<QString, TextWidths> byFont;
    if (byFont.size() >= 64) byFont.clear();
    return byFont[fontKey];
}

int textWidth(const QFontMetrics& fm, TextWidths& widths, const QString& text) {
    auto it = widths.byText.find(text);
    if (it != widths.byText.end()) return it->second;
    if (widths.byText.size() >= 8192) widths.byText.clear();  // texts from data: keep it bounded
    const int w = fm.horizontalAdvance(text);
    widths.byText.emplace(text, w);
    return w;
}
}  // namespace

TColumn& DBGrid::addColumn(const std::string& field, const QString& title, int width) {
    TColumn c;
    c.FieldName = field;
    c.Title = title;
    c.Width = width;
    // A window adds its columns one by one while its grid has no rows. They are told to the
    // model together, as more header sections (not by a reset that lays every section out again),
    // and their hidden state, widths and footers settled once for the lot: when the event loop
    // comes back (before any paint), at the grid's show, its next rebuild or data event,
    // whichever is first. The caller sets a column's properties after adding it, and a grid of
    // fifty columns paid fifty insertions and fifty fits of every caption.
    const bool append = columns_.empty() ? autoColumns_.empty() : true;
    if (append && !Grouped() && expanded_.empty() && model_->rowCount() == 0 && !model_->newItemWanted() &&
        horizontalHeader()->count() + unannounced_ == columnCount()) {
        columns_.push_back(c);
        ++unannounced_;
        if (!columnsPending_) {
            columnsPending_ = true;
            QMetaObject::invokeMethod(this, [this] { settleColumns(); }, Qt::QueuedConnection);
        }
        return columns_.back();
    }
    columns_.push_back(c);
    columnsChanged();
    return columns_.back();
}

void DBGrid::applyColumnHidden(int i) {
    const TColumn& c = column(i);
    db::Field* f = columnField(i);
    const bool bandHidden = c.Band >= 0 && c.Band < int(bands_.size()) && !bands_[size_t(c.Band)].Visible;
    setColumnHidden(i, !c.Visible || bandHidden || (f && !f->Visible));
}

void DBGrid::columnsChanged() { rebuildColumns(); }

void DBGrid::announceColumns() {
    if (unannounced_ == 0) return;
    if (horizontalHeader()->count() + unannounced_ == columnCount()) {
        model_->announceColumns();
        return;
    }
    // The list was changed under the columns not yet told: the model is laid out again.
    unannounced_ = 0;
    model_->beginReset();
    model_->endReset();
}

void DBGrid::settleColumns() {
    if (!columnsPending_) return;
    columnsPending_ = false;
    announceColumns();
    settleShownColumns();
}

int DBGrid::columnCount() const { return int(columns_.empty() ? autoColumns_.size() : columns_.size()); }

void setGridCaptionTexts(std::function<QString(const QString&)> texts) { captionTexts() = std::move(texts); }

QString DBGrid::columnCaption(int i) const {
    const TColumn& c = column(i);
    QString caption = c.Title;
    if (caption.isEmpty()) {
        db::Field* f = columnField(i);
        caption = q(f ? f->displayLabel() : c.FieldName);
    }
    return captionTexts() ? captionTexts()(caption) : caption;
}

const TColumn& DBGrid::column(int i) const {
    const auto& list = columns_.empty() ? autoColumns_ : columns_;
    return list.at(size_t(i));
}

db::Field* DBGrid::columnField(int i) const {
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active() || i < 0 || i >= columnCount()) return nullptr;
    // Asked for every role of every painted cell and by each footer and caption: the field found
    // last for the column is taken again while it stands at the same place among the dataset's
    // fields under the column's name (a field is only read once found there again).
    const std::string& name = column(i).FieldName;
    if (fieldMemo_.size() < size_t(columnCount())) fieldMemo_.resize(size_t(columnCount()));
    ColumnFieldMemo& m = fieldMemo_[size_t(i)];
    const std::vector<db::Field*>& fields = ds->fieldList();
    if (m.dataset == ds && m.index < fields.size() && fields[m.index] == m.field && m.field->FieldName() == name)
        return m.field;
    db::Field* f = ds->FindField(name);
    m = f ? ColumnFieldMemo{ds, f, size_t(f->Index())} : ColumnFieldMemo{};
    return f;
}

void DBGrid::setMultiSelect(bool on) {
    multiSelect_ = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void DBGrid::rebuildColumns() {
    columnsPending_ = false;  // settled below
    announceColumns();
    db::Dataset* ds = DataSet();
    std::vector<TColumn> automatic;
    if (columns_.empty() && ds && ds->Active())
        for (const auto& f : ds->fieldList()) {
            TColumn c;
            c.FieldName = f->FieldName();
            c.Visible = f->Visible;
            automatic.push_back(c);
        }
    // A dataset opened again over the same columns and rows the view already has (its state
    // change has just brought the rows in) needs no reset of the model: a reset lays the headers
    // and the rows out again. The texts are read again all the same. A closed one over the same
    // columns loses its rows by a removal, for the same reason.
    auto sameColumn = [](const TColumn& a, const TColumn& b) { return a.FieldName == b.FieldName && a.Visible == b.Visible; };
    bool sameColumns = !Grouped() && expanded_.empty() && automatic.size() == autoColumns_.size() &&
                       std::equal(automatic.begin(), automatic.end(), autoColumns_.begin(), sameColumn) &&
                       model_->newItemRow() < 0 && !model_->newItemWanted();
    const int rows = ds && ds->Active() ? ds->fetchedCount() : 0;
    autoColumns_ = std::move(automatic);
    sameColumns = sameColumns && horizontalHeader()->count() == columnCount();
    if (ds && ds->Active()) closedRows_ = false;  // the rows shown are this open's
    if (sameColumns && model_->datasetRows() == rows) {
        model_->refreshAll();
    } else if (sameColumns && rows == 0 && model_->datasetRows() > 0 && !(ds && ds->Active())) {
        // Closed over the same columns: the rows stay (blank) until the event loop comes back, so
        // that the open which mostly follows in the same handler finds them and only has their
        // texts read again, with no removal, insertion and new current row to lay out.
        if (!closedRows_) {
            closedRows_ = true;
            QMetaObject::invokeMethod(this, [this] { settleClosedRows(); }, Qt::QueuedConnection);
        }
        // The columns' hidden state, widths and footers wait with the rows: the open settles
        // them again for its fields, and a grid left closed has them settled with its rows.
        // (Settled here too, the columns a field hides came back at the close, to be hidden again
        // at the open, each a header section shown and hidden and the view laid out again.)
        return;
    } else {
        closedRows_ = false;
        model_->resync(!(sameColumns && rows == 0));
    }
    settleShownColumns();
}

void DBGrid::settleShownColumns() {
    {
        placingColumns_ = true;
        struct Placing {
            bool& on;
            ~Placing() { on = false; }
        } placing{placingColumns_};
        for (int i = 0; i < columnCount(); ++i) applyColumnHidden(i);
        fitColumns();
    }
    refreshFooters();
}

void DBGrid::fitColumns() {
    // Fitted again when the columns change, or when the last fit saw no rows; a re-open over
    // the same columns keeps the widths (and what the clerk dragged them to).
    // The columns are compared with those of the last fit in place: this runs at every open and
    // close of the dataset, and writing them all out into one text to compare cost more than the
    // fit it spared.
    const size_t n = size_t(columnCount());
    bool same = fitKey_.size() == n;
    for (size_t i = 0; same && i < n; ++i) {
        const TColumn& c = column(int(i));
        const FittedColumn& k = fitKey_[i];
        same = k.width == c.Width && k.field == c.FieldName && k.caption == columnCaption(int(i));
    }
    db::Dataset* ds = DataSet();
    const int rows = ds && ds->Active() ? model_->rowCount() : 0;
    if (same && (fittedWithRows_ || rows == 0)) return;
    if (!same) {
        fitKey_.clear();
        fitKey_.reserve(n);
        for (size_t i = 0; i < n; ++i) fitKey_.push_back({column(int(i)).FieldName, columnCaption(int(i)), column(int(i)).Width});
    }
    fittedWithRows_ = rows > 0;
    // The rows in sight (a page before the grid is shown): the cost does not grow with the data.
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    const int page = isVisible() ? viewport()->height() / rowHeight + 1 : 40;
    const int first = std::max(0, rowAt(0));
    const int last = std::min(rows, first + page);
    const QFontMetrics fm(font());
    TextWidths& widths = textWidthsIn(fontKey(font()));
    if (widths.averageChar < 0) widths.averageChar = fm.averageCharWidth();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    const int widest = std::max(120, widths.averageChar * 40);
    for (int i = 0; i < columnCount(); ++i) {
        const TColumn& c = column(i);
        const int caption = horizontalHeader()->sectionSizeHint(i);
        if (c.Width > 0) {
            setColumnWidth(i, std::max(c.Width, caption));
            continue;
        }
        int content = 0;
        if (c.CheckBox) {
            content = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + margin;
        } else {
            for (int r = first; r < last; ++r)
                content = std::max(content, textWidth(fm, widths, model_->data(model_->index(r, i), Qt::DisplayRole).toString()) + margin);
        }
        setColumnWidth(i, std::max(caption, std::min(content, widest)));
    }
}

}  // namespace ui
