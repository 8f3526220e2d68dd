// The main window's print dialog on a fresh demo database, with the real host and ledgerpatch
// loaded: what it lists for the current company and filter, and what a print from it leaves in
// the output and in the database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "erpdb/Erpdb.h"
#include "host/Host.h"
#include "host/erphost/PrintDialog.h"
#include "host/tests/HostPrintFixture.h"
#include "platform/db/Value.h"
#include "platform/ui/Messages.h"

namespace {

namespace fs = std::filesystem;

const char* kMurlane = "ex_impressao_nota_saida_murlane";

using hostprint::expectRawJob;
using hostprint::kPassword;
using hostprint::kUser;
using hostprint::pagesOf;
using hostprint::readFile;

double day(int y, int m, int d) { return db::encodeDate(y, m, d); }

class PrintDialogTest : public hostprint::DemoDatabaseTest {
protected:
    PrintDialogTest() : DemoDatabaseTest("erp_print_dialog_") {}

    // The host logged in on this test's database as `company`, ledgerpatch handed the connection.
    // One host serves the whole process, as erphost does: a library is loaded once and handed
    // each new connection, since its image stays mapped after dlclose.
    host::Host& start(int company = 1) {
        static host::Host* shared = nullptr;
        if (!shared) {
            shared = new host::Host;
            shared->setLibraryFolder(binDir);
        }
        shared->login({path, kUser, kPassword, 1, company});
        shared->handOver(shared->load("ledgerpatch"));
        return *shared;
    }

    std::string invoice(long long key) {
        auto c = erpdb::openAsOwner(path);
        db::ParamList p;
        p.add("k", db::Value(key));
        auto cur = c->execute(
            "SELECT NOTA_SAIDA || '/' || SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", &p);
        return cur->next() ? cur->value(0).asString() : "<no row>";
    }

    void exec(const std::string& sql) { erpdb::openAsOwner(path)->exec(sql); }

    // The texts of a listed row.
    static std::vector<std::string> row(const host::PrintDialog& d, int i) {
        std::vector<std::string> cells;
        for (int c = 0; c < d.GridNotas->columnCount(); ++c)
            cells.push_back(d.GridNotas->item(i, c)->text().toStdString());
        return cells;
    }

    std::string lastMessage() const {
        const auto& log = ui::Messages::log();
        return log.empty() ? std::string() : log.back().text;
    }

};

}  // namespace

// The filter over the company's invoices: issue-date bounds both included (an invoice issued late
// on the last day too), "not yet printed", other companies never listed.
TEST_F(PrintDialogTest, InvoiceListFilter) {
    exec("UPDATE MERIX_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('15/03/2024 18:45', 'DD/MM/YYYY HH24:MI') "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
    exec("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 3002");
    struct Case {
        const char* name;
        host::InvoiceFilter filter;
        std::vector<long long> keys;
    } cases[] = {
        {"whole company", {1, std::nullopt, std::nullopt, false}, {1001, 1002}},
        {"another company", {30, std::nullopt, std::nullopt, false}, {3001, 3002}},
        {"not yet printed", {30, std::nullopt, std::nullopt, true}, {3001}},
        {"company without invoices", {99, std::nullopt, std::nullopt, false}, {}},
        {"one day", {1, day(2024, 3, 11), day(2024, 3, 11), false}, {1001}},
        {"last day taken whole", {1, day(2024, 3, 12), day(2024, 3, 15), false}, {1002}},
        {"from only", {1, day(2024, 3, 12), std::nullopt, false}, {1002}},
        {"to only", {1, std::nullopt, day(2024, 3, 14), false}, {1001}},
        {"range before every invoice", {1, day(2024, 1, 1), day(2024, 3, 10), false}, {}},
        {"range ends before it starts", {1, day(2024, 3, 15), day(2024, 3, 11), false}, {}},
        {"stand-alone invoices", {1, std::nullopt, std::nullopt, false, true}, {34111, 34112, 34113}},
        {"stand-alone, another company", {341, std::nullopt, std::nullopt, true, true}, {34101, 34102, 34103}},
    };
    auto c = erpdb::openAsOwner(path);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<long long> got;
        for (const auto& r : host::listInvoices(*c, k.filter)) got.push_back(r.key);
        EXPECT_EQ(got, k.keys);
    }
    auto rows = host::listInvoices(*c, {30, std::nullopt, std::nullopt, false});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].printed);
    EXPECT_TRUE(rows[1].printed);
    EXPECT_EQ(rows[0].number, 501);
    EXPECT_EQ(rows[0].client, "SUPERMERCADO BOA CARNE LTDA");
    EXPECT_DOUBLE_EQ(rows[0].total, 5950);
}

