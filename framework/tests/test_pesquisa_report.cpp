// The multi-select search window for report parameters and the search window over a connection
// of its own.
#include <QTimer>

#include "FrameworkTest.h"
#include "PesquisaHelpers.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "platform/db/Query.h"

using pesquisa_teste::duringModal;

namespace {

std::vector<int64_t> codes(db::Dataset& d) { return pesquisa_teste::column(d, "CODIGO"); }

QStringList list(const std::unique_ptr<QStringList>& l) { return l ? *l : QStringList{"<none>"}; }

}  // namespace

class PesquisaReportTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec("CREATE TABLE MERIX.PESQ_DEPOSITO (CODIGO NUMBER(6) PRIMARY KEY, NOME VARCHAR2(40), ATIVO NUMBER(1))");
        // Rows 10, 20 and 40 are active, 30 and 50 are not. The order by name differs from the
        // order by code, which the title-sort case relies on.
        const std::tuple<int, const char*, int> rows[] = {
            {10, "SALA 10", 1}, {20, "CAMARA FRIA 2", 1}, {30, "EXPEDICAO", 0}, {40, "D'OESTE", 1}, {50, "ANTIGO", 0}};
        for (auto [c, n, a] : rows) {
            db::ParamList p;
            p.add("C", c);
            p.add("N", n);
            p.add("A", a);
            conn->exec("INSERT INTO MERIX.PESQ_DEPOSITO VALUES (:C, :N, :A)", &p);
        }
    }
    // SEL is a constant 0 in the statement, so every row arrives without a tick; the tick is then
    // written into that field of the opened dataset.
    static constexpr const char* kMulti = "SELECT 0 SEL, CODIGO, NOME, ATIVO FROM MERIX.PESQ_DEPOSITO ORDER BY CODIGO";
    // Creates a database user and leaves its login in the parameters of Database1, from where the
    // lifecycle test passes it to the window's own connection.
    void handOverFixture() {
        conn->exec("CREATE USER LEITOR IDENTIFIED BY leitor_1");
        dm->Database1.Params().setText("SERVER NAME=" + path() + "\nUSER NAME=LEITOR\nPASSWORD=leitor_1\n");
    }
    // Has to be called before each multi-select Open, since Open clears parametrosPesquisa when it
    // is done.
    void multi(TF_PesquisaGlobal5Report& f) {
        f.parametrosPesquisa.Sql = kMulti;
        f.parametrosPesquisa.utilizaMultiplasSelecao = true;
        f.parametrosPesquisa.DefaultField = 2;  // NOME, counted without SEL and the status field
        f.parametrosPesquisa.DefaultOperator = 3;
    }
};

TEST_F(PesquisaReportTest, MultiSelectReturnsTheTickedRows) {
    struct Case {
        const char* name;
        std::function<void(TF_PesquisaGlobal5Report&)> act;
        QStringList expect;
    };
    const std::vector<Case> cases{
        {"all active rows", [](auto& f) { f.b_SelecionarTodos->Click(); }, {"10", "20", "40"}},
        {"none ticked gives an empty list", [](auto& f) {}, {}},
        {"inverted after ticking one",
         [](auto& f) {
             // The tick is set through the dataset as the grid would do it. With only 20 ticked,
             // inverting leaves 10 and 40.
             f.Query.Locate("CODIGO", 20);
             f.Query.Edit();
             f.Query.FieldByName("SEL").AsInteger(1);
             f.Query.Post();
             f.b_InverterSelecao->Click();
             EXPECT_EQ(f.Query.FieldByName("CODIGO").AsInteger(), 20);  // position kept
         },
         {"10", "40"}},
        {"inactive rows only",
         [](auto& f) {
             // Inativos is switched on before Ativos goes off, because switching off the last
             // remaining choice is refused with a message.
             f.chkInativos->setChecked(true);
             f.chkAtivos->setChecked(false);  // two rows: no confirmation
             f.b_SelecionarTodos->Click();
             // Clears the ticks just set, so that the double click alone accounts for the 30 in
             // the result.
             f.b_DesmarcarTodos->Click();
             f.Query.First();
             f.cxGrid1->OnDblClick();  // ticks the row and confirms
         },
         {"30"}},
        {"a search that leaves one row confirms it, ticked or not",
         [](auto& f) {
             // Only D'OESTE matches, so the click closes the window, and code 40 is returned
             // though its SEL is still 0.
             f.Word_Search->setText("d'oeste");
             f.B_Localiza->Click();
         },
         {"40"}},
        {"the status filter survives a title sort",
         [](auto& f) {
             // Column 2 is NOME, after SEL and CODIGO. By name the active rows are CAMARA FRIA 2,
             // D'OESTE and SALA 10, and the returned list keeps this order.
             f.cxGrid1->OnTitleClick(f.cxGrid1->column(2));
             EXPECT_EQ(codes(f.Query), (std::vector<int64_t>{20, 40, 10}));  // by NOME, active only
             f.b_SelecionarTodos->Click();
         },
         {"20", "40", "10"}},
    };
    TF_PesquisaGlobal5Report f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        multi(f);
        f.Word_Search->clear();  // the window keeps the last text between uses
        duringModal(f, [&] {
            EXPECT_FALSE(f.pnlAtivo->isHidden());  // "ATIVO" detected
            EXPECT_FALSE(f.pnlMultiplasSelecao->isHidden());
            EXPECT_EQ(f.ComboBox1->Items(), (QStringList{"CODIGO", "NOME"}));
            EXPECT_EQ(f.ComboBox1->Text(), "NOME");
            EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
            EXPECT_EQ(codes(f.Query), (std::vector<int64_t>{10, 20, 40}));  // the show's search: active rows
            c.act(f);
            // Some cases have already confirmed by themselves; pressing OK is left to those whose
            // window is still open.
            if (f.isVisible()) f.B_OK->Click();
        });
        EXPECT_EQ(list(f.Open()), c.expect);
        EXPECT_TRUE(f.parametrosPesquisa.Sql.empty());  // reset for the next caller
    }
}

