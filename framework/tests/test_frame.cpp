/*
 * Runs the framework's start-up and shut-down steps and checks their visible results: session rows
 * turned into connection parameters, the language choice, the freeing of globals, the clock check
 * before a window opens, the after-connect step and the grid translation file. The FrameTest cases
 * work on the fixture's connection and data module, while FrameGlobals builds and frees the
 * library's globals itself. Language, test clock, message log and the role password variable are
 * shared by the whole process, so tests set what they depend on before the call under test. The
 * two helpers at the top write and count the rows that fw::DBSync consumes.
 */
#include <QPointer>
#include <QTimer>

#include "FrameworkTest.h"
#include "framework/LibraryFrame.h"
#include "framework/U_MERIX.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lang.h"

namespace {

// In LIKE only % and _ are wildcards, so the asterisks of "*BDE*%" match literally and the count
// covers the names that start with that prefix.
int sessionRows(db::Connection& c, const char* like = "%") {
    db::ParamList p;
    p.add("L", std::string(like));
    auto cur = c.execute("select count(*) from merix.merix_session where name like :L", &p);
    // count(*) without GROUP BY yields exactly one row, even when nothing matches, so a single
    // next() is enough and the result is then 0.
    cur->next();
    return int(cur->value(0).asInt());
}

// The order argument lands in n_value, so rows can be inserted in another sequence than the one
// expected back.
void handOverRow(db::Connection& c, const std::string& name, const std::string& value, int order) {
    db::ParamList p;
    p.add("N", name);
    p.add("V", value);
    p.add("O", order);
    c.exec("insert into merix.merix_session (name, c_value, n_value) values (:N, :V, :O)", &p);
}

}  // namespace

using FrameTest = FrameworkTest;

// The prefixed rows go in with n_value 3, 1, 2, 4, so a list built in insertion order would fail:
// expected are USER NAME, SERVER NAME, LANGUAGE, XY. OTHER lacks the prefix and must neither
// become a parameter nor be deleted.
TEST_F(FrameTest, HandOverReadsParametersAndDeletesOnlyItsRows) {
    handOverRow(*conn, "*BDE*LANGUAGE", "2", 3);
    handOverRow(*conn, "*BDE*USER NAME", "VENDAS", 1);
    handOverRow(*conn, "*BDE*SERVER NAME", path(), 2);
    handOverRow(*conn, "*BDE*X*BDE*Y", "z", 4);
    handOverRow(*conn, "OTHER", "kept", 5);

    fw::DBSync(conn.get(), {});

    auto& params = dm->Database1.Params();
    // Fatal check, because params[3] is read below.
    ASSERT_EQ(params.Count(), 4u);
    EXPECT_EQ(params[0], "USER NAME=VENDAS");  // in N_VALUE order
    EXPECT_EQ(params.Values("SERVER NAME"), path());
    EXPECT_EQ(params[3], "XY=z");  // every occurrence of the prefix goes
    EXPECT_EQ(ui::LangDispatcher::instance().ActiveLanguage(), 2);
    EXPECT_EQ(sessionRows(*conn, "*BDE*%"), 0);
    EXPECT_EQ(sessionRows(*conn, "OTHER"), 1);
    EXPECT_TRUE(dm->Database1.isAttached());

    // A second call finds no rows: empty parameters, Portuguese.
    fw::DBSync(conn.get(), {});
    // Nothing of the first call may linger: its four parameters and language 2 are both replaced.
    EXPECT_EQ(dm->Database1.Params().Count(), 0u);
    EXPECT_EQ(ui::LangDispatcher::instance().ActiveLanguage(), 1);
}

TEST_F(FrameTest, LanguageParameterFallsBackToPortuguese) {
    for (const char* v : {"abc", "", "7"}) {
        // Set to 3 before each value, so that ending at 1 shows DBSync changed the language and
        // did not just keep the result of the previous pass.
        ui::LangDispatcher::instance().setActiveLanguage(3);
        handOverRow(*conn, "*BDE*LANGUAGE", v, 1);
        fw::DBSync(conn.get(), {});
        EXPECT_EQ(ui::LangDispatcher::instance().ActiveLanguage(), 1) << v;
    }
}