// A stand-alone layout's dialog lists the invoices typed by hand and takes no first number: the
// layout numbers its forms.
TEST_F(PrintDialogTest, AStandAloneLayoutListsTheStandAloneInvoices) {
    host::PrintDialog d(start(1), "ledgerpatch", "ex_impressao_nota_avulsa_murlane");
    EXPECT_EQ(d.NotasListadas(), (std::vector<long long>{34111, 34112, 34113}));
    EXPECT_TRUE(d.EdPrimeiraNota->isHidden());
}

// The dialog lists the demo invoices of the company the host was started on, as a clerk reads them.
TEST_F(PrintDialogTest, ListsTheCurrentCompanysInvoices) {
    struct Case {
        int company;
        std::vector<long long> keys;
    } cases[] = {{1, {1001, 1002}}, {30, {3001, 3002}}, {40, {4001, 4002}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.company);
        host::PrintDialog d(start(k.company), "ledgerpatch", kMurlane);
        EXPECT_EQ(d.NotasListadas(), k.keys);
        EXPECT_EQ(d.EdDataInicial->date(), QDate(2024, 3, 11));
    }
    host::PrintDialog d(start(1), "ledgerpatch", kMurlane);
    ASSERT_EQ(d.GridNotas->rowCount(), 2);
    EXPECT_EQ(row(d, 0), (std::vector<std::string>{"801", "11/03/2024", "SUPERMERCADO BOA CARNE LTDA", "5.950,00", "Não"}));
    EXPECT_EQ(row(d, 1), (std::vector<std::string>{"802", "11/03/2024", "JOAO CARLOS DA SILVA", "1.140,00", "Não"}));
    // Narrowing the range to a day without invoices empties the list.
    d.EdDataInicial->setDate(QDate(2024, 3, 12));
    d.BtAtualizar->click();
    EXPECT_TRUE(d.NotasListadas().empty());
}

// Two invoices selected and printed to a text file: a page each under the numbers drawn from the
// company's sequence, both written back as printed, and the list read again.
TEST_F(PrintDialogTest, PrintsTheSelectionToATextFile) {
    host::PrintDialog d(start(1), "ledgerpatch", kMurlane);
    const std::string file = (dir / "notas.txt").string();
    d.SelecionaNotas({1001, 1002});
    EXPECT_EQ(d.NotasSelecionadas(), (std::vector<long long>{1001, 1002}));
    d.RbTexto->setChecked(true);
    d.EdArquivo->setText(QString::fromStdString(file));
    d.BtImprimir->click();

    auto pages = pagesOf(readFile(file));
    ASSERT_EQ(pages.size(), 2u) << d.LbSituacao->text().toStdString();
    EXPECT_NE(pages[0].find("4711"), std::string::npos);
    EXPECT_NE(pages[0].find("SUPERMERCADO BOA CARNE LTDA"), std::string::npos);
    EXPECT_NE(pages[1].find("4712"), std::string::npos);
    EXPECT_NE(pages[1].find("JOAO CARLOS DA SILVA"), std::string::npos);
    EXPECT_EQ(invoice(1001), "4711/I");
    EXPECT_EQ(invoice(1002), "4712/I");
    EXPECT_EQ(d.LbSituacao->text().toStdString(), "2 nota(s) impressa(s) em " + file +
                                                       ".\nNota 801 impressa no formulário 004711; Nota 802 impressa no "
                                                       "formulário 004712.");

    // Refreshed: printed invoices leave the "not yet printed" list and show as printed without it.
    EXPECT_TRUE(d.NotasListadas().empty());
    d.CbSomenteNaoImpressas->setChecked(false);
    ASSERT_EQ(d.GridNotas->rowCount(), 2);
    EXPECT_EQ(row(d, 0)[0], "4711");
    EXPECT_EQ(row(d, 0)[4], "Sim");
}

