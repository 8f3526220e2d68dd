// The shared search windows, driven offscreen: open over a fixture table, search, sort by a
// title, confirm, cancel; search texts with quotes and percent signs; the title-click sort of
// list windows.
#include <QHeaderView>
#include <QTimer>

#include "FrameworkTest.h"
#include "PesquisaHelpers.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/tests/UiTest.h"

using Lines = std::vector<std::string>;
using pesquisa_teste::column;
using pesquisa_teste::duringModal;

namespace {

// The header's own signal is emitted instead of a mouse click, so the slots connected to it run
// before this returns, with no need for the title to be in view. The column is found by field name
// because a hidden ROWID shifts the positions. An unknown field records a failure and lets the
// test go on.
void clickTitle(ui::DBGrid* g, const std::string& field) {
    for (int i = 0; i < g->columnCount(); ++i)
        if (g->column(i).FieldName == field) {
            emit g->horizontalHeader()->sectionClicked(i);
            return;
        }
    ADD_FAILURE() << "no column " << field;
}

}  // namespace

// Every test starts from the same five rows, and the expected code lists below depend on them.
// Changing a name, a status or the letter case of a row changes the results of several tests.
class PesquisaTest : public FrameworkTest {
protected:
    // The base SetUp has to run first: conn comes from it, and the table is created through that
    // connection.
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec(
            "CREATE TABLE MERIX.PESQ_CLIENTE (CODIGO NUMBER(6) PRIMARY KEY, NOME VARCHAR2(40), CIDADE VARCHAR2(30), "
            "ATIVO NUMBER(1))");
        // Each row has a purpose: 1 carries a quote, 3 a percent sign, 2 and 4 share "BOI" at
        // different ends of the name, and 5 is in lower case. ATIVO is 1 for rows 1, 2 and 4 and 0
        // for rows 3 and 5.
        const std::tuple<int, const char*, const char*, int> rows[] = {
            {1, "ACOUGUE D'AVILA", "SAO PAULO", 1}, {2, "BOI GORDO", "RIO", 1}, {3, "CARNES 50% OFF", "SAO PAULO", 0},
            {4, "FRIGORIFICO BOI", "BELO HORIZONTE", 1}, {5, "acougue central", "SANTOS", 0}};
        // Values are bound as parameters, so the quote in "ACOUGUE D'AVILA" needs no doubling
        // here.
        for (auto [c, n, cid, a] : rows) {
            db::ParamList p;
            p.add("C", c);
            p.add("N", n);
            p.add("CI", cid);
            p.add("A", a);
            conn->exec("INSERT INTO MERIX.PESQ_CLIENTE VALUES (:C, :N, :CI, :A)", &p);
        }
    }
    static constexpr const char* kComRowid = "SELECT ROWID, CODIGO, NOME FROM MERIX.PESQ_CLIENTE";
};

