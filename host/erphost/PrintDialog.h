#pragma once
// The main window's print dialog: the billing clerk picks billed invoices of the current company,
// the first form number and where the pages go, and prints them through a library's print export
// by the same routine as `erphost print`.
#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/erphost/PrinterSetup.h"
#include "host/erphost/PrintProgress.h"
#include "platform/db/Connection.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace host {

// One billed invoice as the dialog lists it.
struct InvoiceRow {
    long long key = 0;               // SEQUENCIAL_NOTA_SAIDA
    std::optional<long long> number; // NOTA_SAIDA
    double issued = 0;               // DATA_EMISSAO, day number
    std::string client;              // the client's RAZAO_SOCIAL
    double total = 0;                // VALOR_TOTAL
    bool printed = false;            // SITUACAO 'I'
};

struct InvoiceFilter {
    long long company = 0;
    std::optional<double> from, to;  // issue dates (day numbers), both ends included
    bool onlyNotPrinted = false;
    bool standAlone = false;  // the invoices typed by hand (ORIGEM 'M') instead of the billed ones
    bool returns = false;     // the customer returns whose entry invoices are the company's
};

// The company's invoices that pass the filter, by issue date and key (returns: key
// ID_DEVOLUCAO_CLIENTE, the number printed or else the entry invoice's, its issue date and total).
std::vector<InvoiceRow> listInvoices(db::Connection& c, const InvoiceFilter& f);

// One receivable title of the chosen invoices, as the duplicate and bank-slip dialogs list it.
struct TitleRow {
    long long key = 0;                // SEQUENCIAL_TITULO_RECEBER
    std::string number;               // NUMERO_TITULO
    long long invoice = 0;            // the invoice's NOTA_SAIDA (0: not numbered yet)
    double due = 0;                   // DATA_VENCIMENTO, day number
    double value = 0;                 // VALOR
    std::optional<long long> bank;    // CODIGO_BANCO
    std::string bankName;             // the bank's NOME
    std::optional<long long> slip;    // NUMERO_TITULO_BANCO
};

// The unsettled titles of the invoices (their orders' titles tied to no other invoice), by invoice
// number, due date and title number: the titles a duplicate or bank-slip print takes by default.
std::vector<TitleRow> listTitles(db::Connection& c, const std::vector<long long>& invoices);

// Where the pages of the dialog go.
enum class PrintTarget { Preview, Queue, Pdf, Text, Escp };

// What "Imprimir" asks of the print routine.
struct PrintJobRequest {
    std::string library, exportName;
    std::vector<long long> keys;  // in the order of the list
    long long firstNumber = 0;    // 0: the routine draws the numbers
    PrintTarget target = PrintTarget::Preview;
    std::string out;              // Pdf, Text, Escp
    // Duplicates and bank slips: the titles chosen (none: every unsettled title of the invoices),
    // the first slip number, the base date (day number) and the bank.
    std::optional<std::vector<long long>> titles;
    std::optional<long long> firstSlip;
    std::optional<double> baseDate;
    std::optional<long long> bank;
};

struct PrintJobResult {
    int rc = 0;           // 0 ran to its end, 1 failed or stopped, 2 refused
    std::string message;  // what to tell the clerk; empty for the default text of rc
    int previewPages = 0; // the pages the run's previews showed
};

// The routine `erphost print` runs, with the request as its options.
PrintJobResult runPrintJob(Host& h, const PrintJobRequest& r);

class PrintDialog : public QDialog {
public:
    using Runner = std::function<PrintJobResult(Host&, const PrintJobRequest&)>;

    PrintDialog(Host& h, std::string library, std::string exportName, QWidget* parent = nullptr);

    // Reads the list again with the filter as it stands.
    void Atualizar();
    // The "Imprimir" button: checks the choices, prints the selected invoices, refreshes the list.
    void Imprimir();

    // The keys of the listed rows, and of the selected ones, in list order.
    std::vector<long long> NotasListadas() const;
    std::vector<long long> NotasSelecionadas() const;
    // Selects the listed rows of these keys (others are deselected).
    void SelecionaNotas(const std::vector<long long>& keys);

    // The print routine (runPrintJob unless replaced).
    void setRunner(Runner r) { runner_ = std::move(r); }
    // How the printer set-up of a run is answered (the dialog run modally unless replaced), and
    // what happens after each invoice of a batch (tests press "Parar" there).
    void setSetupAnswer(SetupSession::Ask a) { setupAnswer_ = std::move(a); }
    void setOnProgress(std::function<void(PrintProgress&)> f) { onProgress_ = std::move(f); }

    QDateEdit* EdDataInicial = nullptr;
    QDateEdit* EdDataFinal = nullptr;
    QCheckBox* CbSomenteNaoImpressas = nullptr;
    QPushButton* BtAtualizar = nullptr;
    QTableWidget* GridNotas = nullptr;
    QLineEdit* EdPrimeiraNota = nullptr;
    QRadioButton* RbVisualizar = nullptr;
    QRadioButton* RbFila = nullptr;
    QRadioButton* RbPdf = nullptr;
    QRadioButton* RbTexto = nullptr;
    QRadioButton* RbEscp = nullptr;
    QLineEdit* EdArquivo = nullptr;
    QPushButton* BtArquivo = nullptr;
    QLabel* LbFila = nullptr;
    QPushButton* BtImprimir = nullptr;
    QPushButton* BtFechar = nullptr;
    QLabel* LbSituacao = nullptr;
    // Duplicates and bank slips: the titles of the chosen invoices (all selected as they come),
    // and for the slips the first slip number, the base date and the bank.
    QTableWidget* GridTitulos = nullptr;
    QLineEdit* EdPrimeiroBoleto = nullptr;
    QDateEdit* EdDataBase = nullptr;
    QComboBox* CbBanco = nullptr;
    // The titles listed, and the selected ones, in list order.
    std::vector<long long> TitulosListados() const;
    std::vector<long long> TitulosSelecionados() const;
    void SelecionaTitulos(const std::vector<long long>& keys);

private:
    void atualizaTitulos();
    PrintTarget destino() const;
    void destinoMudou();
    void escolheArquivo();

    Host& host_;
    std::string library_, export_;
    long long company_ = 0;
    bool standAlone_ = false;  // the stand-alone invoices of a stand-alone layout
    bool returns_ = false;     // the customer returns of a return layout
    bool titles_ = false;      // a duplicate or bank-slip layout: the titles of the invoices
    bool slips_ = false;       // a bank-slip layout
    Runner runner_;
    SetupSession::Ask setupAnswer_;
    std::function<void(PrintProgress&)> onProgress_;
};

}  // namespace host
