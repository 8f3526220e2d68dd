#pragma once
// Where a window shows a field: the data-aware edit bound to it and the label bound to that edit.
// A save the database refuses names the field by that label and puts the focus on the edit (on its
// tab). Installed once for the whole process by LigaCampoNaTela (the framework does it itself).
#include <string>

#include "platform/db/Query.h"

class QWidget;

namespace fw {

// The visible, enabled edit of a shown window bound to `campo` of `ds`; null when none.
QWidget* ControleDoCampo(db::Dataset& ds, const db::Field& campo);
// The caption of the label bound to `controle` (without its accelerator '&' or a closing ':'), ""
// when no label names it.
std::string RotuloDoControle(const QWidget* controle);
// Installs the above as the datasets' presenter of refused fields.
void LigaCampoNaTela();

}  // namespace fw