TEST_F(PesquisaTest, Generation5SearchSortAndConfirmOneRow) {
    TF_PesquisaGlobal5 f;
    // The lambda is only handed over here. It runs while Open below is blocked in the modal
    // window, so the checks in it come before those on the result.
    duringModal(f, [&] {
        // ROWID is counted by DefaultField (3 = NOME) and then leaves the list and the grid.
        EXPECT_EQ(f.ComboBox1->Items(), (QStringList{"CODIGO", "NOME"}));
        EXPECT_EQ(f.ComboBox1->Text(), "NOME");
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        EXPECT_EQ(f.Tag, 1);
        EXPECT_TRUE(f.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(f.DBGrid1->column(0).FieldName, "ROWID");
        EXPECT_FALSE(f.B_Localiza->isEnabled());

        // The button follows the text: disabled while the box is empty, enabled as soon as it
        // holds something.
        f.Word_Search->setText("boi");
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        f.B_Localiza->Click();  // two rows: the window stays on the first
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(column(f.Query, "CODIGO"), (std::vector<int64_t>{2, 4}));
        EXPECT_EQ(f.Query.RecNo(), 1);

        clickTitle(f.DBGrid1, "NOME");  // the search condition stays
        EXPECT_EQ(column(f.Query, "CODIGO"), (std::vector<int64_t>{2, 4}));
        // The second title replaces the first one's sort instead of adding to it, which is why the
        // statement at the end holds CODIGO alone in its ORDER BY.
        clickTitle(f.DBGrid1, "CODIGO");
        EXPECT_TRUE(f.DBGrid1->isColumnHidden(0));  // hidden again after every opening

        // "gordo" is only in BOI GORDO, so the search leaves one row, and its code 2 is what Open
        // returns.
        f.Word_Search->setText("gordo");
        uitest::key(f.Word_Search, Qt::Key_Return);  // Enter searches; one row confirms it
    });
    // The numbers are the result field, the default field and the default operator, the first two
    // counted from 1 with ROWID included: 2 returns CODIGO, 3 preselects NOME, and operator 3 is
    // "Contendo".
    db::Value r = f.Open(kComRowid, 2, 3, 3, pgWordSearch, "");
    EXPECT_EQ(r.asInt(), 2);
    EXPECT_FALSE(f.Query.Active());
    // A new search after a title click keeps the sort.
    EXPECT_EQ(f.Query.SQL.lines(), (Lines{"SELECT * FROM (", kComRowid, ")", ClausulaSQL::kMarcaWhere,
                                          "WHERE Upper(\"NOME\") LIKE '%GORDO%' ", ClausulaSQL::kMarcaOrderBy,
                                          "ORDER BY \"CODIGO\""}));
}

TEST_F(PesquisaTest, SearchTextsWithQuotesAndPercentSigns) {
    // An expect of -1 stands for no matching row: the window must stay open and Open must give
    // null. Any other value is the CODIGO of the single match, which confirms itself.
    struct Case {
        const char* text;
        int op;  // generation-5 position
        int64_t expect;
    };
    const Case cases[] = {
        {"d'avila", 3, 1},         // a quote inside the value
        {"50%", 3, 3},             // a percent sign: found, statement intact
        {"' OR 1=1 --", 3, -1},    // never breaks out of the literal: nothing found, window stays
        {"CARNES 50% OFF", 4, 3},  // "="
    };
    TF_PesquisaGlobal5 f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set inside the modal callback and read after Open has returned, so it has to live
        // outside the lambda.
        bool stayed = false;
        duringModal(f, [&] {
            f.Word_Search->setText(c.text);
            f.B_Localiza->Click();
            // After the click the window is still visible only if the search did not confirm. For
            // "d'avila" one row is left and it has already closed.
            stayed = f.isVisible();
            if (stayed) {
                EXPECT_TRUE(f.Query.Active());
            }
        });
        // The operator comes from the case: 3 searches inside the name, 4 compares the whole name,
        // so the last text has to be typed in full to find row 3.
        db::Value r = f.Open("SELECT CODIGO, NOME FROM MERIX.PESQ_CLIENTE", 1, 2, c.op, pgWordSearch);
        if (c.expect < 0) {
            EXPECT_TRUE(stayed);
            EXPECT_TRUE(r.isNull());
        } else {
            EXPECT_EQ(r.asInt(), c.expect);
        }
    }
    // The window keeps the last text between uses and preselects it.
    EXPECT_EQ(f.Word_Search->Text(), "CARNES 50% OFF");
}

