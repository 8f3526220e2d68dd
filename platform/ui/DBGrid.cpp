#include "platform/ui/DBGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/GridCellText.h"

namespace ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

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
            fontKey_ = header_->font().key() + QChar(0) + QString::number(quintptr(header_->style()), 16) +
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

std::function<QString(const QString&)>& captionTexts() {
    static std::function<QString(const QString&)> texts;
    return texts;
}

// A cell text's width in a font, kept for the process: the texts a column is fitted to come back
// in every window made again (units, names, dates), and each measure lays the text out.
int textWidth(const QFontMetrics& fm, const QString& fontKey, const QString& text) {
    static std::unordered_map<QString, int> widths;
    QString key = text + QChar(0) + fontKey;
    auto it = widths.find(key);
    if (it != widths.end()) return it->second;
    if (widths.size() >= 8192) widths.clear();  // texts from data: keep it bounded
    const int w = fm.horizontalAdvance(text);
    widths.emplace(std::move(key), w);
    return w;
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

int DBGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (grid_->Grouped()) return int(grid_->shown_.size());
    int n = rows_;
    for (const auto& e : grid_->expanded_)
        if (e.first < rows_) n += int(e.second.size());
    return n + (newShown_ ? 1 : 0);
}

bool DBGridModel::newItemShown() const {
    db::Dataset* ds = grid_->DataSet();
    return !grid_->Grouped() && !grid_->NewItemText.isEmpty() && !grid_->ReadOnly && ds && ds->Active() && ds->fetchComplete() &&
           ds->CanModify();
}

int DBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, grid_->columnCount() - grid_->unannounced_);
}

void DBGridModel::announceColumns() {
    const int at = columnCount();
    beginInsertColumns(QModelIndex(), at, at + grid_->unannounced_ - 1);
    grid_->unannounced_ = 0;
    captions_.clear();
    endInsertColumns();
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const {
    QModelRoleData one(role);
    cellData(index, QModelRoleDataSpan(one));
    return std::move(one.data());
}

// A cell's roles read together: the item painting asks for seven of them per cell, and each asked
// alone found the row, the column and its field again and ran the window's colour rule twice.
void DBGridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roles) const {
    for (QModelRoleData& r : roles) r.clearData();
    cellData(index, roles);
}