// Only the selected rows are printed, from the first form number the clerk gives.
TEST_F(PrintDialogTest, FirstNumberAndPartialSelection) {
    host::PrintDialog d(start(1), "ledgerpatch", kMurlane);
    const std::string file = (dir / "uma.txt").string();
    d.SelecionaNotas({1002});
    d.EdPrimeiraNota->setText("5000");
    d.RbTexto->setChecked(true);
    d.EdArquivo->setText(QString::fromStdString(file));
    d.BtImprimir->click();
    auto pages = pagesOf(readFile(file));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("JOAO CARLOS DA SILVA"), std::string::npos);
    EXPECT_EQ(invoice(1002), "5000/I");
    EXPECT_EQ(invoice(1001), "801/A");
    EXPECT_EQ(d.NotasListadas(), (std::vector<long long>{1001}));
}

// Choices the dialog refuses before anything runs, each with its message.
TEST_F(PrintDialogTest, RefusesIncompleteChoices) {
    host::PrintDialog d(start(1), "ledgerpatch", kMurlane);
    int runs = 0;
    d.setRunner([&](host::Host&, const host::PrintJobRequest&) {
        ++runs;
        return host::PrintJobResult{};
    });
    struct Case {
        const char* name;
        std::vector<long long> selected;
        QRadioButton* target;
        const char* file;
        const char* first;
        const char* message;
    } cases[] = {
        {"nothing selected", {}, d.RbTexto, "x.txt", "", "Selecione as notas a imprimir."},
        {"no file", {1001}, d.RbTexto, "", "", "Informe o arquivo de destino."},
        {"no pdf file", {1001}, d.RbPdf, "  ", "", "Informe o arquivo de destino."},
        {"first number zero", {1001}, d.RbVisualizar, "", "0",
         "Primeira nota inválida: informe um número de 1 a 999999999999 ou deixe em branco."},
        {"first number too large", {1001}, d.RbVisualizar, "", "1000000000000",
         "Primeira nota inválida: informe um número de 1 a 999999999999 ou deixe em branco."},
        {"no printer queue set up", {1001}, d.RbFila, "", "", "Nenhuma fila de impressora configurada (printer/queue)."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        d.SelecionaNotas(k.selected);
        k.target->setChecked(true);
        d.EdArquivo->setText(k.file);
        d.EdPrimeiraNota->setText(k.first);
        ui::Messages::clearLog();
        d.BtImprimir->click();
        EXPECT_EQ(lastMessage(), k.message);
    }
    EXPECT_EQ(runs, 0);
}

// The request the dialog hands the print routine for each destination.
TEST_F(PrintDialogTest, RequestPerDestination) {
    ::setenv("ERP_PRINTER_QUEUE", "matricial_1", 1);
    host::PrintDialog d(start(1), "ledgerpatch", kMurlane);
    std::vector<host::PrintJobRequest> seen;
    d.setRunner([&](host::Host&, const host::PrintJobRequest& r) {
        seen.push_back(r);
        return host::PrintJobResult{};
    });
    struct Case {
        QRadioButton* button;
        host::PrintTarget target;
        const char* file;  // typed in the file field
        const char* out;   // handed on
    } cases[] = {
        {d.RbVisualizar, host::PrintTarget::Preview, "a.txt", ""},
        {d.RbFila, host::PrintTarget::Queue, "a.txt", ""},
        {d.RbPdf, host::PrintTarget::Pdf, " /tmp/n.pdf ", "/tmp/n.pdf"},
        {d.RbTexto, host::PrintTarget::Text, "/tmp/n.txt", "/tmp/n.txt"},
    };
    for (const auto& k : cases) {
        d.SelecionaNotas({1002, 1001});
        k.button->setChecked(true);
        d.EdArquivo->setText(k.file);
        d.EdPrimeiraNota->setText("");
        d.BtImprimir->click();
    }
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].library, "ledgerpatch");
        EXPECT_EQ(seen[i].exportName, kMurlane);
        EXPECT_EQ(seen[i].keys, (std::vector<long long>{1001, 1002}));  // list order
        EXPECT_EQ(seen[i].firstNumber, 0);
        EXPECT_EQ(seen[i].target, cases[i].target);
        EXPECT_EQ(seen[i].out, cases[i].out);
    }
}

