// `erphost print` end to end: the built erphost on a fresh demo database made by erpsql, as a
// script or the demo batch runs it. Checks the pages it leaves, the form numbers and states
// written back, the printer set-up from the settings, and that a command line it refuses
// draws and writes nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "erpdb/Erpdb.h"
#include "host/tests/HostPrintFixture.h"

namespace {

namespace fs = std::filesystem;

using hostprint::expectRawJob;
using hostprint::kPassword;
using hostprint::kUser;
using hostprint::pagesOf;
using hostprint::readFile;

std::string binDir() {
    const char* b = std::getenv("ERP_BIN_DIR");
    return b ? b : ".";
}

struct Outcome {
    int rc = -1;  // -1: killed after the time limit
    std::string output;  // stdout and stderr
};

// Runs a program without a shell, output to a file, with extra environment variables.
Outcome runProgram(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
               const fs::path& log, int timeoutSeconds = 120) {
    pid_t pid = fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        // The run reads only the settings file it is given.
        unsetenv("ERP_SETTINGS");
        unsetenv("ERP_PRINTER_FORMAT");
        unsetenv("ERP_PRINTER_QUEUE");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    Outcome r;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (true) {
        pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) {
            r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.output = readFile(log);
    return r;
}

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"erphost", "erpsql", "libledgerpatch.so"})
            ASSERT_TRUE(fs::exists(fs::path(binDir()) / f)) << f << " is not built in " << binDir();
        freshDatabase();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A new folder with a new demo database and its settings file. The settings hold the role
    // password before erpsql makes the file, which it then keeps: a fixed one lets every test
    // copy the same ready-made database.
    void freshDatabase() {
        if (!dir.empty()) fs::remove_all(dir);
        dir = hostprint::newTestFolder("erp_print_cmd_");
        db = (dir / "erp.db").string();
        ini = (dir / "erp.ini").string();
        std::ofstream(ini) << "[database]\nrole_password=" << hostprint::kRolePassword << "\n";
        Outcome made = runProgram({binDir() + "/erpsql", "--create", db, "--demo", "--settings", ini}, {}, dir / "erpsql.log");
        ASSERT_EQ(made.rc, 0) << made.output;
    }

    Outcome print(std::vector<std::string> args, const std::vector<std::pair<std::string, std::string>>& env = {}) {
        std::vector<std::string> argv = {binDir() + "/erphost", "print"};
        argv.insert(argv.end(), args.begin(), args.end());
        for (const char* a : {"--db", db.c_str(), "--user", kUser, "--settings", ini.c_str()}) argv.push_back(a);
        auto all = env;
        all.emplace_back("ERP_PASSWORD", kPassword);
        return runProgram(argv, all, dir / "erphost.log");
    }

    // The settings' printer becomes the queue matricial_1, sent to through the stand-in `lp` in
    // `fakebin` that keeps what it gets in `capture`: the environment that finds that `lp`.
    std::vector<std::pair<std::string, std::string>> queueOnStandInLp(const fs::path& fakebin,
                                                                      const std::string& capture) {
        std::ofstream s(ini, std::ios::app);
        s << "\n[printer]\nformat=lp\nqueue=matricial_1\n";
        return {{"PATH", fakebin.string() + ":" + std::getenv("PATH")}, {"LP_CAPTURE", capture}};
    }

    std::string value(const std::string& sql) {
        auto c = erpdb::open(db, kUser, kPassword);
        auto cur = c->execute(sql);
        if (!cur->next()) return "<no row>";
        return cur->value(0).isNull() ? "<null>" : cur->value(0).asString();
    }
    std::string invoice(long long key) {
        return value("SELECT NOTA_SAIDA || '/' || SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(key));
    }
    std::string sequence(int company) {
        return value("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(company));
    }
    std::string out(const char* name) const { return (dir / name).string(); }
    void DrawAtOnce(const std::vector<std::pair<const char*, const char*>>& runs);

    fs::path dir;
    std::string db;
    std::string ini;
};

}  // namespace

// Every layout prints its company's two demo invoices, each on its own page under the number
// drawn from the company's sequence, and writes both back as printed.
TEST_F(PrintCommand, EachLayoutPrintsAndWritesBack) {
    struct Case {
        const char* exportName;
        long long first, second;
        int company;
        const char* number1;
        const char* number2;
    } cases[] = {
        {"ex_ImpressaoNotaSaidaSormaki", 3001, 3002, 30, "12345", "12346"},
        {"ex_impressao_nota_saida_murlane", 1001, 1002, 1, "4711", "4712"},
        {"ex_impressao_nota_saida_murlanenorte", 1001, 1002, 1, "4711", "4712"},
        {"ex_impressao_nota_saida_dulvero", 4001, 4002, 40, "88001", "88002"},
        {"ex_ImpressaoNotaSaidaDulveroNovo", 4001, 4002, 40, "88001", "88002"},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exportName);
        if (!first) freshDatabase();  // each layout on a fresh demo database
        first = false;
        const std::string file = out("pages.txt");
        Outcome r = print({"ledgerpatch", c.exportName, "--select",
                       std::to_string(c.first) + "," + std::to_string(c.second), "--out", file});
        EXPECT_EQ(r.rc, 0) << r.output;
        auto pages = pagesOf(readFile(file));
        EXPECT_EQ(pages.size(), 2u) << r.output;
        if (pages.size() != 2) continue;
        EXPECT_NE(pages[0].find(c.number1), std::string::npos);
        EXPECT_NE(pages[1].find(c.number2), std::string::npos);
        EXPECT_NE(pages[0].find("SUPERMERCADO BOA CARNE LTDA"), std::string::npos);
        EXPECT_NE(pages[1].find("JOAO CARLOS DA SILVA"), std::string::npos);
        EXPECT_EQ(invoice(c.first), std::string(c.number1) + "/I");
        EXPECT_EQ(invoice(c.second), std::string(c.number2) + "/I");
        EXPECT_EQ(sequence(c.company), c.number2);
        EXPECT_NE(r.output.find("pages written to " + file), std::string::npos) << r.output;
    }
}

