#pragma once
// The host's language: Qt's own texts (standard buttons, file dialogs) from its Brazilian
// Portuguese translations, and the Brazilian number and date conventions.
class QApplication;

namespace host {

// True when Qt's pt_BR translations were found and installed (package qt6-translations-l10n).
bool carregaPortugues(QApplication& app);

}  // namespace host