void DBGridModel::cellData(const QModelIndex& index, QModelRoleDataSpan roles) const {
    db::Dataset* ds = grid_->DataSet();
    if (!index.isValid() || !ds || !ds->Active()) return;
    if (index.row() == newItemRow()) {
        for (QModelRoleData& r : roles) {
            if (r.role() == Qt::DisplayRole && index.column() == 0) r.setData(grid_->NewItemText);
            else if (r.role() == Qt::ForegroundRole) r.setData(QColor(0x80, 0x80, 0x80));
        }
        return;
    }
    if (grid_->Grouped() && index.row() < int(grid_->shown_.size())) {
        const DBGrid::ShownRow& sr = grid_->shown_[size_t(index.row())];
        if (sr.kind == DBGrid::ShownRow::Group) {
            for (QModelRoleData& r : roles) {
                if (r.role() == Qt::DisplayRole && index.column() == 0) {
                    const DBGrid::GroupNode& g = grid_->groups_[size_t(sr.group)];
                    r.setData(QString(sr.level * 4, ' ') + (g.expanded ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 ")) +
                              grid_->groupFields_[size_t(sr.level)].second + " : " + g.text);
                } else if (r.role() == Qt::FontRole) {
                    QFont f = grid_->font();
                    f.setBold(true);
                    r.setData(f);
                } else if (r.role() == Qt::BackgroundRole) {
                    r.setData(QColor(0xE4, 0xE4, 0xE4));
                }
            }
            return;
        }
        if (sr.kind == DBGrid::ShownRow::Footer) {
            for (QModelRoleData& r : roles) {
                if (r.role() == Qt::DisplayRole) r.setData(grid_->groupFooterText(index.row(), index.column()));
                else if (r.role() == Qt::TextAlignmentRole) r.setData(int(Qt::AlignRight | Qt::AlignVCenter));
                else if (r.role() == Qt::BackgroundRole) r.setData(QColor(0xEE, 0xEE, 0xEE));
            }
            return;
        }
    }
    int detail = -1;
    const int row = grid_->datasetRowOf(index.row(), &detail);
    if (row < 0 || row >= rows_ || row >= ds->fetchedCount()) return;
    if (detail >= 0) {
        for (QModelRoleData& r : roles) {
            if (r.role() == Qt::DisplayRole) r.setData(grid_->detailText(detail, index.column()));
            else if (r.role() == Qt::BackgroundRole) r.setData(QColor(0xF2, 0xF2, 0xF2));
        }
        return;
    }
    db::Field* f = grid_->columnField(index.column());
    if (!f) return;
    const TColumn& col = grid_->column(index.column());
    bool coloured = false;  // the colour rules run once for the cell's background and text
    QColor bg, fg;
    for (QModelRoleData& r : roles) {
        try {
            r.setData(cellRole(ds, row, col, f, r.role(), coloured, bg, fg));
        } catch (...) {
            r.clearData();  // a painting cell never raises; the window's rule or the field failed
        }
    }
}

QVariant DBGridModel::cellRole(db::Dataset* ds, int row, const TColumn& col, db::Field* f, int role, bool& coloured,
                               QColor& bg, QColor& fg) const {
    if (role == Qt::FontRole && (col.Link || grid_->OnRowFont)) return grid_->rowFont(row, col);
    if (col.CheckBox) {
        if (role == Qt::CheckStateRole) return ds->cellText(row, f->Index()) == col.CheckedValue ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        if (col.LookupSource) return grid_->lookupText(col, q(ds->cellText(row, f->Index())));
        if (!col.DisplayFormat.empty() && f->Kind() == db::FieldKind::Data)
            return formatted(ds->cellValue(row, f->Index()), col.DisplayFormat);
        return q(ds->cellText(row, f->Index()));
    case Qt::EditRole:
        if (row == ds->currentRow()) return q(f->Text());
        return q(ds->cellText(row, f->Index()));
    case Qt::TextAlignmentRole:
        if (f->Alignment == 1 || (f->Alignment == 0 && f->isNumeric())) return int(Qt::AlignRight | Qt::AlignVCenter);
        if (f->Alignment == 2) return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!grid_->OnRowColor && !grid_->OnCellStyle && !col.Link) return {};
        if (!coloured) {
            coloured = true;
            if (col.Link) fg = QColor(0x00, 0x00, 0xCC);
            grid_->rowColors(row, col, bg, fg);
            if (grid_->OnCellStyle) grid_->OnCellStyle(row, col, ds->cellValue(row, f->Index()), bg, fg);
        }
        const QColor& c = role == Qt::BackgroundRole ? bg : fg;
        // A text colour the view's palette already paints with is not handed to the painting: the
        // item's option would take it by copying the whole palette, once for every cell.
        if (role == Qt::ForegroundRole && grid_->painting_ && grid_->paintsTextIn(c)) return {};
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default: return {};
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role == Qt::SizeHintRole) return grid_->headerMeasure(o, section);
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= grid_->columnCount())
        return QAbstractTableModel::headerData(section, o, role);
    const TColumn& c = grid_->column(section);
    const QString title = grid_->columnCaption(section);
    if (c.Band >= 0 && c.Band < int(grid_->bands_.size())) return grid_->bands_[size_t(c.Band)].Caption + "\n" + title;
    return title;
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    int detail = -1;
    const bool novo = index.isValid() && index.row() == newItemRow();
    if (!index.isValid() || (!novo && (grid_->datasetRowOf(index.row(), &detail) < 0 || detail >= 0))) return fl;
    if (novo && grid_->column(index.column()).CheckBox) return fl;
    if (grid_->column(index.column()).CheckBox)
        return grid_->column(index.column()).ReadOnly ? fl : fl | Qt::ItemIsUserCheckable;
    if (grid_->ReadOnly || grid_->column(index.column()).ReadOnly) return fl;
    db::Field* f = grid_->columnField(index.column());
    db::Dataset* ds = grid_->DataSet();
    if (f && ds && !f->ReadOnly && f->Kind() == db::FieldKind::Data && ds->CanModify()) fl |= Qt::ItemIsEditable;
    return fl;
}

bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    db::Dataset* ds = grid_->DataSet();
    db::DataSource* src = grid_->DataSource();
    const int row = grid_->datasetRowOf(index.row());
    if (role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable)) {
        const TColumn col = grid_->column(index.column());  // a copy: the handler may rebuild the columns
        const bool checked = value.toInt() == Qt::Checked;
        bool ok = dispatch(
            [&] {
                if (grid_->OnCheckClick) {
                    grid_->OnCheckClick(row, col, checked);
                    return;
                }
                if (ds->currentRow() != row) ds->setRecNo(row + 1);
                if (ds->State() == db::dsBrowse) ds->Edit();
                ds->FieldByName(col.FieldName).setText(checked ? col.CheckedValue : col.UncheckedValue);
                ds->Post();
            },
            grid_);
        emit dataChanged(index, index);
        return ok;
    }
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const bool novo = index.row() == newItemRow();
    bool ok = dispatch(
        [&] {
            if (novo) {
                ds->Append();  // the new record takes this view row; the new-item row moves down
            } else if (ds->currentRow() != row) {
                ds->setRecNo(row + 1);
            }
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
    return !parent.isValid() && !grid_->Grouped() && ds && ds->Active() && !ds->fetchComplete();
}

void DBGridModel::fetchMore(const QModelIndex& parent) {
    db::Dataset* ds = grid_->DataSet();
    if (parent.isValid() || !ds || !ds->Active()) return;
    dispatch([&] { ds->fetchMore(FetchStep); }, grid_);
    resync(false);
}

void DBGridModel::resync(bool reset) {
    db::Dataset* ds = grid_->DataSet();
    if (grid_->Grouped()) {
        // A grouped view sorts and sums every row: it reads them all and lays its groups anew.
        if (ds && ds->Active()) ds->fetchAll();
        const int n = ds && ds->Active() ? ds->fetchedCount() : 0;
        if (!reset && n == rows_) return;
        beginResetModel();
        captions_.clear();
        rows_ = n;
        newShown_ = false;
        grid_->buildGroups();
        endResetModel();
        grid_->applySpans();
        return;
    }
    int n = ds && ds->Active() ? ds->fetchedCount() : 0;
    const bool novo = newItemShown();
    if (!reset && n == 0 && rows_ > 0 && !novo && !newShown_ && grid_->expanded_.empty()) {
        // Every row goes (the dataset closed): removing them leaves the columns and their header
        // as they are, where a reset would lay out both again for the next open.
        beginRemoveRows(QModelIndex(), 0, rows_ - 1);
        rows_ = 0;
        endRemoveRows();
    } else if (reset || n < rows_ || novo != newShown_) {
        beginResetModel();
        captions_.clear();
        if (reset) grid_->expanded_.clear();
        rows_ = n;
        newShown_ = novo;
        endResetModel();
    } else if (n > rows_) {
        const int shown = rowCount() - (newShown_ ? 1 : 0);  // after every expanded one, before the new-item row
        beginInsertRows(QModelIndex(), shown, shown + (n - rows_) - 1);
        rows_ = n;
        endInsertRows();
    }
}

void DBGridModel::refreshAll() {
    const int columns = columnCount();
    // The captions are compared first: a header change lays the whole view out again.
    QStringList captions;
    captions.reserve(columns);
    for (int i = 0; i < columns; ++i) captions << headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    if (captions != captions_) {
        captions_ = std::move(captions);
        if (columns > 0) emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    }
    if (columns > 0 && rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
}

void DBGridModel::rowChanged(int row) {
    if (row < 0 || row >= rows_ || columnCount() == 0) return;
    const int v = grid_->viewRowOf(row);
    if (v < 0) return;
    grid_->groupSums_.clear();
    emit dataChanged(index(v, 0), index(v, columnCount() - 1));
}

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

}  // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this)) {
    {
        // As the table's own: clickable, its sections highlighted with the current column.
        auto* header = new GridHeader(Qt::Horizontal, this);
        header->setSectionsClickable(true);
        header->setHighlightSections(true);
        setHorizontalHeader(header);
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
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layoutFooter(); });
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
    for (int i = 0; i < columnCount(); ++i) applyColumnHidden(i);
    fitColumns();
    refreshFooters();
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
    return ds->FindField(column(i).FieldName);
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
    } else {
        closedRows_ = false;
        model_->resync(!(sameColumns && rows == 0));
    }
    for (int i = 0; i < columnCount(); ++i) applyColumnHidden(i);
    fitColumns();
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
    const QString fontKey = font().key();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    const int widest = std::max(120, fm.averageCharWidth() * 40);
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
                content = std::max(content, textWidth(fm, fontKey, model_->data(model_->index(r, i), Qt::DisplayRole).toString()) + margin);
        }
        setColumnWidth(i, std::max(caption, std::min(content, widest)));
    }
}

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
        refreshFooters();
        break;
    case K::FieldLayoutChange:
        // A caption or format set after the grid showed the rows: every caption and text again.
        model_->refreshAll();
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

