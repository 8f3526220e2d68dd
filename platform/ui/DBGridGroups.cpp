// The grouped view of DBGrid: group rows over every record, group footers, the view-row
// operations (IGridRows), links, key look-up and suspended painting.
#include <QCollator>
#include <QKeyEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dispatch.h"

namespace ui {

namespace {

// Numbers compare as numbers (an integer key equals the same float), the rest as text.
bool sameValue(const db::Value& a, const db::Value& b) {
    // This test comes first so that numbers of different kinds meet as floats: 7 equals 7.0 here,
    // while their texts might differ.
    if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
    // Two nulls are equal, so the records without a value share one group; a null is not equal to
    // an empty text.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a == b || a.asString() == b.asString();
}

std::vector<std::string> splitFields(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ';')) {
        // A part of blanks only is erased whole here and then skipped, as is an empty one: "A; B
        // ;;" gives "A" and "B".
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) out.push_back(part);
    }
    return out;
}

}  // namespace

// Fields past the second are dropped, so the view has at most two levels. An empty list takes the
// grid back to plain rows.
void DBGrid::setGroupFields(const std::vector<std::pair<std::string, QString>>& fields) {
    groupFields_ = fields;
    if (groupFields_.size() > 2) groupFields_.resize(2);
    expanded_.clear();
    if (detailSource_) {
        detailSource_->unsubscribe(detailSub_);
        detailSource_ = nullptr;
    }
    // Rows, spans and style of the grouped view are taken down here, since layoutShown returns at
    // once for a grid that is not grouped.
    if (!Grouped()) {
        groups_.clear();
        roots_.clear();
        shown_.clear();
        clearSpans();
        applyGridStyle();
    }
    model_->resync(true);
}