// The printer queue: ESC/P bytes sent raw with `lp` to the queue of the printer set-up (a stand-in
// `lp` first on PATH keeps them).
TEST_F(PrintDialogTest, PrintsToThePrinterQueue) {
    const fs::path fakebin = hostprint::installFakeLp(dir);
    const std::string capture = (dir / "lp.bytes").string();
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (fakebin.string() + ":" + oldPath).c_str(), 1);
    ::setenv("LP_CAPTURE", capture.c_str(), 1);
    ::setenv("ERP_PRINTER_QUEUE", "matricial_1", 1);

    host::PrintDialog d(start(1), "ledgerpatch", kMurlane);
    EXPECT_EQ(d.LbFila->text(), "matricial_1");
    d.SelecionaNotas({1001});
    d.RbFila->setChecked(true);
    d.BtImprimir->click();
    ::setenv("PATH", oldPath.c_str(), 1);

    expectRawJob(capture, "matricial_1", "4711");
    EXPECT_EQ(invoice(1001), "4711/I");
    EXPECT_EQ(d.LbSituacao->text(), "1 nota(s) enviada(s) à impressora.\nNota 801 impressa no formulário 004711.");
}

// A preview on a layout that keeps previews apart (Sormaki) writes nothing back; a print that
// cannot write its file leaves the invoices as they were and tells the clerk why.
TEST_F(PrintDialogTest, PreviewAndFailureWriteNothingBack) {
    host::PrintDialog d(start(30), "ledgerpatch", "ex_ImpressaoNotaSaidaSormaki");
    d.SelecionaNotas({3001, 3002});
    d.RbVisualizar->setChecked(true);
    d.BtImprimir->click();
    EXPECT_EQ(d.LbSituacao->text().toStdString(), "Visualização de 2 nota(s) concluída: 2 página(s).");
    EXPECT_EQ(invoice(3001), "501/A");
    EXPECT_EQ(invoice(3002), "502/A");
    EXPECT_EQ(d.NotasListadas(), (std::vector<long long>{3001, 3002}));

    d.SelecionaNotas({3001});
    d.RbTexto->setChecked(true);
    d.EdArquivo->setText(QString::fromStdString((dir / "no such folder" / "n.txt").string()));
    ui::Messages::clearLog();
    d.BtImprimir->click();
    EXPECT_EQ(invoice(3001), "501/A");
    const std::string shown = d.LbSituacao->text().toStdString();
    // Said in Portuguese, before anything ran.
    EXPECT_EQ(shown, "Não foi possível gravar o arquivo " + (dir / "no such folder" / "n.txt").string() +
                         ": arquivo ou pasta inexistente");
    EXPECT_EQ(lastMessage(), shown);
    EXPECT_EQ(d.NotasListadas(), (std::vector<long long>{3001, 3002}));
}