QString DBGrid::footerText(int i) const {
    if (i < 0 || i >= columnCount()) return {};
    const TColumn& c = column(i);
    db::Dataset* ds = DataSet();
    if (c.Footer == FooterKind::None || !ds || !ds->Active()) return {};
    try {
        const std::optional<double> dado = c.FooterTotal ? c.FooterTotal() : std::nullopt;
        if (!dado) ds->fetchAll();
        if (c.Footer == FooterKind::Count) {
            const double n = dado ? *dado : double(ds->fetchedCount());
            if (c.FooterText) return c.FooterText(n);
            std::string fmt = c.FooterFormat.empty() ? "0" : c.FooterFormat;
            return q(db::formatFloat(fmt, n));
        }
        db::Field* f = c.FooterField.empty() ? columnField(i) : ds->FindField(c.FooterField);
        if (!f) return {};
        double sum = 0;
        if (dado) sum = *dado;
        else
            for (int r = 0; r < ds->fetchedCount(); ++r) {
                const db::Value& v = ds->cellValue(r, f->Index());
                if (v.isNumber()) sum += v.asFloat();
            }
        if (c.FooterText) return c.FooterText(sum);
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
    const bool made = !footer_;
    if (made) {
        footer_ = new QWidget(this);
        footer_->setObjectName("footer");
        footer_->setAutoFillBackground(true);
        footer_->show();
    }
    // The labels are kept and only their texts set: footers are refreshed on every record and
    // field change, and making the labels anew each time cost more than the sums.
    const size_t n = size_t(columnCount());
    while (footerLabels_.size() > n) {
        delete footerLabels_.back();
        footerLabels_.pop_back();
    }
    while (footerLabels_.size() < n) {
        auto* l = new QLabel(footer_);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->show();
        footerLabels_.push_back(l);
    }
    for (size_t i = 0; i < n; ++i) {
        const QString text = footerText(int(i));
        if (footerLabels_[i]->text() != text) footerLabels_[i]->setText(text);
    }
    // The view is laid out again when the strip comes or the rows or columns it was laid out for
    // changed (what scrolls to a row next needs the scroll bars' ranges); a record or field
    // change that moves nothing only sets the texts (laying the whole view out again at each one
    // cost more than the sums).
    if (made || horizontalHeader()->length() != laidWidth_ || verticalHeader()->length() != laidHeight_)
        updateGeometries();
    else
        layoutFooter();
}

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

int DBGrid::footerHeight() const { return footer_ ? fontMetrics().height() + 6 : 0; }

void DBGrid::updateGeometries() {
    // The table sets the margins for its headers; the footer takes a strip under the rows.
    QTableView::updateGeometries();
    laidWidth_ = horizontalHeader()->length();
    laidHeight_ = verticalHeader()->length();
    QMargins m = viewportMargins();
    if (m.bottom() != footerHeight()) {
        m.setBottom(footerHeight());
        setViewportMargins(m);
    }
    layoutFooter();
}

void DBGrid::layoutFooter() {
    if (!footer_) return;
    // Laid out at every pass over the view's geometry (dozens at an open), mostly to where the
    // strip and its labels already are: only what moved is set. (A label never placed is placed
    // all the same: its show would size it to its text.)
    auto place = [](QWidget* w, const QRect& r) {
        if (w->geometry() != r || !w->testAttribute(Qt::WA_Resized)) w->setGeometry(r);
    };
    int h = footerHeight();
    QRect vp = viewport()->geometry();
    place(footer_, QRect(vp.left(), vp.bottom() + 1, vp.width(), h));
    for (int i = 0; i < int(footerLabels_.size()); ++i) {
        QLabel* l = footerLabels_[size_t(i)];
        if (isColumnHidden(i)) {
            l->hide();
            continue;
        }
        place(l, QRect(columnViewportPosition(i), 0, columnWidth(i) - 4, h));
        l->show();
    }
}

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