// A drawn run renumbers the receivables with the form number; a supplied first number is
// printed and written back in order; a preview writes nothing back.
TEST_F(PrintCommand, NumbersAndPreviewOnSormaki) {
    const std::string file = out("s.txt");
    Outcome r = print({"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", "--select", "3002, 3001", "--out", file,
                   "--first-number", "500"});
    ASSERT_EQ(r.rc, 0) << r.output;
    auto pages = pagesOf(readFile(file));
    ASSERT_EQ(pages.size(), 2u);
    // Printed in the order of their current numbers (501 before 502), not of the selection.
    EXPECT_NE(pages[0].find("000500"), std::string::npos);
    EXPECT_NE(pages[0].find("SUPERMERCADO BOA CARNE LTDA"), std::string::npos);
    EXPECT_NE(pages[0].find("500-1"), std::string::npos);
    EXPECT_NE(pages[1].find("000501"), std::string::npos);
    EXPECT_EQ(invoice(3001), "500/I");
    EXPECT_EQ(invoice(3002), "501/I");
    EXPECT_EQ(value("SELECT NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30012"),
              "500-2");
    EXPECT_NE(r.output.find("invoice 3001 (company 30): number 500, state I"), std::string::npos) << r.output;

    freshDatabase();
    const std::string shown = out("preview.txt");
    r = print({"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", "--select", "3001,3002", "--preview", "--out", shown});
    ASSERT_EQ(r.rc, 0) << r.output;
    pages = pagesOf(readFile(shown));
    // Sormaki shows each invoice in a preview of its own: every one is kept, in order.
    ASSERT_EQ(pages.size(), 2u) << r.output;
    EXPECT_NE(pages[0].find("SUPERMERCADO BOA CARNE LTDA"), std::string::npos);
    EXPECT_NE(pages[1].find("JOAO CARLOS DA SILVA"), std::string::npos);
    for (const auto& p : pages) EXPECT_NE(p.find("012345"), std::string::npos);  // drawn, not reserved
    EXPECT_EQ(invoice(3001), "501/A");
    EXPECT_EQ(invoice(3002), "502/A");
    EXPECT_EQ(sequence(30), "12344");
    EXPECT_EQ(value("SELECT NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30011"),
              "501-1");

    // The preview's title, which a PDF of it keeps, is the layout as the menus name it.
    freshDatabase();
    const std::string pdf = out("preview.pdf");
    r = print({"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", "--select", "3001", "--preview", "--format", "pdf", "--out", pdf});
    ASSERT_EQ(r.rc, 0) << r.output;
    const std::string info = out("preview-info.txt");
    ASSERT_EQ(std::system(("pdfinfo " + pdf + " > " + info + " 2>&1").c_str()), 0) << readFile(info);
    EXPECT_NE(readFile(info).find("Notas fiscais de saída - Sormaki"), std::string::npos) << readFile(info);
}

// Without --format/--out the settings' printer set-up is the destination; the command line wins
// over it. The queue route runs a stand-in `lp` found first on PATH that keeps what it is sent.
TEST_F(PrintCommand, PrinterSetUpFromSettings) {
    const fs::path fakebin = hostprint::installFakeLp(dir);
    const std::string capture = out("lp.bytes");
    const auto env = queueOnStandInLp(fakebin, capture);

    Outcome r = print({"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", "--select", "3001"}, env);
    ASSERT_EQ(r.rc, 0) << r.output;
    expectRawJob(capture, "matricial_1", "012345");
    EXPECT_EQ(invoice(3001), "12345/I");

    // A preview without a display never goes to the queue, and writes nothing back.
    fs::remove(capture);
    r = print({"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", "--select", "3002", "--preview"}, env);
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("the preview is not shown"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(capture));
    EXPECT_EQ(invoice(3002), "502/A");

    // The command line's destination replaces the set-up: nothing more goes to the queue.
    const std::string file = out("cmd.txt");
    r = print({"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", "--select", "3002", "--format", "text", "--out", file},
              env);
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_FALSE(fs::exists(capture));
    EXPECT_NE(readFile(file).find("012346"), std::string::npos);
}

// A command line that cannot run is refused before any number is drawn or any file is written.
struct Refused {
    std::vector<std::string> args;
    const char* message;
};

class RefusedPrint : public PrintCommand {
protected:
    void expectRefused(const std::vector<Refused>& cases) {
        for (const auto& c : cases) {
            std::string line;
            for (const auto& a : c.args) line += a + " ";
            SCOPED_TRACE(line);
            Outcome r = print(c.args);
            EXPECT_EQ(r.rc, 2) << r.output;
            EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
            EXPECT_FALSE(fs::exists(out("a.txt")));
        }
        EXPECT_EQ(invoice(3001), "501/A");
        EXPECT_EQ(sequence(30), "12344");
    }
    const std::string sormaki = "ex_ImpressaoNotaSaidaSormaki";
};

