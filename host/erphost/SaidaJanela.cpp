/*
 * Lets the clerk choose where a window's pages go and takes one print there. DestinoDialog yields
 * the target and file name, and SaidaJanela carries them out in a fixed order: abre checks the
 * destination and starts the file, encaminha points the printers at it, conclui puts the file in
 * place. encaminha needs the parte_ that abre filled in, and aberta_ marks the time between abre
 * and conclui in which a started file is pending. Previews and queue prints have no such file, so
 * conclui does nothing for them.
 */
#include "host/erphost/SaidaJanela.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "host/erphost/Keyboard.h"
#include "host/erphost/Print.h"
#include "host/erphost/SystemErrors.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace host {

DestinoEscolhido destinoInicial() {
    DestinoEscolhido d;
    // An unset or unknown format matches none of the names and leaves the default of
    // DestinoEscolhido, the printer queue.
    const std::string formato = settings::value("printer/format");
    if (formato == "pdf") d.alvo = PrintTarget::Pdf;
    else if (formato == "text") d.alvo = PrintTarget::Text;
    else if (formato == "escp") d.alvo = PrintTarget::Escp;
    return d;
}

DestinoDialog::DestinoDialog(const DestinoEscolhido& inicial, QWidget* parent) : QDialog(parent) {
    setObjectName("DestinoDialog");
    installErpKeys(this);
    setWindowTitle("Destino da impressão");
    auto* layout = new QVBoxLayout(this);
    auto* grupoBox = new QGroupBox("Imprimir em", this);
    auto* gl = new QVBoxLayout(grupoBox);
    auto* grupo = new QButtonGroup(grupoBox);
    RbFila = new QRadioButton("Impre&ssora", grupoBox);
    RbPdf = new QRadioButton("Arquivo P&DF", grupoBox);
    RbTexto = new QRadioButton("Arquivo te&xto", grupoBox);
    RbEscp = new QRadioButton("Arquivo ESC/&P (impressora matricial)", grupoBox);
    for (auto [rb, nome] : {std::pair{RbFila, "RbFila"}, std::pair{RbPdf, "RbPdf"}, std::pair{RbTexto, "RbTexto"},
                             std::pair{RbEscp, "RbEscp"}}) {
        rb->setObjectName(nome);
        grupo->addButton(rb);
    }
    // The queue is shown for information; this dialog offers no way to change it.
    const std::string fila = settings::value("printer/queue");
    LbFila = new QLabel(fila.empty() ? "(fila não configurada)" : QString::fromStdString(fila), grupoBox);
    LbFila->setObjectName("LbFila");
    auto* linhaFila = new QHBoxLayout;
    linhaFila->addWidget(RbFila);
    linhaFila->addWidget(LbFila, 1);
    gl->addLayout(linhaFila);
    gl->addWidget(RbPdf);
    gl->addWidget(RbTexto);
    gl->addWidget(RbEscp);
    auto* linhaArquivo = new QHBoxLayout;
    EdArquivo = new QLineEdit(QString::fromStdString(inicial.arquivo), grupoBox);
    EdArquivo->setObjectName("EdArquivo");
    EdArquivo->setMinimumWidth(EdArquivo->fontMetrics().horizontalAdvance(QString(40, 'x')));
    BtArquivo = new QPushButton("...", grupoBox);
    BtArquivo->setObjectName("BtArquivo");
    // Push buttons in a QDialog are auto-default, and Enter could otherwise open the file dialog
    // instead of confirming.
    BtArquivo->setAutoDefault(false);
    setSearch(EdArquivo, BtArquivo);
    auto* rotulo = new QLabel("&Arquivo:", grupoBox);
    rotulo->setBuddy(EdArquivo);
    linhaArquivo->addWidget(rotulo);
    linhaArquivo->addWidget(EdArquivo, 1);
    linhaArquivo->addWidget(BtArquivo);
    gl->addLayout(linhaArquivo);
    layout->addWidget(grupoBox);

    auto* botoes = new QDialogButtonBox(this);
    BtOk = botoes->addButton("&OK", QDialogButtonBox::AcceptRole);
    BtOk->setObjectName("BtOk");
    BtCancelar = botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
    BtCancelar->setObjectName("BtCancelar");
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setEnterButton(EdArquivo, BtOk);
    layout->addWidget(botoes);

    switch (inicial.alvo) {
        case PrintTarget::Pdf: RbPdf->setChecked(true); break;
        case PrintTarget::Text: RbTexto->setChecked(true); break;
        case PrintTarget::Escp: RbEscp->setChecked(true); break;
        // Preview lands here too, as the dialog has no button for it, and becomes the printer
        // queue.
        default: RbFila->setChecked(true); break;
    }
    // Connected after the first button is checked, so that check does not reach destinoMudou and
    // the explicit call below sets the first state. One change toggles two buttons and runs the
    // slot twice, which is harmless because it just reads the current choice.
    connect(grupo, &QButtonGroup::buttonToggled, this, [this] { destinoMudou(); });
    connect(BtArquivo, &QPushButton::clicked, this, [this] { ui::dispatch([this] { escolheArquivo(); }, this); });
    destinoMudou();
}