TEST_F(FrameTest, GlobalsFreedInCreationOrderEachClearedFirst) {
    // The destructor looks at the global that pointed to the object, so its log line tells whether
    // that pointer was cleared before the delete or after it. The members are filled by position,
    // so their order must match the initialisers below.
    struct Tracked {
        std::vector<std::string>* log;
        std::string name;
        Tracked** global;
        ~Tracked() { log->push_back(name + (*global == nullptr ? " cleared" : " still set")); }
    };
    // log, a and b are declared before g and therefore outlive it, as the destructors write to the
    // log and read both pointers.
    std::vector<std::string> log;
    Tracked* a = nullptr;
    Tracked* b = nullptr;
    fw::Globals g;
    g.create(a, [&] { return new Tracked{&log, "a", &a}; });
    g.create(b, [&] { return new Tracked{&log, "b", &b}; });
    g.freeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"a cleared", "b cleared"}));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
}

namespace {
// Counts its living instances, so a test can tell a window that was deleted from a pointer that
// was merely set to null.
struct JanelaTeste : ui::TForm {
    static int vivas;
    JanelaTeste() { ++vivas; }
    ~JanelaTeste() override { --vivas; }
};
int JanelaTeste::vivas = 0;
}  // namespace

TEST_F(FrameTest, WindowExportClockRule) {
    // Differences are in days: 0.125 is 3/24, three hours, and 1.0 / 1440 is one minute. Up to
    // three hours either way a modal window opens without a warning; one minute more and it is
    // warned about and not shown.
    struct Case {
        double localMinusServer;  // days
        bool modal;
        bool warned;
        bool shown;
    } cases[] = {
        {0.0, true, false, true},
        {0.125, true, false, true},              // exactly three hours passes
        {-0.125, true, false, true},
        {0.125 + 1.0 / 1440, true, true, false},  // three hours and a minute
        {-(0.125 + 1.0 / 1440), true, true, false},
        {1.0, false, false, true},                // not modal: the check has no effect
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.localMinusServer);
        ui::Messages::script();
        fw::setLocalClockForTests([&](double server) { return server + c.localMinusServer; });
        JanelaTeste* global = new JanelaTeste;
        bool shown = false;
        // The modal calls free the window and clear global, so the callbacks hold a QPointer,
        // which turns null by itself when the window is destroyed.
        QPointer<JanelaTeste> janela(global);
        global->OnShow = [&shown, janela, modal = c.modal] {
            shown = true;
            // A modal window is closed from its own loop; the timer dies with the window.
            if (modal) QTimer::singleShot(0, janela.data(), [janela] { if (janela) janela->Close(); });
        };
        fw::ExibeJanela(global, c.modal);
        // global is tested before use because the modal cases leave it null.
        EXPECT_EQ(shown || (global && global->isVisible()), c.shown);
        // Only the last message counts, and back() needs a log that is not empty.
        bool warned = !ui::Messages::log().empty() && ui::Messages::log().back().text == fw::kAvisoRelogio;
        EXPECT_EQ(warned, c.warned);
        if (c.modal) {
            EXPECT_EQ(global, nullptr);  // freed and cleared in both cases
            EXPECT_EQ(JanelaTeste::vivas, 0);
        } else {
            ASSERT_NE(global, nullptr);  // stays alive for the host's loop
            delete global;
        }
    }
    // The clock lambda refers to elements of the local cases array, so it must be gone before the
    // test returns.
    fw::setLocalClockForTests({});
}

// A second database with its own name has its AfterConnect wired to the data module's handler, so
// the handler must act on the database passed to it. The login user and its role are created over
// the fixture's connection first, since Open logs in as that user.
TEST_F(FrameTest, AfterConnectOfItsOwnSetsRoleNlsAndCompany) {
    conn->exec("CREATE USER VENDEDOR IDENTIFIED BY vend_1");
    conn->exec("GRANT MERIX_USER TO VENDEDOR");
    ::setenv("ERP_DATABASE_ROLE_PASSWORD", "pw_Test1", 1);
    db::Database own("Own_Base");
    own.AfterConnect = [&](db::Database& d) { dm->Database1AfterConnect(d); };
    own.Params().setText("SERVER NAME=" + path() + "\nUSER NAME=VENDEDOR\nPASSWORD=vend_1\nDEFAULT COMPANY=x\n");
    own.Open();
    // The query finds its database by the name given to own, so the company is read from the
    // session in which the handler set it.
    db::Query q("Own_Base");
    q.SQL.Add("select MERIX.PKG_MERIX.Get_Empresa EMPRESA from dual");
    q.Open();
    EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), 1);  // not a number: company 1
    q.Close();
    own.Close();

    // A failing after-connect statement reaches the caller; the connection stays as far as it got.
    ::setenv("ERP_DATABASE_ROLE_PASSWORD", "wrong", 1);
    // The same database opened above; only the environment variable differs, so its value has to
    // be read again on each open.
    EXPECT_ANY_THROW(own.Open());
    own.Close();
    ::setenv("ERP_DATABASE_ROLE_PASSWORD", "x; drop table y", 1);
    EXPECT_ANY_THROW(own.Open());
    own.Close();
    ::unsetenv("ERP_DATABASE_ROLE_PASSWORD");
}

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "framework/U_Erro.h"

