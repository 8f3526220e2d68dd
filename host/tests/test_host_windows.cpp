// The windows a clerk works in, offscreen on a fresh demo database with the real libraries: the
// login, the main window's menus and company change, and the print flow (set-up asked once,
// cancel, progress and stop). Each window also leaves a screenshot in the test output folder.
#include <gtest/gtest.h>

#include <QTimer>
#include <QDate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "erpdb/Erpdb.h"
#include "host/Host.h"
#include "host/erphost/Idioma.h"
#include "host/erphost/LoginDialog.h"
#include "host/erphost/MainWindow.h"
#include "host/erphost/MenuTable.h"
#include "host/erphost/PrintDialog.h"
#include "host/print/U_CertificadoInspecao.h"
#include "host/print/U_CertificadoInspecaoAvulsaProduto.h"
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "host/erphost/PrintProgress.h"
#include "host/erphost/PrinterSetup.h"
#include "host/erphost/SystemErrors.h"
#include "host/tests/HostPrintFixture.h"
#include "platform/ui/Messages.h"

namespace {

namespace fs = std::filesystem;

const char* kSormaki = "ex_ImpressaoNotaSaidaSormaki";

// The test run's output folder (beside the built binaries), where the screenshots go.
fs::path outputFolder() {
    const char* bin = std::getenv("ERP_BIN_DIR");
    fs::path dir = fs::path(bin ? bin : ".") / ".." / "test-output" / "host";
    fs::create_directories(dir);
    return fs::weakly_canonical(dir);
}

void screenshot(QWidget& w, const std::string& name) {
    w.show();
    QApplication::processEvents();
    const fs::path file = outputFolder() / (name + ".png");
    EXPECT_TRUE(w.grab().save(QString::fromStdString(file.string()))) << file;
}

class HostWindowsTest : public hostprint::DemoDatabaseTest {
protected:
    HostWindowsTest() : DemoDatabaseTest("erp_host_windows_") {}

    static host::Host& shared() { return hostprint::sharedHost(); }

    // Logged in as ANA in `company`, every library handed the connection.
    host::Host& start(int company = 1) {
        host::Host& h = shared();
        h.login({path, hostprint::kUser, hostprint::kPassword, 1, company});
        for (const char* lib : {"ledgerpatch", "orderpatch", "stockpatch"}) h.handOver(h.load(lib));
        return h;
    }

    std::string scalar(const std::string& sql) {
        auto cur = erpdb::openAsOwner(path)->execute(sql);
        return cur->next() ? cur->value(0).asString() : "<no row>";
    }

};

// Qt's own buttons speak Portuguese once the host loaded its translations.
TEST_F(HostWindowsTest, QtTextsInPortuguese) {
    ASSERT_TRUE(host::carregaPortugues(*qApp));
    QDialogButtonBox b(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(b.button(QDialogButtonBox::Cancel)->text().remove('&').toStdString(), "Cancelar");
    EXPECT_EQ(b.button(QDialogButtonBox::Yes)->text().remove('&').toStdString(), "Sim");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2).toStdString(), "1.234,50");
}

// ---- login ------------------------------------------------------------------------------------

// A wrong password shows Oracle's message in the window and leaves it open for another try; the
// right one then lists ANA's companies, and the one chosen becomes the session's.
TEST_F(HostWindowsTest, LoginRetriesAndChoosesTheCompany) {
    host::Host h;
    host::LoginDialog d(h, {path, "ANA", "", 1, 1});
    d.EdSenha->setText("wrong");
    d.Entrar();
    EXPECT_EQ(d.Falhas(), 1);
    EXPECT_NE(d.LbMensagem->text().toStdString().find("ORA-01017"), std::string::npos) << d.LbMensagem->text().toStdString();
    EXPECT_FALSE(d.Esgotado());
    EXPECT_TRUE(d.EdSenha->text().isEmpty());
    screenshot(d, "login-wrong-password");

    d.EdSenha->setText(hostprint::kPassword);
    d.Entrar();
    ASSERT_TRUE(d.CbEmpresa->isEnabled());
    std::set<int> codes;
    for (int i = 0; i < d.CbEmpresa->count(); ++i) codes.insert(d.CbEmpresa->itemData(i).toInt());
    // Exactly the companies the demo grants ANA.
    std::set<int> granted;
    auto cur = erpdb::openAsOwner(path)->execute("select codigo_empresa from merix.usuario_empresa where username = 'ANA'");
    while (cur->next()) granted.insert(int(cur->value(0).asInt()));
    EXPECT_GT(granted.size(), 1u);
    EXPECT_EQ(codes, granted);
    screenshot(d, "login-company");
    d.CbEmpresa->setCurrentIndex(d.CbEmpresa->findData(30));
    d.Entrar();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(h.company(), 30);
    EXPECT_EQ(h.companyName(), "Sormaki Alimentos Ltda");
}

