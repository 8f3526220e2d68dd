// Named databases (borrowed and own connections), stored procedure calls, field texts,
// calculated and persistent fields, and links that outlive what they point at.
#include <memory>
#include <string>
#include <vector>

#include "TestDb.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Registry.h"
#include "platform/db/StoredProc.h"

namespace db::test {
namespace {

// Exercises the data access layer against a two-row table that SetUp creates before each test.
// Typically a test makes a Database under a name, lends it the fixture's connection with attach,
// and opens queries that either give that name or leave it out. Routines with C++ bodies go into
// the Registry, from where a StoredProc or a SELECT reaches them by name. Results are checked
// through the dataset objects and, where stored data matters, with scalar on the table itself.
class DatabaseTest : public TestDb {
protected:
    // The base SetUp runs first because db() is used right after it. Later tests rely on the exact
    // values: row 1 has a fraction and a time of day, row 2 a negative price.
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.ITEM (ID NUMBER(10) PRIMARY KEY, PRECO NUMBER(12,2), DATA DATE)");
        db().exec("INSERT INTO MERIX.ITEM VALUES (1, 1234.5, TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'))");
        db().exec("INSERT INTO MERIX.ITEM VALUES (2, -0.5, TO_DATE('06/03/2024', 'DD/MM/YYYY'))");
    }
};

TEST_F(DatabaseTest, FoundByNameInAnyLetterCase) {
    Database d("Data_Base");
    EXPECT_EQ(Database::find("data_base"), &d);
    EXPECT_EQ(Database::find("DATA_BASE"), &d);
    EXPECT_EQ(Database::find("Outra"), nullptr);
    {
        Database other("Outra");
        EXPECT_EQ(Database::find("outra"), &other);
    }
    EXPECT_EQ(Database::find("outra"), nullptr);  // gone with its object
    // Lookup by name worked without a connection; opening a query needs one, so it is attached
    // here.
    d.attach(conn());
    Query q("data_BASE");
    q.SQL.Add("SELECT COUNT(*) N FROM MERIX.ITEM");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
}

TEST_F(DatabaseTest, AttachBorrowsWithoutConnectEventAndCloseLetsGo) {
    Database d("Data_Base");
    int connects = 0;
    // Set before attach, so that an event fired by attaching would be counted.
    d.AfterConnect = [&](Database&) { ++connects; };
    d.attach(conn());
    EXPECT_TRUE(d.Connected());
    EXPECT_TRUE(d.isAttached());
    EXPECT_EQ(connects, 0);
    // No database name is given, yet the query lands on d, as the DataSetCount of 1 shows.
    Query q;
    q.SQL.Add("SELECT ID FROM MERIX.ITEM");
    q.Open();
    EXPECT_EQ(d.DataSetCount(), 1u);
    d.Close();  // closes its datasets, leaves the host's connection alone
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(d.Connected());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.ITEM").asInt(), 2);
    // A closed database can be attached again, and detach is the second way to let go; the count
    // afterwards shows that the fixture's connection still works.
    d.attach(conn());
    d.detach();
    EXPECT_EQ(connects, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.ITEM").asInt(), 2);
}

TEST_F(DatabaseTest, OwnConnectUsesParamsAndRunsAfterConnect) {
    db().exec("CREATE USER VENDEDOR IDENTIFIED BY Segredo1");
    Database d("Propria");
    // Each parameter is one NAME=value line, and the name is looked up in any letter case: "user
    // name" finds VENDEDOR.
    d.Params().Add("SERVER NAME=" + file());
    d.Params().Add("USER NAME=VENDEDOR");
    d.Params().Add("PASSWORD=Segredo1");
    EXPECT_EQ(d.Params().Values("user name"), "VENDEDOR");
    std::vector<std::string> users;
    d.AfterConnect = [&](Database& db) {
        // The handler opens a query on the very database that is connecting. The connection must
        // therefore be usable by the time the event runs, and this inner Open must not connect
        // again, or users would get more than one entry.
        Query q("Propria");
        q.SQL.Add("SELECT USER U FROM DUAL");
        q.Open();
        users.push_back(q.FieldByName("U").AsString());
    };
    Query q("propria");
    q.SQL.Add("SELECT COUNT(*) N FROM MERIX.ITEM");
    q.Open();  // connects on demand
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
    EXPECT_EQ(users, std::vector<std::string>{"VENDEDOR"});
    d.Close();
    // The database is closed by now, so the next Open has to log on afresh and meets the changed
    // password.
    d.Params().setValues("PASSWORD", "errada");
    try {
        d.Open();
        FAIL();
    } catch (const OraError& e) {
        EXPECT_EQ(e.code(), ora::InvalidLogon);
        // The error text must not repeat the password that was tried.
        EXPECT_EQ(std::string(e.what()).find("errada"), std::string::npos);
    }
    EXPECT_FALSE(d.Connected());
    // A failed logon does not run AfterConnect, so the single entry is still the one from the
    // first connect.
    EXPECT_EQ(users.size(), 1u);
}

TEST_F(DatabaseTest, TransactionsRunOnItsConnection) {
    Database d("Data_Base");
    d.attach(conn());
    EXPECT_FALSE(d.InTransaction());
    d.StartTransaction();
    EXPECT_TRUE(d.InTransaction());
    // The delete goes through the fixture, not through d. Rolling back on d restores both rows
    // because d borrowed the connection that the delete ran on.
    db().exec("DELETE FROM MERIX.ITEM");
    d.Rollback();
    EXPECT_FALSE(d.InTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.ITEM").asInt(), 2);
}

TEST_F(DatabaseTest, StoredProcPassesInAndBringsBackOut) {
    Routine r;
    r.name = "MERIX.PKG_TESTE_DS.CALCULA";
    r.params = {{"P_BASE", ParamDir::Input, FieldType::Float},
                {"P_DOBRO", ParamDir::Output, FieldType::Float},
                {"P_ACUM", ParamDir::InputOutput, FieldType::Float}};
    // The vector has one slot per declared parameter, in that order, and outputs are written back
    // into their slots. With P_BASE 21 and P_ACUM 1, slot 1 becomes 42 and slot 2 becomes 1 + 21 =
    // 22.
    r.body = [](Connection&, std::vector<Value>& a) {
        a[1] = Value(a[0].asFloat() * 2);
        a[2] = Value(a[2].asFloat() + a[0].asFloat());
        return Value();
    };
    Registry::instance().add(r);
    Routine f;
    f.name = "MERIX.PKG_TESTE_DS.NOME";
    f.isFunction = true;
    f.resultType = FieldType::String;
    f.params = {{"P_ID", ParamDir::Input, FieldType::Integer}};
    f.body = [](Connection&, std::vector<Value>& a) { return Value("ITEM " + a[0].asString()); };
    Registry::instance().add(f);

    Database d("Data_Base");
    d.attach(conn());
    StoredProc p;
    p.StoredProcName = "merix.pkg_teste_ds.calcula";
    // Prepare builds Params from the registered routine, found here by a lower-case name, so it
    // comes before any parameter is set.
    p.Prepare();
    ASSERT_EQ(p.Params.Count(), 3u);
    EXPECT_EQ(p.Params[1].ParamType(), ParamDir::Output);
    p.ParamByName("P_BASE").AsFloat(21);
    p.ParamByName("P_ACUM").AsFloat(1);
    p.ExecProc();
    EXPECT_DOUBLE_EQ(p.ParamByName("P_DOBRO").AsFloat(), 42);
    EXPECT_DOUBLE_EQ(p.ParamByName("P_ACUM").AsFloat(), 22);

    StoredProc fn;
    fn.StoredProcName = "MERIX.PKG_TESTE_DS.NOME";
    fn.Prepare();
    // One parameter is declared but two appear: the function's result takes index 0 and pushes
    // P_ID to index 1.
    ASSERT_EQ(fn.Params.Count(), 2u);
    EXPECT_EQ(fn.Params[0].ParamType(), ParamDir::Result);
    fn.ParamByName("P_ID").AsInteger(7);
    fn.ExecProc();
    EXPECT_EQ(fn.ParamByName("Result").AsString(), "ITEM 7");

    StoredProc none;
    none.StoredProcName = "MERIX.PKG_TESTE_DS.NAO_EXISTE";
    // An unknown routine already fails in Prepare, before anything is executed.
    EXPECT_THROW(none.Prepare(), OraError);
}

TEST_F(DatabaseTest, FieldTextsFollowFormatsAndLocale) {
    Database d("Data_Base");
    d.attach(conn());
    Query q;
    q.SQL.Add("SELECT ID, PRECO, DATA, ID * 1.5 META FROM MERIX.ITEM ORDER BY ID");
    q.RequestLive = true;
    q.Open();
    Field& preco = q.FieldByName("PRECO");
    Field& data = q.FieldByName("DATA");
    EXPECT_EQ(preco.DisplayText(), "1234,5");
    EXPECT_EQ(preco.AsString(), "1234.5");
    // The part after the semicolon formats negative numbers. The format changes DisplayText only;
    // Text keeps the plain form for editing, "1234,5".
    preco.DisplayFormat = "#,0.00;-#,0.00";
    EXPECT_EQ(preco.DisplayText(), "1.234,50");
    EXPECT_EQ(preco.Text(), "1234,5");
    EXPECT_EQ(data.DisplayText(), "05/03/2024 14:07:09");
    data.DisplayFormat = "dd/mm/yyyy";
    EXPECT_EQ(data.DisplayText(), "05/03/2024");
    // Rows count from 0, so this is the row with -0.5. The cursor stays on the first row, which is
    // why META below still reads 1 * 1.5.
    EXPECT_EQ(q.cellText(1, preco.Index()), "-0,50");
    EXPECT_EQ(q.FieldByName("META").DisplayText(), "1,5");
    // The handler receives the default text and may rewrite it; display is true for DisplayText
    // and false for Text.
    q.FieldByName("ID").OnGetText = [](Field& f, std::string& text, bool display) {
        text = (display ? "Nº " : "") + text;
    };
    EXPECT_EQ(q.FieldByName("ID").DisplayText(), "Nº 1");
    EXPECT_EQ(q.FieldByName("ID").Text(), "1");

    q.Edit();
    preco.setText("2.345,67");
    EXPECT_DOUBLE_EQ(preco.AsFloat(), 2345.67);
    // Rejected text throws and leaves the earlier value in place.
    EXPECT_THROW(preco.setText("abc"), OraError);
    EXPECT_DOUBLE_EQ(preco.AsFloat(), 2345.67);
    data.setText("31/12/2024");
    EXPECT_EQ(data.AsString(), "31/12/2024");
    // The pattern fits but the calendar has no such day, so the text is refused and 31/12/2024 is
    // what gets posted.
    EXPECT_THROW(data.setText("31/02/2024"), OraError);
    preco.AsString("12,5");  // a decimal comma is read in the locale
    EXPECT_DOUBLE_EQ(preco.AsFloat(), 12.5);
    // A point is also taken as the decimal sign here, whereas setText above read the point in
    // "2.345,67" as grouping.
    preco.AsString("7.25");
    EXPECT_DOUBLE_EQ(preco.AsFloat(), 7.25);
    EXPECT_THROW(preco.AsString("sete"), OraError);
    q.Post();
    EXPECT_DOUBLE_EQ(scalar("SELECT PRECO FROM MERIX.ITEM WHERE ID = 1").asFloat(), 7.25);
    EXPECT_EQ(scalar("SELECT TO_CHAR(DATA, 'DD/MM/YYYY') FROM MERIX.ITEM WHERE ID = 1").asString(), "31/12/2024");
}

TEST_F(DatabaseTest, CalculatedAndPersistentFields) {
    Database d("Data_Base");
    d.attach(conn());
    Query q;
    q.RequestLive = true;
    q.SQL.Add("SELECT ID, PRECO FROM MERIX.ITEM ORDER BY ID");
    Field& id = q.addField("ID", FieldType::Integer);
    Field& preco = q.addField("PRECO", FieldType::Float);
    Field& dobro = q.addField("DOBRO", FieldType::Float, FieldKind::Calculated);
    preco.DisplayFormat = "#,0.00;-#,0.00";
    // Runs per row: 1234.5 gives 2469 for the first, -0.5 gives -1 for the second. Writing DOBRO
    // is allowed in here even though the dataset is not being edited.
    q.OnCalcFields = [&](Dataset& ds) { ds.FieldByName("DOBRO").AsFloat(ds.FieldByName("PRECO").AsFloat() * 2); };
    q.Open();
    EXPECT_EQ(q.FieldCount(), 3);
    EXPECT_EQ(&q.FieldByName("PRECO"), &preco);
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 2469);
    EXPECT_EQ(q.cellValue(1, dobro.Index()).asFloat(), -1);
    EXPECT_THROW(dobro.AsFloat(5), DatasetError);  // outside OnCalcFields and not editing
    q.Edit();
    preco.AsFloat(10);
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 20);  // recalculated on change
    q.Post();
    q.Close();
    q.Open();  // the same field objects, with their settings
    EXPECT_EQ(&q.FieldByName("ID"), &id);
    EXPECT_EQ(preco.DisplayText(), "10,00");
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 20);

