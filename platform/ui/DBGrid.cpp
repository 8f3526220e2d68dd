// The data grid: its cell editors and look-ups, its bands and detail level, and how it follows
// its dataset (data events, the current row and column, the selection).
#include "platform/ui/DBGridInternal.h"

namespace ui {

using namespace grid_internal;

// ---------------------------------------------------------------------------- grid

namespace {

// The cell editors: a combo for the drop-down and lookup columns, the default line edit otherwise.
// Text cells are painted with their layouts kept; the style paints the others.
class CellEditors : public QStyledItemDelegate {
public:
    explicit CellEditors(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (paintTextCell(painter, opt)) return;
        const QWidget* w = opt.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TColumn& c = grid_->column(index.column());
        if (!c.isChoice()) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                FieldLimits limits;
                applyFieldLimits(line, grid_->columnField(index.column()), limits);
                if (c.EditButton) addEditButton(line, index.column());
            }
            return editor;
        }
        auto* box = new QComboBox(parent);
        if (c.LookupSource) {
            for (const auto& [texto, chave] : grid_->lookupChoices(c)) box->addItem(texto, chave);
        } else {
            box->addItems(c.PickList);
        }
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = qobject_cast<QComboBox*>(editor);
        const TColumn& c = grid_->column(index.column());
        if (!box || !c.isChoice()) return QStyledItemDelegate::setEditorData(editor, index);
        const QString v = index.data(Qt::EditRole).toString();
        box->setCurrentIndex(c.LookupSource ? box->findData(v) : box->findText(v));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* box = qobject_cast<QComboBox*>(editor);
        const TColumn& c = grid_->column(index.column());
        if (!box || !c.isChoice()) return QStyledItemDelegate::setModelData(editor, model, index);
        if (box->currentIndex() < 0) return;
        model->setData(index, c.LookupSource ? box->currentData() : QVariant(box->currentText()), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        auto* button = editor->findChild<QToolButton*>(QStringLiteral("editButton"), Qt::FindDirectChildrenOnly);
        if (!button) return;
        const int w = std::min(editor->height(), editor->width() / 2);
        button->setGeometry(editor->width() - w, 0, w, editor->height());
        static_cast<QLineEdit*>(editor)->setTextMargins(0, 0, w, 0);
    }

private:
    // The button does not take the focus, so a click keeps the editor open until it has written
    // what was typed; the editor is closed before the handler runs, as the handler may write the
    // cell itself (a search) and the editor's text would then overwrite it.
    void addEditButton(QLineEdit* line, int column) const {
        auto* button = new QToolButton(line);
        button->setObjectName(QStringLiteral("editButton"));
        button->setText(QStringLiteral("..."));
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        auto* self = const_cast<CellEditors*>(this);
        DBGrid* grid = grid_;
        QObject::connect(button, &QToolButton::clicked, line, [self, grid, line, column] {
            emit self->commitData(line);
            emit self->closeEditor(line, QAbstractItemDelegate::NoHint);
            if (!grid->OnEditButtonClick || column >= grid->columnCount()) return;
            const TColumn c = grid->column(column);  // a copy: the handler may rebuild the columns
            dispatch([&] { grid->OnEditButtonClick(c); }, grid);
        });
    }

    DBGrid* grid_;
};

}  // namespace

QString DBGrid::lookupText(const TColumn& c, const QString& key) const {
    // Called for every painted cell: the list is walked in place, nothing is copied.
    db::Dataset* lista = c.LookupSource ? c.LookupSource->DataSet() : nullptr;
    if (key.isEmpty() || !lista || !lista->Active()) return {};
    db::Field* chave = lista->FindField(c.LookupKeyField);
    db::Field* texto = lista->FindField(c.LookupListField);
    if (!chave || !texto) return {};
    const std::string k = key.toStdString();
    lista->fetchAll();
    for (int i = 0; i < lista->fetchedCount(); ++i)
        if (lista->cellText(i, chave->Index()) == k) return q(lista->cellText(i, texto->Index()));
    return {};
}

