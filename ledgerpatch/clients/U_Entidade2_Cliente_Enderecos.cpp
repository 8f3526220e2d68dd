// "Endereços": the coordinates' key filter.
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"

void TF_Entidade2_Cliente::FiltraTeclaCoordenada(const QLineEdit& edit, QChar& ch) {
    const ushort c = ch.unicode();
    // Copy, paste and cut pass unchecked; backspace, Enter and Ctrl+O are no text.
    if (c == 3 || c == 22 || c == 24 || c == 8 || c == 13 || c == 15) return;
    if (c != '-' && c != '.' && (c < '0' || c > '9')) {
        ch = QChar();
        return;
    }
    // The text the edit would hold: the selection (or nothing) at the caret replaced by the key.
    QString depois = edit.text();
    const int inicio = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const int tamanho = edit.hasSelectedText() ? int(edit.selectedText().size()) : 0;
    depois.replace(inicio, tamanho, ch);
    const bool sinalNoInicio = depois.lastIndexOf('-') <= 0;
    if (!sinalNoInicio || depois.count('.') > 1) ch = QChar();
}