TEST_F(RefusedPrint, SelectionAndFirstNumber) {
    // A refused run leaves the pages of an earlier run in its output file.
    const std::string earlier = out("earlier.txt");
    {
        std::ofstream s(earlier);
        s << "pages of an earlier run";
    }
    expectRefused({
        {{"ledgerpatch", sormaki, "--select", "3001,x", "--out", out("a.txt")}, "\"x\" is not an invoice key"},
        {{"ledgerpatch", sormaki, "--select", "3001,0", "--out", out("a.txt")}, "\"0\" is not an invoice key"},
        {{"ledgerpatch", sormaki, "--select", "3001,-3", "--out", out("a.txt")}, "\"-3\" is not an invoice key"},
        {{"ledgerpatch", sormaki, "--select", "3001,99", "--out", earlier}, "no invoice with the key 99"},
        {{"ledgerpatch", sormaki, "--out", out("a.txt")}, "--select KEY"},
        {{"ledgerpatch", sormaki, "--select", "3001", "--first-number", "12a", "--out", out("a.txt")},
         "is not a form number"},
        {{"ledgerpatch", sormaki, "--select", "3001", "--first-number", "9999999999999", "--out", out("a.txt")},
         "is not a form number"},
    });
    EXPECT_EQ(readFile(earlier), "pages of an earlier run");
}

TEST_F(RefusedPrint, DestinationAndExport) {
    expectRefused({
        {{"ledgerpatch", sormaki, "--select", "3001", "--format", "html", "--out", out("a.txt")},
         "unknown print format \"html\""},
        {{"ledgerpatch", sormaki, "--select", "3001", "--format", "pdf"}, "--out FILE is needed for the format pdf"},
        {{"ledgerpatch", sormaki, "--select", "3001"}, "no printer"},
        {{"ledgerpatch", sormaki, "--select", "3001", "--format", "lp"}, "needs the setting printer/queue"},
        {{"ledgerpatch", "DBSync", "--select", "3001", "--out", out("a.txt")}, "has no print export DBSync"},
        {{"ledgerpatch", "ex_Nothing", "--select", "3001", "--out", out("a.txt")}, "has no print export ex_Nothing"},
        {{"ledgerpatch", sormaki, "--select", "3001", "--out", (dir / "missing" / "a.txt").string()}, "cannot write"},
        {{"ledgerpatch", sormaki, "--select", "3001", "--out", dir.string()}, "it is a folder"},
        {{"ledgerpatch", sormaki, "--select", "3001", "--format", "escp", "--out", "/dev/null"},
         "it is not a plain file"},
    });
}