TEST_F(PesquisaReportTest, StatusChoiceCancelAndFailures) {
    TF_PesquisaGlobal5Report f;
    multi(f);
    duringModal(f, [&] {
        // Both boxes off would leave no status to show, so the window keeps its rows and informs
        // the user instead of running an empty search.
        f.chkAtivos->setChecked(false);  // Inativos was already off: message, grid unchanged
        ASSERT_EQ(ui::Messages::log().size(), 1u);
        EXPECT_EQ(ui::Messages::log()[0].text, TF_PesquisaGlobal5Report::kMsgSituacao);
        EXPECT_EQ(ui::Messages::log()[0].icon, ui::MsgIcon::Information);
        EXPECT_EQ(codes(f.Query), (std::vector<int64_t>{10, 20, 40}));
        f.B_Cancela->Click();
    });
    // The parameters are reset after a cancel as well, otherwise the next caller would inherit the
    // multi-select setting.
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_FALSE(f.parametrosPesquisa.utilizaMultiplasSelecao);

    // An invalid statement: no list and no message.
    ui::Messages::clearLog();
    f.parametrosPesquisa.Sql = "SELECT NADA FROM MERIX.PESQ_DEPOSITO";
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_TRUE(ui::Messages::log().empty());
    EXPECT_TRUE(f.parametrosPesquisa.Sql.empty());

    // Without multi-select or status field: field ResultField of the current row, as text.
    f.parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM MERIX.PESQ_DEPOSITO ORDER BY CODIGO";
    f.parametrosPesquisa.ResultField = 2;
    duringModal(f, [&] {
        EXPECT_TRUE(f.pnlAtivo->isHidden());
        EXPECT_TRUE(f.pnlMultiplasSelecao->isHidden());
        // Without an ATIVO field there is no status filter, so all five rows appear. The last by
        // code is 50, whose field 2 is "ANTIGO".
        EXPECT_EQ(codes(f.Query).size(), 5u);
        f.Query.Last();
        f.B_OK->Click();
    });
    EXPECT_EQ(list(f.Open()), QStringList{"ANTIGO"});
}

class PesquisaXETest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec("CREATE USER VENDEDOR IDENTIFIED BY vend_1");
        conn->exec("GRANT MERIX_USER TO VENDEDOR");
        conn->exec("CREATE TABLE MERIX.PESQ_PORTO (CODIGO NUMBER(6), NOME VARCHAR2(40))");
        conn->exec("INSERT INTO MERIX.PESQ_PORTO VALUES (1, 'SANTOS')");
        conn->exec("INSERT INTO MERIX.PESQ_PORTO VALUES (2, 'PARANAGUA')");
        conn->exec("INSERT INTO MERIX.PESQ_PORTO VALUES (3, 'ITAJAI')");
    }
    // Only the parameter text is written; Database1 is not logged in again with it. The password
    // is an argument so that one test can hand over a wrong one and see the window's own login
    // fail.
    void handOver(const std::string& password) {
        dm->Database1.Params().setText("SERVER NAME=" + path() + "\nUSER NAME=VENDEDOR\nPASSWORD=" + password +
                                       "\nLANGUAGE=1\n");
    }
};