// Sorts the record numbers by their group values, then walks them once and opens a node wherever a
// value differs from the record before. The dataset's own order is not touched. All group numbers
// change here, so whatever is kept by group number has to be dropped or made again. The model is
// not told from here.
void DBGrid::buildGroups() {
    // The expanded groups are kept by their texts, so re-reading the rows (through a closed
    // dataset) or changing the columns does not fold the view.
    std::set<std::vector<QString>> open;
    // A closed dataset builds no groups. The build after it finds the list empty and takes the
    // paths kept from before, otherwise every close would fold the view.
    if (groups_.empty()) open = keptOpen_;
    for (const auto& g : groups_) {
        if (!g.expanded) continue;
        std::vector<QString> path;
        // The group's number is its place in the vector, and the walk up the parents writes the
        // path from the root down: "B" inside "A" gives {"A", "B"}. A "B" inside another group
        // thus opens or folds on its own.
        for (int n = int(&g - groups_.data()); n >= 0; n = groups_[size_t(n)].parent) path.insert(path.begin(), groups_[size_t(n)].text);
        open.insert(path);
    }
    keptOpen_ = open;
    hiddenSelected_.clear();  // record and group numbers of the old rows mean nothing now
    groups_.clear();
    roots_.clear();
    // The sums are kept by group number and column, and would be read for the wrong groups after
    // this build.
    groupSums_.clear();
    db::Dataset* ds = DataSet();
    const int n = ds && ds->Active() ? ds->fetchedCount() : 0;
    std::vector<int> fieldIdx;
    for (const auto& gf : groupFields_) {
        db::Field* f = ds && ds->Active() ? ds->FindField(gf.first) : nullptr;
        // A field that is not found gives -1. Its level then reads as null for every record and
        // makes a single group with an empty text under each parent.
        fieldIdx.push_back(f ? f->Index() : -1);
    }
    auto value = [&](int rec, size_t level) {
        return fieldIdx[level] < 0 ? db::Value() : ds->cellValue(rec, fieldIdx[level]);
    };
    // Each record's group values read once, texts as collation keys: the sort compares keys only.
    struct Chave {
        // The kind decides before the value does, so nulls sort first, then numbers and dates,
        // then texts.
        int tipo = 0;  // 0 null, 1 number or date, 2 text
        double numero = 0;
        std::optional<QCollatorSortKey> texto;
    };
    QCollator collator;
    // One flat array, record by record: with two levels, record 3 has its keys at places 6 and 7.
    // The sort and the loop that fills it must use the same formula.
    std::vector<Chave> chaves(static_cast<size_t>(n) * fieldIdx.size());
    for (int r = 0; r < n; ++r)
        for (size_t l = 0; l < fieldIdx.size(); ++l) {
            const db::Value v = value(r, l);
            Chave& c = chaves[size_t(r) * fieldIdx.size() + l];
            if (v.isNull()) continue;
            if (v.isNumber() || v.isDate()) {
                c.tipo = 1;
                c.numero = v.isDate() ? v.asDate().days : v.asFloat();
            } else {
                c.tipo = 2;
                c.texto = collator.sortKey(QString::fromStdString(v.asString()));
            }
        }
    auto compara = [](const Chave& a, const Chave& b) {
        if (a.tipo != b.tipo) return a.tipo < b.tipo ? -1 : 1;
        if (a.tipo == 1) return a.numero < b.numero ? -1 : a.numero > b.numero ? 1 : 0;
        // Both keys are of kind 2 here, and that kind is set together with its sort key, so
        // neither optional is empty.
        if (a.tipo == 2) return a.texto->compare(*b.texto);
        return 0;
    };
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    // Stable, so that records with equal keys stay in the dataset's order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t l = 0; l < fieldIdx.size(); ++l) {
            const int c = compara(chaves[size_t(a) * fieldIdx.size() + l], chaves[size_t(b) * fieldIdx.size() + l]);
            if (c != 0) return c < 0;
        }
        return false;
    });
    // The group open at each level during the walk, or -1 before the first record.
    std::vector<int> current(fieldIdx.size(), -1);
    std::vector<db::Value> currentValue(fieldIdx.size());
    for (int rec : order) {
        bool changed = false;
        for (size_t l = 0; l < fieldIdx.size(); ++l) {
            const db::Value v = value(rec, l);
            // Once an outer level has changed, the inner ones open new groups even for an equal
            // value. Going from ("North", 1) to ("South", 1), level 0 differs and sets the flag,
            // so level 1 makes a second group 1, under "South".
            if (!changed && current[l] >= 0 && sameValue(v, currentValue[l])) continue;
            changed = true;
            GroupNode g;
            g.level = int(l);
            g.parent = l == 0 ? -1 : current[l - 1];
            g.text = fieldIdx[l] < 0 ? QString() : QString::fromStdString(ds->cellText(rec, fieldIdx[l]));
            const int id = int(groups_.size());
            // Groups refer to each other by number, not by pointer, because this call may move the
            // whole vector.
            groups_.push_back(g);
            if (l == 0) roots_.push_back(id);
            else groups_[size_t(g.parent)].children.push_back(id);
            current[l] = id;
            currentValue[l] = v;
        }
        // A record is listed in its group at every level, so an outer group's count, sum and
        // record list need no walk through its children.
        for (int id : current) groups_[size_t(id)].records.push_back(rec);
    }
    for (size_t i = 0; i < groups_.size(); ++i) {
        std::vector<QString> path;
        for (int k = int(i); k >= 0; k = groups_[size_t(k)].parent) path.insert(path.begin(), groups_[size_t(k)].text);
        groups_[i].expanded = open.count(path) > 0;
    }
    // An outer group received its records in the order of its children, for example 2, 5, 0.
    // Sorted, its first is 0, the record its group row stands for.
    for (auto& g : groups_) std::sort(g.records.begin(), g.records.end());
    // Sized here because listShown only refills it and then writes to it by record number.
    shownOfRecord_.assign(static_cast<size_t>(n), -1);
    listShown();
}

// Writes the tree out as rows and numbers them in two ways. Shown rows count everything the model
// has; view rows leave the footers out. For group, data, data, footer, group, viewOfShown_ is 0,
// 1, 2, -1, 3 and viewRows_ is 0, 1, 2, 4. The two lists must be made together, as each undoes the
// other.
void DBGrid::listShown() {
    shown_.clear();
    for (int r : roots_) showNode(r);
    viewRows_.clear();
    viewOfShown_.assign(shown_.size(), -1);
    // Records inside folded groups are not reached below and keep -1.
    std::fill(shownOfRecord_.begin(), shownOfRecord_.end(), -1);
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].kind == ShownRow::Footer) continue;
        viewOfShown_[i] = int(viewRows_.size());
        viewRows_.push_back(int(i));
        if (shown_[i].kind == ShownRow::Data) shownOfRecord_[size_t(shown_[i].record)] = int(i);
    }
}

