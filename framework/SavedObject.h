#pragma once
// The saved controls of a detail window's consult mode: when the user may not change data the
// window freezes its speed buttons, menu items and grids, and remembers each one's state here so
// that the next use of the same window object gives them back.
#include <QPointer>

#include <array>
#include <functional>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

struct TSavedObject {
    QPointer<QObject> SavedObject;
    std::string SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;  // entry 0: the window's own show handler while frozen
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    ui::KeyDownHandler OnKeyDown;
};

// Entry 0 keeps the window's show handler; entries 1 to 512 the saved controls.
inline constexpr int kMaxSavedObjects = 512;
using TSavedObjects = std::array<TSavedObject, kMaxSavedObjects + 1>;

namespace fw {

// Freezes `janela` into consult mode: its show handler moves into entry 0, every speed button
// (but `sair`), menu item (but `sairItem`) and grid of exactly those classes is recorded and
// disabled (grids made read-only). Returns the number of used entries, entry 0 included. A window
// with more than 512 such controls has the rest left as they are.
int CongelaControles(ui::TForm& janela, TSavedObjects& salvos, const QObject* sair, const QObject* sairItem);

// Leaves consult mode: the show handler back to the window, and each recorded control its state.
// `quantidade` becomes 0.
void RestauraControles(ui::TForm& janela, TSavedObjects& salvos, int& quantidade);

}  // namespace fw