    Query missing;
    missing.SQL.Add("SELECT ID FROM MERIX.ITEM");
    // A declared field with no matching column in the result makes Open throw, and the query stays
    // closed.
    missing.addField("NOME", FieldType::String);
    EXPECT_THROW(missing.Open(), DatasetError);
    EXPECT_FALSE(missing.Active());
}

TEST_F(DatabaseTest, LinksSurviveTheOtherSideGoingAway) {
    Database d("Data_Base");
    d.attach(conn());
    auto q = std::make_unique<Query>();
    q->SQL.Add("SELECT ID FROM MERIX.ITEM");
    q->Open();
    int changes = 0;
    DataSource ds(q.get());
    ds.subscribe([&](const DataEvent& e) {
        if (e.kind == DataEventKind::DataSetChange) ++changes;
    });
    q.reset();  // the dataset goes first
    EXPECT_EQ(ds.DataSet(), nullptr);
    // The query was opened before the subscription, so what is counted here comes from its
    // destruction.
    EXPECT_GE(changes, 1);

    Query master, detail;
    master.SQL.Add("SELECT ID FROM MERIX.ITEM ORDER BY ID");
    // :ID is filled from the master's current row through the data source; ID 1 yields 1234.5.
    detail.SQL.Add("SELECT PRECO FROM MERIX.ITEM WHERE ID = :ID");
    {
        DataSource link(&master);
        detail.setDataSource(&link);
        master.Open();
        detail.Open();
        EXPECT_DOUBLE_EQ(detail.FieldByName("PRECO").AsFloat(), 1234.5);
    }  // the master's source goes first
    EXPECT_EQ(detail.DataSource(), nullptr);
    // The master moves to ID 2, but with the link gone the detail keeps 1234.5 instead of fetching
    // -0.5.
    master.Next();
    EXPECT_DOUBLE_EQ(detail.FieldByName("PRECO").AsFloat(), 1234.5);
}