// Adds the group row, its content if open, then its footer, which a folded group has too. The
// reference g stays good through the recursion because only shown_ grows, not groups_.
void DBGrid::showNode(int id) {
    const GroupNode& g = groups_[size_t(id)];
    shown_.push_back({ShownRow::Group, g.level, g.records.empty() ? -1 : g.records.front(), id});
    if (g.expanded) {
        if (!g.children.empty())
            for (int c : g.children) showNode(c);
        else
            for (int rec : g.records) shown_.push_back({ShownRow::Data, int(groupFields_.size()), rec, id});
    }
    shown_.push_back({ShownRow::Footer, g.level, -1, id});
}

// To be called after a group's expanded flag changes. Row numbers do not survive the new list, so
// focus and selection are first noted by group and record, then looked up again.
void DBGrid::layoutShown() {
    if (!Grouped()) return;
    const int focused = currentIndex().isValid() && currentIndex().row() < int(shown_.size())
                            ? shown_[size_t(currentIndex().row())].group
                            : -1;
    const bool onData = focused >= 0 && shown_[size_t(currentIndex().row())].kind == ShownRow::Data;
    // The selection is kept across the new rows: by record for data rows, by group for groups.
    std::vector<std::pair<bool, int>> selecionados = hiddenSelected_;
    hiddenSelected_.clear();
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (i.row() < int(shown_.size())) {
            const ShownRow& r = shown_[size_t(i.row())];
            if (r.kind == ShownRow::Data) selecionados.push_back({false, r.record});
            else if (r.kind == ShownRow::Group) selecionados.push_back({true, r.group});
        }
    // The reset makes Qt drop the selection and the current index, so both had to be read before
    // it. The list is changed between the two calls, while views know the rows are not to be used.
    model_->beginReset();
    listShown();
    model_->endReset();
    applySpans();
    // Rows inside a folded group stay selected, to show so when it opens again.
    for (const auto& [grupo, id] : selecionados) {
        bool mostrado = false;
        for (size_t i = 0; i < shown_.size() && !mostrado; ++i) {
            const ShownRow& r = shown_[i];
            if (grupo ? (r.kind == ShownRow::Group && r.group == id) : (r.kind == ShownRow::Data && r.record == id)) {
                selectionModel()->select(model_->index(int(i), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                mostrado = true;
            }
        }
        if (!mostrado) hiddenSelected_.push_back({grupo, id});
    }
    if (onData) {
        followDataset();
    } else if (focused >= 0) {
        // A focus that was on the group's row or on its footer goes to the group's row. If an
        // outer group was folded over it, no row matches and none is made current here.
        for (size_t i = 0; i < shown_.size(); ++i)
            if (shown_[i].kind == ShownRow::Group && shown_[i].group == focused) {
                syncing_ = true;
                // NoUpdate moves the focus alone and leaves the selection restored above as it is.
                selectionModel()->setCurrentIndex(model_->index(int(i), 0), QItemSelectionModel::NoUpdate);
                syncing_ = false;
                break;
            }
    } else {
        followDataset();
    }
}

void DBGrid::applySpans() {
    clearSpans();
    // With a single column there is nothing to join, so group rows get no span.
    spans_ = Grouped() && columnCount() >= 2;
    applyGridStyle();
    if (!spans_) return;
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].kind == ShownRow::Group) setSpan(int(i), 0, 1, columnCount());
}

bool DBGrid::isGroupFooterRow(int viewRow) const {
    return Grouped() && viewRow >= 0 && viewRow < int(shown_.size()) && shown_[size_t(viewRow)].kind == ShownRow::Footer;
}