// The login by keyboard only: Enter in the password logs in and moves to the company list, Enter
// there enters the company chosen.
TEST_F(HostWindowsTest, LoginByKeyboard) {
    host::Host h;
    host::LoginDialog d(h, {path, "ANA", "", 1, 1});
    d.show();
    QApplication::setActiveWindow(&d);
    auto tecla = [](int key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        if (QWidget* now = QApplication::focusWidget()) QApplication::sendEvent(now, &release);
        QApplication::processEvents();
    };
    d.EdUsuario->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.EdSenha);  // Enter in the user moves on
    EXPECT_EQ(h.connection(), nullptr);
    d.EdSenha->setText(hostprint::kPassword);
    tecla(Qt::Key_Return);
    ASSERT_NE(h.connection(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), d.CbEmpresa);
    d.CbEmpresa->setCurrentIndex(d.CbEmpresa->findData(30));
    tecla(Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(h.company(), 30);
}

// Each refusal in Portuguese with Oracle's code after it. Only a wrong user or password uses up a
// try and clears the password; a missing database file or role password keeps both. The third
// try used says why in a message before the window closes rejected (erphost then exits with 1).
TEST_F(HostWindowsTest, LoginRefusalsAndTheThirdFailure) {
    host::Host h;
    const std::string missing = (dir / "nao-existe.db").string();
    const std::string role = std::getenv("ERP_DATABASE_ROLE_PASSWORD");
    host::LoginDialog d(h, {path, "ANA", "", 1, 1});
    struct Try {
        std::string db, user, password;
        bool semSenhaDaFuncao;
        std::string expected;
        int falhas;
    };
    const Try tries[] = {
        {path, "ANA", "errada", false, "Usuário ou senha inválidos (ORA-01017).", 1},
        {missing, "ANA", hostprint::kPassword, false,
         "Arquivo de banco de dados não encontrado: " + missing + " (ORA-12154).", 1},
        {path, "ANA", hostprint::kPassword, true, "A senha da função do banco não está configurada: veja "
                                                  "database/role_password em",
         1},
        {path, "NINGUEM", "x", false, "Usuário ou senha inválidos (ORA-01017).", 2},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.expected);
        if (t.semSenhaDaFuncao) ::unsetenv("ERP_DATABASE_ROLE_PASSWORD");
        d.EdBanco->setText(QString::fromStdString(t.db));
        d.EdUsuario->setText(QString::fromStdString(t.user));
        d.EdSenha->setText(QString::fromStdString(t.password));
        d.Entrar();
        ::setenv("ERP_DATABASE_ROLE_PASSWORD", role.c_str(), 1);
        EXPECT_EQ(d.Falhas(), t.falhas);
        EXPECT_EQ(d.LbMensagem->text().toStdString().rfind(t.expected, 0), 0u) << d.LbMensagem->text().toStdString();
        EXPECT_EQ(d.EdSenha->text().isEmpty(), t.expected.find("ORA-01017") != std::string::npos);
        EXPECT_FALSE(d.Esgotado());
        EXPECT_EQ(h.connection(), nullptr);
    }
    ui::Messages::clearLog();
    d.EdUsuario->setText("ANA");
    d.EdSenha->setText("errada");
    d.Entrar();
    EXPECT_TRUE(d.Esgotado());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "Usuário ou senha inválidos (ORA-01017).\nTrês tentativas recusadas: o programa será encerrado.");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(h.connection(), nullptr);
}

// Enter in the set-up's printer box is its OK.
TEST_F(HostWindowsTest, EnterInThePrinterBoxPressesOk) {
    host::PrinterSetupDialog s(nullptr, "Impressora matricial", true, "matricial");
    s.show();
    QApplication::setActiveWindow(&s);
    s.CbFila->setFocus();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(s.choice().queue, "matricial");
}

// ---- main window ------------------------------------------------------------------------------

