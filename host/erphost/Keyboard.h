#pragma once
// The keys of the ERP's client in the host's own windows: Enter moves to the next field (it never
// fires the window's default button from a field), F3 opens the search of a field that has one,
// Esc closes a dialog (Qt's own behaviour, kept), and the last field of a short form may press its
// button on Enter (setEnterButton). The libraries' windows keep their own keys.
class QObject;
class QPushButton;
class QWidget;

namespace host {

// Gives `window` the ERP's keys (the handling is installed on the application once).
void installErpKeys(QWidget* window);

// F3 on `field` clicks `search` (a field's "..." button).
void setSearch(QWidget* field, QPushButton* search);

// Enter on `field` clicks `button` instead of moving on: the password of the login, the printer
// box of the set-up, where the next thing a person wants is that button.
void setEnterButton(QWidget* field, QPushButton* button);

}  // namespace host