QString DBGrid::groupFooterText(int viewRow, int column) const {
    if (!isGroupFooterRow(viewRow) || column < 0 || column >= columnCount()) return {};
    const TColumn& c = this->column(column);
    db::Dataset* ds = DataSet();
    if (c.GroupFooter == FooterKind::None || !ds || !ds->Active()) return {};
    const int group = shown_[size_t(viewRow)].group;
    const GroupNode& g = groups_[size_t(group)];
    double total = 0;
    // A footer is asked for at each paint, so its total is added up once and kept until
    // buildGroups empties the map. The format is applied outside it, on every call.
    auto it = groupSums_.find({group, column});
    if (it != groupSums_.end()) {
        total = it->second;
    } else {
        if (c.GroupFooter == FooterKind::Count) {
            total = double(g.records.size());
        } else {
            db::Field* f = c.FooterField.empty() ? columnField(column) : ds->FindField(c.FooterField);
            if (!f) return {};
            for (int rec : g.records) {
                const db::Value& v = ds->cellValue(rec, f->Index());
                // Nulls and texts add nothing to the sum.
                if (v.isNumber()) total += v.asFloat();
            }
        }
        groupSums_[{group, column}] = total;
    }
    std::string fmt = !c.GroupFooterFormat.empty() ? c.GroupFooterFormat : c.DisplayFormat;
    try {
        return fmt.empty() ? QString::fromStdString(db::formatNumberLocale(total))
                           : QString::fromStdString(db::formatFloat(fmt, total));
    } catch (...) {
        return {};
    }
}

int DBGrid::shownOfViewRow(int index) const {
    if (!Grouped()) return index >= 0 && index < model_->datasetRows() ? viewRowOf(index) : -1;
    return index >= 0 && index < int(viewRows_.size()) ? viewRows_[size_t(index)] : -1;
}

// The way back from shownOfViewRow. A group footer has no view row and gives -1.
int DBGrid::viewRowOfShown(int shown) const {
    if (!Grouped()) return datasetRowOf(shown);
    return shown >= 0 && shown < int(viewOfShown_.size()) ? viewOfShown_[size_t(shown)] : -1;
}

// Returns a record number of the dataset, not a view row. The first match wins if the key repeats;
// -1 stands for a closed dataset, an unknown field or no match.
int DBGrid::findRecordByKey(const std::vector<db::Value>& keyValues) const {
    db::Dataset* ds = DataSet();
    if (!ds || !ds->Active()) return -1;
    std::vector<int> idx;
    for (const auto& name : splitFields(KeyFieldNames)) {
        db::Field* f = ds->FindField(name);
        if (!f) return -1;
        idx.push_back(f->Index());
    }
    // The values go with the names by position, so a key of two fields needs exactly two values.
    if (idx.empty() || idx.size() != keyValues.size()) return -1;
    // The record may be among rows not read yet, so all are fetched before the search.
    ds->fetchAll();
    for (int r = 0; r < ds->fetchedCount(); ++r) {
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) all = sameValue(ds->cellValue(r, idx[k]), keyValues[k]);
        if (all) return r;
    }
    return -1;
}

std::vector<db::Value> DBGrid::recordKeyValues(int record) const {
    std::vector<db::Value> out;
    for (const auto& name : splitFields(KeyFieldNames)) out.push_back(rowValue(record, name));
    return out;
}

int DBGrid::viewRowCount() const { return Grouped() ? int(viewRows_.size()) : model_->datasetRows(); }

TViewRow DBGrid::viewRow(int index) const {
    const int s = shownOfViewRow(index);
    if (s < 0) return {};
    if (!Grouped()) return {false, 0, index};
    const ShownRow& r = shown_[size_t(s)];
    // For a group row the record is the first one of the group, so callers must look at the group
    // flag before taking it as a data row.
    return {r.kind == ShownRow::Group, r.level, r.record};
}

bool DBGrid::viewRowExpanded(int index) const {
    if (!Grouped()) return rowExpanded(index);
    const int s = shownOfViewRow(index);
    return s >= 0 && shown_[size_t(s)].kind == ShownRow::Group && groups_[size_t(shown_[size_t(s)].group)].expanded;
}

std::vector<int> DBGrid::groupRecords(int index) const {
    const int s = shownOfViewRow(index);
    if (!Grouped() || s < 0 || shown_[size_t(s)].kind != ShownRow::Group) return {};
    return groups_[size_t(shown_[size_t(s)].group)].records;
}

void DBGrid::expandViewRow(int index) {
    if (!Grouped()) {
        expandRow(index, true);
        return;
    }
    const int s = shownOfViewRow(index);
    if (s < 0 || shown_[size_t(s)].kind != ShownRow::Group) return;
    GroupNode& g = groups_[size_t(shown_[size_t(s)].group)];
    // An open group returns early, which spares a reset of the whole model.
    if (g.expanded) return;
    g.expanded = true;
    layoutShown();
}

