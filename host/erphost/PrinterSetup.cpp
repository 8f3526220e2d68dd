/*
 * Asks for the queue and pitch once per print run and applies the answer to the printers that call
 * for a set-up. A SetupSession hooks itself into TPrintDialog when built, and prepara adds it to
 * the window's printers before they print; both ways lead to answer, which shows the dialog on the
 * first call and afterwards reuses choice_ or cancelled_. The hooks hold a pointer to the session,
 * so it has to outlive the printing.
 */
#include "host/erphost/PrinterSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/erphost/Keyboard.h"
#include "host/print/U_Nota_Faturada.h"
#include "platform/ui/Dispatch.h"

namespace host {

namespace {

// The two Qt platforms that put no window on a screen; a modal dialog there would wait for an
// answer nobody can give.
bool headless() {
    const QString p = QGuiApplication::platformName();
    return p == "offscreen" || p == "minimal";
}

// The order matters: pitchesThatFit keeps it, and its result is promised densest last.
constexpr print::TFonteTamanho kPitches[] = {print::S05cpp, print::S10cpp, print::S12cpp,
                                             print::S15cpp, print::S17cpp, print::S20cpp};

}  // namespace

std::vector<print::TFonteTamanho> pitchesThatFit(int columns, print::TFonteTamanho formPitch) {
    // The form's width is its columns at its own pitch; a pitch fits when that many characters
    // fit the carriage at it.
    std::vector<print::TFonteTamanho> fit;
    // Columns divided by characters per inch give the width in inches: 80 columns take 8 at 10 per
    // inch and 16 at 5. The form's own pitch passes untested, so the dialog can preselect it even
    // for a form wider than the carriage.
    for (print::TFonteTamanho p : kPitches)
        if (p == formPitch || columns / print::cpiOf(p) <= print::kCarroLargo) fit.push_back(p);
    return fit;
}

std::string pitchCaption(print::TFonteTamanho p) {
    // Rounded to the nearest whole number for the caption, so a rate of 17.14 would read as 17.
    const int cpi = int(print::cpiOf(p) + 0.5);
    std::string s = std::to_string(cpi) + " cpp";
    if (cpi >= 15) s += " (condensado)";
    if (cpi <= 5) s += " (expandido)";
    return s;
}

PrinterSetupDialog::PrinterSetupDialog(const print::TRDprint* printer, const std::string& destination,
                                       bool usesQueue, const std::string& queue, QWidget* parent)
    : QDialog(parent) {
    setObjectName("PrinterSetupDialog");
    installErpKeys(this);
    setWindowTitle("Configurar impressora");
    auto* form = new QFormLayout;
    LbDestino = new QLabel(QString::fromStdString(destination), this);
    LbDestino->setObjectName("LbDestino");
    form->addRow("Destino:", LbDestino);

    CbFila = new QComboBox(this);
    CbFila->setObjectName("CbFila");
    CbFila->setEditable(true);
    if (!queue.empty()) CbFila->addItem(QString::fromStdString(queue));
    CbFila->setCurrentText(QString::fromStdString(queue));
    CbFila->setEnabled(usesQueue);
    CbFila->setToolTip("Fila de impressão do sistema (CUPS) da impressora matricial");
    form->addRow("&Impressora:", CbFila);

    CbDensidade = new QComboBox(this);
    CbDensidade->setObjectName("CbDensidade");
    // The printer is null when the call comes through TPrintDialog; 80 columns at 10 cpp then
    // merely fill the disabled box.
    const print::TFonteTamanho own = printer ? printer->FonteTamanhoPadrao : print::S10cpp;
    const int columns = printer ? printer->TamanhoQteColunas : 80;
    for (print::TFonteTamanho p : pitchesThatFit(columns, own))
        CbDensidade->addItem(QString::fromStdString(pitchCaption(p)), int(p));
    CbDensidade->setCurrentIndex(CbDensidade->findData(int(own)));
    // Without a layout's printer there is no form whose pitch could change.
    CbDensidade->setEnabled(printer != nullptr && CbDensidade->count() > 1);
    form->addRow("&Densidade:", CbDensidade);

    auto* buttons = new QDialogButtonBox(this);
    BtOk = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    BtOk->setObjectName("BtOk");
    BtCancelar = buttons->addButton("Cancelar", QDialogButtonBox::RejectRole);
    BtCancelar->setObjectName("BtCancelar");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The printer typed, Enter goes on printing.
    setEnterButton(CbFila, BtOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PrinterChoice PrinterSetupDialog::choice() const {
    PrinterChoice c;
    c.queue = CbFila->currentText().trimmed().toStdString();
    // A disabled box gives no pitch, and answer then leaves the printer's own in place.
    if (CbDensidade->isEnabled()) c.pitch = print::TFonteTamanho(CbDensidade->currentData().toInt());
    return c;
}

SetupSession::SetupSession(std::string destination, bool usesQueue, std::string queue, Ask ask)
    : destination_(std::move(destination)), usesQueue_(usesQueue), ask_(std::move(ask)) {
    // The known queue is stored at once, so queue() has an answer before the dialog was shown, or
    // if it never is.
    choice_.queue = std::move(queue);
    if (!ask_) ask_ = defaultAsk;
    TPrintDialog::SetExecuteHook([this] { return answer(nullptr); });
}

bool SetupSession::defaultAsk(PrinterSetupDialog& d) {
    // Nobody to ask without a display: the set-up stays as it is, as the printer's own does.
    return headless() || d.exec() == QDialog::Accepted;
}

// The hook captures this session and must not be called after it is gone. Clearing it drops
// whatever hook is set, so two sessions must not overlap.
SetupSession::~SetupSession() { TPrintDialog::SetExecuteHook({}); }

void SetupSession::prepara(TF_Nota_Faturada& janela) {
    for (print::TRDprint* rd : janela.Impressoras()) {
        rd->OnSetup = [this](print::TRDprint& p) { return answer(&p); };
        // The preview's "Imprimir" sends to the host's printer; with none known it is off.
        if (usesQueue_ && !choice_.queue.empty()) rd->Destino = print::Destination::escpQueue(choice_.queue);
        if (usesQueue_ && choice_.queue.empty()) rd->OpcoesPreview.BotaoImprimir = print::Inativo;
    }
}

bool SetupSession::answer(print::TRDprint* printer) {
    if (!asked_) {
        // Set before the dialog runs, so a set-up call arriving during its modal loop does not
        // open a second one.
        asked_ = true;
        PrinterSetupDialog dlg(printer, destination_, usesQueue_, choice_.queue);
        if (!ask_(dlg)) {
            cancelled_ = true;
        } else {
            // Without a queue in use the queue box was disabled and its text is no answer, so the
            // queue known before is put back.
            const std::string known = choice_.queue;
            choice_ = dlg.choice();
            if (!usesQueue_) choice_.queue = known;
        }
    }
    // A cancelled set-up prints and writes nothing, also for a layout that goes on without
    // looking at the answer.
    if (cancelled_) ui::Abort();
    if (printer) {
        if (usesQueue_ && !choice_.queue.empty()) {
            // Read before Destino is replaced: a printer may be previewing just because its
            // destination is of the preview kind, and the queue would otherwise turn that preview
            // into a direct print.
            const bool preview = printer->OpcoesPreview.Preview ||
                                 printer->Destino.kind == print::Destination::Kind::Preview;
            printer->Destino = print::Destination::escpQueue(choice_.queue);
            if (preview) printer->OpcoesPreview.Preview = true;
        }
        if (choice_.pitch) printer->FonteTamanhoPadrao = *choice_.pitch;
    }
    return true;
}

}  // namespace host