// Nobody can answer a message box without a display: the item-limit message is written out and
// answered, the print stops with a failure and the invoice is not written back.
TEST_F(PrintCommand, MessageWithoutDisplayDoesNotHang) {
    {
        auto c = erpdb::open(db, kUser, kPassword);
        for (int i = 0; i < 14; ++i)
            c->exec("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                    "SEQUENCIAL_PRODUTO, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, "
                    "TOTAL_ITEM) VALUES (" +
                    std::to_string(9000 + i) + ", 3002, " + std::to_string(10 + i) + ", 3, '040', 1, 10, 12, 120)");
    }
    const std::string file = out("limit.txt");
    Outcome r = print({"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", "--select", "3001,3002", "--out", file});
    ASSERT_NE(r.rc, -1) << "erphost waited for an answer";
    EXPECT_EQ(r.rc, 1) << r.output;
    EXPECT_NE(r.output.find("message: A nota possui mais itens que o permitido!"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the print was stopped"), std::string::npos) << r.output;
    // The first invoice was printed and written back before the second stopped the run.
    EXPECT_EQ(invoice(3001), "12345/I");
    EXPECT_EQ(invoice(3002), "502/A");
    EXPECT_EQ(sequence(30), "12345");
}

// The queue refuses the second invoice's hand-over: the failure names it as not printed, the
// first invoice's job went out, and the second (and anything after it) is neither printed nor
// recorded.
TEST_F(PrintCommand, AFailedHandOverIsReported) {
    const fs::path fakebin = hostprint::installFakeLp(dir);
    {
        // The stand-in lp takes one job, then fails as a stopped queue does.
        std::ofstream s(fakebin / "lp");
        s << "#!/bin/sh\nif [ -e \"$LP_CAPTURE\" ]; then cat >/dev/null; echo 'lp: fila parada' >&2; exit 1; fi\n"
             "cat > \"$LP_CAPTURE\"\n";
    }
    {
        std::ofstream s(ini, std::ios::app);
        s << "\n[printer]\nformat=lp\nqueue=matricial_1\n";
    }
    const std::string capture = out("lp.bytes");
    const std::string second = invoice(1002);
    Outcome r = print({"ledgerpatch", "ex_impressao_nota_saida_murlane", "--select", "1001,1002"},
                      {{"PATH", fakebin.string() + ":" + std::getenv("PATH")}, {"LP_CAPTURE", capture}});
    EXPECT_EQ(r.rc, 1) << r.output;
    EXPECT_NE(r.output.find("fila parada"), std::string::npos) << r.output;
    // The invoice by its own number: the form 4712 drawn for it is given back.
    EXPECT_NE(r.output.find("A nota " + second.substr(0, second.find('/')) + " não foi impressa"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("4712 não foi impressa"), std::string::npos) << r.output;
    EXPECT_EQ(invoice(1002), second);
    EXPECT_EQ(sequence(1), "4711");
    EXPECT_EQ(r.output.find("pages sent to"), std::string::npos) << r.output;
    const std::string bytes = readFile(capture);
    EXPECT_NE(bytes.find("004711"), std::string::npos);
    EXPECT_EQ(bytes.find("004712"), std::string::npos);
    EXPECT_EQ(invoice(1001), "4711/I");
}

// erphost dies while it hands the second invoice to the queue (the stand-in lp kills it): the
// queue holds the first invoice, written back with the number on its page, and the second, whose
// write-back waits for the hand-over, is not recorded.
TEST_F(PrintCommand, AKilledBatchLosesAtMostTheInvoiceInProgress) {
    const fs::path fakebin = hostprint::installFakeLp(dir);
    {
        std::ofstream s(fakebin / "lp");
        s << "#!/bin/sh\nif [ -e \"$LP_CAPTURE\" ]; then kill -9 $PPID; exit 1; fi\ncat > \"$LP_CAPTURE\"\n";
    }
    {
        std::ofstream s(ini, std::ios::app);
        s << "\n[printer]\nformat=lp\nqueue=matricial_1\n";
    }
    const std::string capture = out("lp.bytes");
    const std::string second = invoice(4002);
    Outcome r = print({"ledgerpatch", "ex_impressao_nota_saida_dulvero", "--select", "4001,4002"},
                      {{"PATH", fakebin.string() + ":" + std::getenv("PATH")}, {"LP_CAPTURE", capture}});
    EXPECT_EQ(r.rc, 128 + SIGKILL) << r.output;
    const std::string bytes = readFile(capture);
    EXPECT_NE(bytes.find("88001"), std::string::npos);
    EXPECT_EQ(bytes.find("88002"), std::string::npos);
    EXPECT_EQ(invoice(4001), "88001/I");
    EXPECT_EQ(invoice(4002), second);
    EXPECT_EQ(sequence(40), "88001");
}

// An empty DISPLAY is no display: erphost runs offscreen (Qt would abort on it) and its menus are
// listed by business area. A missing database file is refused and never created.
TEST_F(PrintCommand, EmptyDisplayRunsOffscreen) {
    const std::vector<std::pair<std::string, std::string>> env = {
        {"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"ERP_PASSWORD", kPassword}};
    Outcome r = runProgram({binDir() + "/erphost", "--db", db, "--user", kUser, "--settings", ini}, env,
                           dir / "menus.log");
    EXPECT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("Impressão > Notas fiscais de saída > Murlane Norte"), std::string::npos) << r.output;

    const std::string missing = (dir / "nao-existe.db").string();
    r = runProgram({binDir() + "/erphost", "--db", missing, "--user", kUser, "--settings", ini}, env, dir / "missing.log");
    EXPECT_EQ(r.rc, 1) << r.output;
    EXPECT_NE(r.output.find("ORA-12154"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(missing));
}

// Without a display the host's refusals are Portuguese, with Oracle's code and text after them: a
// wrong password, a database file that is not there, and a print whose form counter another
// workstation holds.
TEST_F(PrintCommand, RefusalsWithoutDisplayArePortugueseWithTheDetail) {
    const std::vector<std::pair<std::string, std::string>> env = {{"ERP_PASSWORD", "errada"}};
    Outcome r = runProgram({binDir() + "/erphost", "--db", db, "--user", kUser, "--settings", ini}, env, dir / "senha.log");
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.output.find("erphost: Usuário ou senha inválidos. (ORA-01017: "), std::string::npos) << r.output;

    const std::string missing = (dir / "nao-existe.db").string();
    r = runProgram({binDir() + "/erphost", "--db", missing, "--user", kUser, "--settings", ini},
                   {{"ERP_PASSWORD", kPassword}}, dir / "arquivo.log");
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.output.find("erphost: Arquivo de banco de dados não encontrado. (ORA-12154: "), std::string::npos)
        << r.output;

    // Another workstation holds company 1's form counter while the print draws a number.
    auto outra = erpdb::open(db, kUser, kPassword);
    outra->startTransaction();
    auto travado = outra->execute(
        "SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1 FOR UPDATE");
    while (travado->next()) {
    }
    r = print({"ledgerpatch", "ex_impressao_nota_saida_murlane", "--select", "1001", "--format", "text", "--out",
               out("travada.txt")},
              {{"ERP_DATABASE_LOCK_WAIT_MS", "300"}});
    outra->rollback();
    EXPECT_EQ(r.rc, 1) << r.output;
    EXPECT_NE(r.output.find("O registro está sendo alterado em outra estação; tente de novo. (ORA-30006: "),
              std::string::npos)
        << r.output;
    EXPECT_EQ(invoice(1001).substr(invoice(1001).find('/')), "/A");
}

// Pages a stopped print left beside the file (FILE.part-PID-N of a process gone, with the note of
// the forms they carry) are said by the next print to that file, which leaves them for the clerk;
// a print that ends leaves neither part nor note.
TEST_F(PrintCommand, APrintToAFileSaysWhatAStoppedOneLeftThere) {
    const std::string arquivo = out("notas.txt");
    const std::string sobra = arquivo + ".part-999999-1";
    std::ofstream(sobra) << "pagina de uma nota\f";
    std::ofstream(sobra + ".documentos") << "4711\n4712\n";
    Outcome r = print({"ledgerpatch", "ex_impressao_nota_saida_murlane", "--select", "1001", "--format", "text", "--out",
                       arquivo});
    EXPECT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find(sobra + " ficou de uma impressão interrompida: suas páginas são dos formulários 4711, 4712"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::exists(sobra));
    std::vector<std::string> restos;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("notas.txt.", 0) == 0 && e.path().string().rfind(sobra, 0) != 0)
            restos.push_back(e.path().filename().string());
    EXPECT_TRUE(restos.empty()) << restos.front();
    EXPECT_FALSE(pagesOf(readFile(arquivo)).empty());
}

// The certificate window's run: orders of one company and one list, the names --set may type,
// the document number, and the lots the print stamped (committed, so another session sees them).
TEST_F(PrintCommand, CertificateRefusalsAndStampedLots) {
    const std::string zoltre = "ex_impressao_certificado_sanitario_zoltre";
    const std::string lots = "SELECT COUNT(*) FROM MERIX_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL";
    struct Case {
        std::vector<std::string> extra;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{"--select", "5001,999"}, "no order with the key 999"},
             {{"--select", "5001,3001"}, "more than one company"},
             {{"--select", "5001,x"}, "\"x\" is not an order key"},
             {{"--select", "5001", "--set", "Q_Relatorio=1"}, "has no field Q_Relatorio"},
             {{"--select", "5001", "--set", "edVias"}, "is not NAME=VALUE"},
             {{"--select", "5001", "--set", "edit_data_emissao=31/02/2024"}, "is not a date"},
             {{"--select", "5001", "--first-number", "0"}, "is not a document number"},
         }) {
        std::vector<std::string> args = {"orderpatch", zoltre, "--format", "text", "--out", out("c.txt")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        Outcome r = print(args);
        EXPECT_EQ(r.rc, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out("c.txt")));
    }
    EXPECT_EQ(value(lots), "0");

    Outcome r = print({"orderpatch", zoltre, "--select", "5001,5002", "--first-number", "12", "--set", "edVias=2",
                       "--set", "edObsGeral=conferido", "--format", "text", "--out", out("c.txt")});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("lots stamped C 12: 95001101,95001102,95001201,95002101,95002102"), std::string::npos)
        << r.output;
    EXPECT_NE(readFile(out("c.txt")).find("OBS: CONFERIDO"), std::string::npos);
    EXPECT_EQ(value(lots), "5");
    // The next document number follows the highest stamped one.
    r = print({"orderpatch", zoltre, "--select", "5001", "--format", "text", "--out", out("d.txt")});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("lots stamped C 13: 95001101,95001102,95001201\n"), std::string::npos) << r.output;
}

