#pragma once
// The lists of a detail window's tabs: a read-only grid with "Adiciona", "Modifica" and "Exclui"
// buttons beside it, reached a second way through a popup menu with shortcuts, a third way by a
// double click, and re-sorted by a click on a column title. What the buttons do is the tab's own;
// this unit only routes to them, so every list behaves alike. Also the save-first step that list
// actions run on the window's master row before they write rows under its key.
#include <QKeySequence>

#include <functional>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

namespace fw {

// The shortcuts of the list actions while the grid has the focus.
QKeySequence AtalhoAdiciona();     // Insert
QKeySequence AtalhoModifica();     // Enter
QKeySequence AtalhoModificaAlt();  // Alt+Enter, where Enter already moves between fields
QKeySequence AtalhoExclui();       // Ctrl+Del

// One popup item: it clicks `botao` while the button is enabled and does nothing while it is
// disabled; `semTeste` runs the button's handler whatever the button's state (the handler's own
// conditions decide). `acao`, when set, runs in place of a button (always without test).
struct ItemLista {
    const char* nome;
    QString titulo;
    QKeySequence atalho;  // empty: an item without a shortcut
    ui::TSpeedButton* botao = nullptr;
    bool semTeste = false;
    std::function<void()> acao;
};

// How a list is routed. `menu` may be null when the list has no popup; `duploClique` (with the
// same test rule as the items) may be null; `ordena` sorts on a title click by OrdenaPorColuna,
// ascending and descending in turn.
struct ListaAba {
    ui::DBGrid* grade = nullptr;
    ui::TPopupMenu* menu = nullptr;
    std::vector<ItemLista> itens;
    ui::TSpeedButton* duploClique = nullptr;
    bool duploSemTeste = false;
    bool ordena = false;
};

// Adds the items to the menu, binds the menu to the grid, sets the double click and the title
// click. Returns the items in the order given.
std::vector<ui::TMenuItem*> LigaListaAba(const ListaAba& lista);

// Runs `botao`'s handler as a popup item or double click does: only while it is enabled, unless
// `semTeste`.
void AcionaBotao(ui::TSpeedButton* botao, bool semTeste);

// A data field the row's update object writes differs from the value it was read with (every
// data field when the dataset has no update object; always true for a row in insert, false for a
// row in neither state).
bool LinhaAlterada(const db::Dataset& mestre);

// The save-first step of a list action. When `mestre` (the window's master row) is in insert, or
// in edit with a changed column, `grava` runs first. Its three variants:
//   SeFalhar::Para                the action goes on only when the save answered true;
//   SeFalhar::Segue               the action goes on whatever the save answered;
//   voltaAEditar = true           the master row is put back into edit after the save (with
//                                 either of the two above).
// A master row that the database does not hold after the save (a new row the save refused, in
// insert or put back into edit) stops the action in every variant: rows of the list would go
// under a key the master row does not have.
// Returns whether the action goes on.
enum class SeFalhar { Para, Segue };
bool GravaPrimeiro(db::Dataset& mestre, const std::function<bool()>& grava, SeFalhar seFalhar = SeFalhar::Para,
                   bool voltaAEditar = false);

}  // namespace fw
