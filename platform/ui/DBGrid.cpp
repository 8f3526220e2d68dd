#include "platform/ui/DBGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"

namespace ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

std::function<QString(const QString&)>& captionTexts() {
    static std::function<QString(const QString&)> texts;
    return texts;
}

QString formatted(const db::Value& v, const std::string& format) {
    if (v.isNull()) return {};
    try {
        if (v.isDate()) return q(db::formatDateTime(format, v.asDate().days));
        if (v.isNumber()) return q(db::formatFloat(format, v.asFloat()));
        return q(v.asString());
    } catch (...) {
        return {};
    }
}
}  // namespace

// ---------------------------------------------------------------------------- model

DBGridModel::DBGridModel(DBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int DBGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DBGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->columnCount(); }

QVariant DBGridModel::data(const QModelIndex& index, int role) const {
    db::Dataset* ds = grid_->DataSet();
    if (!index.isValid() || !ds || !ds->Active() || index.row() >= rows_ || index.row() >= ds->fetchedCount())
        return {};
    const int row = index.row();
    db::Field* f = grid_->columnField(index.column());
    if (!f) return {};
    try {
        switch (role) {
        case Qt::DisplayRole: {
            const TColumn& c = grid_->column(index.column());
            if (!c.DisplayFormat.empty() && f->Kind() == db::FieldKind::Data)
                return formatted(ds->cellValue(row, f->Index()), c.DisplayFormat);
            return q(ds->cellText(row, f->Index()));
        }
        case Qt::EditRole:
            if (row == ds->currentRow()) return q(f->Text());
            return q(ds->cellText(row, f->Index()));
        case Qt::TextAlignmentRole:
            if (f->Alignment == 1 || (f->Alignment == 0 && f->isNumeric()))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (f->Alignment == 2) return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            if (!grid_->OnRowColor) return {};
            QColor bg, fg;
            grid_->OnRowColor(row, bg, fg);
            QColor c = role == Qt::BackgroundRole ? bg : fg;
            return c.isValid() ? QVariant(c) : QVariant();
        }
        default: return {};
        }
    } catch (...) {
        return {};  // a painting cell never raises; the window's rule or the field failed
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= grid_->columnCount())
        return QAbstractTableModel::headerData(section, o, role);
    return grid_->columnCaption(section);
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || grid_->ReadOnly || grid_->column(index.column()).ReadOnly) return fl;
    db::Field* f = grid_->columnField(index.column());
    db::Dataset* ds = grid_->DataSet();
    if (f && ds && !f->ReadOnly && f->Kind() == db::FieldKind::Data && ds->CanModify()) fl |= Qt::ItemIsEditable;
    return fl;
}

bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    db::Dataset* ds = grid_->DataSet();
    db::DataSource* src = grid_->DataSource();
    bool ok = dispatch(
        [&] {
            if (ds->currentRow() != index.row()) ds->setRecNo(index.row() + 1);
            if (ds->State() == db::dsBrowse) {
                if (!src->AutoEdit) Abort();
                ds->Edit();
            }
            db::Field* f = grid_->columnField(index.column());
            if (!f) Abort();
            f->setText(value.toString().toStdString());
        },
        grid_);
    if (ok) emit dataChanged(index, index);
    return ok;
}

bool DBGridModel::canFetchMore(const QModelIndex& parent) const {
    db::Dataset* ds = grid_->DataSet();
    return !parent.isValid() && ds && ds->Active() && !ds->fetchComplete();
}

void DBGridModel::fetchMore(const QModelIndex& parent) {
    db::Dataset* ds = grid_->DataSet();
    if (parent.isValid() || !ds || !ds->Active()) return;
    dispatch([&] { ds->fetchMore(FetchStep); }, grid_);
    resync(false);
}

void DBGridModel::resync(bool reset) {
    db::Dataset* ds = grid_->DataSet();
    int n = ds && ds->Active() ? ds->fetchedCount() : 0;
    if (reset || n < rows_) {
        beginResetModel();
        rows_ = n;
        endResetModel();
    } else if (n > rows_) {
        beginInsertRows(QModelIndex(), rows_, n - 1);
        rows_ = n;
        endInsertRows();
    }
}

void DBGridModel::rowChanged(int row) {
    if (row < 0 || row >= rows_ || columnCount() == 0) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// ---------------------------------------------------------------------------- grid

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) {
        if (i >= 0 && i < columnCount() && OnTitleClick) {
            TColumn c = column(i);  // a copy: the handler may rebuild the columns
            dispatch([&] { OnTitleClick(c); }, this);
        }
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { dispatch(OnDblClick, this); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layoutFooter(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutFooter(); });
    link_.setOwner(this);
    link_.onEvent = [this](const db::DataEvent& e) { onData(e); };
}

DBGrid::~DBGrid() { link_.onEvent = nullptr; }

void DBGrid::setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }

TColumn& DBGrid::addColumn(const std::string& field, const QString& title, int width) {
    TColumn c;
    c.FieldName = field;
    c.Title = title;
    c.Width = width;
    columns_.push_back(c);
    columnsChanged();
    return columns_.back();
}

void DBGrid::columnsChanged() { rebuildColumns(); }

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
    return ds->FindField(column(i).FieldName);
}