std::vector<std::pair<QString, QString>> DBGrid::lookupChoices(const TColumn& c) const {
    std::vector<std::pair<QString, QString>> r;
    db::Dataset* lista = c.LookupSource ? c.LookupSource->DataSet() : nullptr;
    if (!lista || !lista->Active()) return r;
    db::Field* chave = lista->FindField(c.LookupKeyField);
    db::Field* texto = lista->FindField(c.LookupListField);
    if (!chave || !texto) return r;
    lista->fetchAll();
    for (int i = 0; i < lista->fetchedCount(); ++i)
        r.emplace_back(q(lista->cellText(i, texto->Index())), q(lista->cellText(i, chave->Index())));
    return r;
}

namespace {

// The column captions: a section painted before with the same caption, state, size, palette and
// font is copied (the style drew each section's bevel and caption anew at every paint, about as
// much as a screen of cells).
class GridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QStyleOptionHeaderV2 opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        const bool kept = paintKeptHeaderSection(painter, rect, opt, this, [&](QPainter* p, const QRect& r) {
            QHeaderView::paintSection(p, r, logicalIndex);
        });
        if (!kept) QHeaderView::paintSection(painter, rect, logicalIndex);
    }
};

// The scroll bars: one painted before at the same size, range, position, state and palette is
// copied. Pressed or under the pointer it paints itself, as the option then names the part.
class GridScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (pressed_ || isSliderDown() || underMouse()) return QScrollBar::paintEvent(e);
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        opt.activeSubControls = QStyle::SC_None;
        QPainter painter(this);
        const bool kept = paintKeptScrollBar(&painter, opt, this, [&](QPainter* p) {
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, p, this);
        });
        if (kept) return;
        painter.end();
        QScrollBar::paintEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = true;
        QScrollBar::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        pressed_ = false;
        QScrollBar::mouseReleaseEvent(e);
    }

private:
    bool pressed_ = false;
};

}  // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this)) {
    // The view's own handling of its bars (the fetch of more rows at the end, the steps) goes
    // with them: the scroll area moves only its own connections to a bar set in place.
    setHorizontalScrollBar(new GridScrollBar(Qt::Horizontal, this));
    setVerticalScrollBar(new GridScrollBar(Qt::Vertical, this));
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &DBGrid::verticalScrollbarAction, Qt::UniqueConnection);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &DBGrid::horizontalScrollbarAction, Qt::UniqueConnection);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DBGrid::verticalScrollbarValueChanged, Qt::UniqueConnection);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &DBGrid::horizontalScrollbarValueChanged,
            Qt::UniqueConnection);
    // As the table's own: clickable, their sections highlighted with the current column and row.
    // The row numbers are copied as the captions are: a screen of them was drawn by the style at
    // every paint, more than the captions above them.
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        auto* header = new GridHeader(o, this);
        header->setSectionsClickable(true);
        header->setHighlightSections(true);
        if (o == Qt::Horizontal) setHorizontalHeader(header);
        else setVerticalHeader(header);
    }
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only cells the model calls editable open an editor: a read-only grid never does.
    // (A double click stays the window's own: it opens a detail or a search.)
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new CellEditors(this));
    setTabKeyNavigation(false);
    applyGridStyle();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) {
        if (i >= 0 && i < columnCount() && OnTitleClick) {
            TColumn c = column(i);  // a copy: the handler may rebuild the columns
            dispatch([&] { OnTitleClick(c); }, this);
        }
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { dispatch(OnDblClick, this); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { onClicked(i); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!placingColumns_) layoutFooter();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutFooter(); });
    link_.setOwner(this);
    link_.onEvent = [this](const db::DataEvent& e) { onData(e); };
}

DBGrid::~DBGrid() {
    link_.onEvent = nullptr;
    if (detailSource_) detailSource_->unsubscribe(detailSub_);
}

int DBGrid::addBand(const QString& caption, bool visible) {
    bands_.push_back({caption, visible});
    return int(bands_.size()) - 1;
}

