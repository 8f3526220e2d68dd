#pragma once
// Helpers of the search window tests: a script run inside a window's modal loop and the values of
// one column of a dataset.
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace pesquisa_teste {

// Runs `script` once the modal loop of `f` runs; a window the script left open is cancelled so a
// failing test never waits.
template <class F>
void duringModal(ui::TForm& f, F script) {
    QTimer::singleShot(0, &f, [&f, script] {
        script();
        if (f.isVisible()) f.Close();
    });
}

// The integer values of `field` over every row, the current row kept.
inline std::vector<int64_t> column(db::Dataset& d, const std::string& field) {
    std::vector<int64_t> out;
    db::Bookmark b = d.GetBookmark();
    for (d.First(); !d.Eof(); d.Next()) out.push_back(d.FieldByName(field).AsInteger());
    if (b) d.GotoBookmark(b);
    return out;
}

}  // namespace pesquisa_teste