// The duplicates and the bank slips: raw duplicate blocks take no PDF, a slip run needs its first
// slip number, and the titles they name must exist; a refused run numbers and marks nothing.
TEST_F(RefusedPrint, DuplicatesAndSlips) {
    const std::string slips = "ex_imprime_boletos_nota_saida_bradesco";
    expectRefused({
        {{"ledgerpatch", "ex_impressao_duplicata_crovane", "--select", "7601", "--format", "pdf", "--out", out("a.txt")},
         "prints raw text blocks"},
        {{"ledgerpatch", "ex_impressao_duplicata_dulvero", "--select", "7601", "--titles", "76011,999999", "--out",
          out("a.txt")},
         "no title with the key 999999"},
        {{"ledgerpatch", slips, "--select", "7601", "--first-slip", "12a", "--out", out("a.txt")},
         "\"12a\" is not a slip number"},
        {{"ledgerpatch", slips, "--select", "7601", "--first-slip", "10", "--base-date", "31/02/2024", "--out",
          out("a.txt")},
         "is not a date"},
        {{"ledgerpatch", slips, "--select", "7601", "--first-slip", "10", "--bank", "BB", "--out", out("a.txt")},
         "is not a bank code"},
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM MERIX_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL "
                    "OR SITUACAO_DUPLICATA = 'I'"),
              "0");
}

// A slip run numbers the bank's titles from the first slip number; a duplicate run marks what it
// printed.
TEST_F(PrintCommand, SlipsAndDuplicatesWriteBack) {
    Outcome r = print({"ledgerpatch", "ex_imprime_boletos_nota_saida_bradesco", "--select", "7601", "--first-slip",
                       "500", "--bank", "1", "--format", "text", "--out", out("b.txt")});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_EQ(pagesOf(readFile(out("b.txt"))).size(), 2u);  // the two titles of bank 1
    std::string titulos;
    for (int t : {76011, 76012, 76013})
        titulos += value("SELECT NVL(TO_CHAR(NUMERO_TITULO_BANCO), '-') || SITUACAO FROM MERIX_FIN.TITULO_RECEBER "
                         "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(t)) + ",";
    EXPECT_EQ(titulos, "500I,501I,-A,");
    // Without a first slip number the run goes on after the highest one printed.
    r = print({"ledgerpatch", "ex_imprime_boletos_nota_saida_bradesco", "--select", "7601", "--format", "text",
               "--out", out("c.txt")});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("first slip 502"), std::string::npos) << r.output;

    r = print({"ledgerpatch", "ex_impressao_duplicata_ulmerat", "--select", "7601", "--format", "text", "--out",
               out("d.txt")});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_EQ(readFile(out("d.txt")).substr(0, 4), "\x1b\x0f\r\n");
    EXPECT_EQ(value("SELECT COUNT(*) FROM MERIX_FIN.TITULO_RECEBER WHERE SITUACAO_DUPLICATA = 'I'"), "3");
}

// A stand-alone invoice export gets the stand-alone invoice window and its printer: its invoices
// print under their own numbers and the run reports number, series and state.
TEST_F(PrintCommand, StandAloneInvoicesPrintThroughTheirWindow) {
    const std::string file = out("avulsa.txt");
    Outcome r = print({"ledgerpatch", "ex_impressao_nota_avulsa_orvalen", "--select", "34101,34102", "--out", file});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_EQ(pagesOf(readFile(file)).size(), 2u);
    EXPECT_NE(r.output.find("invoice 34101 (company 341): number 34101, series 1, state I"), std::string::npos)
        << r.output;
    EXPECT_EQ(invoice(34102), "34102/I");
}

TEST_F(PrintCommand, StandAloneRunsRefuseWhatTheyCannotPrint) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {"a billed invoice", {"--select", "1001", "--out", "f.txt"}, "no stand-alone invoice with the key 1001"},
        {"an unknown key", {"--select", "999999", "--out", "f.txt"}, "no stand-alone invoice with the key 999999"},
        {"no --out", {"--select", "34101", "--format", "text"}, "--out FILE is needed"},
        {"a first number", {"--select", "34101", "--out", "f.txt", "--first-number", "5"}, "--first-number does not apply"},
        {"an unknown property", {"--select", "34101", "--out", "f.txt", "--property", "77"}, "no rural property 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"ledgerpatch", "ex_impressao_nota_avulsa_orvalen"};
        for (const std::string& a : c.args) args.push_back(a == "f.txt" ? out("f.txt") : a);
        Outcome r = print(args);
        EXPECT_EQ(r.rc, 2) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out("f.txt")));
        EXPECT_EQ(invoice(34101), "34101/A") << "nothing is written";
    }
}

