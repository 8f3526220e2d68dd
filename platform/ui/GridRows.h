#pragma once
// What a grid view shows as rows (group rows and data rows, each with its grouping level) and
// the few operations that take a picture of its expanded groups, selection, focus and top row
// and lay it again after the data was read anew. Rows are the view's rows in display order;
// a record is a row of the dataset behind the view (0-based).
#include <utility>
#include <vector>

#include "platform/db/Value.h"

namespace ui {

struct TViewRow {
    bool Group = false;  // a group row (expandable); else a data row
    int Level = 0;       // 0 = outermost group level; data rows sit just below the last one
    int Record = -1;     // the data record behind the row (for a group row, one of its records)
};

class IGridRows {
public:
    virtual ~IGridRows() = default;
    // The record whose key fields hold these values (one per key field); -1 when none.
    virtual int findRecordByKey(const std::vector<db::Value>& keyValues) const = 0;
    virtual std::vector<db::Value> recordKeyValues(int record) const = 0;
    virtual int viewRowCount() const = 0;
    virtual TViewRow viewRow(int index) const = 0;
    virtual bool viewRowExpanded(int index) const = 0;
    // The records grouped under a group row (empty for a data row).
    virtual std::vector<int> groupRecords(int index) const = 0;
    virtual void expandViewRow(int index) = 0;  // one level: the group's own children
    virtual void collapseAll() = 0;
    virtual std::vector<int> selectedViewRows() const = 0;  // in selection order
    virtual void clearViewSelection() = 0;
    virtual void selectViewRow(int index) = 0;
    // The selected column range (first, last); (-1, -1) when no column is selected.
    virtual std::pair<int, int> selectedColumnRange() const = 0;
    virtual void selectColumnRange(int first, int last) = 0;
    virtual int focusedViewRow() const = 0;  // -1 when none
    virtual void focusViewRow(int index) = 0;
    virtual int topRowIndex() const = 0;  // -1 when no row is shown
    virtual void setTopRowIndex(int index) = 0;
    // Painting suspended until the matching endUpdate, which repaints the grid.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
};

}  // namespace ui
