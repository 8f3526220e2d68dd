#pragma once
// Where the pages of the host's certificate and guide windows go. "Visualiza" shows them on the
// display (its "Imprimir" sends them to the installation's printer queue, and only then is the
// document recorded); "Imprime" sends them where the clerk chooses in the destination dialog: the
// printer queue, or a PDF, text or ESC/P file. A file is written beside its name first and put in
// place at the end, as `erphost print` does, so a failed print never leaves half a file under it.
#include <QDialog>

#include <string>

#include "host/erphost/PrintDialog.h"
#include "platform/print/RDprint.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace host {

struct DestinoEscolhido {
    PrintTarget alvo = PrintTarget::Queue;
    std::string arquivo;  // Pdf, Text, Escp
};

// The destination offered first: the settings' printer/format (the printer queue when unset).
DestinoEscolhido destinoInicial();

// "Destino da impressão": the printer queue of the settings or a file of the chosen format.
class DestinoDialog : public QDialog {
public:
    explicit DestinoDialog(const DestinoEscolhido& inicial, QWidget* parent = nullptr);
    DestinoEscolhido escolha() const;

    QRadioButton* RbFila = nullptr;
    QLabel* LbFila = nullptr;
    QRadioButton* RbPdf = nullptr;
    QRadioButton* RbTexto = nullptr;
    QRadioButton* RbEscp = nullptr;
    QLineEdit* EdArquivo = nullptr;
    QPushButton* BtArquivo = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;

private:
    void destinoMudou();
    void escolheArquivo();
};

// One print of a window: the destination checked and started before anything is drawn, the
// window's printers sent to it, and its file put in place afterwards.
class SaidaJanela {
public:
    // The preview of "Visualiza".
    explicit SaidaJanela(std::string titulo);
    // "Imprime" to the destination chosen.
    SaidaJanela(std::string titulo, DestinoEscolhido destino);
    ~SaidaJanela();
    SaidaJanela(const SaidaJanela&) = delete;
    SaidaJanela& operator=(const SaidaJanela&) = delete;

    // False, with the reason in Portuguese, when the destination cannot take the pages (no queue
    // configured, no file named, a file that cannot be written): nothing may be drawn then.
    bool abre(std::string& erro);
    // The printer's pages go to the destination (a preview's "Imprimir" to the queue).
    void encaminha(print::TRDprint& rd);
    // After the print: a file's pages put in place of it. False, with the reason, when they could
    // not be (they stay beside it, in the file the reason names).
    bool conclui(bool saidaFalhou, std::string& erro);
    // Where the pages went, as the clerk is told ("no arquivo /tmp/c.txt", "na impressora lp0").
    std::string onde() const;
    bool visualiza() const { return visualiza_; }

private:
    bool visualiza_;
    DestinoEscolhido destino_;
    std::string titulo_;
    std::string fila_;
    std::string parte_;  // the file being written beside destino_.arquivo
    bool aberta_ = false;
};

}  // namespace host