// Every export of the three built libraries has a row of the menu table, and the main window
// offers each under its business name with an accelerator; an export without a row still
// appears, under its own name.
TEST_F(HostWindowsTest, MenuTableCoversEveryExport) {
    host::Host& h = start();
    for (const auto& lib : h.libraries())
        for (const auto& e : lib->exports) {
            if (!host::isMenuExport(e)) continue;
            EXPECT_TRUE(host::menuEntry(lib->name, e).known) << lib->name << " " << e << " has no row";
        }
    // The windows still to come already have their rows, in their areas.
    struct Window {
        const char* lib;
        const char* name;
        host::Area area;
    };
    for (const Window& w : {Window{"ledgerpatch", "ex_entidade2", host::Area::Cadastros},
                            Window{"orderpatch", "Ex_F_DigitacaoPedido", host::Area::Pedidos},
                            Window{"stockpatch", "Ex_F_ConsultaEstoqueVendas", host::Area::Estoque}}) {
        const auto e = host::menuEntry(w.lib, w.name);
        EXPECT_TRUE(e.known) << w.name;
        EXPECT_EQ(e.area, w.area) << w.name;
    }
    EXPECT_EQ(host::menuEntry("ledgerpatch", "ex_impressao_nota_saida_murlanenorte").caption, "Murlane Norte");
    EXPECT_EQ(host::menuEntry("ledgerpatch", "ex_impressao_nota_saida_quenvar_soltari").caption, "Quenvar Soltari");

    host::LoadedLibrary* ledger = h.find("ledgerpatch");
    ledger->exports.push_back("ex_impressao_nota_saida_nova");
    host::MainWindow w(h);
    ledger->exports.pop_back();
    std::set<std::string> offered;
    for (const auto& [e, action] : w.Entradas()) {
        offered.insert(e.exportName);
        EXPECT_TRUE(action->text().contains('&')) << e.exportName;
    }
    for (const auto& lib : h.libraries())
        for (const auto& e : lib->exports) {
            if (!host::isMenuExport(e)) continue;
            EXPECT_TRUE(offered.count(e)) << e;
        }
    ASSERT_TRUE(offered.count("ex_impressao_nota_saida_nova"));
    const auto unknown = host::menuEntry("ledgerpatch", "ex_impressao_nota_saida_nova");
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.documento, host::Documento::Outro);
    EXPECT_NE(unknown.caption.find("ex_impressao_nota_saida_nova"), std::string::npos);

    // What the clerk sees under "Impressão > Notas fiscais de saída".
    QMenu* impressao = w.Menu(host::Area::Impressao);
    ASSERT_NE(impressao, nullptr);
    for (QAction* a : impressao->actions())
        if (a->menu() && a->text() == "Notas fiscais de &saída") screenshot(*a->menu(), "menu-notas-fiscais-de-saida");

    // Every menu of the bar opens with Alt and a letter of its own.
    std::set<QChar> letters;
    for (QAction* a : w.menuBar()->actions()) {
        const QString t = a->text();
        const int amp = t.indexOf('&');
        ASSERT_GE(amp, 0) << t.toStdString();
        EXPECT_TRUE(letters.insert(t[amp + 1].toLower()).second) << t.toStdString();
    }
}

// The company changed from the main window reaches the libraries through a new hand-over and the
// shared session, the start page shows it, and the print dialog lists that company's invoices.
TEST_F(HostWindowsTest, CompanyChangeReachesTheLibraries) {
    host::Host& h = start(1);
    host::MainWindow w(h);
    std::map<std::string, int> before;
    for (const auto& lib : h.libraries()) before[lib->name] = lib->handOvers;

    // Not while another window is open (a library's window keeps queries on the connection).
    {
        QDialog aberta;
        aberta.show();
        EXPECT_FALSE(w.TrocaEmpresa(30));
        EXPECT_EQ(h.company(), 1);
        EXPECT_EQ(ui::Messages::log().back().text, "Feche as janelas abertas antes de trocar de empresa.");
    }
    ASSERT_TRUE(w.TrocaEmpresa(30));
    for (const auto& lib : h.libraries()) EXPECT_EQ(lib->handOvers, before[lib->name] + 1) << lib->name;
    // What the libraries' own queries on the shared connection read as the current company.
    auto cur = h.connection()->execute("select MERIX.PKG_MERIX.Get_Empresa EMPRESA from dual");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asInt(), 30);
    bool handed = false;
    for (const auto& [name, value] : h.handOverParameters()) handed = handed || (name == "DEFAULT COMPANY" && value == "30");
    EXPECT_TRUE(handed);
    EXPECT_TRUE(w.LbEmpresa->text().contains("Sormaki Alimentos Ltda"));
    screenshot(w, "main-window");

    host::PrintDialog d(h, "ledgerpatch", kSormaki);
    auto* empresa = d.findChild<QLabel*>("LbEmpresa");
    ASSERT_NE(empresa, nullptr);
    EXPECT_TRUE(empresa->text().contains("Sormaki Alimentos Ltda"));
    d.CbSomenteNaoImpressas->setChecked(false);
    EXPECT_EQ(d.NotasListadas(), (std::vector<long long>{3001, 3002}));
    screenshot(d, "print-dialog");

    // A company the user may not work with is refused and changes nothing.
    d.hide();
    EXPECT_THROW(w.TrocaEmpresa(99), std::runtime_error);
    EXPECT_EQ(h.company(), 30);
}

// ---- print flow -------------------------------------------------------------------------------

