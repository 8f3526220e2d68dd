// The grid's table model: the dataset's rows and the grid's columns as the view asks for them.
#include "platform/ui/DBGridInternal.h"

namespace ui {

using namespace grid_internal;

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

void DBGridModel::refreshField(const db::Field* field) {
    // A window sets the captions and formats of its fields one by one after the open, each a
    // notice to the grid: the columns over that field are read again, not every caption and
    // cell of the grid at each one. Group rows sum and caption any column: read again whole.
    const int columns = columnCount();
    if (!field || grid_->Grouped()) return refreshAll();
    // After a reset the header has just read every caption; one changed since came with a
    // notice of its own (this one, for the field's columns, which are told again all the same).
    const bool known = captions_.size() == columns;
    if (!known) {
        captions_.clear();
        captions_.reserve(columns);
        for (int i = 0; i < columns; ++i) captions_ << headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    for (int i = 0; i < columns; ++i) {
        if (grid_->columnField(i) != field) continue;
        QString caption = headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!known || caption != captions_[i]) {
            captions_[i] = std::move(caption);
            emit headerDataChanged(Qt::Horizontal, i, i);
        }
        if (rowCount() > 0) emit dataChanged(index(0, i), index(rowCount() - 1, i));
    }
}

void DBGridModel::rowChanged(int row) {
    if (row < 0 || row >= rows_ || columnCount() == 0) return;
    const int v = grid_->viewRowOf(row);
    if (v < 0) return;
    grid_->groupSums_.clear();
    emit dataChanged(index(v, 0), index(v, columnCount() - 1));
}

}  // namespace ui