void DBGrid::setDetailLevel(db::DataSource* ds, const std::string& masterKey, const std::string& detailKey) {
    if (detailSource_) detailSource_->unsubscribe(detailSub_);
    detailSource_ = ds;
    masterKey_ = masterKey;
    detailKey_ = detailKey;
    detailIndexed_ = false;
    expanded_.clear();
    if (ds)
        detailSub_ = ds->subscribe([this](const db::DataEvent& e) {
            if (e.kind != db::DataEventKind::DataSetChange && e.kind != db::DataEventKind::StateChange) return;
            // The detail rows were re-read: expanded rows read theirs again.
            detailIndexed_ = false;
            if (expanded_.empty()) return;
            model_->beginReset();
            for (auto& x : expanded_) x.second = detailRowsOf(x.first);
            model_->endReset();
            followDataset();
        });
    model_->resync(true);
}

void DBGrid::indexDetail() const {
    if (detailIndexed_) return;
    detailIndex_.clear();
    detailIndexed_ = true;
    db::Dataset* d = detailSource_ ? detailSource_->DataSet() : nullptr;
    if (!d || !d->Active()) return;
    db::Field* k = d->FindField(detailKey_);
    if (!k) return;
    d->fetchAll();
    for (int r = 0; r < d->fetchedCount(); ++r) {
        const db::Value& v = d->cellValue(r, k->Index());
        if (!v.isNull()) detailIndex_[v.asString()].push_back(r);
    }
}

std::vector<int> DBGrid::detailRowsOf(int row) const {
    db::Value key = rowValue(row, masterKey_);
    if (!detailSource_ || key.isNull()) return {};
    indexDetail();
    auto it = detailIndex_.find(key.asString());
    return it == detailIndex_.end() ? std::vector<int>{} : it->second;
}

void DBGrid::expandRow(int row, bool expand) {
    if (!detailSource_ || row < 0 || row >= model_->datasetRows()) return;
    auto it = std::lower_bound(expanded_.begin(), expanded_.end(), row,
                               [](const auto& e, int r) { return e.first < r; });
    const bool is = it != expanded_.end() && it->first == row;
    if (is == expand) return;
    if (expand && OnExpandRows) {
        std::vector<int> rows;
        for (const auto& e : expanded_) rows.push_back(e.first);
        rows.insert(rows.begin() + (it - expanded_.begin()), row);
        OnExpandRows(rows);  // may re-read the detail rows of the rows already expanded
    }
    model_->beginReset();
    if (expand) expanded_.insert(it, {row, detailRowsOf(row)});
    else expanded_.erase(it);
    model_->endReset();
    followDataset();
}

void DBGrid::expandAll(bool expand) {
    if (Grouped()) {
        for (auto& g : groups_) g.expanded = expand;
        layoutShown();
        return;
    }
    if (!detailSource_) return;
    db::Dataset* ds = DataSet();
    if (expand && ds && ds->Active()) {
        ds->fetchAll();
        model_->resync(false);
    }
    if (expand && OnExpandRows) {
        std::vector<int> rows(size_t(model_->datasetRows()));
        for (size_t r = 0; r < rows.size(); ++r) rows[r] = int(r);
        OnExpandRows(rows);
    }
    model_->beginReset();
    expanded_.clear();
    if (expand)
        for (int r = 0; r < model_->datasetRows(); ++r) expanded_.push_back({r, detailRowsOf(r)});
    model_->endReset();
    followDataset();
}

bool DBGrid::rowExpanded(int row) const {
    return std::any_of(expanded_.begin(), expanded_.end(), [row](const auto& e) { return e.first == row; });
}

int DBGrid::datasetRowOf(int viewRow, int* detail) const {
    if (detail) *detail = -1;
    if (Grouped()) {
        if (viewRow < 0 || viewRow >= int(shown_.size())) return -1;
        const ShownRow& r = shown_[size_t(viewRow)];
        return r.kind == ShownRow::Data ? r.record : -1;
    }
    int offset = 0;  // detail rows shown above the current master
    for (const auto& e : expanded_) {
        const int masterView = e.first + offset;
        if (viewRow <= masterView) break;
        const int n = int(e.second.size());
        if (viewRow <= masterView + n) {
            if (detail) *detail = e.second[size_t(viewRow - masterView - 1)];
            return e.first;
        }
        offset += n;
    }
    const int row = viewRow - offset;
    return row < model_->datasetRows() ? row : -1;
}