// A cancelled set-up prints and writes nothing, also for the layout that goes on without looking
// at the set-up's answer (Sormaki), and the status says so.
TEST_F(HostWindowsTest, CancelledSetupPrintsAndWritesNothing) {
    struct Case {
        int company;
        const char* exportName;
        long long key;
    };
    for (const Case& c : {Case{30, kSormaki, 3001}, Case{1, "ex_impressao_nota_saida_murlane", 1001},
                          Case{1, "ex_impressao_nota_saida_murlanenorte", 1001}}) {
        SCOPED_TRACE(c.exportName);
        host::Host& h = start(c.company);
        const std::string sequencia = scalar("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                                             std::to_string(c.company));
        const std::string nota =
            scalar("SELECT NOTA_SAIDA || '/' || SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(c.key));
        host::PrintDialog d(h, "ledgerpatch", c.exportName);
        const fs::path out = dir / (std::string(c.exportName) + ".txt");
        d.RbTexto->setChecked(true);
        d.EdArquivo->setText(QString::fromStdString(out.string()));
        int asked = 0;
        d.setSetupAnswer([&](host::PrinterSetupDialog& s) {
            ++asked;
            EXPECT_TRUE(s.windowTitle().contains(QString::fromStdString(h.companyName())));
            if (asked == 1) screenshot(s, "printer-setup");
            return false;
        });
        d.SelecionaNotas({c.key});
        d.Imprimir();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(d.LbSituacao->text().toStdString(), "Impressão cancelada.");
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(scalar("SELECT NOTA_SAIDA || '/' || SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                         std::to_string(c.key)),
                  nota);
        EXPECT_EQ(scalar("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                         std::to_string(c.company)),
                  sequencia);
    }
}

// A batch of 200 invoices stopped with "Parar" after the 50th: the 50 are printed and written
// back whole (one page each, numbered as recorded), the other 150 untouched; the set-up was asked
// once for the whole batch.
TEST_F(HostWindowsTest, StoppedBatchLeavesNoHalfWrittenInvoice) {
    {
        // 200 copies of a Sormaki demo invoice (header only).
        auto owner = erpdb::openAsOwner(path);
        auto cols = owner->execute("SELECT * FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3001");
        std::string names, values;
        for (int i = 0; i < cols->columnCount(); ++i) {
            const std::string& n = cols->columnName(i);
            names += (i ? ", " : "") + n;
            values += (i ? ", " : "") + (n == "SEQUENCIAL_NOTA_SAIDA" || n == "NOTA_SAIDA" ? std::string(":k") : n);
        }
        owner->startTransaction();
        for (long long k = 10001; k <= 10200; ++k) {
            db::ParamList p;
            p.add("k", db::Value(k));
            owner->exec("INSERT INTO MERIX_MAT.NOTA_SAIDA (" + names + ") SELECT " + values +
                            " FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3001",
                        &p);
        }
        owner->commit();
    }
    host::Host& h = start(30);
    const long long first = std::stoll(scalar("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 30")) + 1;
    std::vector<long long> keys;
    for (long long k = 10001; k <= 10200; ++k) keys.push_back(k);

    host::PrintDialog d(h, "ledgerpatch", kSormaki);
    const fs::path out = dir / "lote.txt";
    d.RbTexto->setChecked(true);
    d.EdArquivo->setText(QString::fromStdString(out.string()));
    int asked = 0;
    d.setSetupAnswer([&](host::PrinterSetupDialog&) { return ++asked, true; });
    std::string shownAt50;
    d.setOnProgress([&](host::PrintProgress& p) {
        if (p.Feitas() == 50) {
            shownAt50 = p.LbProgresso->text().toStdString();
            EXPECT_EQ(p.PbProgresso->value(), 50);
            EXPECT_EQ(p.PbProgresso->text().toStdString(), "50 de 200 impressas");
            screenshot(p, "print-progress");
            p.BtParar->click();
        }
    });
    d.CbSomenteNaoImpressas->setChecked(false);
    d.SelecionaNotas(keys);
    ASSERT_EQ(d.NotasSelecionadas().size(), 200u);
    d.Imprimir();

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownAt50, "Imprimindo nota 51 de 200");
    EXPECT_NE(d.LbSituacao->text().toStdString().find("50 de 200"), std::string::npos) << d.LbSituacao->text().toStdString();
    const auto pages = hostprint::pagesOf(hostprint::readFile(out));
    ASSERT_EQ(pages.size(), 50u);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 10001 AND 10200 "
                     "AND SITUACAO = 'I'"),
              "50");
    // The first 50 in print order carry the numbers drawn, one after the other; the page of each
    // shows its number; the form sequence stands at the last one.
    for (int i = 0; i < 50; ++i) {
        const long long number = first + i;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND CODIGO_EMPRESA = 30 AND "
                         "NOTA_SAIDA = " + std::to_string(number)),
                  "1")
            << number;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%06lld", number);
        EXPECT_NE(pages[size_t(i)].find(expected), std::string::npos) << "page " << i + 1;
    }
    EXPECT_EQ(scalar("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 30"),
              std::to_string(first + 49));
    // The other 150 are as they were.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 10001 AND 10200 "
                     "AND NVL(SITUACAO, 'A') <> 'I' AND NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA"),
              "150");
}