DestinoEscolhido DestinoDialog::escolha() const {
    DestinoEscolhido d;
    d.alvo = RbPdf->isChecked()     ? PrintTarget::Pdf
             : RbTexto->isChecked() ? PrintTarget::Text
             : RbEscp->isChecked()  ? PrintTarget::Escp
                                    : PrintTarget::Queue;
    // The name is returned for the queue as well; abre does not look at it in that case.
    d.arquivo = EdArquivo->text().trimmed().toStdString();
    return d;
}

// The file name is disabled but not cleared, so a clerk who tries the printer and comes back to a
// file finds it again.
void DestinoDialog::destinoMudou() {
    const bool arquivo = !RbFila->isChecked();
    EdArquivo->setEnabled(arquivo);
    BtArquivo->setEnabled(arquivo);
}

void DestinoDialog::escolheArquivo() {
    // The pattern follows the checked format. The queue needs no case of its own because its
    // choice disables the button that leads here.
    const char* filtro = RbPdf->isChecked()    ? "PDF (*.pdf)|*.pdf"
                         : RbEscp->isChecked() ? "ESC/P (*.prn)|*.prn"
                                               : "Texto (*.txt)|*.txt";
    // Without a name from the file dialog the text already typed stays.
    if (auto nome = ui::Messages::SaveFileName("Gravar as páginas em", filtro, EdArquivo->text().toStdString()))
        EdArquivo->setText(QString::fromStdString(*nome));
}

SaidaJanela::SaidaJanela(std::string titulo) : visualiza_(true), titulo_(std::move(titulo)) {
    // Read once here, so the queue that abre checks, encaminha uses and onde names is the same one
    // even if the settings change meanwhile.
    fila_ = settings::value("printer/queue");
}

SaidaJanela::SaidaJanela(std::string titulo, DestinoEscolhido destino)
    : visualiza_(false), destino_(std::move(destino)), titulo_(std::move(titulo)) {
    fila_ = settings::value("printer/queue");
}

SaidaJanela::~SaidaJanela() {
    // A print that never reached conclui (an error on the way) leaves no empty file beside the name.
    if (aberta_ && !parte_.empty()) {
        QFile parte(QString::fromStdString(parte_));
        // A file with content is kept, since it may hold pages already drawn.
        if (parte.size() == 0) parte.remove();
    }
}