// Four workstations print forms of one company at once: three stand-alone runs that draw their
// numbers (the Murlane forms and Dulvero's) and an outgoing invoice. Every invoice gets its own number, each written once, and
// the company's counter ends at the highest.
void PrintCommand::DrawAtOnce(const std::vector<std::pair<const char*, const char*>>& runs) {
    std::vector<Outcome> results(runs.size());
    std::vector<std::thread> stations;
    for (std::size_t i = 0; i < runs.size(); ++i)
        stations.emplace_back([&, i] {
            const std::string n = std::to_string(i);
            std::vector<std::string> argv = {binDir() + "/erphost", "print", "ledgerpatch", runs[i].first, "--select",
                                             runs[i].second, "--out", out(("station" + n + ".txt").c_str()),
                                             "--db", db, "--user", kUser, "--settings", ini};
            results[i] = runProgram(argv, {{"ERP_PASSWORD", kPassword}}, dir / ("station" + n + ".log"));
        });
    for (auto& t : stations) t.join();
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(results[i].rc, 0) << runs[i].first << ": " << results[i].output;
    std::vector<std::string> numbers;
    for (long long k : {34111LL, 34112LL, 34113LL, 1001LL}) {
        const std::string v = invoice(k);
        ASSERT_EQ(v.substr(v.size() - 2), "/I") << k;
        numbers.push_back(v.substr(0, v.size() - 2));
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"4711", "4712", "4713", "4714"}));
    EXPECT_EQ(sequence(1), "4714");
}

// Hexilu's notes go to the printer as raw text: the queue gets the run's bytes and only then are
// the notes marked printed; a queue that refuses them leaves them unmarked and the run says why;
// two runs at once send each its own file.
TEST_F(PrintCommand, HexilusTextReachesTheQueueBeforeItsNotesAreMarked) {
    const fs::path fakebin = hostprint::installFakeLp(dir);
    const std::string capture = out("lp.bytes");
    const auto env = queueOnStandInLp(fakebin, capture);
    Outcome r = print({"ledgerpatch", "ex_impressao_nota_avulsa_hexilu", "--select", "34231"}, env);
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_EQ(readFile(capture + ".args"), "-d matricial_1 -o raw\n");
    const std::string bytes = readFile(capture);
    EXPECT_EQ(bytes.substr(0, 4), "\x1b" "0\r\n");
    EXPECT_NE(bytes.find("VENCIMENTO(s):"), std::string::npos);
    EXPECT_EQ(invoice(34231), "34231/I");

    {
        std::ofstream s(fakebin / "lp");
        s << "#!/bin/sh\ncat >/dev/null\necho 'lp: fila parada' >&2\nexit 1\n";
    }
    r = print({"ledgerpatch", "ex_impressao_nota_avulsa_hexilu", "--select", "34232"}, env);
    EXPECT_NE(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("fila parada"), std::string::npos) << r.output;
    EXPECT_EQ(invoice(34232), "34232/A") << "a note the printer did not take is not marked";

    Outcome runs[2];
    std::vector<std::thread> stations;
    for (int i = 0; i < 2; ++i)
        stations.emplace_back([&, i] {
            const std::string n = std::to_string(i);
            runs[i] = runProgram({binDir() + "/erphost", "print", "ledgerpatch", "ex_impressao_nota_avulsa_hexilu",
                                  "--select", i == 0 ? "34231" : "34232", "--format", "text", "--out",
                                  out(("hexilu" + n + ".txt").c_str()), "--db", db, "--user", kUser, "--settings", ini},
                                 {{"ERP_PASSWORD", kPassword}}, dir / ("hexilu" + n + ".log"));
        });
    for (auto& t : stations) t.join();
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(runs[i].rc, 0) << runs[i].output;
        const std::string texto = readFile(out(("hexilu" + std::to_string(i) + ".txt").c_str()));
        EXPECT_NE(texto.find(i == 0 ? "34231" : "34232"), std::string::npos);
        EXPECT_EQ(texto.find(i == 0 ? "34232" : "34231"), std::string::npos) << "each run sends its own note";
    }
    EXPECT_EQ(invoice(34232), "34232/I");
}

TEST_F(PrintCommand, WorkstationsDrawingAtOnceGetDistinctNumbers) {
    DrawAtOnce({{"ex_impressao_nota_avulsa_murlane", "34111"},
                {"ex_impressao_nota_avulsa_murlanenorte", "34112"},
                {"ex_impressao_nota_avulsa_dulvero", "34113"},
                {"ex_impressao_nota_saida_murlane", "1001"}});
}

// Brivonel draws inside its numbering transaction, Ulmerat through its preview.
TEST_F(PrintCommand, StandAloneDrawingFormsAtOnceGetDistinctNumbers) {
    DrawAtOnce({{"ex_impressao_nota_avulsa_brivonel", "34111,34112"},
                {"ex_impressao_nota_avulsa_ulmerat", "34113"},
                {"ex_impressao_nota_saida_murlane", "1001"}});
}

// The service invoices are selected under their own key; a printed one marks its e-invoice record.
TEST_F(PrintCommand, ServiceInvoicesPrintUnderTheirKeyAndMarkTheirRecord) {
    const std::string file = out("servico.txt");
    Outcome r = print({"ledgerpatch", "ex_impressao_nota_saida_avulsa_servico_Glendors", "--select", "35131", "--out", file});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_EQ(pagesOf(readFile(file)).size(), 1u);
    EXPECT_EQ(value("SELECT SITUACAO FROM MERIX_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 35131"), "A");
    EXPECT_EQ(value("SELECT SITUACAO FROM MERIX_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 35132"), "P");
    EXPECT_EQ(invoice(35131), "35131/A");
}

