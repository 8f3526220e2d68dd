/*
 * Gives the grid's units their common includes and two inline helpers; the model's display role
 * passes values through both when a data column has a display format.
 */
#pragma once
// What the units of the grid (DBGrid*.cpp) share; not part of its interface.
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

namespace ui::grid_internal {

// Reads the bytes as UTF-8.
inline QString q(const std::string& s) { return QString::fromStdString(s); }

inline QString formatted(const db::Value& v, const std::string& format) {
    if (v.isNull()) return {};
    try {
        // Dates are tested before numbers, so a value answering to both takes the date format.
        if (v.isDate()) return q(db::formatDateTime(format, v.asDate().days));
        if (v.isNumber()) return q(db::formatFloat(format, v.asFloat()));
        // Any other value ignores the format.
        return q(v.asString());
    } catch (...) {
        // A failed conversion yields empty text, the same as null.
        return {};
    }
}

}  // namespace ui::grid_internal