void DBGrid::setMultiSelect(bool on) {
    multiSelect_ = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void DBGrid::rebuildColumns() {
    autoColumns_.clear();
    db::Dataset* ds = DataSet();
    if (columns_.empty() && ds && ds->Active())
        for (const auto& f : ds->fieldList()) {
            TColumn c;
            c.FieldName = f->FieldName();
            c.Visible = f->Visible;
            autoColumns_.push_back(c);
        }
    model_->resync(true);
    for (int i = 0; i < columnCount(); ++i) {
        const TColumn& c = column(i);
        db::Field* f = columnField(i);
        setColumnHidden(i, !c.Visible || (f && !f->Visible));
        if (c.Width > 0) setColumnWidth(i, c.Width);
    }
    refreshFooters();
}

void DBGrid::onData(const db::DataEvent& e) {
    using K = db::DataEventKind;
    db::Dataset* ds = DataSet();
    switch (e.kind) {
    case K::DataSetChange:
        rebuildColumns();
        followDataset();
        break;
    case K::FetchMore:
        model_->resync(false);
        break;
    case K::DataSetScroll:
        followDataset();
        break;
    case K::StateChange:
        if (!ds || !ds->Active()) {
            rebuildColumns();
            break;
        }
        if (ds->fetchedCount() != model_->rowCount()) model_->resync(true);
        model_->rowChanged(ds->currentRow());
        followDataset();
        refreshFooters();
        break;
    case K::RecordChange:
    case K::FieldChange:
        if (ds) model_->rowChanged(ds->currentRow());
        refreshFooters();
        break;
    case K::UpdateData:
    case K::Destroyed:
        break;
    }
}

void DBGrid::followDataset() {
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active()) return;
    int r = ds->currentRow();
    if (r >= model_->rowCount()) model_->resync(false);
    if (r < 0 || r >= model_->rowCount() || columnCount() == 0) return;
    syncing_ = true;
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
    while (col < columnCount() - 1 && isColumnHidden(col)) ++col;
    QModelIndex idx = model_->index(r, col);
    auto flags = multiSelect_ ? QItemSelectionModel::NoUpdate
                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(idx, flags);
    syncing_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || current.row() == previous.row()) return;
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active() || ds->currentRow() == current.row()) return;
    if (!dispatch([&] { ds->setRecNo(current.row() + 1); }, this)) {
        // The dataset refused to move (a failed post): the grid goes back to its record.
        QMetaObject::invokeMethod(this, [this] { followDataset(); }, Qt::QueuedConnection);
    }
}

std::vector<db::Bookmark> DBGrid::SelectedRows() const {
    std::vector<db::Bookmark> out;
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active()) return out;
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        if (r < ds->fetchedCount()) out.push_back(ds->rowBookmark(r));
    return out;
}

void DBGrid::selectRow(int row, bool on) {
    if (row < 0 || row >= model_->rowCount() || columnCount() == 0) return;
    selectionModel()->select(model_->index(row, 0), (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                        QItemSelectionModel::Rows);
}

db::Value DBGrid::rowValue(int row, const std::string& field) const {
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active() || row < 0 || !ds->fetchTo(row)) return {};
    db::Field* f = ds->FindField(field);
    return f ? ds->cellValue(row, f->Index()) : db::Value();
}

int DBGrid::rowCountShown() const { return model_->rowCount(); }

QString DBGrid::footerText(int i) const {
    if (i < 0 || i >= columnCount()) return {};
    const TColumn& c = column(i);
    db::Dataset* ds = DataSet();
    if (c.Footer == FooterKind::None || !ds || !ds->Active()) return {};
    try {
        ds->fetchAll();
        int n = ds->fetchedCount();
        if (c.Footer == FooterKind::Count) {
            std::string fmt = c.FooterFormat.empty() ? "0" : c.FooterFormat;
            return q(db::formatFloat(fmt, double(n)));
        }
        db::Field* f = columnField(i);
        if (!f) return {};
        double sum = 0;
        for (int r = 0; r < n; ++r) {
            const db::Value& v = ds->cellValue(r, f->Index());
            if (v.isNumber()) sum += v.asFloat();
        }
        std::string fmt = !c.FooterFormat.empty() ? c.FooterFormat
                          : !c.DisplayFormat.empty() ? c.DisplayFormat
                                                     : f->DisplayFormat;
        return fmt.empty() ? q(db::formatNumberLocale(sum)) : q(db::formatFloat(fmt, sum));
    } catch (...) {
        return {};
    }
}

void DBGrid::refreshFooters() {
    bool any = false;
    for (int i = 0; i < columnCount(); ++i)
        if (column(i).Footer != FooterKind::None) any = true;
    if (!any) {
        if (footer_) {
            delete footer_;
            footer_ = nullptr;
            footerLabels_.clear();
            updateGeometries();
        }
        return;
    }
    if (!footer_) {
        footer_ = new QWidget(this);
        footer_->setObjectName("footer");
        footer_->setAutoFillBackground(true);
        footer_->show();
    }
    for (auto* l : footerLabels_) delete l;
    footerLabels_.clear();
    for (int i = 0; i < columnCount(); ++i) {
        auto* l = new QLabel(footerText(i), footer_);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->show();
        footerLabels_.push_back(l);
    }
    updateGeometries();
}

int DBGrid::footerHeight() const { return footer_ ? fontMetrics().height() + 6 : 0; }

void DBGrid::updateGeometries() {
    // The table sets the margins for its headers; the footer takes a strip under the rows.
    QTableView::updateGeometries();
    QMargins m = viewportMargins();
    if (m.bottom() != footerHeight()) {
        m.setBottom(footerHeight());
        setViewportMargins(m);
    }
    layoutFooter();
}

void DBGrid::layoutFooter() {
    if (!footer_) return;
    int h = footerHeight();
    QRect vp = viewport()->geometry();
    footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);
    for (int i = 0; i < int(footerLabels_.size()); ++i) {
        QLabel* l = footerLabels_[size_t(i)];
        if (isColumnHidden(i)) {
            l->hide();
            continue;
        }
        l->setGeometry(columnViewportPosition(i), 0, columnWidth(i) - 4, h);
        l->show();
    }
}

void DBGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    layoutFooter();
}

}  // namespace ui