// A transit guide through erphost: the window opens on "Guia de Trânsito", so the lots carry the
// kind "G" and the next guide number; "Documentos" typed by --set still decides the kind; the
// refusals print nothing.
TEST_F(PrintCommand, TransitGuideStampsKindGAndRefuses) {
    const std::string guia = "ex_ImpressaoGuiaTransitoZoltre";
    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
             {"--select", "5001,3001"}, {"--select", "5001", "--set", "ImprimeDiversos=1"}}) {
        std::vector<std::string> args = {"orderpatch", guia, "--format", "text", "--out", out("g.txt")};
        args.insert(args.end(), extra.begin(), extra.end());
        Outcome r = print(args);
        EXPECT_EQ(r.rc, 2) << r.output;
        EXPECT_FALSE(fs::exists(out("g.txt")));
    }
    Outcome r = print({"orderpatch", guia, "--select", "5001,5002", "--format", "text", "--out", out("g.txt")});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("lots stamped G 1: 95001101,95001102,95001201,95002101,95002102"), std::string::npos)
        << r.output;
    EXPECT_NE(readFile(out("g.txt")).find("DIVERSOS"), std::string::npos);
    r = print({"orderpatch", guia, "--select", "5002", "--set", "VuzuzeRadioGroup1=1", "--format", "text", "--out",
               out("h.txt")});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("lots stamped C 1: 95002101,95002102"), std::string::npos) << r.output;
}

// An invoice certificate through erphost: one printed stand-alone invoice, the typed values of
// --set on the page, nothing written; a key of another invoice, two keys or an unknown field are
// refused with status 2 before anything prints.
TEST_F(PrintCommand, InvoiceCertificatePrintsOneStandAloneInvoiceAndRefuses) {
    const std::string exportacao = "ex_impressao_certificado_sanitario_quenvar";
    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
             {"--select", "64010,64011"}, {"--select", "1001"}, {"--select", "999999"},
             {"--select", "64010", "--set", "edit_notas=1"}, {"--select", "64010", "--set", "edVias=muitas"}}) {
        std::vector<std::string> args = {"ledgerpatch", exportacao, "--format", "text", "--out", out("c.txt")};
        args.insert(args.end(), extra.begin(), extra.end());
        Outcome r = print(args);
        EXPECT_EQ(r.rc, 2) << r.output;
        EXPECT_FALSE(fs::exists(out("c.txt")));
    }
    const std::string before = value("SELECT COUNT(*) || '/' || SUM(NVL(NOTA_SAIDA, 0)) FROM MERIX_MAT.NOTA_SAIDA");
    Outcome r = print({"ledgerpatch", exportacao, "--select", "64010", "--set", "Memo1=CARGA LACRADA NA ORIGEM", "--set",
                       "edNumeroLacre=L-77", "--format", "text", "--out", out("c.txt")});
    ASSERT_EQ(r.rc, 0) << r.output;
    const std::string paginas = readFile(out("c.txt"));
    EXPECT_NE(paginas.find("CARGA LACRADA NA ORIGEM"), std::string::npos);
    EXPECT_NE(paginas.find("L-77"), std::string::npos);
    EXPECT_NE(paginas.find("QUENVAR"), std::string::npos);
    EXPECT_EQ(value("SELECT COUNT(*) || '/' || SUM(NVL(NOTA_SAIDA, 0)) FROM MERIX_MAT.NOTA_SAIDA"), before);
}

// Customer returns print through the return window; the run reports each return's state and
// entry number, and a hand-over to another company's form prints that form without a complaint.
TEST_F(PrintCommand, ReturnsPrintThroughTheirWindow) {
    const std::string file = out("devolucao.txt");
    Outcome r = print({"ledgerpatch", "ex_impressao_nota_devolucao_quenvar", "--select", "36001", "--out", file});
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_EQ(pagesOf(readFile(file)).size(), 1u);
    EXPECT_NE(r.output.find("return 36001: state I, entry number 20101"), std::string::npos) << r.output;
    EXPECT_EQ(value("SELECT SITUACAO FROM MERIX_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 36001"), "I");
}

TEST_F(PrintCommand, ReturnRunsRefuseWhatTheyCannotPrint) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {"an invoice key", {"--select", "1001", "--out", "f.txt"}, "no customer return with the key 1001"},
        {"a first number", {"--select", "36001", "--out", "f.txt", "--first-number", "5"}, "--first-number does not apply"},
        {"an unknown property", {"--select", "36001", "--out", "f.txt", "--property", "77"}, "no rural property 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_soltari"};
        for (const std::string& a : c.args) args.push_back(a == "f.txt" ? out("f.txt") : a);
        Outcome r = print(args);
        EXPECT_EQ(r.rc, 2) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out("f.txt")));
        EXPECT_EQ(value("SELECT SITUACAO FROM MERIX_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 36001"), "A")
            << "nothing is written";
    }
}