// Enter moves from field to field in the print dialog and never fires "Imprimir"; F3 on the file
// field opens its file chooser; the output folder is checked, in Portuguese, before anything runs.
TEST_F(HostWindowsTest, FieldsBehaveAsInTheErp) {
    host::Host& h = start(1);
    host::PrintDialog d(h, "ledgerpatch", "ex_impressao_nota_saida_murlane");
    int runs = 0;
    d.setRunner([&](host::Host&, const host::PrintJobRequest&) { return ++runs, host::PrintJobResult{}; });
    d.show();
    d.RbTexto->setChecked(true);
    d.EdArquivo->setFocus();
    QApplication::processEvents();
    {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d.EdArquivo, &enter);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_NE(QApplication::focusWidget(), d.EdArquivo);


    ui::Messages::file(std::optional<std::string>((dir / "escolhido.txt").string()));
    d.EdArquivo->setFocus();
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(d.EdArquivo, &f3);
    EXPECT_EQ(d.EdArquivo->text().toStdString(), (dir / "escolhido.txt").string());

    fs::create_directories(dir / "fechada");
    fs::permissions(dir / "fechada", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string blocked = (dir / "fechada" / "notas.txt").string();
    d.EdArquivo->setText(QString::fromStdString(blocked));
    d.SelecionaNotas({1001});
    d.Imprimir();
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(d.LbSituacao->text().toStdString(), "Não foi possível gravar o arquivo " + blocked + ": permissão negada");
    }
    EXPECT_EQ(host::verificaGravacao((dir / "nao" / "ha.txt").string()).value_or(""),
              "Não foi possível gravar o arquivo " + (dir / "nao" / "ha.txt").string() + ": arquivo ou pasta inexistente");
    fs::permissions(dir / "fechada", fs::perms::owner_all);

    // A window that is not the host's (a library's) keeps its own Enter: its default button.
    QDialog outra;
    auto* campo = new QLineEdit(&outra);
    auto* ok = new QPushButton("OK", &outra);
    ok->setDefault(true);
    int cliques = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++cliques; });
    outra.show();
    campo->setFocus();
    QApplication::processEvents();
    {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(campo, &enter);
    }
    EXPECT_EQ(cliques, 1);
}

// The certificate entry of the print menu opens the certificate window on the company's loading
// lists; "Imprime" prints the orders chosen in its grid and stamps their lots with the next number.
TEST_F(HostWindowsTest, CertificateWindowOpensFromTheMenuAndPrints) {
    host::Host& h = start(50);
    host::MainWindow w(h);
    QAction* zoltre = nullptr;
    for (const auto& [e, action] : w.Entradas())
        if (e.library == "orderpatch" && e.exportName == "ex_impressao_certificado_sanitario_zoltre") zoltre = action;
    ASSERT_NE(zoltre, nullptr);
    const fs::path paginas = dir / "certificado.txt";
    bool viu = false;
    QTimer::singleShot(0, [&] {
        TF_CertificadoInspecao* j = w.CertificadoAberto;
        if (!j) return;
        viu = true;
        EXPECT_EQ(j->CB_Romaneio->Text(), "9501");
        // Nothing chosen: a warning, nothing printed.
        j->B_Imprime->click();
        EXPECT_EQ(ui::Messages::log().back().text, "Selecione os pedidos a imprimir.");
        j->DBGrid2->selectRow(0, true);
        j->DBGrid2->selectRow(1, true);
        auto destino = hostprint::destinoEmTexto(paginas.string());
        j->B_Imprime->click();
        j->Close();
    });
    zoltre->trigger();
    EXPECT_TRUE(viu);
    EXPECT_EQ(w.CertificadoAberto, nullptr);
    ASSERT_TRUE(fs::exists(paginas));
    EXPECT_NE(hostprint::readFile(paginas.string()).find("CARNE BOVINA"), std::string::npos);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'C' AND NUMERO_DOCUMENTO = 1"), "5");
}

// The stand-alone entry opens its window; the items come through the item dialog and "Imprime"
// prints them.
TEST_F(HostWindowsTest, StandAloneWindowOpensFromTheMenuAndPrintsTheTypedItems) {
    host::Host& h = start(648);
    host::MainWindow w(h);
    QAction* guia = nullptr;
    for (const auto& [e, action] : w.Entradas())
        if (e.library == "orderpatch" && e.exportName == "ex_impressao_guia_transito_avulso_crovane") guia = action;
    ASSERT_NE(guia, nullptr);
    const fs::path paginas = dir / "guia.txt";
    bool viu = false;
    QTimer::singleShot(0, [&] {
        TF_CertificadoInspecaoAvulsa* j = w.AvulsoAberto;
        if (!j) return;
        viu = true;
        j->B_Imprime->click();
        EXPECT_EQ(ui::Messages::log().back().text, "Inclua os itens a imprimir.");
        // The item dialog, answered as the clerk would.
        QTimer::singleShot(0, [] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TF_CertificadoInspecaoAvulsaProduto*>(t); d && d->isVisible()) {
                    d->EdCodigoProduto->setText("1010");
                    d->EdPeso->setText("250,5");
                    d->EdVolume->setText("10");
                    d->EdNatureza->setText("CAIXAS");
                    d->B_Confirma->click();
                }
        });
        j->B_Adiciona->click();
        EXPECT_EQ(j->Q_Certificado_Avulsa.RecordCount(), 1);
        auto destino = hostprint::destinoEmTexto(paginas.string());
        j->B_Imprime->click();
        j->Close();
    });
    guia->trigger();
    EXPECT_TRUE(viu);
    ASSERT_TRUE(fs::exists(paginas));
    const std::string texto = hostprint::readFile(paginas.string());
    EXPECT_NE(texto.find("250,500"), std::string::npos);
    EXPECT_NE(texto.find("CAIXAS"), std::string::npos);
}

}  // namespace