bool SaidaJanela::abre(std::string& erro) {
    if (visualiza_) return true;
    if (destino_.alvo == PrintTarget::Queue) {
        if (fila_.empty()) {
            erro = "Nenhuma fila de impressora configurada (printer/queue): escolha um arquivo como destino.";
            return false;
        }
        // Looked up before drawing, so a missing command is reported while nothing has been
        // printed yet.
        if (QStandardPaths::findExecutable("lp").isEmpty()) {
            erro = "Não é possível imprimir na impressora " + fila_ + ": o comando lp não está instalado.";
            return false;
        }
        return true;
    }
    if (destino_.arquivo.empty()) {
        erro = "Informe o arquivo de destino.";
        return false;
    }
    if (auto problema = verificaGravacao(destino_.arquivo)) {
        erro = *problema;
        return false;
    }
    // Files left by earlier prints are looked for before this print starts its own. They bring a
    // warning and do not stop it.
    if (const std::string sobras = leftoverPrints(destino_.arquivo); !sobras.empty())
        ui::Messages::MessageBox(sobras, "Impressão", ui::MB_OK | ui::MB_ICONWARNING);
    std::string motivo;
    if (!startPrintFile(destino_.arquivo, parte_, motivo)) {
        erro = "Não foi possível gravar o arquivo " + destino_.arquivo + " (" + motivo + ").";
        return false;
    }
    // Set after the start succeeded, so after a refusal neither conclui nor the destructor touches
    // a file.
    aberta_ = true;
    return true;
}

void SaidaJanela::encaminha(print::TRDprint& rd) {
    rd.Titulo = titulo_;
    // Drops any preview handler the printer had, so the choice made here decides how its pages are
    // shown.
    rd.OnPreview = nullptr;
    if (visualiza_) {
        rd.OpcoesPreview.Preview = true;
        // The preview's "Imprimir" prints on the installation's printer; with none it is off.
        if (!fila_.empty()) {
            rd.Destino = print::Destination::escpQueue(fila_);
            rd.OpcoesPreview.BotaoImprimir = print::Ativo;
        } else {
            // The preview still needs a destination; without a queue the pages go to memory and
            // the button that would print them is off.
            rd.Destino = print::Destination::memory();
            rd.OpcoesPreview.BotaoImprimir = print::Inativo;
        }
        return;
    }
    rd.OpcoesPreview.Preview = false;
    switch (destino_.alvo) {
        // The file formats write to the part file, not to the name the clerk chose; conclui makes
        // that step.
        case PrintTarget::Pdf: rd.Destino = print::Destination::pdf(parte_); break;
        case PrintTarget::Text: rd.Destino = print::Destination::text(parte_); break;
        case PrintTarget::Escp: rd.Destino = print::Destination::escp(parte_); break;
        default: rd.Destino = print::Destination::escpQueue(fila_); break;
    }
}

bool SaidaJanela::conclui(bool saidaFalhou, std::string& erro) {
    if (!aberta_) return true;
    // Cleared first, so a second call does nothing and the destructor leaves the file alone
    // whatever the outcome below.
    aberta_ = false;
    std::string motivo;
    const bool paginas = finishPrintFile(destino_.arquivo, parte_, saidaFalhou, motivo);
    // A false result is taken as no pages to put in place, which is no error for the clerk.
    if (!paginas) return true;
    // Tested before the reason, so a failed output is reported as such and not as a problem of
    // putting the file in place. Both messages name the part file, where the pages remain.
    if (saidaFalhou) {
        erro = "A gravação do arquivo " + destino_.arquivo + " falhou; as páginas já enviadas estão em " + parte_ + ".";
        return false;
    }
    if (!motivo.empty()) {
        erro = "Não foi possível gravar o arquivo " + destino_.arquivo + "; as páginas estão em " + parte_ + ".";
        return false;
    }
    return true;
}

std::string SaidaJanela::onde() const {
    // Tested first because a preview keeps the default destino_, whose target is the queue, and
    // would otherwise be reported as printed there.
    if (visualiza_) return "na visualização";
    if (destino_.alvo == PrintTarget::Queue) return "na impressora " + fila_;
    return "no arquivo " + destino_.arquivo;
}

}  // namespace host