int DBGrid::viewRowOf(int row) const {
    if (Grouped()) return row >= 0 && row < int(shownOfRecord_.size()) ? shownOfRecord_[size_t(row)] : -1;
    int offset = 0;
    for (const auto& e : expanded_) {
        if (e.first >= row) break;
        offset += int(e.second.size());
    }
    return row + offset;
}

QString DBGrid::detailText(int detailRow, int column) const {
    db::Dataset* d = detailSource_ ? detailSource_->DataSet() : nullptr;
    if (!d || !d->Active() || column < 0 || column >= int(detailColumns_.size()) || !d->fetchTo(detailRow)) return {};
    const TColumn& c = detailColumns_[size_t(column)];
    db::Field* f = d->FindField(c.FieldName);
    if (!f) return {};
    if (!c.DisplayFormat.empty()) return formatted(d->cellValue(detailRow, f->Index()), c.DisplayFormat);
    return q(d->cellText(detailRow, f->Index()));
}

void DBGrid::setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }

void DBGrid::onData(const db::DataEvent& e) {
    using K = db::DataEventKind;
    announceColumns();  // rows follow the columns the view knows
    db::Dataset* ds = DataSet();
    const bool wasClosed = sawClosed_;
    sawClosed_ = !ds || !ds->Active();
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
    case K::StateChange: {
        if (!ds || !ds->Active()) {
            rebuildColumns();
            break;
        }
        // Rows coming into an empty view, or beyond the rows a close left, are inserted: the
        // columns and their header stay. The data-set change that follows reads every text again.
        const bool kept = closedRows_;
        closedRows_ = false;
        const int shown = model_->rowCount();
        const bool grow = ds->fetchedCount() > shown && (kept || shown == 0);
        if (ds->fetchedCount() != shown) model_->resync(!grow || !expanded_.empty() || Grouped());
        model_->rowChanged(ds->currentRow());
        if (kept) {
            // As after a reset: nothing selected but the current row, the first column current and
            // the top in sight.
            if (multiSelect_) selectionModel()->clearSelection();
            horizontalScrollBar()->setValue(0);
            verticalScrollBar()->setValue(0);
        }
        followDataset(kept);
        // Coming active, the dataset has opened (or its controls are enabled again): the data-set
        // change sent right after sums the footers. Summed here too, an open summed them twice.
        if (!wasClosed) refreshFooters();
        break;
    }
    case K::RecordChange:
    case K::FieldChange:
        groupSums_.clear();
        if (ds) model_->rowChanged(ds->currentRow());
        refreshFooters(e.kind == K::FieldChange ? e.field : nullptr);
        break;
    case K::FieldLayoutChange:
        // A caption or format set after the grid showed the rows: its columns' captions and texts again.
        model_->refreshField(e.field);
        break;
    case K::UpdateData:
    case K::Destroyed:
        break;
    }
}

void DBGrid::settleClosedRows() {
    if (!closedRows_) return;
    closedRows_ = false;
    db::Dataset* ds = DataSet();
    if (ds && ds->Active()) return;  // opened again: the open has brought the view in line
    model_->resync(false);
    model_->refreshAll();
    settleShownColumns();
}

void DBGrid::followDataset(bool firstColumn) {
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active()) return;
    int r = ds->currentRow();
    if (r >= model_->datasetRows()) model_->resync(false);
    if (r < 0 || r >= model_->datasetRows() || columnCount() == 0) return;
    r = viewRowOf(r);
    if (r < 0) return;  // inside a collapsed group
    syncing_ = true;
    int col = !firstColumn && currentIndex().isValid() ? currentIndex().column() : 0;
    while (col < columnCount() - 1 && isColumnHidden(col)) ++col;
    QModelIndex idx = model_->index(r, col);
    auto flags = multiSelect_ ? QItemSelectionModel::NoUpdate
                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(idx, flags);
    syncing_ = false;
}