// An invoice certificate entry opens the invoice certificate window on the company's printed
// stand-alone invoices; choosing one gives the edits the company's defaults and "Imprime" prints it.
TEST_F(HostWindowsTest, InvoiceCertificateWindowOpensFromTheMenuAndPrints) {
    erpdb::openAsOwner(path)->exec(
        "INSERT INTO MERIX.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT 'ANA', 645 FROM DUAL WHERE NOT EXISTS "
        "(SELECT 1 FROM MERIX.USUARIO_EMPRESA WHERE USERNAME = 'ANA' AND CODIGO_EMPRESA = 645)");
    host::Host& h = start(645);
    host::MainWindow w(h);
    QAction* quenvar = nullptr;
    for (const auto& [e, action] : w.Entradas())
        if (e.library == "ledgerpatch" && e.exportName == "ex_impressao_certificado_sanitario_quenvar") quenvar = action;
    ASSERT_NE(quenvar, nullptr);
    const fs::path paginas = dir / "certificado-nota.txt";
    bool viu = false;
    QTimer::singleShot(0, [&] {
        TF_Rel_Nota_Avulsa_Certificado_Inspecao* j = w.NotaAvulsaAberta;
        if (!j) return;
        viu = true;
        EXPECT_EQ(j->CB_Nota->Items().size(), 3);
        j->CB_Nota->setItemIndex(j->CB_Nota->Items().indexOf("64011 - NF 1011"));
        j->CB_Nota->OnChange();
        EXPECT_EQ(j->edGrau1->Text(), "-18");
        EXPECT_EQ(j->EdtSif->Text(), "");
        auto destino = hostprint::destinoEmTexto(paginas.string());
        j->B_Imprime->click();
        j->Close();
    });
    quenvar->trigger();
    EXPECT_TRUE(viu);
    EXPECT_EQ(w.NotaAvulsaAberta, nullptr);
    ASSERT_TRUE(fs::exists(paginas));
    const std::string texto = hostprint::readFile(paginas.string());
    EXPECT_NE(texto.find("QUENVAR"), std::string::npos);
    EXPECT_NE(texto.find("1011"), std::string::npos);
}

// A form one table gives both kinds of certificate: its export, the brand both take from the
// invoice, what else must be made the same where the two take a value from different places
// (statements run first, as the owner) and the edits only one window has.
struct FormaComum {
    const char* nome;
    const char* exportacao;
    const char* exportacaoNota;  // the invoice's export
    const char* marca;
    const char* placa;  // the order's column the invoice's plate edit gets
    std::vector<std::string> ajustes;
    void (*pedido)(TF_CertificadoInspecao&) = nullptr;
    void (*nota)(TF_Rel_Nota_Avulsa_Certificado_Inspecao&) = nullptr;
    // The body rows (first, count) and the item quantity's column when the invoice's lines
    // right-align the quantity in 10 where the order's do in 9 (0: the same width).
    int primeira = 0, linhas = 0, colunaQuantidade = 0;
};

// The printed text, without the blank rows below the last printed one (the two windows' pages
// have their own lengths).
std::string Impresso(std::string t) {
    while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
    return t;
}

// The order's page with its body lines' quantities right-aligned in 10 as the invoice's lines
// print them (the field one column wider to the right, the blank after it taken).
std::string QuantidadeEm10(const std::string& pagina, const FormaComum& caso) {
    std::string saida;
    std::size_t inicio = 0;
    for (int linha = 1; inicio <= pagina.size(); ++linha) {
        std::size_t fim = pagina.find('\n', inicio);
        if (fim == std::string::npos) fim = pagina.size();
        std::string l = pagina.substr(inicio, fim - inicio);
        const std::size_t q = std::size_t(caso.colunaQuantidade - 1);
        if (linha >= caso.primeira && linha < caso.primeira + caso.linhas && l.size() > q + 9 && l[q + 9] == ' ' &&
            l.substr(q, 9).find_first_not_of(' ') != std::string::npos)
            l = l.substr(0, q) + " " + l.substr(q, 9) + l.substr(q + 10);
        saida += l;
        if (fim == pagina.size()) break;
        saida += '\n';
        inicio = fim + 1;
    }
    return saida;
}

// The order window's place as the invoice prints it: the company's town alone.
void CidadeSemUf(TF_CertificadoInspecao& j) {
    std::string sql = j.Q_Empresa.SQL.Text();
    const std::string cidade = "E.CIDADE || ' - ' || E.UF CIDADE";
    sql.replace(sql.find(cidade), cidade.size(), "E.CIDADE CIDADE");
    j.Q_Empresa.SQL.setText(sql);
}

// The invoice's transport typed as the order's statement gives it.
void Rodoviario(TF_Rel_Nota_Avulsa_Certificado_Inspecao& j) { j.edMeioTransporte->setText("RODOVIARIO"); }

void PrintTo(const FormaComum& f, std::ostream* os) { *os << f.nome; }

class HostSharedFormTest : public HostWindowsTest, public ::testing::WithParamInterface<FormaComum> {};

