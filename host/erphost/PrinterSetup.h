#pragma once
// The host's own printer set-up, in Portuguese: what a layout's Setup call (and the billed-invoice
// window's print dialog) shows in place of any toolkit dialog. It offers the printer queue and,
// where the form still fits the carriage at another one, the pitch.
//
// One batch asks once: a `SetupSession` answers the first set-up call of a print run with the
// dialog and every later call of the same run with the same answer. A cancelled set-up ends the
// run before anything is printed or written back (a silent abort), whether or not the layout
// looks at the answer.
#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/RDprint.h"

class TF_Nota_Faturada;

class QComboBox;
class QLabel;
class QPushButton;

namespace host {

struct PrinterChoice {
    std::string queue;  // CUPS queue; empty: none chosen
    std::optional<print::TFonteTamanho> pitch;  // set: the form is printed at this pitch
};

// The pitches at which a form of `columns` columns (counted at `formPitch`) still fits a wide
// carriage (print::kCarroLargo), densest last; always holds `formPitch`.
std::vector<print::TFonteTamanho> pitchesThatFit(int columns, print::TFonteTamanho formPitch);
// "12 cpp" / "17 cpp (condensado)".
std::string pitchCaption(print::TFonteTamanho p);

class PrinterSetupDialog : public QDialog {
public:
    // `destination` says where the print dialog sends the pages ("Visualizar na tela", "Arquivo
    // PDF /tmp/x.pdf"); the queue matters for a printer and for the preview's "Imprimir".
    PrinterSetupDialog(const print::TRDprint* printer, const std::string& destination, bool usesQueue,
                       const std::string& queue, QWidget* parent = nullptr);

    PrinterChoice choice() const;

    QLabel* LbDestino = nullptr;
    QComboBox* CbFila = nullptr;
    QComboBox* CbDensidade = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;
};

class SetupSession {
public:
    // Answers the dialog (true: OK); the default runs it modally. Tests give their own.
    using Ask = std::function<bool(PrinterSetupDialog&)>;

    // Installs itself as the window's print dialog until it is destroyed; `prepara` makes it
    // the set-up of a window's printers. `queue` is the printer known before the set-up (the
    // settings' printer/queue).
    SetupSession(std::string destination, bool usesQueue, std::string queue, Ask ask = {});
    // The dialog run modally; without a display nobody is asked and the set-up stays as it is.
    static bool defaultAsk(PrinterSetupDialog& d);
    // The set-up of the window's printers; with no printer queue known, the preview's "Imprimir"
    // is off (it would print nowhere).
    void prepara(TF_Nota_Faturada& janela);
    ~SetupSession();
    SetupSession(const SetupSession&) = delete;
    SetupSession& operator=(const SetupSession&) = delete;

    bool asked() const { return asked_; }
    bool cancelled() const { return cancelled_; }
    // The queue for the printer and the preview's "Imprimir" (the set-up's, else the known one).
    const std::string& queue() const { return choice_.queue; }
    const PrinterChoice& choice() const { return choice_; }

private:
    bool answer(print::TRDprint* printer);

    std::string destination_;
    bool usesQueue_;
    Ask ask_;
    bool asked_ = false;
    bool cancelled_ = false;
    PrinterChoice choice_;
};

}  // namespace host