// Two passes in one process: the second also shows that CriaGlobais can build everything again
// after LibExit. The variants differ in the fourth global only.
TEST(FrameGlobals, CreatedInOrderAndAllFreedByLibExit) {
    ui::Application::ensureQt();
    for (auto quarta : {fw::QuartaPesquisa::Report, fw::QuartaPesquisa::XE}) {
        fw::CriaGlobais(quarta);
        auto names = fw::globals().names();
        ASSERT_EQ(names.size(), 6u);
        const char* order[] = {"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5",
                               quarta == fw::QuartaPesquisa::Report ? "TF_PesquisaGlobal5Report" : "TF_PesquisaGlobalXE",
                               "TF_Erro", "TDataModule_Library"};
        for (size_t i = 0; i < 6; ++i) EXPECT_NE(names[i].find(order[i]), std::string::npos) << names[i];
        EXPECT_NE(F_Erro, nullptr);
        EXPECT_NE(DataModule_Library, nullptr);
        fw::LibExit(false);
        EXPECT_EQ(F_PesquisaGlobal, nullptr);
        EXPECT_EQ(F_PesquisaGlobal2, nullptr);
        EXPECT_EQ(F_PesquisaGlobal5, nullptr);
        // Each pass creates just one of the Report and XE windows; both pointers must be null
        // afterwards.
        EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
        EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
        EXPECT_EQ(F_Erro, nullptr);
        EXPECT_EQ(DataModule_Library, nullptr);
        EXPECT_TRUE(fw::globals().names().empty());
    }
}

#include <fstream>

#include "platform/ui/DBGrid.h"

// The grid translation file: language index 1 counted in the file's order (clamped to the last
// language), its texts shown as the grids' column captions.
TEST_F(FrameTest, GridTranslationFileChoosesLanguageInFileOrderAndTranslatesCaptions) {
    // Counting from 0, index 1 is the second section. Sorted by name it would be Portuguese in the
    // first file; in file order it is English. The file with one section has only index 0, so
    // Spanish is taken, and its CRLF line ends and spaces around the equals sign must not reach
    // the caption.
    struct Case {
        const char* name;
        const char* file;
        const char* language;  // chosen section
        const char* caption;   // what the "Nome" column shows
    } cases[] = {
        {"second of three, not sorted by name", "[Portuguese]\nNome=Nome\n[English]\nNome=Name\n[Spanish]\nNome=Nombre\n",
         "English", "Name"},
        {"one language is clamped to", "\xEF\xBB\xBF[Spanish]\r\nNome = Nombre\r\n", "Spanish", "Nombre"},
        {"no text for the caption", "[Portuguese]\n[English]\nCodigo=Code\n", "English", "Nome"},
    };
    conn->exec("CREATE TABLE MERIX_VEN.TESTE_GRADE (NOME VARCHAR2(10))");
    db::Query q("Data_Base");
    q.SQL.Add("SELECT NOME FROM MERIX_VEN.TESTE_GRADE");
    q.Open();
    db::DataSource ds;
    ds.setDataSet(&q);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string arquivo = path() + ".ini";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read; binary mode keeps the line ends as written.
        std::ofstream(arquivo, std::ios::binary) << c.file;
        {
            // The module lives only in this block, and the grid, declared after it, is destroyed
            // first.
            TDataModule_Library m;
            m.AtivaLocalizador(arquivo);
            EXPECT_EQ(m.cxLocalizer.Language, c.language);
            ui::DBGrid grid;
            grid.setDataSource(&ds);
            grid.addColumn("NOME", QStringLiteral("Nome"));
            EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), c.caption);
        }
        ui::DBGrid depois;  // the module gone, captions are as they were
        depois.setDataSource(&ds);
        depois.addColumn("NOME", QStringLiteral("Nome"));
        EXPECT_EQ(depois.columnCaption(0).toStdString(), "Nome");
    }
    // Something by that name that cannot be read raises with the reason.
    const std::string pasta = path() + ".dir";
    // A folder exists under the given name but cannot be read as a file.
    std::filesystem::create_directory(pasta);
    TDataModule_Library m;
    try {
        m.AtivaLocalizador(pasta);
        ADD_FAILURE() << "a folder was read as the translation file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot open file \"" + pasta + "\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(m.cxLocalizer.Active);
}