void DBGrid::collapseAll() { expandAll(false); }

std::vector<int> DBGrid::selectedViewRows() const {
    std::vector<int> out;
    for (const QModelIndex& i : selectionModel()->selectedRows()) {
        // Selected footers are left out, and so are rows kept in hiddenSelected_, which have no
        // place in the view while their group is folded.
        const int v = viewRowOfShown(i.row());
        if (v >= 0) out.push_back(v);
    }
    return out;
}

void DBGrid::clearViewSelection() {
    // Without this, rows selected inside a folded group would come back selected when it opens.
    hiddenSelected_.clear();
    selectionModel()->clearSelection();
}

void DBGrid::selectViewRow(int index) {
    const int s = shownOfViewRow(index);
    if (s < 0 || columnCount() == 0) return;
    selectionModel()->select(model_->index(s, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DBGrid::selectColumnRange(int first, int last) {
    if (first < 0 || last < first || first >= columnCount()) {
        selStart_ = selEnd_ = -1;
        return;
    }
    selStart_ = first;
    // Only the end is cut to the columns there are: 4 to 9 over six columns becomes 4 to 5. A
    // start beyond the last column clears the range instead.
    selEnd_ = std::min(last, columnCount() - 1);
}

int DBGrid::focusedViewRow() const {
    return currentIndex().isValid() ? viewRowOfShown(currentIndex().row()) : -1;
}

void DBGrid::focusViewRow(int index) {
    const int s = shownOfViewRow(index);
    if (s < 0 || columnCount() == 0) return;
    // Stays in the current column where it can, and moves right past hidden ones, stopping at the
    // last column.
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
    while (col < columnCount() - 1 && isColumnHidden(col)) ++col;
    selectionModel()->setCurrentIndex(model_->index(s, col), QItemSelectionModel::NoUpdate);
}

int DBGrid::topRowIndex() const {
    if (viewRowCount() == 0) return -1;
    int s = rowAt(0);
    if (s < 0) s = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    // When a group footer is at the top, the first row below it that has a view row is given.
    for (; s < model_->rowCount(); ++s) {
        const int v = viewRowOfShown(s);
        if (v >= 0) return v;
    }
    return -1;
}

void DBGrid::setTopRowIndex(int index) {
    const int s = shownOfViewRow(index);
    if (s < 0 || columnCount() == 0) return;
    scrollTo(model_->index(s, 0), QAbstractItemView::PositionAtTop);
}

void DBGrid::beginUpdate() {
    // Calls may be nested: only the outermost pair turns painting off and on again.
    if (updateCount_++ == 0) setUpdatesEnabled(false);
}

void DBGrid::endUpdate() {
    // A call without its beginUpdate is ignored, so the count does not go below zero.
    if (updateCount_ == 0 || --updateCount_ > 0) return;
    setUpdatesEnabled(true);
    update();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    if (footer_) footer_->update();
}

void DBGrid::setSelectionColors(const QColor& background, const QColor& text) {
    QPalette p = palette();
    // Both states are set, so the selection keeps its colours when the window loses focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, background);
        p.setColor(group, QPalette::HighlightedText, text);
    }
    setPalette(p);
}

void DBGrid::onClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    if (Grouped() && index.row() < int(shown_.size()) && shown_[size_t(index.row())].kind == ShownRow::Group) {
        GroupNode& g = groups_[size_t(shown_[size_t(index.row())].group)];
        g.expanded = !g.expanded;
        // This lays out shown_ anew, so the clicked row number means nothing afterwards and the
        // click ends here.
        layoutShown();
        return;
    }
    const int record = datasetRowOf(index.row());
    if (record < 0 || index.column() >= columnCount()) return;
    const TColumn c = column(index.column());  // a copy: the handler may rebuild the columns
    if (c.Link && OnLinkClick) dispatch([&] { OnLinkClick(record, c); }, this);
}

void DBGrid::keyReleaseEvent(QKeyEvent* e) {
    QTableView::keyReleaseEvent(e);
    // A held key sends repeated releases; only the real one is passed on.
    if (OnKeyUp && !e->isAutoRepeat()) {
        const int k = e->key();
        dispatch([&] { OnKeyUp(k); }, this);
    }
}

}  // namespace ui