// An order and a stand-alone invoice carrying the same values print the same page on a form the
// two kinds of certificate share.
TEST_P(HostSharedFormTest, OrderAndInvoicePrintTheSamePage) {
    const FormaComum& caso = GetParam();
    auto dono = erpdb::openAsOwner(path);
    // The values the two certificates take from different places made the same: no establishment
    // of origin (both print the typed SIF), the invoice's brand, no order observation, the
    // client's town on its client row.
    dono->exec("UPDATE MERIX_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL WHERE CODIGO_EMPRESA = 50");
    dono->exec(std::string("UPDATE MERIX_MAT.NOTA_SAIDA SET MARCA = '") + caso.marca + "' WHERE SEQUENCIAL_PEDIDO = 5001");
    dono->exec("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = NULL WHERE SEQUENCIAL_PEDIDO = 5001");
    for (const char* coluna : {"CIDADE", "UF"})
        dono->exec(std::string("UPDATE MERIX_FIN.CLIENTE C SET ") + coluna + " = (SELECT E." + coluna +
                   " FROM MERIX_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.ID_ENTIDADE) WHERE C.CODIGO_CLIENTE = "
                   "(SELECT CODIGO_CLIENTE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)");
    for (const std::string& sql : caso.ajustes) dono->exec(sql);
    host::Host& h = start(50);
    const std::string exportacao = caso.exportacao;
    const double hoje = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    const std::string memo = "CARGA INSPECIONADA NA ORIGEM";

    TF_CertificadoInspecao pedido(h.connection());
    const fs::path paginasPedido = dir / "pedido.txt";
    for (auto* rd : pedido.Impressoras()) rd->Destino = print::Destination::text(paginasPedido.string());
    pedido.EdtSIF->setText("4410");
    pedido.edit_data_emissao->setValor(hoje);
    pedido.edGrau1->setText("2");
    pedido.edVias->setValue(3);
    pedido.VuzuzeDateTimeEdit3->setTexto("14:30");
    pedido.Memo1->setText(memo);
    if (caso.pedido) caso.pedido(pedido);
    using ExportaPedido = void (*)(TF_CertificadoInspecao**);
    auto fnPedido = reinterpret_cast<ExportaPedido>(h.symbol(*h.find("orderpatch"), exportacao));
    ASSERT_NE(fnPedido, nullptr);
    host::ImprimeCertificadoInspecao(pedido, *host::TipoDoCertificado(exportacao), {5001}, 7,
                                     [fnPedido](TF_CertificadoInspecao*& w) { fnPedido(&w); });

    // The invoice of the same lines: its products, weights and quantities as the order printed them.
    db::Query& linhas = pedido.Q_Relatorio;
    linhas.First();
    const std::string numero = linhas.FieldByName("NOTAS").AsString();
    const std::string produto = linhas.FieldByName("DESCRICAO").AsString();
    const std::string placas = linhas.FieldByName(caso.placa).AsString();
    const std::string lacre = linhas.FieldByName("NUMERO_LACRE").AsString();
    dono->exec("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
               "SEQUENCIAL_CATEGORIA_PEDIDO) SELECT 65990, 50, 65990, CODIGO_CLIENTE, 1 FROM MERIX_VEN.PEDIDO "
               "WHERE SEQUENCIAL_PEDIDO = 5001");
    dono->exec("INSERT INTO MERIX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, "
               "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, ORIGEM, MARCA) SELECT 65990, 50, " +
               numero + ", '1', 'I', 65990, CODIGO_CLIENTE, '5101', SYSDATE, 'M', '" + caso.marca +
               "' FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001");
    int item = 0;
    for (; !linhas.Eof(); linhas.Next())
        dono->exec("INSERT INTO MERIX_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                   "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, CODIGO_UNIDADE_MEDIDA) SELECT " +
                   std::to_string(6599000 + ++item) + ", 65990, CODIGO_PRODUTO, '" +
                   linhas.FieldByName("DESCRICAO").AsString() + "', " + linhas.FieldByName("QUANTIDADE").AsString() +
                   ", " + linhas.FieldByName("PESO").AsString() +
                   // The order's forms print the billing description, the others the certificate's.
                   ", 'KG' FROM MERIX_VEN.PRODUTO WHERE '" + linhas.FieldByName("DESCRICAO").AsString() +
                   "' IN (DESCRICAO_FATURAMENTO, NVL(DESCRICAO_CERTIFICADO, DESCRICAO))"
                   " AND SEQUENCIAL_PRODUTO IN (SELECT SEQUENCIAL_PRODUTO FROM MERIX_VEN.ITEM_PEDIDO "
                   "WHERE SEQUENCIAL_PEDIDO = 5001)");
    ASSERT_GT(item, 0);

    TF_Rel_Nota_Avulsa_Certificado_Inspecao nota(h.connection());
    const fs::path paginasNota = dir / "nota.txt";
    nota.RDprint1.Destino = print::Destination::text(paginasNota.string());
    const host::TipoCertificadoNotaAvulsa& tipo = *host::TipoDoCertificadoNotaAvulsa(caso.exportacaoNota);
    host::PreparaCertificadoNotaAvulsa(nota, 65990, 50, tipo);
    nota.EdtSif->setText("4410");
    nota.edSerie->setText(pedido.edSerie->Text());
    nota.edGrau1->setText("2");
    nota.edVias->setValue(3);
    nota.VuzuzeDateTimeEdit3->setTexto("14:30");
    nota.edPlaca->setText(placas);
    nota.edNumeroLacre->setText(lacre);
    nota.Memo1->setText(memo);
    if (caso.nota) caso.nota(nota);
    using ExportaNota = void (*)(TF_Rel_Nota_Avulsa_Certificado_Inspecao**);
    auto fnNota = reinterpret_cast<ExportaNota>(h.symbol(*h.find("ledgerpatch"), caso.exportacaoNota));
    ASSERT_NE(fnNota, nullptr);
    host::ImprimeCertificadoNotaAvulsa(nota, tipo, 65990, 50,
                                       [fnNota](TF_Rel_Nota_Avulsa_Certificado_Inspecao*& w) { fnNota(&w); });

    const std::string pagina = hostprint::readFile(paginasPedido.string());
    // Both pages stay in the output folder to be compared.
    for (const auto& [arquivo, lado] : {std::pair{paginasPedido, "pedido"}, std::pair{paginasNota, "nota"}})
        fs::copy_file(arquivo, outputFolder() / (std::string(caso.nome) + "-" + lado + ".txt"),
                      fs::copy_options::overwrite_existing);
    // The order's page holds its lines, the observation and the block.
    for (const std::string& impresso : {produto, memo, numero, std::string("14:30")})
        ASSERT_NE(pagina.find(impresso), std::string::npos) << impresso;
    // The order's forms print the products' billing description, the invoice's their certificate
    // description: the rest of the page is the same.
    std::string comparada = pagina;
    {
        auto d = dono->execute(
            "SELECT PR.DESCRICAO_FATURAMENTO, NVL(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO) FROM MERIX_VEN.PRODUTO PR"
            " WHERE PR.SEQUENCIAL_PRODUTO IN (SELECT SEQUENCIAL_PRODUTO FROM MERIX_VEN.ITEM_PEDIDO"
            " WHERE SEQUENCIAL_PEDIDO = 5001)");
        while (d->next()) {
            std::string faturamento = d->value(0).asString(), certificado = d->value(1).asString();
            if (faturamento.empty() || faturamento == certificado) continue;
            const size_t n = std::max(faturamento.size(), certificado.size());
            faturamento.resize(n, ' ');
            certificado.resize(n, ' ');
            for (size_t at = comparada.find(faturamento); at != std::string::npos; at = comparada.find(faturamento, at + n))
                comparada.replace(at, n, certificado);
        }
    }
    EXPECT_EQ(Impresso(hostprint::readFile(paginasNota.string())),
              Impresso(caso.colunaQuantidade ? QuantidadeEm10(comparada, caso) : comparada));
}