// Statements opened again and again (pooled, reset between opens) call their own routine each
// time, with more routine names in turn than the connection remembers and names written in
// either case.
TEST_F(DatabaseTest, ReopenedStatementsCallTheirOwnRoutine) {
    constexpr int Routines = 12;
    for (int i = 0; i < Routines; ++i) {
        Routine f;
        f.name = "MERIX.PKG_TESTE_REABRE.F" + std::to_string(i);
        f.isFunction = true;
        f.resultType = FieldType::Integer;
        // i is captured by value, since the body runs long after this iteration; each routine
        // returns its own number, so a mix-up shows as a wrong result.
        f.body = [i](Connection&, std::vector<Value>&) { return Value(i); };
        Registry::instance().add(f);
    }
    Database d("Data_Base");
    d.attach(conn());
    std::vector<std::unique_ptr<Query>> qs;
    for (int i = 0; i < Routines; ++i) {
        qs.push_back(std::make_unique<Query>());
        const std::string name = (i % 2 ? "merix.pkg_teste_reabre.f" : "MERIX.PKG_TESTE_REABRE.F") + std::to_string(i);
        qs.back()->SQL.Add("SELECT " + name + " R FROM DUAL");
    }
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < Routines; ++i) {
            // 5 and 12 share no factor, so a round visits each query once, in the order 0, 5, 10,
            // 3, 8 and so on; round shifts the start by one.
            Query& q = *qs[size_t((i * 5 + round) % Routines)];
            q.Open();
            EXPECT_EQ(q.FieldByName("R").AsInteger(), (i * 5 + round) % Routines);
            q.Close();
        }
}

// A statement's lines: a text splits at each kind of line break, and lines set at once split as
// Add splits them, with one change for the whole.
TEST_F(DatabaseTest, StringListSplitsTextsAtEveryLineBreak) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A break ends a line and does not begin another: "a\n" is one line, "\n" is one empty line,
    // and "" has none. "\r\n" counts as a single break, "\r\r" as two.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"\n", {""}},
        {"a\r\nb\rc\n\nd", {"a", "b", "c", "", "d"}},
        {"select 1\r\n  from dual\r\n", {"select 1", "  from dual"}},
        {"a\nb\rc\r\n", {"a", "b", "c"}},
        {"\r", {""}},
        {"a\r\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        StringList l;
        l.setText(c.text);
        EXPECT_EQ(l.lines(), c.lines) << c.text;
    }
    StringList l;
    int changes = 0;
    l.OnChange = [&] { ++changes; };
    // Three strings become four lines because the second contains a break.
    l.setLines({"select a,", "b\nfrom t", "where x = 1"});
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"select a,", "b", "from t", "where x = 1"}));
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace db::test