void DBGrid::setCurrentColumn(int column) {
    if (column < 0 || column >= columnCount()) return;
    if (inColExit_) {
        // Asked by the column-exit handler: the cursor goes there instead of where it was going.
        wantedColumn_ = column;
        return;
    }
    const int row = std::max(currentIndex().row(), 0);
    if (row >= model_->rowCount()) return;
    setCurrentIndex(model_->index(row, column));
}

void DBGrid::currentChanged(const QModelIndex& current_, const QModelIndex& previous) {
    QModelIndex current = current_;
    QTableView::currentChanged(current, previous);
    if (!syncing_ && !redirecting_ && current.isValid() && previous.isValid() && current.column() != previous.column() &&
        previous.column() < columnCount() && current.column() < columnCount()) {
        if (OnColExit) {
            const TColumn c = column(previous.column());  // a copy: the handler may rebuild the columns
            inColExit_ = true;
            wantedColumn_ = -1;
            dispatch([&] { OnColExit(c); }, this);
            inColExit_ = false;
            if (wantedColumn_ >= 0 && wantedColumn_ < columnCount() && wantedColumn_ != current.column() &&
                current.row() < model_->rowCount()) {
                current = model_->index(current.row(), wantedColumn_);
                redirecting_ = true;
                selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
                redirecting_ = false;
            }
            wantedColumn_ = -1;
        }
        if (OnColEnter && current.column() < columnCount()) {
            const TColumn c = column(current.column());
            dispatch([&] { OnColEnter(c); }, this);
        }
    }
    if (syncing_ || redirecting_ || !current.isValid() || current.row() == previous.row()) return;
    db::Dataset* ds = DataSet();
    const int row = datasetRowOf(current.row());  // a detail row stands for its master
    if (!ds || !ds->Active() || row < 0 || ds->currentRow() == row) return;
    if (OnCanFocusRecord) {
        bool allowed = true;
        dispatch([&] { allowed = OnCanFocusRecord(row); }, this);
        if (!allowed) {
            QMetaObject::invokeMethod(this, [this] { followDataset(); }, Qt::QueuedConnection);
            return;
        }
    }
    if (!dispatch([&] { ds->setRecNo(row + 1); }, this)) {
        // The dataset refused to move (a failed post): the grid goes back to its record.
        QMetaObject::invokeMethod(this, [this] { followDataset(); }, Qt::QueuedConnection);
    }
}

std::vector<db::Bookmark> DBGrid::SelectedRows() const {
    std::vector<db::Bookmark> out;
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active()) return out;
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) {
        int detail = -1;
        const int r = datasetRowOf(i.row(), &detail);
        if (r >= 0 && detail < 0) rows.push_back(r);
    }
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        if (r < ds->fetchedCount()) out.push_back(ds->rowBookmark(r));
    return out;
}

void DBGrid::selectRow(int row, bool on) {
    if (row < 0 || row >= model_->datasetRows() || columnCount() == 0 || viewRowOf(row) < 0) return;
    selectionModel()->select(model_->index(viewRowOf(row), 0), (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                        QItemSelectionModel::Rows);
}

db::Value DBGrid::rowValue(int row, const std::string& field) const {
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active() || row < 0 || !ds->fetchTo(row)) return {};
    db::Field* f = ds->FindField(field);
    return f ? ds->cellValue(row, f->Index()) : db::Value();
}

int DBGrid::rowCountShown() const { return model_->datasetRows(); }

void DBGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    layoutFooter();
}

void DBGrid::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() == QEvent::StyleChange) applyGridStyle();
}

void DBGrid::showEvent(QShowEvent* e) {
    settleColumns();  // shown in the same handler that added its columns
    QTableView::showEvent(e);
}

}  // namespace ui