TEST_F(PesquisaTest, CancelEscAndSingleStyleReturnNullOrTheCurrentRow) {
    TF_PesquisaGlobal5 f;
    struct Case {
        const char* name;
        std::function<void()> act;
        bool isNull;
    };
    // Each action runs in a fresh opening of the same window, which also shows that a cancelled
    // use leaves nothing behind for the next one.
    const Case cases[] = {
        {"cancel button", [&] { f.B_Cancela->Click(); }, true},
        {"Esc", [&] { uitest::key(f.DBGrid1, Qt::Key_Escape); }, true},
        {"closing the window", [&] { f.Close(); }, true},
        {"Enter on the grid confirms", [&] { uitest::key(f.DBGrid1, Qt::Key_Return); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        duringModal(f, [&] {
            // The single style offers no search: the panel is hidden, the menu entry is disabled
            // and Tag is 0, where the word search has 1.
            EXPECT_TRUE(f.Panel1->isHidden());
            EXPECT_FALSE(f.Pesquisar1->isEnabled());
            EXPECT_EQ(f.Tag, 0);
            c.act();
        });
        // OrderField sorts the first opening.
        db::Value r = f.Open("SELECT CODIGO, NOME FROM MERIX.PESQ_CLIENTE", 2, 1, 1, pgSingle, " NOME ");
        if (c.isNull) {
            EXPECT_TRUE(r.isNull());
        } else {
            EXPECT_EQ(r.asString(), "ACOUGUE D'AVILA");
        }
    }
}

TEST_F(PesquisaTest, InvalidCallerStatementFailsBeforeShowing) {
    TF_PesquisaGlobal5 f;
    bool shown = false;
    // OnShow is the witness: if the statement were opened only after showing, the flag would be
    // true by the time the exception arrives.
    f.OnShow = [&] { shown = true; };
    EXPECT_THROW(f.Open("SELECT NAO_EXISTE FROM MERIX.PESQ_CLIENTE", 1, 1, 1, pgWordSearch), std::exception);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(f.Query.Active());
}

// Operator positions differ between the generations: here 1 is "Contendo", where generation 5 has
// it at 3. A caller that changes windows has to change this number too.
TEST_F(PesquisaTest, Generation2ContendoFirstAndNoAutoConfirm) {
    TF_PesquisaGlobal2 f;
    duringModal(f, [&] {
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(f.B_Pesquisa->isEnabled());
        f.Word_Search->setText("gordo");
        f.B_Pesquisa->Click();  // one row, but generation 2 waits for OK
        EXPECT_TRUE(f.isVisible());
        // The text stays "boi" for both searches and only the mode changes. Exact case finds
        // nothing because the names hold "BOI"; the upper-case mode finds rows 2 and 4.
        f.Word_Search->setText("boi");
        f.RadioIdentico->setChecked(true);
        f.B_Pesquisa->Click();  // exact case: "boi" is in no name
        EXPECT_TRUE(f.Query.IsEmpty());
        f.RadioMaiuscula->setChecked(true);
        f.B_Pesquisa->Click();
        clickTitle(f.DBGrid1, "NOME");
        EXPECT_EQ(column(f.Query, "CODIGO"), (std::vector<int64_t>{2, 4}));
        // Sorted by NOME the rows are BOI GORDO (2) and FRIGORIFICO BOI (4). Moving on one row
        // makes OK return 4, so the result comes from the current row and not from the first.
        f.Query.Next();
        f.B_OK->Click();
    });
    EXPECT_EQ(f.Open("SELECT CODIGO, NOME FROM MERIX.PESQ_CLIENTE", 1, 2, 1, pgWordSearch).asInt(), 4);
}

TEST_F(PesquisaTest, Generation1WordSearchParameterAndResults) {
    TF_PesquisaGlobal f;
    // This generation takes its statement from the caller, who must place :WordSearch in it. The
    // statement puts NOME in upper case, so the window has to do the same with the typed text.
    f.Query.SQL.Add("SELECT CODIGO, NOME, CIDADE FROM MERIX.PESQ_CLIENTE WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO");
    f.ResultField = 2;
    f.WordSearch = true;
    duringModal(f, [&] {
        EXPECT_EQ(f.Query.RecordCount(), 5);  // empty text: every row
        struct Case {
            QRadioButton* mode;
            const char* text;
            std::vector<int64_t> rows;
        };
        // The modes place the wildcard differently: button 1 searches anywhere, button 2 at the
        // start, button 3 at the end. "boi" with button 3 finds only FRIGORIFICO BOI, as BOI GORDO
        // merely starts with it. The blanks around " acougue " must be trimmed, or row 5 would not
        // match.
        const Case cases[] = {
            {f.RadioButton1, " acougue ", {1, 5}},
            {f.RadioButton2, "frig", {4}},
            {f.RadioButton3, "boi", {4}},
            {f.RadioButton1, "d'avila", {1}},
        };
        for (const auto& c : cases) {
            c.mode->setChecked(true);
            f.Word_Search->setText(c.text);
            f.B_Pesquisa->Click();
            EXPECT_EQ(column(f.Query, "CODIGO"), c.rows) << c.text;
        }
        // The last case leaves only row 1, so OK confirms that one.
        f.B_OK->Click();
    });
    EXPECT_EQ(f.Open().asString(), "ACOUGUE D'AVILA");
    // The chosen row's values outlive the query, which is closed by now. Fields count from 1, and
    // one past the three selected columns gives null instead of an error.
    EXPECT_EQ(f.GetResults(1).asInt(), 1);
    EXPECT_EQ(f.GetResults(3).asString(), "SAO PAULO");
    EXPECT_TRUE(f.GetResults(4).isNull());
    EXPECT_FALSE(f.Query.Active());
}

// The sort direction is remembered in the statement itself, in the trailing ORDER ASC or ORDER
// DESC remark. Expected texts are compared exactly, including the one blank that each click adds
// before the condition or the new order by: two clicks on the first statement turn one blank into
// three.
TEST_F(PesquisaTest, OrdenaPorColunaTogglesAndKeepsTheCondition) {
    const std::string base = "select CODIGO, NOME from MERIX.PESQ_CLIENTE";
    struct Case {
        const char* name;
        std::string sql;
        std::vector<const char*> clicks;
        std::string expect;
        std::vector<int64_t> rows;
    };
    const std::vector<Case> cases{
        {"first click ascending", base + " where ATIVO = 1", {"NOME"},
         base + "  where ATIVO = 1 order by \"NOME\" ASC /* ORDER ASC */", {1, 2, 4}},
        {"second click descending", base + " where ATIVO = 1", {"NOME", "NOME"},
         base + "   where ATIVO = 1 order by \"NOME\" DESC /* ORDER DESC */", {4, 2, 1}},
        {"third click ascending again", base, {"NOME", "NOME", "NOME"}, base + "   order by \"NOME\" ASC /* ORDER ASC */",
         {1, 2, 3, 4, 5}},
        {"another title starts ascending", base, {"NOME", "CODIGO"}, base + "  order by \"CODIGO\" ASC /* ORDER ASC */",
         {1, 2, 3, 4, 5}},
        {"an order by exactly the clicked name is dropped", base + " order by \"NOME\"", {"NOME"}, base + " ",
         {1, 2, 3, 4, 5}},
        {"an order by inside a subquery keeps the outer condition",
         "select * from (select CODIGO, NOME, ATIVO from MERIX.PESQ_CLIENTE order by NOME) where ATIVO = 0",
         {"CODIGO"},
         "select * from (select CODIGO, NOME, ATIVO from MERIX.PESQ_CLIENTE order by NOME)  where ATIVO = 0 order by "
         "\"CODIGO\" ASC /* ORDER ASC */",
         {3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Query q;
        q.SQL.Add(c.sql);
        q.Open();
        ui::TDataSource ds(nullptr, &q);
        ui::DBGrid g;
        g.setDataSource(&ds);
        // A new column object is made for each click and carries nothing but the field name, so
        // the toggle cannot depend on state kept in the column.
        for (const char* f : c.clicks) {
            ui::TColumn col;
            col.FieldName = f;
            OrdenaPorColuna(g, col);
        }
        // Text() ends the statement with a line break, hence the one added to the expected text.
        EXPECT_EQ(q.SQL.Text(), c.expect + "\n");
        EXPECT_EQ(column(q, "CODIGO"), c.rows);
        g.setDataSource(nullptr);
    }
}

TEST_F(PesquisaTest, OrdenaPorColunaRestoresAFailingStatementAndKeepsParameters) {
    db::Query q;
    q.SQL.Add("select CODIGO, NOME from MERIX.PESQ_CLIENTE where ATIVO = :A");
    // The value 0 has to survive the rewriting of the statement: rows 3 and 5 come back only if :A
    // is still bound when the sorted query opens.
    q.ParamByName("A").AsInteger(0);
    q.Open();
    ui::TDataSource ds(nullptr, &q);
    ui::DBGrid g;
    g.setDataSource(&ds);
    ui::TColumn nome;
    nome.FieldName = "NOME";
    OrdenaPorColuna(g, nome);
    EXPECT_EQ(column(q, "CODIGO"), (std::vector<int64_t>{3, 5}));

    // Taken after the first sort, so the failed click must bring back the statement with its NOME
    // order, not the caller's first text.
    const std::string before = q.SQL.Text();
    ui::TColumn missing;
    missing.FieldName = "NAO_EXISTE";
    OrdenaPorColuna(g, missing);
    // An assertion that stops the test, because the next lines read entry 0 of the log.
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log()[0].text, "Erro no filtro!");
    EXPECT_EQ(ui::Messages::log()[0].icon, ui::MsgIcon::Error);
    EXPECT_EQ(q.SQL.Text(), before);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(column(q, "CODIGO"), (std::vector<int64_t>{3, 5}));
    g.setDataSource(nullptr);
}
