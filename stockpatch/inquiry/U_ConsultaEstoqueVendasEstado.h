#pragma once
// TcxGridStatus: a picture of what a grouped grid view shows (expanded groups, selected rows
// and columns, focused row, top row), taken before its dataset is read again and laid over the
// same view afterwards. Rows are recognised by their key values and grouping level, never by
// position, so the picture survives rows that were added, removed or moved.
#include <memory>
#include <vector>

#include "platform/db/Value.h"
#include "platform/ui/GridRows.h"

// The identity of one grid row.
class TRecordInfo {
public:
    std::vector<db::Value> KeyValues;  // the key field values of the row's data record
    int ALevel = 0;                    // the row's grouping level
};

// A list of TRecordInfo that owns its items.
class TRecordInfos {
public:
    int Count() const { return int(items_.size()); }
    TRecordInfo* Items(int index) const { return items_.at(size_t(index)).get(); }
    void Add(std::unique_ptr<TRecordInfo> item) { items_.push_back(std::move(item)); }
    void Delete(int index) { items_.erase(items_.begin() + index); }
    std::unique_ptr<TRecordInfo> Extract(int index);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TRecordInfo>> items_;
};

class TcxGridStatus {
public:
    explicit TcxGridStatus(ui::IGridRows& AGridView);  // takes the picture at once
    void Restore(ui::IGridRows& AGridView);

    const TRecordInfos& Grupos() const { return GroupRecords; }
    const TRecordInfos& Selecionados() const { return SelectedRecords; }
    const TRecordInfo* Foco() const { return AFocusedRow.get(); }
    const TRecordInfo* Topo() const { return TopRow.get(); }

protected:
    TRecordInfos GroupRecords;
    TRecordInfos SelectedRecords;
    int SelStartItem = -1;
    int SelEndItem = -1;
    std::unique_ptr<TRecordInfo> AFocusedRow;
    std::unique_ptr<TRecordInfo> TopRow;

private:
    static std::unique_ptr<TRecordInfo> CriaRecordInfo(ui::IGridRows& view, int row);
    // The view row of an identity, expanding its enclosing groups on the way; -1 when none.
    static int LocalizaRegistro(ui::IGridRows& view, const TRecordInfo& info);
    void SalvaSelecao(ui::IGridRows& view);
    void SalvaGrupos(ui::IGridRows& view);
    void SalvaFoco(ui::IGridRows& view);
    void RestauraGrupos(ui::IGridRows& view);
    void RestauraSelecao(ui::IGridRows& view);
    void RestauraFoco(ui::IGridRows& view);
};