// Four workstations print forms of one company at once: two return runs through Murlane Norte's
// form, one through Dulvero's (both draw their numbers) and a stand-alone invoice. Every form gets
// its own number, each written once, and the company's counter ends at the highest.
TEST_F(PrintCommand, ReturnsAndInvoicesDrawingAtOnceGetDistinctNumbers) {
    {
        auto c = erpdb::open(db, kUser, kPassword);
        c->exec("UPDATE MERIX_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = 1, SITUACAO = 'A' "
                "WHERE SEQUENCIAL_NOTA_ENTRADA IN (36161, 36162, 39101)");
    }
    struct Run {
        const char* exportName;
        const char* keys;
        Outcome result;
    } runs[] = {{"ex_impressao_nota_devolucao_murlanenorte", "36061", {}},
                {"ex_impressao_nota_devolucao_murlanenorte", "36062", {}},
                {"ex_impressao_nota_devolucao_dulvero", "39001", {}},
                {"ex_impressao_nota_avulsa_murlanenorte", "34113", {}}};
    std::vector<std::thread> stations;
    for (int i = 0; i < 4; ++i)
        stations.emplace_back([&, i] {
            Run& run = runs[i];
            const std::string n = std::to_string(i);
            std::vector<std::string> argv = {binDir() + "/erphost", "print", "ledgerpatch", run.exportName, "--select",
                                             run.keys, "--out", out(("return" + n + ".txt").c_str()),
                                             "--db", db, "--user", kUser, "--settings", ini};
            run.result = runProgram(argv, {{"ERP_PASSWORD", kPassword}}, dir / ("return" + n + ".log"));
        });
    for (auto& t : stations) t.join();
    for (const Run& run : runs) EXPECT_EQ(run.result.rc, 0) << run.exportName << ": " << run.result.output;
    std::vector<std::string> numbers = {
        value("SELECT NUMERO_NOTA_ENTRADA FROM MERIX_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 36061"),
        value("SELECT NUMERO_NOTA_ENTRADA FROM MERIX_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 36062"),
        value("SELECT NUMERO_NOTA_ENTRADA FROM MERIX_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 39001")};
    const std::string v = invoice(34113);
    ASSERT_EQ(v.substr(v.size() - 2), "/I");
    numbers.push_back(v.substr(0, v.size() - 2));
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"4711", "4712", "4713", "4714"}));
    EXPECT_EQ(sequence(1), "4714");
    // Each number is written once: by one return, or by the invoice.
    EXPECT_EQ(value("SELECT COUNT(*) FROM MERIX_VEN.DEVOLUCAO_CLIENTE WHERE NUMERO_NOTA_ENTRADA BETWEEN 4711 AND 4714"),
              "3");
}

// Without a display a stand-alone preview whose print button the layout turned off (Pexaron's)
// cannot be printed: its pages are written to the file and nothing is recorded as printed;
// Trovisk's preview keeps its button, so its invoice prints from it and is written back.
TEST_F(PrintCommand, AStandAlonePreviewWithoutItsPrintButtonWritesItsPagesUnprinted) {
    struct Caso {
        const char* exportName;
        long long key;
        const char* state;
        bool unprinted;
    } cases[] = {{"ex_impressao_nota_avulsa_pexaron", 37001, "37001/A", true},
                 {"ex_impressao_nota_avulsa_trovisk", 37011, "37011/I", false}};
    for (const Caso& c : cases) {
        SCOPED_TRACE(c.exportName);
        const std::string file = out((std::string(c.exportName) + ".txt").c_str());
        Outcome r = print({"ledgerpatch", c.exportName, "--select", std::to_string(c.key), "--out", file});
        ASSERT_EQ(r.rc, 0) << r.output;
        EXPECT_EQ(pagesOf(readFile(file)).size(), 1u);
        EXPECT_EQ(r.output.find("no print button") != std::string::npos, c.unprinted) << r.output;
        EXPECT_EQ(invoice(c.key), c.state);
    }
}

// A print killed after an invoice's pages went out and before its write-back (a power cut): the
// invoices written back before it stay printed, the killed one stays unprinted with its number
// free, its pages and its form wait in the part file, the next print to that file names the
// forms the part holds, and the reprint gives the killed invoice that number again.
TEST_F(PrintCommand, APrintKilledBeforeAWriteBackIsNamedByTheNextAndReprintedUnderItsNumber) {
    const std::string arquivo = out("notas.txt");
    Outcome morta = print({"ledgerpatch", "ex_impressao_nota_saida_murlane", "--select", "1001,1002", "--format", "text",
                           "--out", arquivo},
                          {{"ERP_PRINT_KILL_BEFORE_WRITEBACK", "2"}});
    ASSERT_EQ(morta.rc, 128 + SIGKILL) << morta.output;
    EXPECT_EQ(invoice(1001), "4711/I");
    EXPECT_EQ(invoice(1002).substr(invoice(1002).find('/')), "/A");
    EXPECT_FALSE(fs::exists(arquivo));
    std::string parte;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string nome = e.path().filename().string();
        if (nome.rfind("notas.txt.part-", 0) == 0 && nome.find(".documentos") == std::string::npos) parte = e.path().string();
    }
    ASSERT_FALSE(parte.empty()) << "no part file left";
    const std::string paginas = readFile(parte);
    EXPECT_NE(paginas.find("004711"), std::string::npos);
    EXPECT_NE(paginas.find("004712"), std::string::npos);

    Outcome seguinte = print({"ledgerpatch", "ex_impressao_nota_saida_murlane", "--select", "1002", "--format", "text",
                              "--out", arquivo});
    EXPECT_EQ(seguinte.rc, 0) << seguinte.output;
    EXPECT_NE(seguinte.output.find(parte + " ficou de uma impressão interrompida: suas páginas são dos formulários "
                                           "4711, 4712 (se saíram no papel sem estarem gravadas como impressas, "
                                           "inutilize-os)."),
              std::string::npos)
        << seguinte.output;
    EXPECT_EQ(invoice(1002), "4712/I");
    EXPECT_EQ(invoice(1001), "4711/I");
    EXPECT_TRUE(fs::exists(parte));  // left for the clerk
    EXPECT_NE(readFile(arquivo).find("004712"), std::string::npos);
}
