/*
 * Shows how far a print batch has come and hands the clerk's wish to stop back to it. The batch
 * calls NotaTerminada after each invoice; that call counts it, redraws, serves waiting events and
 * answers whether to go on. A stop just sets parado_, which the answer then carries.
 */
#include "host/erphost/PrintProgress.h"

#include <QApplication>

#include <algorithm>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>


namespace host {

PrintProgress::PrintProgress(int total, QWidget* parent) : QDialog(parent), total_(total) {
    setObjectName("PrintProgress");
    setWindowTitle("Impressão");
    setWindowModality(Qt::ApplicationModal);
    LbProgresso = new QLabel(this);
    LbProgresso->setObjectName("LbProgresso");
    PbProgresso = new QProgressBar(this);
    PbProgresso->setObjectName("PbProgresso");
    // A range of 0 to 0 would turn the bar into Qt's busy indicator, so a total of 0 gets a
    // maximum of 1.
    PbProgresso->setRange(0, std::max(total_, 1));
    // The bar counts the invoices already printed, the label names the one printing now.
    PbProgresso->setFormat("%v de %m impressas");
    BtParar = new QPushButton("&Parar", this);
    BtParar->setObjectName("BtParar");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LbProgresso);
    layout->addWidget(PbProgresso);
    layout->addWidget(BtParar, 0, Qt::AlignRight);
    connect(BtParar, &QPushButton::clicked, this, [this] { Parar(); });
    resize(360, 120);
    mostra();
}

PrintProgress::~PrintProgress() = default;

void PrintProgress::mostra() {
    // With 2 of 5 finished the label names invoice 3 while the bar stands at 2.
    const int atual = std::min(feitas_ + 1, std::max(total_, 1));
    if (feitas_ >= total_)
        LbProgresso->setText(QString("%1 de %2 notas impressas").arg(feitas_).arg(total_));
    else if (parado_)
        LbProgresso->setText(QString("Parando: a nota %1 de %2 termina de imprimir...").arg(atual).arg(total_));
    else
        LbProgresso->setText(QString("Imprimindo nota %1 de %2").arg(atual).arg(total_));
    PbProgresso->setValue(std::min(feitas_, PbProgresso->maximum()));
}

bool PrintProgress::NotaTerminada() {
    ++feitas_;
    mostra();
    // The host's loop runs between invoices: a click on "Parar" is heard here.
    QApplication::processEvents();
    // Runs before parado_ is read, so a Parar made here already counts in this answer.
    if (onNota) onNota(*this);
    return !parado_;
}

void PrintProgress::Parar() {
    parado_ = true;
    BtParar->setEnabled(false);
    mostra();
}

// QDialog's own reject is not called, so Esc leaves the window open.
void PrintProgress::reject() { Parar(); }

}  // namespace host
