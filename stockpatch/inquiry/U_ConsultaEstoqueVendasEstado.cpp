/*
 * Turns what a grouped grid shows into row identities and later lays them over the same grid
 * again. The constructor has to run while the old rows are still shown, because it reads keys and
 * levels by row number; Restore may run on changed data and finds each row again through
 * LocalizaRegistro. Identities that are no longer found are skipped without an error. Expanding a
 * group shifts the rows below it, so row numbers are never kept, only looked up when needed.
 */
#include "stockpatch/inquiry/U_ConsultaEstoqueVendasEstado.h"

#include <algorithm>

std::unique_ptr<TRecordInfo> TRecordInfos::Extract(int index) {
    // The list owns its items: an extracted one is freed unless the caller keeps it.
    std::unique_ptr<TRecordInfo> out = std::move(items_.at(size_t(index)));
    items_.erase(items_.begin() + index);
    return out;
}

TcxGridStatus::TcxGridStatus(ui::IGridRows& AGridView) {
    SalvaSelecao(AGridView);
    SalvaGrupos(AGridView);
    SalvaFoco(AGridView);
}

std::unique_ptr<TRecordInfo> TcxGridStatus::CriaRecordInfo(ui::IGridRows& view, int row) {
    auto info = std::make_unique<TRecordInfo>();
    const ui::TViewRow r = view.viewRow(row);
    info->KeyValues = view.recordKeyValues(r.Record);
    info->ALevel = r.Level;
    return info;
}

// For a data row of level 2 under two closed groups, row 0 is the level 0 group holding the record
// and is expanded, row 1 is then its level 1 group and is expanded too, and from row 2 on the data
// rows are compared by key. For a saved group of level 1 the walk stops at row 1 and does not
// expand it.
int TcxGridStatus::LocalizaRegistro(ui::IGridRows& view, const TRecordInfo& info) {
    const int record = view.findRecordByKey(info.KeyValues);
    // The count is read again at every step: expanding a group adds its rows after it.
    for (int i = 0; i < view.viewRowCount(); ++i) {
        const ui::TViewRow r = view.viewRow(i);
        if (r.Group) {
            if (record < 0) continue;
            const std::vector<int> recs = view.groupRecords(i);
            if (std::find(recs.begin(), recs.end(), record) == recs.end()) continue;
            if (r.Level >= info.ALevel) return i;
            view.expandViewRow(i);
        } else if (view.recordKeyValues(r.Record) == info.KeyValues) {
            return i;
        }
    }
    return -1;
}

void TcxGridStatus::SalvaSelecao(ui::IGridRows& view) {
    for (int row : view.selectedViewRows()) SelectedRecords.Add(CriaRecordInfo(view, row));
    const auto [first, last] = view.selectedColumnRange();
    SelStartItem = first;
    SelEndItem = first < 0 ? -1 : last;
}

void TcxGridStatus::SalvaGrupos(ui::IGridRows& view) {
    for (int i = 0; i < view.viewRowCount(); ++i)
        if (view.viewRowExpanded(i)) GroupRecords.Add(CriaRecordInfo(view, i));
}

void TcxGridStatus::SalvaFoco(ui::IGridRows& view) {
    const int focused = view.focusedViewRow();
    if (focused >= 0) AFocusedRow = CriaRecordInfo(view, focused);
    const int top = view.topRowIndex();
    if (top != -1 && top < view.viewRowCount()) TopRow = CriaRecordInfo(view, top);
}

void TcxGridStatus::RestauraGrupos(ui::IGridRows& view) {
    for (int i = 0; i < GroupRecords.Count(); ++i) {
        const int row = LocalizaRegistro(view, *GroupRecords.Items(i));
        if (row >= 0) view.expandViewRow(row);
    }
}

void TcxGridStatus::RestauraSelecao(ui::IGridRows& view) {
    view.clearViewSelection();
    for (int i = 0; i < SelectedRecords.Count(); ++i) {
        const int row = LocalizaRegistro(view, *SelectedRecords.Items(i));
        if (row >= 0) view.selectViewRow(row);
    }
    if (SelStartItem != -1) view.selectColumnRange(SelStartItem, SelEndItem);
}

void TcxGridStatus::RestauraFoco(ui::IGridRows& view) {
    if (AFocusedRow) {
        const int row = LocalizaRegistro(view, *AFocusedRow);
        if (row >= 0) view.focusViewRow(row);
    }
    if (TopRow) {
        const int row = LocalizaRegistro(view, *TopRow);
        if (row >= 0) view.setTopRowIndex(row);
    }
}

void TcxGridStatus::Restore(ui::IGridRows& AGridView) {
    AGridView.beginUpdate();
    struct Resume {
        ui::IGridRows& v;
        // Runs on every way out, so a step that throws cannot leave the view inside its update.
        ~Resume() { v.endUpdate(); }
    } resume{AGridView};
    // Closing everything first keeps groups open only if the picture, or a row to be reached,
    // needs them.
    AGridView.collapseAll();
    RestauraGrupos(AGridView);
    RestauraSelecao(AGridView);
    RestauraFoco(AGridView);
}
