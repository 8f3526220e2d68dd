#pragma once
// The progress of a print batch: "Imprimindo nota N de M", a bar and "Parar". The print frame
// reports each invoice it finished (printed and written back) through the billed-invoice window;
// between two invoices the host serves its events, so the window stays responsive and "Parar" is
// heard. A stop takes effect before the next invoice: the one in progress always finishes.
#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace host {

class PrintProgress : public QDialog {
public:
    explicit PrintProgress(int total, QWidget* parent = nullptr);
    ~PrintProgress() override;

    // One invoice finished; false when the batch is to stop before the next one.
    bool NotaTerminada();
    // The "Parar" button.
    void Parar();

    int Total() const { return total_; }
    int Feitas() const { return feitas_; }
    bool Parado() const { return parado_; }

    // Called after each finished invoice, before the stop is looked at (tests press "Parar").
    std::function<void(PrintProgress&)> onNota;

    QLabel* LbProgresso = nullptr;
    QProgressBar* PbProgresso = nullptr;
    QPushButton* BtParar = nullptr;

protected:
    void reject() override;  // Esc and closing the window stop, as "Parar" does

private:
    void mostra();

    int total_;
    int feitas_ = 0;
    bool parado_ = false;
};

}  // namespace host