INSTANTIATE_TEST_SUITE_P(
    Formas, HostSharedFormTest,
    ::testing::Values(FormaComum{"quenvar", "ex_impressao_certificado_sanitario_quenvar",
                                 "ex_impressao_certificado_sanitario_quenvar", "QUENVAR", "PLACAS", {}},
                      FormaComum{"zoltre", "ex_impressao_certificado_sanitario_zoltre",
                                 "ex_impressao_certificado_sanitario_zoltre", "ZOLTRE", "PLACA_VEICULO", {},
                                 CidadeSemUf, nullptr, 15, 10, 92},
                      FormaComum{"zoltre_nao_comestivel", "ex_impressao_certificado_sanitario_zoltre",
                                 "ex_impressao_certificado_sanitario_zoltre", "ZOLTRE", "PLACA_VEICULO",
                                 {"UPDATE MERIX_VEN.PRODUTO SET COMESTIVEL = 0 WHERE SEQUENCIAL_PRODUTO IN "
                                  "(SELECT SEQUENCIAL_PRODUTO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)"},
                                 CidadeSemUf, nullptr, 12, 12, 96},
                      FormaComum{"kelvasto", "ex_impressao_certificado_sanitario_kelvasto",
                                 "ex_impressao_certificado_sanitario_avulso_kelvasto", "KELVASTO", "PLACA_VEICULO", {},
                                 nullptr, nullptr, 14, 10, 95},
                      FormaComum{"tuvrel", "ex_impressao_certificado_sanitario_tuvrel_alimentos",
                                 "ex_impressao_certificado_sanitario_tuvrel_alimentos", "TUVREL", "PLACA_VEICULO", {},
                                 nullptr, nullptr, 12, 11, 95},
                      FormaComum{"murlane", "ex_impressao_certificado_sanitario_murlane",
                                 "ex_impressao_certificado_sanitario_murlane", "MURLANE", "PLACA_VEICULO", {},
                                 nullptr, Rodoviario},
                      FormaComum{"pexaron", "ex_impressao_certificado_sanitario_pexaron",
                                 "ex_impressao_certificado_sanitario_pexaron", "PEXARON", "PLACA_VEICULO", {}}),
    [](const ::testing::TestParamInfo<FormaComum>& i) { return std::string(i.param.nome); });