TEST_F(PesquisaXETest, SearchesOverItsOwnConnection) {
    handOver("vend_1");
    TF_PesquisaGlobalXE f;
    duringModal(f, [&] {
        // Its own session: logged in as the handed-over user, not sharing Data_Base's connection.
        EXPECT_NE(f.DBXConnection.Handle(), dm->Database1.Handle());
        EXPECT_EQ(f.DBXConnection.Handle()->user(), "VENDEDOR");
        // ROWID sits in column 0, hidden and left out of the field list, yet it still counts in
        // the grid's column numbers and in the numbers given to Open.
        EXPECT_TRUE(f.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(f.ComboBox1->Items(), (QStringList{"CODIGO", "NOME"}));
        // "an" is in SANTOS and PARANAGUA but not in ITAJAI. The click on column 2, NOME, then
        // puts PARANAGUA first and turns 1, 2 into 2, 1.
        f.Word_Search->setText("an");
        f.B_Localiza->Click();
        EXPECT_EQ(codes(f.cdsMain), (std::vector<int64_t>{1, 2}));
        f.DBGrid1->OnTitleClick(f.DBGrid1->column(2));
        EXPECT_EQ(codes(f.cdsMain), (std::vector<int64_t>{2, 1}));
        f.Word_Search->setText("itaj");
        f.B_Localiza->Click();  // one row confirms
    });
    EXPECT_EQ(f.Open("SELECT ROWID, CODIGO, NOME FROM MERIX.PESQ_PORTO", 3, 3, 3, pgWordSearch).asString(), "ITAJAI");
    EXPECT_FALSE(f.cdsMain.Active());
}

TEST_F(PesquisaXETest, ARefusedLoginReachesTheCallerUnshown) {
    handOver("wrong");
    TF_PesquisaGlobalXE f;
    bool shown = false;
    f.OnShow = [&] { shown = true; };
    try {
        // The login happens inside Open, so its error has to come out of this call; reaching the
        // next line means that no error was raised.
        f.Open("SELECT CODIGO FROM MERIX.PESQ_PORTO", 1, 1, 1, pgSingle);
        ADD_FAILURE() << "no error";
    } catch (const db::OraError& e) {
        // Oracle's code for an invalid user name or password.
        EXPECT_EQ(e.code(), 1017);
        EXPECT_EQ(std::string(e.what()).find("wrong"), std::string::npos);  // the password is not shown
    }
    EXPECT_FALSE(shown);
    EXPECT_FALSE(f.DBXConnection.Connected());
}

#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/LibraryFrame.h"

// The frames create the windows into their globals at start-up (owned by the application object)
// and free them at library exit; a window freed first must not be freed again by its owner.
TEST_F(PesquisaReportTest, StartUpAndLibExitLifecycle) {
    // Takes the global by reference, because both its type and the variable itself are needed: the
    // window class is derived from the pointer type, and the registry sets the global and later
    // nulls it.
    auto make = [](auto*& global) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(global)>>;
        fw::globals().create(global, [] {
            auto* w = new T;
            // From here on the window has two parties that could delete it, the registry of
            // globals and the application object. Whichever goes first must make the other forget
            // it.
            ui::Application::instance().own(w);
            return w;
        });
    };
    make(F_PesquisaGlobal);
    make(F_PesquisaGlobal2);
    make(F_PesquisaGlobal5);
    make(F_PesquisaGlobal5Report);
    make(F_PesquisaGlobalXE);
    handOverFixture();
    // Connects before the release, so that freeing also covers a window whose connection is open.
    F_PesquisaGlobalXE->Conecta(dm->Database1.Params());
    EXPECT_TRUE(F_PesquisaGlobalXE->DBXConnection.Connected());
    fw::globals().freeAll();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
    // Runs after freeAll on purpose: an owner still holding one of the five windows would delete
    // it a second time here.
    ui::Application::instance().FreeOwned();  // nothing left to free twice
}
