#pragma once
// The keys of the ERP's client in every window of the host: Enter moves to the next field (it
// never fires the window's default button from a field), F3 opens the search of a field that has
// one, Esc closes a dialog (Qt's own behaviour, kept).
class QObject;
class QPushButton;
class QWidget;

namespace host {

// Installs the key handling on the application (once).
void installErpKeys();

// F3 on `field` clicks `search` (a field's "..." button).
void setSearch(QWidget* field, QPushButton* search);

}  // namespace host
