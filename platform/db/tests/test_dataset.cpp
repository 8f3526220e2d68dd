// The query model over the stand-in database: navigation, locate, bookmarks, editing through
// update statements and live queries, cached updates, events, validation, master-detail, lazy
// fetching, named databases.
#include "HeapEmUso.h"
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestDb.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace db::test {
namespace {

// Rows are seeded with plain statements on the session, read and changed through Query, and
// checked again with scalar selects that bypass the dataset, so a test can tell what the dataset
// holds in memory from what the table holds. The fixture creates and fills one five-row table
// before each test and attaches base_ to the same session, so direct statements and queries see
// each other's uncommitted work. Queries find that database by name, without regard to case. Tests
// that need more tables or a second session make them on their own. base_ has to be attached
// before a query opens, and it is closed before the base class tears down.
class Dataset_ : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        // Tests lean on both constraints: the primary key makes a second CODIGO 1 or 2 fail when
        // its statement runs, and NOT NULL makes an emptied NOME fail the same way. Loosening
        // either one takes the error out of the failing-apply tests.
        db().exec("CREATE TABLE MERIX_VEN.CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
                  "LIMITE NUMBER(12,2), CADASTRO DATE)");
        // Row 3 is the odd one: its name is in lower case, for the case-sensitive searches, and
        // its limit is empty, for the null checks. Many expected numbers below come from these
        // five rows, so a change here reaches far.
        const char* rows[][3] = {{"1", "ALFA", "100.5"}, {"2", "BETA", "200"}, {"3", "alfabeto", ""},
                                 {"4", "GAMA", "400.25"}, {"5", "DELTA", "50"}};
        for (auto& r : rows) {
            ParamList p;
            p.add("c", Value(std::string(r[0])).asInt());
            p.add("n", r[1]);
            // Empty text becomes a null Value, while other text is parsed into a number, so
            // "100.5" is bound as 100.5 and row 3 gets a NULL limit.
            p.add("l", std::string(r[2]).empty() ? Value() : Value(Value(std::string(r[2])).asFloat()));
            p.add("d", Value::date(encodeDate(2024, 1, 10)));
            db().exec("INSERT INTO MERIX_VEN.CLIENTE (CODIGO, NOME, LIMITE, CADASTRO) VALUES (:c, :n, :l, :d)", &p);
        }
        base_.attach(conn());
    }
    void TearDown() override {
        // Closed ahead of TestDb::TearDown, so that base_ has let go of the session before the
        // base class ends it.
        base_.Close();
        TestDb::TearDown();
    }
    // Replaces whatever statement the query held, and opens it on the first row. The where text
    // has to bring its own WHERE word. Ordering by CODIGO makes position and key agree when the
    // whole table is read: record number 3 is CODIGO 3, which tests use with setRecNo.
    void openClients(Query& q, const std::string& where = "") {
        q.SQL.Clear();
        q.SQL.Add("SELECT CODIGO, NOME, LIMITE, CADASTRO FROM MERIX_VEN.CLIENTE");
        if (!where.empty()) q.SQL.Add(where);
        q.SQL.Add("ORDER BY CODIGO");
        q.Open();
    }
    // Counts in the table itself, not in a dataset, so a cached change does not show here until it
    // has been applied. The default condition is true for any row and gives the size of the table.
    int64_t count(const std::string& where = "1 = 1") {
        return scalar("SELECT COUNT(*) FROM MERIX_VEN.CLIENTE WHERE " + where).asInt();
    }
    Database base_{"Data_Base"};
};

TEST_F(Dataset_, Smoke) {
    // The name differs in case from the "Data_Base" that base_ was made with, so opening proves
    // the lookup ignores case.
    Query q("data_base");
    openClients(q);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldCount(), 4);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "ALFA");
    EXPECT_EQ(q.FieldByName("CADASTRO").DataType(), FieldType::DateTime);
    EXPECT_EQ(q.RecordCount(), 5);
}

// The print reads its texts through the view; it must give AsString's text for every kind of
// value, row after row (a view of the record moved on, a scratch reused for numbers and dates).
TEST_F(Dataset_, StringViewReadsAsAsString) {
    Query q("data_base");
    // Each column brings another kind of text: CADASTRO + CODIGO / 24 adds CODIGO hours, so row 1
    // reads 01:00 on 10 January 2024, LONGO is padded to 300 characters, and FRACAO gives decimals
    // such as 200 / 3, or null for row 3.
    q.SQL.Add("SELECT CODIGO, NOME, LIMITE, CADASTRO, CADASTRO + CODIGO / 24 MOMENTO, RPAD(NOME, 300, '*') LONGO,");
    q.SQL.Add("       CASE WHEN CODIGO = 2 THEN 'São João ação' WHEN CODIGO = 4 THEN '' END ACENTO,");
    q.SQL.Add("       CASE WHEN CODIGO < 3 THEN 'N' ELSE 'T' END MARCA, LIMITE / 3 FRACAO");
    q.SQL.Add("  FROM MERIX_VEN.CLIENTE ORDER BY CODIGO");
    q.Open();
    // The column arrives as the text 'N' or 'T'; with the type changed the field reads it as a
    // boolean, which is why row 2 gives "False" further down instead of "N".
    q.FieldByName("MARCA").setDataType(FieldType::Boolean);
    // Filled beforehand so that a read which forgets to replace the buffer, for a null value for
    // instance, would show this text and fail.
    std::string scratch = "left over from another read";
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows)
        for (int i = 0; i < q.FieldCount(); ++i) {
            const Field& f = q.Fields(i);
            SCOPED_TRACE(f.FieldName() + " row " + std::to_string(rows + 1));
            // Kept as its own string, so the comparison does not depend on storage that the view
            // read may reuse.
            const std::string expected = f.AsString();
            EXPECT_EQ(f.AsStringView(scratch), expected);
        }
    EXPECT_EQ(rows, 5);
    q.First();
    // ALFA and 296 asterisks: a text this long must come through the view uncut.
    EXPECT_EQ(q.FieldByName("LONGO").AsStringView(scratch).size(), 300u);
    q.Next();
    EXPECT_EQ(q.FieldByName("ACENTO").AsStringView(scratch), "São João ação");
    EXPECT_EQ(q.FieldByName("MARCA").AsStringView(scratch), "False");
}

TEST_F(Dataset_, NavigationKeepsBofEofAndRecNo) {
    Query q;
    openClients(q);
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 1);
    std::vector<int64_t> seen;
    while (!q.Eof()) {
        seen.push_back(q.FieldByName("CODIGO").AsInteger());
        q.Next();
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(q.RecNo(), 5);  // Next past the last row stays on it
    // The cursor stands on row 5 with Eof set. One Prior both clears Eof and moves to row 4; no
    // step is spent on merely leaving the end.
    q.Prior();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 4);
    q.First();
    // Bof is raised by the attempt to go before row 1, and the position stays at 1.
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "DELTA");
    // MoveBy answers with the distance really moved: from row 5 only four rows lie before, so -10
    // is cut to -4 and Bof is set.
    EXPECT_EQ(q.MoveBy(-10), -4);
    EXPECT_TRUE(q.Bof());
    q.setRecNo(3);
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_TRUE(q.FieldByName("LIMITE").IsNull());
    // A null number reads as 0.0, so code that must tell null from zero has to ask IsNull first.
    EXPECT_EQ(q.FieldByName("LIMITE").AsFloat(), 0.0);
}

// With no row there is still a full set of fields: looking one up works and its value is null.
// RecNo is 0, a number that no real row has, as counting starts at 1.
TEST_F(Dataset_, EmptyResultIsBofAndEof) {
    Query q;
    openClients(q, "WHERE CODIGO < 0");
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
    // Moves on an empty dataset are quiet: neither Next nor Last raises, and Eof stays true.
    q.Next();
    q.Last();
    EXPECT_TRUE(q.Eof());
}

TEST_F(Dataset_, LocateByFieldsAndOptions) {
    struct Case {
        const char* fields;
        std::vector<Value> values;
        // The first flag ignores case and the second accepts a match on the beginning of the text.
        // "alf" with only the second lands on row 3, alfabeto, since ALFA differs in case; with
        // both flags "ALF" lands on row 1.
        LocateOptions opt;
        bool found;
        int64_t codigo;  // where it lands (unchanged position 2 when not found)
    };
    // Values are compared across types: the text "5" finds the number 5, while "x" matches no
    // number and gives false without an error. A null Value finds the row whose column is null.
    // With several fields, parted by semicolons, each value has to match, so 4 with ALFA finds
    // nothing.
    const std::vector<Case> cases = {
        {"NOME", {"GAMA"}, {}, true, 4},
        {"nome", {"gama"}, {}, false, 2},
        {"NOME", {"gama"}, {true, false}, true, 4},
        {"NOME", {"ALF"}, {false, true}, true, 1},
        {"NOME", {"alf"}, {false, true}, true, 3},
        {"NOME", {"ALF"}, {true, true}, true, 1},
        {"CODIGO", {5}, {}, true, 5},
        {"CODIGO", {"5"}, {}, true, 5},
        {"CODIGO", {"x"}, {}, false, 2},
        {"LIMITE", {Value()}, {}, true, 3},
        {"LIMITE", {200.0}, {}, true, 2},
        {"CODIGO;NOME", {4, "GAMA"}, {}, true, 4},
        {"CODIGO;NOME", {4, "ALFA"}, {}, false, 2},
    };
    Query q;
    openClients(q);
    for (const auto& c : cases) {
        // Starting from row 2 shows two things: a miss leaves the cursor where it was, and the
        // search also covers rows before the current one, as ALFA in row 1 is found from here.
        q.setRecNo(2);
        SCOPED_TRACE(std::string(c.fields) + " " + (c.values[0].isNull() ? "null" : c.values[0].asString()));
        EXPECT_EQ(q.Locate(c.fields, c.values, c.opt), c.found);
        EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), c.codigo);
    }
    // A field that does not exist is an error, unlike a value that is not there, which just gives
    // false.
    EXPECT_THROW(q.Locate("NADA", Value(1)), DatasetError);
}

TEST_F(Dataset_, BookmarksReturnToTheRowAndGoStaleOnDelete) {
    Query q;
    // Without an update object, Delete further down needs a live query to have a table to write
    // to.
    q.RequestLive = true;
    openClients(q);
    q.setRecNo(4);
    Bookmark b = q.GetBookmark();
    q.First();
    EXPECT_TRUE(q.BookmarkValid(b));
    q.GotoBookmark(b);
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 4);
    // The bookmark belongs to the record, not to position 4. After the delete CODIGO 5 stands at
    // that position, yet the bookmark is invalid instead of pointing at it.
    q.Delete();
    EXPECT_FALSE(q.BookmarkValid(b));
    EXPECT_THROW(q.GotoBookmark(b), DatasetError);
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 5);  // the next row became current
}

TEST_F(Dataset_, UpdateSqlTakesNewAndOldValues) {
    UpdateSQL upd;
    // A plain parameter name takes the field's current value and the OLD_ prefix takes the value
    // as last read or written. Here :CODIGO is 20 while :OLD_CODIGO is still 2.
    upd.ModifySQL.Add("UPDATE MERIX_VEN.CLIENTE SET CODIGO = :CODIGO, NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
    upd.InsertSQL.Add("INSERT INTO MERIX_VEN.CLIENTE (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
    upd.DeleteSQL.Add("DELETE FROM MERIX_VEN.CLIENTE WHERE CODIGO = :OLD_CODIGO");
    Query q;
    q.UpdateObject = &upd;
    openClients(q);
    q.Locate("CODIGO", Value(2));
    q.Edit();
    q.FieldByName("CODIGO").AsInteger(20);  // the key itself changes: only :OLD_ finds the row
    q.FieldByName("NOME").AsString("BETA 2");
    EXPECT_EQ(q.FieldByName("CODIGO").OldValue().asInt(), 2);
    q.Post();
    EXPECT_EQ(count("CODIGO = 2"), 0);
    EXPECT_EQ(count("CODIGO = 20 AND NOME = 'BETA 2'"), 1);
    EXPECT_EQ(q.FieldByName("CODIGO").OldValue().asInt(), 20);  // written: old is now the new

    // LIMITE and CADASTRO are left unset; the insert statement does not name them, so the table
    // gives them NULL.
    q.Append();
    q.FieldByName("CODIGO").AsInteger(9);
    q.FieldByName("NOME").AsString("NOVO");
    q.Post();
    EXPECT_EQ(count("CODIGO = 9"), 1);

    q.Locate("CODIGO", Value(1));
    q.Delete();
    EXPECT_EQ(count("CODIGO = 1"), 0);
    // Five rows read, one appended and one deleted leave five; changing key 2 to 20 adds none.
    EXPECT_EQ(q.RecordCount(), 5);

    // A row that vanished underneath: the modify touches nothing and says so.
    db().exec("DELETE FROM MERIX_VEN.CLIENTE WHERE CODIGO = 3");
    // The dataset still holds row 3 from its open, so Locate succeeds although the table has lost
    // it. The loss comes to light at Post, when the update affects no row.
    q.Locate("CODIGO", Value(3));
    q.Edit();
    q.FieldByName("NOME").AsString("X");
    EXPECT_THROW(q.Post(), DatasetError);
    // A failed Post leaves the record in edit with what was typed, so the user may change it and
    // try again, or cancel.
    EXPECT_EQ(q.State(), dsEdit);
}

TEST_F(Dataset_, CommentOnlyUpdateStatementsKeepRowsInMemory) {
    UpdateSQL upd;
    // Having an update object is what lets the query be edited; its statements consist of a
    // comment and have nothing to run.
    upd.ModifySQL.Add("/* inserido para permitir alterar */");
    upd.InsertSQL.Add("/* inserido para permitir inserir */");
    upd.DeleteSQL.Add("/* inserido para permitir excluir */");
    Query q;
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    // The condition is never true, so the statement supplies the columns of an in-memory list and
    // no rows.
    q.SQL.Add("SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO FROM DUAL WHERE 1 = 0");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    q.Append();
    q.FieldByName("CONECTOR").AsString("E");
    q.FieldByName("CAMPO").AsString("NOME");
    q.Post();
    // CONECTOR is left unset in this second row, and Post takes it as null.
    q.Append();
    q.FieldByName("CAMPO").AsString("CODIGO");
    q.Post();
    EXPECT_EQ(q.RecordCount(), 2);
    q.First();
    q.Edit();
    q.FieldByName("CAMPO").AsString("LIMITE");
    q.Post();
    // A statement that is nothing but a comment counts as done. It must not fall under the rule
    // that a modify touching no row is an error, or this list could not be applied.
    q.ApplyUpdates();  // writes nothing, fails on nothing
    q.CommitUpdates();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("CAMPO").AsString(), "LIMITE");
}

struct LiveCase {
    // Used as the suffix of the test's name, so it must differ between cases and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* select;
};

// Combines the table and helpers of the fixture with a parameter, so the same edits run once for
// each way of selecting the table.
class LiveQuery : public Dataset_, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LiveQuery, EditsInsertsAndDeletesTheOneTable) {
    // Declared without a primary key on purpose for what follows: two rows share NUMERO 2 and two
    // share SERIE 'A', so neither column alone tells which row an edit belongs to.
    db().exec("CREATE TABLE MERIX.NOTA (NUMERO NUMBER(10), SERIE VARCHAR2(3), VALOR NUMBER(12,2))");
    db().exec("INSERT INTO MERIX.NOTA VALUES (1, 'A', 10)");
    db().exec("INSERT INTO MERIX.NOTA VALUES (2, 'A', 20)");
    db().exec("INSERT INTO MERIX.NOTA VALUES (2, 'B', 30)");
    Query q;
    q.RequestLive = true;
    q.SQL.Add(GetParam().select);
    q.Open();
    ASSERT_TRUE(q.Locate("NUMERO;SERIE", {2, "B"}));
    q.Edit();
    q.FieldByName("VALOR").AsFloat(35.5);
    q.Post();
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM MERIX.NOTA WHERE NUMERO = 2 AND SERIE = 'B'").asFloat(), 35.5);
    // The sibling with the same NUMERO must keep its 20. An update keyed by NUMERO alone would
    // have changed it too.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM MERIX.NOTA WHERE NUMERO = 2 AND SERIE = 'A'").asFloat(), 20);
    q.Insert();
    q.FieldByName("NUMERO").AsInteger(3);
    q.FieldByName("SERIE").AsString("C");
    q.Post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.NOTA WHERE NUMERO = 3").asInt(), 1);
    ASSERT_TRUE(q.Locate("NUMERO;SERIE", {2, "A"}));
    q.Delete();
    // Three rows at the start, one inserted and one deleted leave three; a delete that also took
    // the sibling 2 / 'B' would leave two.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.NOTA").asInt(), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.NOTA WHERE NUMERO = 2 AND SERIE = 'A'").asInt(), 0);
}

// The first statement gives neither a key nor a ROWID to find a row by; the second selects ROWID
// beside the table's columns. Both must write to the one table named after FROM, past an alias, an
// ORDER BY or a WHERE.
INSTANTIATE_TEST_SUITE_P(Keys, LiveQuery,
                         ::testing::Values(LiveCase{"AllOldValues", "SELECT NUMERO, SERIE, VALOR FROM MERIX.NOTA N ORDER BY 1, 2"},
                                           LiveCase{"Rowid", "SELECT ROWID, N.* FROM MERIX.NOTA N WHERE VALOR > 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the table has a primary key, and the row edited holds a null LIMITE, which must not keep
// the update from finding it.
TEST_F(Dataset_, LiveQueryKeyedByPrimaryKey) {
    Query q;
    q.RequestLive = true;
    openClients(q);
    q.Locate("CODIGO", Value(3));
    q.Edit();
    q.FieldByName("LIMITE").AsFloat(7);
    q.Post();
    EXPECT_DOUBLE_EQ(scalar("SELECT LIMITE FROM MERIX_VEN.CLIENTE WHERE CODIGO = 3").asFloat(), 7);
    // A join has no one table to write.
    Query j;
    j.RequestLive = true;
    // With cached updates Edit and Post touch memory alone, so both succeed on the join. The
    // missing target shows when ApplyUpdates has to build a statement.
    j.CachedUpdates = true;
    j.SQL.Add("SELECT C.CODIGO, D.DUMMY FROM MERIX_VEN.CLIENTE C, DUAL D");
    j.Open();
    j.Edit();
    j.FieldByName("CODIGO").AsInteger(99);
    j.Post();
    EXPECT_THROW(j.ApplyUpdates(), DatasetError);
    // Neither live, nor cached, nor given an update object: such a query is read-only, and Edit
    // itself refuses, before a value can be typed.
    Query ro;
    openClients(ro);
    EXPECT_THROW(ro.Edit(), DatasetError);
}

// Takes one modify, one insert and one delete through the cache, first to be thrown away and then,
// with a smaller set, to be written. Post and Delete change the dataset; the table follows at
// ApplyUpdates.
TEST_F(Dataset_, CachedUpdatesApplyCommitAndCancel) {
    Query q;
    q.RequestLive = true;
    q.CachedUpdates = true;
    openClients(q);
    q.Locate("CODIGO", Value(1));
    q.Edit();
    q.FieldByName("NOME").AsString("ALFA 2");
    q.Post();
    q.Append();
    q.FieldByName("CODIGO").AsInteger(6);
    q.FieldByName("NOME").AsString("SEXTO");
    q.Post();
    q.Locate("CODIGO", Value(2));
    q.Delete();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(count(), 5);  // nothing written yet
    // The old name is still in the table although the dataset already shows ALFA 2.
    EXPECT_EQ(count("NOME = 'ALFA'"), 1);

    // Undoes the three kinds of change together: the name returns to ALFA, the appended row goes,
    // and the deleted row comes back, which makes five records again.
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.RecordCount(), 5);
    q.First();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "ALFA");
    q.Next();
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 2);  // the deleted row is back in its place
    // The search misses and so leaves the cursor on CODIGO 2. The Edit that follows relies on
    // that: it changes BETA.
    EXPECT_FALSE(q.Locate("CODIGO", Value(6)));

    q.Edit();
    q.FieldByName("NOME").AsString("BETA 2");
    q.Post();
    q.Append();
    q.FieldByName("CODIGO").AsInteger(6);
    q.FieldByName("NOME").AsString("SEXTO");
    q.Post();
    // Writing and forgetting are two steps. After ApplyUpdates the rows are in the table but still
    // count as pending, so a caller whose transaction fails later keeps the changes; CommitUpdates
    // then marks them unmodified.
    q.ApplyUpdates();
    EXPECT_EQ(count("NOME = 'BETA 2'"), 1);
    EXPECT_EQ(count("CODIGO = 6"), 1);
    EXPECT_TRUE(q.UpdatesPending());  // until CommitUpdates
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.updateStatus(), usUnmodified);
}

// Two cached changes, a good one followed by a bad one, show that an apply is all or nothing.
// openClients leaves the cursor on the first row, so the good change is made to CODIGO 1.
TEST_F(Dataset_, FailingApplyKeepsTheCacheAndWritesNothing) {
    Query q;
    q.RequestLive = true;
    q.CachedUpdates = true;
    openClients(q);
    q.Edit();
    q.FieldByName("NOME").AsString("PRIMEIRO");
    q.Post();
    q.Append();
    q.FieldByName("CODIGO").AsInteger(2);  // duplicate key: the second statement fails
    q.FieldByName("NOME").AsString("DUP");
    q.Post();
    // Caught by hand rather than with EXPECT_THROW, because the error's code is looked at as well.
    try {
        q.ApplyUpdates();
        FAIL() << "apply should fail";
    } catch (const OraError& e) {
        EXPECT_EQ(e.code(), ora::UniqueViolated);
    }
    EXPECT_EQ(count("NOME = 'PRIMEIRO'"), 0);  // the first statement was undone with the rest
    EXPECT_TRUE(q.UpdatesPending());
    // Five rows read and the one appended: the refused row stays in the cache, where it can be
    // corrected.
    EXPECT_EQ(q.RecordCount(), 6);
    // Mend the row in the cache and apply again.
    ASSERT_TRUE(q.Locate("NOME", Value("DUP")));
    q.Edit();
    q.FieldByName("CODIGO").AsInteger(7);
    q.Post();
    // Both changes are sent again, since the failed attempt marked neither as written. The counts
    // below find the modified row and the new key 7.
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(count("NOME = 'PRIMEIRO'"), 1);
    EXPECT_EQ(count("CODIGO = 7"), 1);
}

// An apply that finds a transaction already open must not end it: other work of the caller may be
// part of it. Compare the case without a caller's transaction, where the failed apply undoes its
// own writes.
TEST_F(Dataset_, FailedApplyInsideCallersTransactionLeavesRollbackToCaller) {
    Query q;
    q.RequestLive = true;
    q.CachedUpdates = true;
    openClients(q);
    q.Edit();
    // Empty text stands for NULL here. Post accepts it, as it goes no further than the cache; the
    // column's constraint is met when the statement runs.
    q.FieldByName("NOME").AsString(std::string());  // NOT NULL column
    q.Post();
    base_.StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), OraError);
    EXPECT_TRUE(base_.InTransaction());
    // The caller ends the transaction it began. The cached change outlives this, which is what
    // makes the second attempt possible.
    base_.Rollback();
    q.Edit();  // back to editing the cached row, as a detail window does after a failed save
    q.FieldByName("NOME").AsString("OK");
    q.Post();
    base_.StartTransaction();
    q.ApplyUpdates();
    // Commit comes before CommitUpdates: if it raised, the changes would still be pending in the
    // cache and could be applied again.
    base_.Commit();
    q.CommitUpdates();
    EXPECT_EQ(count("NOME = 'OK'"), 1);
}

// The handler's action settles how a failed statement ends: uaFail lets the database error reach
// the caller, uaAbort turns it into EAbort, and uaSkip lets ApplyUpdates return without an error.
TEST_F(Dataset_, UpdateErrorHandlerDecides) {
    struct Case {
        UpdateAction action;
        bool raises;
        bool abortRaised;
    };
    // The insert fails with each action, so the table stays as it was and the rounds do not
    // disturb one another, each with a query of its own.
    for (Case c : {Case{uaFail, true, false}, Case{uaAbort, true, true}, Case{uaSkip, false, false}}) {
        Query q;
        q.RequestLive = true;
        q.CachedUpdates = true;
        openClients(q);
        q.Append();
        q.FieldByName("CODIGO").AsInteger(1);  // duplicate
        q.FieldByName("NOME").AsString("X");
        q.Post();
        std::string seen;
        q.OnUpdateError = [&](Dataset& ds, const OraError& e, UpdateKind k, UpdateAction& a) {
            // While the handler runs, the dataset stands on the record that failed, so its fields
            // can be read to tell the user which one it was.
            seen = ds.FieldByName("NOME").AsString();
            EXPECT_EQ(k, ukInsert);
            a = c.action;
        };
        bool raised = false, aborted = false;
        try {
            q.ApplyUpdates();
        } catch (const EAbort&) {
            // EAbort is caught apart from OraError, which is what tells uaAbort from uaFail.
            raised = aborted = true;
        } catch (const OraError&) {
            raised = true;
        }
        EXPECT_EQ(seen, "X");
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(aborted, c.abortRaised);
    }
}

// The update-record event writes in place of the update object: it sees the record being
// applied, its action decides, and what it raises reaches the update-error handler and undoes the
// whole apply.
TEST_F(Dataset_, UpdateRecordEventWritesInPlaceOfTheUpdateObject) {
    struct Case {
        const char* name;
        UpdateAction action;
        bool raise;
        bool applied;  // the apply ended without an error
        int64_t rows;  // rows named 'NOVO' afterwards
    };
    // When applied, two rows bear the name: CODIGO 1 through the update object and CODIGO 2
    // through the handler's own statement. In the other two rounds both of these writes have run
    // as well, but the failed apply takes them back, and the count is 0.
    for (Case c : {Case{"applied", uaApplied, false, true, 2}, Case{"left as fail", uaFail, false, false, 0},
                   Case{"raised", uaApplied, true, false, 0}}) {
        SCOPED_TRACE(c.name);
        UpdateSQL upd;
        upd.ModifySQL.Add("UPDATE MERIX_VEN.CLIENTE SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
        Query q;
        q.CachedUpdates = true;
        q.UpdateObject = &upd;
        // One row in the dataset means one call of the handler, so seen must hold exactly one
        // name.
        openClients(q, "WHERE CODIGO = 1");
        q.Edit();
        q.FieldByName("NOME").AsString("NOVO");
        q.Post();
        std::vector<std::string> seen;
        q.OnUpdateRecord = [&](Dataset& ds, UpdateKind k, UpdateAction& a) {
            seen.push_back(ds.FieldByName("NOME").AsString());
            EXPECT_EQ(k, ukModify);
            // The handler may still use the update object for the ordinary write. Apply takes its
            // values from the dataset passed in.
            upd.Apply(ds, k);
            // a second write of the same record's save, as a copy into another table
            db().exec("UPDATE MERIX_VEN.CLIENTE SET NOME = 'NOVO' WHERE CODIGO = 2");
            // CODIGO 1 exists, so this raises inside the handler and the assignment after it is
            // not reached: the exception decides, not the action.
            if (c.raise) db().exec("INSERT INTO MERIX_VEN.CLIENTE (CODIGO, NOME) VALUES (1, 'DUPLICADO')");
            a = c.action;
        };
        bool ok = true;
        try {
            q.ApplyUpdates();
        } catch (const OraError&) {
            ok = false;
        }
        EXPECT_EQ(ok, c.applied);
        EXPECT_EQ(seen, std::vector<std::string>{"NOVO"});
        EXPECT_EQ(count("NOME = 'NOVO'"), c.rows);
        if (c.applied) {
            q.CommitUpdates();
            // Takes the name off both rows, because the next rounds expect to count none with it.
            db().exec("UPDATE MERIX_VEN.CLIENTE SET NOME = 'ORIGINAL' WHERE CODIGO IN (1, 2)");
        }
    }
}

// Fixes the order in which handlers see each operation. Code attached to these events may depend
// on it, for instance on defaults being set before AfterInsert, so a new or moved event shows up
// as a difference in the log.
TEST_F(Dataset_, EventsRunInOrder) {
    UpdateSQL upd;
    upd.ModifySQL.Add("UPDATE MERIX_VEN.CLIENTE SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
    upd.InsertSQL.Add("INSERT INTO MERIX_VEN.CLIENTE (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
    upd.DeleteSQL.Add("DELETE FROM MERIX_VEN.CLIENTE WHERE CODIGO = :OLD_CODIGO");
    Query q;
    q.UpdateObject = &upd;
    std::vector<std::string> log;
    // The name is captured by value and the log by reference: each handler keeps its own label
    // after rec returns and adds to the same list.
    auto rec = [&](const char* name) { return [&log, name](Dataset&) { log.push_back(name); }; };
    q.BeforeOpen = rec("BeforeOpen");
    q.AfterOpen = rec("AfterOpen");
    q.BeforeClose = rec("BeforeClose");
    q.AfterClose = rec("AfterClose");
    q.BeforeInsert = rec("BeforeInsert");
    q.AfterInsert = rec("AfterInsert");
    q.BeforeEdit = rec("BeforeEdit");
    q.AfterEdit = rec("AfterEdit");
    q.BeforeCancel = rec("BeforeCancel");
    q.AfterCancel = rec("AfterCancel");
    q.BeforeDelete = rec("BeforeDelete");
    q.AfterDelete = rec("AfterDelete");
    q.BeforeScroll = rec("BeforeScroll");
    q.AfterScroll = rec("AfterScroll");
    // Records the state too, as one event serves both a modified and a new record and a handler
    // may need to know which.
    q.BeforePost = [&](Dataset& ds) {
        log.push_back("BeforePost:" + std::string(ds.State() == dsInsert ? "insert" : "edit"));
    };
    q.AfterPost = rec("AfterPost");
    q.OnNewRecord = [&](Dataset& ds) {
        log.push_back("OnNewRecord");
        ds.FieldByName("CODIGO").AsInteger(10);  // defaults may be set here
    };
    openClients(q);
    q.Next();
    q.Edit();
    q.FieldByName("NOME").AsString("B");
    q.Post();
    q.Insert();
    q.FieldByName("NOME").AsString("NOVO");
    q.Post();
    // The cursor is on the new row 10. Cancel drops this edit and not the row, so the Delete that
    // follows removes row 10 from the table.
    q.Edit();
    q.Cancel();
    q.Delete();
    q.Close();
    // Insert and Delete carry a scroll within them, as the current record changes: BeforeScroll
    // follows the Before event of the operation, and AfterScroll comes last. Edit, Post and Cancel
    // stay on the same record and have none. Opening ends with an AfterScroll that has no
    // BeforeScroll.
    const std::vector<std::string> expected = {
        "BeforeOpen", "AfterOpen", "AfterScroll",                                        // Open
        "BeforeScroll", "AfterScroll",                                                   // Next
        "BeforeEdit", "AfterEdit", "BeforePost:edit", "AfterPost",                       // Edit+Post
        "BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",     // Insert
        "BeforePost:insert", "AfterPost",                                                // Post
        "BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel",                        // Cancel
        "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll",                    // Delete
        "BeforeClose", "AfterClose"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(count("CODIGO = 10"), 0);  // inserted then deleted
    EXPECT_EQ(count("NOME = 'B'"), 1);
}

// An exception from BeforePost stops the Post before the record leaves edit. The value typed,
// 5000, stays in the field so it can be corrected, and a second Post runs the same check again.
TEST_F(Dataset_, RefusalInBeforePostKeepsTheRowInEdit) {
    Query q;
    q.RequestLive = true;
    openClients(q);
    q.BeforePost = [](Dataset& ds) {
        if (ds.FieldByName("LIMITE").AsFloat() > 1000) throw EAbort();
    };
    q.Edit();
    q.FieldByName("LIMITE").AsFloat(5000);
    EXPECT_THROW(q.Post(), EAbort);
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_DOUBLE_EQ(q.FieldByName("LIMITE").AsFloat(), 5000);
    q.FieldByName("LIMITE").AsFloat(500);
    q.Post();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_DOUBLE_EQ(scalar("SELECT LIMITE FROM MERIX_VEN.CLIENTE WHERE CODIGO = 1").asFloat(), 500);
}

TEST_F(Dataset_, FieldValidateRefusesAndChangeFollowsAcceptedValues) {
    Query q;
    q.RequestLive = true;
    openClients(q);
    // The reference is taken once and used before, during and after the edit; Edit and Cancel
    // change the field's value, not the field object.
    Field& lim = q.FieldByName("LIMITE");
    std::vector<double> changes;
    lim.OnValidate = [](Field& f) {
        if (f.AsFloat() < 0) throw DatasetError("Limite negativo");
    };
    lim.OnChange = [&](Field& f) { changes.push_back(f.AsFloat()); };
    q.Edit();
    EXPECT_FALSE(lim.Modified());
    // OnValidate runs with the new value already readable through the field, so refusing it means
    // putting the old one back. The field then reads 100.5 again and does not count as modified.
    EXPECT_THROW(lim.AsFloat(-1), DatasetError);
    EXPECT_DOUBLE_EQ(lim.AsFloat(), 100.5);  // the refused value did not stay
    EXPECT_FALSE(lim.Modified());
    lim.AsFloat(10);
    EXPECT_TRUE(lim.Modified());
    // OnChange ran once, for 10. The refused -1 never reached it.
    EXPECT_EQ(changes, std::vector<double>{10});
    q.Cancel();
    EXPECT_DOUBLE_EQ(lim.AsFloat(), 100.5);
}

TEST_F(Dataset_, MisuseRaisesClearErrors) {
    Query q;
    // The name goes in front of the error messages compared below, which tells a user which
    // dataset complained.
    q.Name = "Q_Cliente";
    EXPECT_THROW(q.Next(), DatasetError);  // closed
    q.SQL.Add("SELECT CODIGO, NOME FROM MERIX_VEN.CLIENTE");
    q.RequestLive = true;
    q.Open();
    try {
        q.FieldByName("NAO_EXISTE");
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_STREQ(e.what(), "Q_Cliente: Field 'NAO_EXISTE' not found");
        EXPECT_EQ(e.code(), ora::InvalidIdentifier);
    }
    // FindField answers null for a name that is missing, where FieldByName raises; use it when the
    // column may not be there.
    EXPECT_EQ(q.FindField("nao_existe"), nullptr);
    try {
        q.FieldByName("NOME").AsString("X");
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_STREQ(e.what(), "Q_Cliente: Dataset not in edit or insert mode");
    }
    // Indexes are checked against what exists: the statement has two columns, no parameters and
    // one line of text.
    EXPECT_THROW(q.Fields(7), DatasetError);
    EXPECT_THROW(q.ParamByName("x"), DatasetError);
    EXPECT_THROW(q.Params[3], DatasetError);
    EXPECT_THROW(q.SQL[9], DatasetError);
    // Required is looked at in Post, so NOME left null is refused by the dataset itself and the
    // record stays in insert.
    q.FieldByName("NOME").Required = true;
    q.Insert();
    q.FieldByName("CODIGO").AsInteger(50);
    EXPECT_THROW(q.Post(), DatasetError);  // "must have a value", before any statement runs
    EXPECT_EQ(q.State(), dsInsert);
    q.Cancel();
    // The database is looked for when the query opens, not when it is made, so an unknown name
    // does no harm until Open.
    Query lost("OUTRA_BASE");
    lost.SQL.Add("SELECT 1 FROM DUAL");
    EXPECT_THROW(lost.Open(), DatasetError);
    Query bad;
    bad.SQL.Add("SELECT NAO_EXISTE FROM MERIX_VEN.CLIENTE");
    EXPECT_THROW(bad.Open(), OraError);
    // A failed open leaves the query closed, with no half-opened state to clean up.
    EXPECT_FALSE(bad.Active());
}

// Only real parameters are collected: a colon inside a quoted text or a comment is passed over, so
// the statement has two and not four. Names are found without regard to case.
TEST_F(Dataset_, ParamsFollowTheSqlAndKeepValuesByName) {
    Query q;
    q.SQL.Add("SELECT CODIGO FROM MERIX_VEN.CLIENTE WHERE CODIGO >= :minimo AND NOME <> ':nao_e_param'");
    q.SQL.Add("AND CODIGO <= :maximo /* :nem_este */ ORDER BY CODIGO");
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params[0].Name(), "minimo");
    q.ParamByName("MINIMO").AsInteger(2);
    q.Params[1].AsInteger(4);
    q.Open();
    // CODIGO 2, 3 and 4 lie between the two values.
    EXPECT_EQ(q.RecordCount(), 3);
    // Changing the statement closes the query; parameters still named keep their values.
    q.SQL.Delete(1);
    q.SQL.Add("ORDER BY CODIGO");
    EXPECT_FALSE(q.Active());
    ASSERT_EQ(q.ParamCount(), 1);
    EXPECT_EQ(q.ParamByName("minimo").AsInteger(), 2);
    q.Open();
    // With the upper limit gone, CODIGO 2 to 5 qualify.
    EXPECT_EQ(q.RecordCount(), 4);
    // A cleared statement starts with fresh parameters, as the old engine did.
    q.SQL.Clear();
    q.SQL.Add("SELECT COUNT(*) N FROM DUAL WHERE :minimo IS NULL");
    EXPECT_TRUE(q.ParamByName("minimo").IsNull());
    // Empty text is NULL, as Oracle binds it.
    Query n;
    n.SQL.Add("SELECT COUNT(*) N FROM DUAL WHERE :v IS NULL");
    n.ParamByName("v").AsString("");
    n.Open();
    EXPECT_EQ(n.FieldByName("N").AsInteger(), 1);
}

TEST_F(Dataset_, ExecSqlCountsRowsAndBlocksReturnOutBinds) {
    Query q;
    q.SQL.Add("UPDATE MERIX_VEN.CLIENTE SET LIMITE = 0 WHERE CODIGO > :c");
    q.ParamByName("c").AsInteger(3);
    q.ExecSQL();
    // CODIGO 4 and 5 are above 3, hence two rows.
    EXPECT_EQ(q.RowsAffected(), 2);
    Query b;
    b.SQL.Add("BEGIN");
    b.SQL.Add("  SELECT NOME INTO :nome FROM MERIX_VEN.CLIENTE WHERE CODIGO = :c;");
    b.SQL.Add("END;");
    b.ParamByName("c").AsInteger(4);
    // Marks the parameter as one the block fills. After ExecSQL its value is read back from the
    // same parameter that would otherwise carry one in.
    b.ParamByName("nome").setParamType(ParamDir::Output);
    b.ExecSQL();
    EXPECT_EQ(b.ParamByName("nome").AsString(), "GAMA");
}

// The detail's parameter is never given a value here: it bears the name of the master's CODIGO
// column and takes that field's value from the data source. Moving the master runs the detail
// again with the new key.
TEST_F(Dataset_, MasterDetailReopensOnEveryMasterScroll) {
    db().exec("CREATE TABLE MERIX_VEN.PEDIDO (NUMERO NUMBER(10) PRIMARY KEY, CODIGO NUMBER(10))");
    db().exec("INSERT INTO MERIX_VEN.PEDIDO VALUES (100, 1)");
    db().exec("INSERT INTO MERIX_VEN.PEDIDO VALUES (101, 1)");
    db().exec("INSERT INTO MERIX_VEN.PEDIDO VALUES (200, 2)");
    Query master;
    openClients(master);
    DataSource ds(&master);
    Query detail;
    detail.SQL.Add("SELECT NUMERO FROM MERIX_VEN.PEDIDO WHERE CODIGO = :codigo ORDER BY NUMERO");
    detail.setDataSource(&ds);
    int opens = 0;
    detail.AfterOpen = [&](Dataset&) { ++opens; };
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    master.Next();
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail.FieldByName("NUMERO").AsInteger(), 200);
    // CODIGO 3 has no orders; the detail is still opened, and is empty.
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    master.First();
    EXPECT_EQ(detail.RecordCount(), 2);
    // One open by hand and one for each of the three moves of the master: Next, Next and First.
    EXPECT_EQ(opens, 4);
    detail.Close();
    master.Next();
    EXPECT_FALSE(detail.Active());  // a closed detail stays closed
}

TEST_F(Dataset_, DataSourceTellsSubscribersWhatHappened) {
    Query q;
    q.RequestLive = true;
    DataSource ds(&q);
    std::vector<DataEventKind> seen;
    std::vector<std::string> fields;
    int id = ds.subscribe([&](const DataEvent& e) {
        seen.push_back(e.kind);
        // The event carries a field when it concerns a single one; otherwise the pointer is null
        // and has to be tested.
        if (e.field) fields.push_back(e.field->FieldName());
    });
    openClients(q);
    // Opening may tell several things; what counts here is that the last one says the whole data
    // set has changed.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), DataEventKind::DataSetChange);
    seen.clear();
    q.Next();
    EXPECT_EQ(seen, std::vector<DataEventKind>{DataEventKind::DataSetScroll});
    seen.clear();
    q.Edit();
    q.FieldByName("NOME").AsString("Z");
    q.Post();
    // Edit gives the first StateChange, setting NOME gives FieldChange, and Post gives the other
    // three. UpdateData comes before the state changes, while controls can still hand over what
    // they hold, and RecordChange comes once the record is back in browse.
    EXPECT_EQ(seen, (std::vector<DataEventKind>{DataEventKind::StateChange, DataEventKind::FieldChange,
                                                DataEventKind::UpdateData, DataEventKind::StateChange,
                                                DataEventKind::RecordChange}));
    EXPECT_EQ(fields, std::vector<std::string>{"NOME"});
    seen.clear();
    q.DisableControls();
    q.Next();
    q.Next();
    EXPECT_TRUE(seen.empty());
    q.EnableControls();
    // Two moves were made in silence, and they are not replayed. The return sends one fixed pair
    // that makes controls read everything anew.
    EXPECT_EQ(seen, (std::vector<DataEventKind>{DataEventKind::StateChange, DataEventKind::DataSetChange}));
    // Has to happen before the test ends: seen and fields are declared after ds and so are
    // destroyed before it, while a source still speaks to its subscribers at its own end.
    ds.unsubscribe(id);
    seen.clear();
    q.First();
    EXPECT_TRUE(seen.empty());
}

// Controls come and go while a source tells them (a window's handler closing a page, a grid
// made in a handler): those there when the telling began and still there are told, once each,
// in order; one that goes away while it is told finishes its call.
TEST_F(Dataset_, DataSourceSubscribersComingAndGoingWhileTold) {
    std::vector<std::string> told;  // before the source, which tells its subscribers of its end
    // Declared ahead of the handlers, which capture them by reference and use the ids once
    // subscribe has returned them. A d of 0 means that subscriber has not been made yet, which
    // keeps it from being added twice.
    int a = 0, c = 0, d = 0;
    Query q;
    DataSource ds(&q);
    a = ds.subscribe([&](const DataEvent&) {
        told.push_back("a");
        ds.unsubscribe(a);  // itself, while told: its call goes on
        told.push_back("a after");
    });
    ds.subscribe([&](const DataEvent&) {
        told.push_back("b");
        ds.unsubscribe(c);  // one not yet told
        if (d == 0) d = ds.subscribe([&](const DataEvent&) { told.push_back("d"); });
    });
    c = ds.subscribe([&](const DataEvent&) { told.push_back("c"); });
    ds.subscribe([&](const DataEvent& e) {
        told.push_back("e");
        if (e.kind == DataEventKind::DataSetScroll) ds.notify({DataEventKind::RecordChange});  // told again inside
    });
    ds.notify({DataEventKind::DataSetChange});
    // The handler c was present at the start but was removed by b before its turn, so it is not
    // told. The handler d was added during the telling and has to wait for the next one.
    EXPECT_EQ(told, (std::vector<std::string>{"a", "a after", "b", "e"}));
    told.clear();
    ds.notify({DataEventKind::DataSetScroll});
    // Three are left: b, e and d. The outer telling reaches b and e; e starts an inner one, which
    // tells b, e and d in full; then the outer one goes on to d. Hence d stands twice at the end.
    EXPECT_EQ(told, (std::vector<std::string>{"b", "e", "b", "e", "d", "d"}));
}

// A walk over the rows that fails half way gives the controls back, and the failure that
// reaches the caller is the walk's own, even where a control refuses the data at the return.
TEST_F(Dataset_, ControlsFollowTheDataAgainWhenAWalkFails) {
    std::vector<DataEventKind> seen;  // before the source, which tells its subscribers of its end
    bool refuse = false;
    Query q;
    DataSource ds(&q);
    ds.subscribe([&](const DataEvent& e) {
        seen.push_back(e.kind);
        if (refuse && e.kind == DataEventKind::DataSetChange) throw std::runtime_error("controle recusou");
    });
    openClients(q);
    // Moves one row with the controls off, then asks for a field that does not exist. The
    // DatasetError leaves the scope, whose destructor has to turn the controls on again.
    auto walkThatFails = [&] {
        DisableControlsScope pausa(q);
        q.Next();
        q.FieldByName("NAO_EXISTE");
    };
    seen.clear();
    EXPECT_THROW(walkThatFails(), DatasetError);
    EXPECT_FALSE(q.ControlsDisabled());
    // The failed walk ends with the same two events as a plain EnableControls, so controls show
    // the row the walk stopped on.
    EXPECT_EQ(seen, (std::vector<DataEventKind>{DataEventKind::StateChange, DataEventKind::DataSetChange}));

    // Now a subscriber throws while the DatasetError is already on its way out. An exception
    // leaving a destructor during unwinding would end the program, so the scope has to swallow
    // this second one and let the first pass.
    refuse = true;
    EXPECT_THROW(walkThatFails(), DatasetError);
    EXPECT_FALSE(q.ControlsDisabled());
    // Ended without an error, the control's refusal is what the caller hears.
    EXPECT_THROW(
        {
            DisableControlsScope pausa(q);
            q.First();
        },
        std::runtime_error);
    // The controls count as enabled even though telling them failed; otherwise the dataset would
    // stay silent from here on.
    EXPECT_FALSE(q.ControlsDisabled());
    // Switched off again, as the outer scope below ends by telling the subscriber, which would
    // throw otherwise.
    refuse = false;

    // Scopes nest: the controls follow again when the outer one ends.
    seen.clear();
    {
        DisableControlsScope fora(q);
        {
            DisableControlsScope dentro(q);
            q.Next();
        }
        // The inner scope has ended, but disabling is counted: the outer one still holds, and
        // nothing has been told so far.
        EXPECT_TRUE(q.ControlsDisabled());
        EXPECT_TRUE(seen.empty());
    }
    EXPECT_FALSE(q.ControlsDisabled());
    EXPECT_EQ(seen.back(), DataEventKind::DataSetChange);
}

TEST_F(Dataset_, LargeResultOpensWithoutReadingEveryRow) {
    db().exec("CREATE TABLE MERIX.GRANDE (ID NUMBER(10), NOME VARCHAR2(20))");
    char* err = nullptr;
    // The rows are made inside SQLite by a recursive query, in one statement instead of 100,000
    // inserts. The table name is quoted because SQLite holds schema and table as a single name
    // with a dot in it.
    ASSERT_EQ(sqlite3_exec(db().handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                           "INSERT INTO \"MERIX.GRANDE\" (ID, NOME) SELECT i, 'N' || i FROM n",
                           nullptr, nullptr, &err),
              SQLITE_OK)
        << (err ? err : "");
    Query q;
    q.SQL.Add("SELECT ID, NOME FROM MERIX.GRANDE ORDER BY ID");
    q.Open();
    // Open reads one chunk and stops there. The cursor on the statement stays open, and later rows
    // are read as they are asked for.
    EXPECT_EQ(q.fetchedCount(), q.FetchChunk);
    EXPECT_FALSE(q.fetchComplete());
    // A grid asking for row 500 reads up to it and no further; the current record stays.
    EXPECT_TRUE(q.fetchTo(500));
    EXPECT_EQ(q.fetchedCount(), 501);
    EXPECT_EQ(q.cellValue(500, 0).asInt(), 501);
    EXPECT_EQ(q.cellText(500, 1), "N501");
    EXPECT_EQ(q.RecNo(), 1);
    for (int i = 0; i < 600; ++i) q.Next();
    // The walk began at row 1, since fetchTo did not move the cursor, and 600 steps lead to ID
    // 601.
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 601);
    EXPECT_LT(q.fetchedCount(), 1000);
    // The count has to be exact, so it reads the result to its end. On large results this is the
    // costly call, and code that only needs to know whether there are rows should use IsEmpty.
    EXPECT_EQ(q.RecordCount(), 100000);
    EXPECT_TRUE(q.fetchComplete());
    q.Last();
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 100000);
}

// Rows are kept packed until they are used: every kind of value comes back as it was read, and a
// walk over many rows (which sheds the records of rows merely passed) keeps edits, cached changes
// and bookmarks.
TEST_F(Dataset_, PackedRowsKeepValuesEditsAndBookmarks) {
    db().exec("CREATE TABLE MERIX.VALORES (ID NUMBER(10), I NUMBER(19), F NUMBER, T VARCHAR2(200), D DATE, B BLOB)");
    const std::string longText(150, 'x');
    ParamList p;
    // One beyond 2 to the 53rd, negated: a double cannot hold this integer, so a value that passed
    // through floating point on its way would come back different.
    p.add("i", Value(static_cast<long long>(-9007199254740993LL)));
    // Minus one eighth is exact in binary, so plain equality is a fair test.
    p.add("f", Value(-0.125));
    p.add("t", Value(longText));
    p.add("d", Value::date(encodeDateTime(2024, 2, 29, 13, 45, 10)));
    // The zero byte in front shows that a blob is kept by its length and not cut like a C string.
    p.add("b", Value(Blob{0, 1, 255}));
    db().exec("INSERT INTO MERIX.VALORES (ID, I, F, T, D, B) VALUES (1, :i, :f, :t, :d, :b)", &p);
    // Leaves five columns null, so a packed row must record which of its values are missing,
    // whatever their type.
    db().exec("INSERT INTO MERIX.VALORES (ID) VALUES (2)");
    Query v;
    v.SQL.Add("SELECT ID, I, F, T, D, B FROM MERIX.VALORES ORDER BY ID");
    v.Open();
    EXPECT_EQ(v.cellValue(0, 1), p.find("i")->value);
    EXPECT_EQ(v.cellValue(0, 2), Value(-0.125));
    EXPECT_EQ(v.cellValue(0, 3), Value(longText));
    EXPECT_EQ(v.cellValue(0, 4), p.find("d")->value);
    EXPECT_EQ(v.cellValue(0, 5), Value(Blob{0, 1, 255}));
    for (int f = 1; f < 6; ++f) EXPECT_TRUE(v.cellValue(1, f).isNull()) << f;

    db().exec("CREATE TABLE MERIX.MUITOS (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20))");
    ASSERT_EQ(sqlite3_exec(db().handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO \"MERIX.MUITOS\" (ID, NOME) SELECT i, 'N' || i FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached updates" : "live writes");
        // Gives ID 10 its name N10 back; the first round leaves EDITADO in the table, which would
        // spoil the old value expected in the second.
        db().exec("UPDATE MERIX.MUITOS SET NOME = 'N' || ID");
        Query q;
        q.RequestLive = true;
        q.CachedUpdates = cached;
        q.SQL.Add("SELECT ID, NOME FROM MERIX.MUITOS ORDER BY ID");
        q.Open();
        // From the first row nine steps lead to ID 10, and the 100 further down lead to ID 110,
        // the second bookmark.
        q.MoveBy(9);
        q.Edit();
        q.FieldByName("NOME").AsString("EDITADO");
        q.Post();
        Bookmark mark = q.GetBookmark();
        q.MoveBy(100);
        Bookmark later = q.GetBookmark();
        for (; !q.Eof(); q.Next()) (void)q.FieldByName("NOME").AsString();  // every row read and passed
        // Touches a sample of rows across the whole result, out of the cursor's order, after the
        // walk has let their records go.
        for (int row = 0; row < q.fetchedCount(); row += 997) (void)q.cellText(row, 1);
        EXPECT_EQ(q.cellValue(9, 1), Value("EDITADO"));
        EXPECT_EQ(q.cellValue(19999, 1), Value("N20000"));
        q.GotoBookmark(later);
        EXPECT_EQ(q.FieldByName("ID").AsInteger(), 110);
        q.GotoBookmark(mark);
        EXPECT_EQ(q.FieldByName("NOME").AsString(), "EDITADO");
        // The old value tells the two modes apart. A live Post has written the row, so old and new
        // are both EDITADO; a cached one keeps N10 until CommitUpdates, and it must outlast the
        // walk.
        EXPECT_EQ(q.FieldByName("NOME").OldValue(), Value(cached ? "N10" : "EDITADO"));
        if (cached) {
            EXPECT_TRUE(q.UpdatesPending());
            q.ApplyUpdates();
            q.CommitUpdates();
        }
        EXPECT_EQ(scalar("SELECT NOME FROM MERIX.MUITOS WHERE ID = 10"), Value("EDITADO"));
    }
}

// Rows deleted and inserted in the middle of a long walk move the positions of the records made
// so far: shedding afterwards must drop none that holds a change and leave every row's values.
TEST_F(Dataset_, ShedRecordsAfterRowsMovedKeepChangesAndValues) {
    db().exec("CREATE TABLE MERIX.MUITOS (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20))");
    ASSERT_EQ(sqlite3_exec(db().handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                           "INSERT INTO \"MERIX.MUITOS\" (ID, NOME) SELECT i, 'N' || i FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Query q;
    q.RequestLive = true;
    q.CachedUpdates = true;
    q.SQL.Add("SELECT ID, NOME FROM MERIX.MUITOS ORDER BY ID");
    q.Open();
    q.MoveBy(299);  // rows 1-300 read and made into records
    q.Edit();
    q.FieldByName("NOME").AsString("EDITADO");  // ID 300
    q.Post();
    const Bookmark editado = q.GetBookmark();
    q.MoveBy(-150);
    q.Delete();  // ID 150: the rows after it move up one place
    // After the delete the cursor is on ID 151 in the 150th place. Fifty back is the 100th place,
    // which still holds ID 100, as the rows before the deleted one did not move.
    q.MoveBy(-50);
    q.Insert();  // before ID 100: the rows after it move down one place
    q.FieldByName("ID").AsInteger(9001);
    q.FieldByName("NOME").AsString("NOVO");
    q.Post();
    const Bookmark novo = q.GetBookmark();
    for (; !q.Eof(); q.Next()) (void)q.FieldByName("NOME").AsString();
    for (int row = 0; row < q.fetchedCount(); row += 7) (void)q.cellText(row, 1);
    // One row fewer and one more: the total is again 5000.
    ASSERT_EQ(q.fetchedCount(), 5000);
    EXPECT_EQ(q.cellValue(0, 1), Value("N1"));
    EXPECT_EQ(q.cellValue(98, 1), Value("N99"));
    // The positions follow from the two changes. The new row takes index 99 and pushes N100 to
    // N149 one place on, up to index 149. From index 150 on, the insert makes up for the deleted
    // row, so N151 stands at 150 and ID 300 is back at 299.
    EXPECT_EQ(q.cellValue(99, 1), Value("NOVO"));
    EXPECT_EQ(q.cellValue(100, 1), Value("N100"));
    EXPECT_EQ(q.cellValue(149, 1), Value("N149"));
    EXPECT_EQ(q.cellValue(150, 1), Value("N151"));
    EXPECT_EQ(q.cellValue(299, 1), Value("EDITADO"));
    EXPECT_EQ(q.cellValue(4999, 1), Value("N5000"));
    // A bookmark made before or after the moves still leads to its own record, and the edited one
    // still knows N300 as its old value.
    q.GotoBookmark(editado);
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 300);
    EXPECT_EQ(q.FieldByName("NOME").OldValue(), Value("N300"));
    q.GotoBookmark(novo);
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 9001);
    ASSERT_TRUE(q.UpdatesPending());
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(scalar("SELECT NOME FROM MERIX.MUITOS WHERE ID = 300"), Value("EDITADO"));
    EXPECT_EQ(scalar("SELECT NOME FROM MERIX.MUITOS WHERE ID = 9001"), Value("NOVO"));
    // The delete was cached with the other two changes and must have been written along with them.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.MUITOS WHERE ID = 150"), Value(0));
}

// A unidirectional walk through a result many packed chunks long holds no rows it passed (the
// heap the walk adds stays a small part of the rows' bytes), reads every row's own values while
// the chunks behind it go, and keeps a change made on the way, written live or cached.
TEST_F(Dataset_, UniDirectionalWalkLetsRowsPassedGoAndKeepsValuesAndChanges) {
    constexpr int kRows = 10000;  // some 10 MB of text, 150-odd packed chunks
    db().exec("CREATE TABLE MERIX.LONGOS (ID NUMBER(10) PRIMARY KEY, T VARCHAR2(1000))");
    // Each text is the ID padded with zeros to 1000 characters, so a row that came back with its
    // neighbour's bytes would be noticed.
    ASSERT_EQ(sqlite3_exec(db().handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                           "INSERT INTO \"MERIX.LONGOS\" (ID, T) SELECT i, printf('%01000d', i) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Builds the same text as the insert: for 42 it is 998 zeros followed by "42".
    auto texto = [](int id) {
        std::string t = std::to_string(id);
        return std::string(1000 - t.size(), '0') + t;
    };
    // What the process's heap holds beyond SQLite's own (its page cache fills as the walk reads).
    auto nosso = [] { return dbtest::HeapForaDoSqlite(); };
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached updates" : "live writes");
        Query q;
        q.UniDirectional = true;
        q.RequestLive = true;
        q.CachedUpdates = cached;
        q.SQL.Add("SELECT ID, T FROM MERIX.LONGOS ORDER BY ID");
        q.Open();
        // Measured after Open, so the rows already read ahead by it are part of the starting point
        // and not of the growth.
        const long long antes = nosso();
        long long maior = 0;
        int lidas = 0;
        for (; !q.Eof(); q.Next()) {
            const int id = int(q.FieldByName("ID").AsInteger());
            ASSERT_EQ(id, lidas + 1);
            ASSERT_EQ(q.FieldByName("T").AsString(), texto(id));
            // Changes one row half way, to see that it is kept when the rows around it are let go.
            if (id == 5000) {
                q.Edit();
                q.FieldByName("T").AsString("EDITADO");
                q.Post();
            }
            // Samples the heap each 500 rows and keeps the highest growth; a measurement at the
            // end alone would miss a peak.
            if (++lidas % 500 == 0) maior = std::max(maior, nosso() - antes);
        }
        EXPECT_EQ(lidas, kRows);
        // The limit is 1,000,000 bytes, a tenth of the 10,000,000 characters of text the walk
        // reads.
        EXPECT_LT(maior, kRows * 1000 / 10);
        if (cached) {
            ASSERT_TRUE(q.UpdatesPending());
            q.ApplyUpdates();
            q.CommitUpdates();
        }
        EXPECT_EQ(scalar("SELECT T FROM MERIX.LONGOS WHERE ID = 5000"), Value("EDITADO"));
        // Puts the zero-padded text back, since the second round compares row 5000 with it before
        // editing.
        db().exec("UPDATE MERIX.LONGOS SET T = printf('%01000d', ID) WHERE ID = 5000");
    }
}

// Past its first row a unidirectional dataset refuses every way back, leaves its position as it
// was and goes on forward; grids see no row before the current one. At its first row, First (as
// code calls it right after Open) is no move back.
TEST_F(Dataset_, UniDirectionalRefusesGoingBackAndGoesOn) {
    Query q;
    q.UniDirectional = true;
    openClients(q);
    // Taken on row 1 while it is still current, so that there is a bookmark to go back to once the
    // cursor is on row 3.
    const Bookmark primeiro = q.GetBookmark();
    q.First();
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 1);
    q.Next();
    q.Next();
    ASSERT_EQ(q.FieldByName("CODIGO").AsInteger(), 3);
    // Each entry is tried from row 3. Locate is refused although CODIGO 4 lies ahead, so forward
    // searches on such a dataset have to be written as a loop with Next.
    const std::vector<std::pair<const char*, std::function<void()>>> voltas = {
        {"First", [&] { q.First(); }},
        {"Prior", [&] { q.Prior(); }},
        {"MoveBy", [&] { q.MoveBy(-2); }},
        {"RecNo", [&] { q.setRecNo(1); }},
        {"Locate", [&] { q.Locate("CODIGO", Value(4)); }},
        {"GotoBookmark", [&] { q.GotoBookmark(primeiro); }},
    };
    for (const auto& [nome, volta] : voltas) {
        SCOPED_TRACE(nome);
        try {
            volta();
            // Records the failure without leaving the test, so the position is still checked and
            // the remaining ways are still tried.
            ADD_FAILURE() << "went back";
        } catch (const DatasetError& e) {
            EXPECT_STREQ(e.what(), "Operation not allowed on a unidirectional dataset");
        }
        EXPECT_EQ(q.RecNo(), 3);
        EXPECT_EQ(q.FieldByName("NOME").AsString(), "alfabeto");
    }
    // Asking for a row already passed is no error for a grid: the cell is null and the row's
    // bookmark is 0, meaning there is none.
    EXPECT_TRUE(q.cellValue(0, 1).isNull());
    EXPECT_EQ(q.rowBookmark(1), 0u);
    EXPECT_EQ(q.cellValue(3, 1), Value("GAMA"));  // read ahead, not passed
    // Going forward by number is allowed; only the direction matters.
    q.setRecNo(4);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "GAMA");
    q.Next();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "DELTA");
    q.Next();
    EXPECT_TRUE(q.Eof());
}

// Brings a cached row up to date with what someone else wrote, without writing it back. The fresh
// values go in as an ordinary edit, and a harmless statement takes the place of the modify while
// that edit is applied.
TEST_F(Dataset_, RereadingARowThroughADummyModifyWritesNothing) {
    UpdateSQL upd;
    upd.ModifySQL.Add("UPDATE MERIX_VEN.CLIENTE SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
    Query main;
    main.CachedUpdates = true;
    main.UpdateObject = &upd;
    openClients(main);
    db().exec("UPDATE MERIX_VEN.CLIENTE SET NOME = 'MUDOU', LIMITE = 1 WHERE CODIGO = 1");  // another workstation
    Query fresh;
    // The query is wrapped so that a key condition can be put behind any statement, whatever
    // clauses it has.
    fresh.SQL.Add("SELECT * FROM ( SELECT CODIGO, NOME, LIMITE, CADASTRO FROM MERIX_VEN.CLIENTE )");
    fresh.SQL.Add(" WHERE CODIGO = :pChaveUnica");
    fresh.ParamByName("pChaveUnica").AsVariant(main.FieldByName("CODIGO").AsVariant());
    fresh.Open();
    ASSERT_FALSE(fresh.IsEmpty());
    std::string kept = upd.ModifySQL.Text();
    // Touches the one row of DUAL and leaves its value as it is. A row has to be affected, since a
    // modify that changes none is reported as an error.
    upd.ModifySQL.setText("UPDATE DUAL SET DUMMY = DUMMY");
    main.Edit();
    for (int i = 0; i < main.FieldCount(); ++i) main.Fields(i).AsVariant(fresh.Fields(i).AsVariant());
    // No Post stands before this: the record is still in edit, and applying takes in the edit
    // under way.
    main.ApplyUpdates();
    main.CommitUpdates();
    // Restored once the cache is settled; left in place, the dummy would swallow the next real
    // change of this dataset.
    upd.ModifySQL.setText(kept);
    EXPECT_EQ(main.FieldByName("NOME").AsString(), "MUDOU");
    EXPECT_DOUBLE_EQ(main.FieldByName("LIMITE").AsFloat(), 1);
    EXPECT_FALSE(main.UpdatesPending());
    // The fresh name has also become the old value, so a later edit starts from what the table
    // holds now.
    EXPECT_EQ(main.FieldByName("NOME").OldValue().asString(), "MUDOU");
    EXPECT_EQ(scalar("SELECT DUMMY FROM DUAL").asString(), "X");
}

TEST_F(Dataset_, EditOfAnEmptyDatasetInsertsAndCloseDropsPendingEdits) {
    Query q;
    q.RequestLive = true;
    openClients(q, "WHERE CODIGO > 100");
    // There is no record to edit, so Edit starts a new one and the state is dsInsert.
    q.Edit();
    EXPECT_EQ(q.State(), dsInsert);
    q.FieldByName("CODIGO").AsInteger(101);
    q.FieldByName("NOME").AsString("NOVO");
    // Close cancels where Next posts: the typed row is dropped without a question, so code that
    // wants to keep it must call Post first.
    q.Close();  // not posted: nothing written
    EXPECT_EQ(count("CODIGO = 101"), 0);
    openClients(q);
    q.Edit();
    q.FieldByName("NOME").AsString("MUDADO");
    q.Next();  // moving posts a modified record
    EXPECT_EQ(count("NOME = 'MUDADO'"), 1);
    q.Edit();
    q.Next();  // an untouched edit is cancelled, nothing written
    EXPECT_EQ(q.State(), dsBrowse);
}

// Opening the same text again must start from new fields and a new first record, whatever the
// last open set on them; and a new text of as many columns gets its own fields.
// A field knows the size of the column it reads, whatever the statement looks like around it; a
// computed column has none, so an edit over it sets no limit.
TEST_F(Dataset_, FieldSizesComeFromTheStoredColumn) {
    // TAXA has no declared precision, which shows as 0 and 0. V_CLIENTE is there to see that a
    // size is found through a view as well.
    db().exec("CREATE TABLE MERIX_VEN.UF (SIGLA CHAR(2), NOME VARCHAR2(30 CHAR), ALIQUOTA NUMBER(5,2), TAXA NUMBER)");
    db().exec("CREATE VIEW MERIX_VEN.V_CLIENTE AS SELECT CODIGO, NOME FROM MERIX_VEN.CLIENTE");
    struct Case {
        const char* sql;
        const char* field;
        // Text columns report Size and numbers report Precision and Scale, with 0 for what does
        // not apply: NUMBER(12,2) gives 0, 12, 2. The expressions near the end of the table give
        // three zeros even where their alias repeats the name of a real column.
        int size, precision, scale;
    } cases[] = {
        {"SELECT NOME FROM MERIX_VEN.CLIENTE", "NOME", 40, 0, 0},
        {"SELECT C.NOME AS APELIDO FROM MERIX_VEN.CLIENTE C", "APELIDO", 40, 0, 0},
        {"SELECT LIMITE FROM MERIX_VEN.CLIENTE", "LIMITE", 0, 12, 2},
        {"SELECT CODIGO FROM MERIX_VEN.CLIENTE", "CODIGO", 0, 10, 0},
        {"SELECT SIGLA, NOME, ALIQUOTA, TAXA FROM MERIX_VEN.UF", "SIGLA", 2, 0, 0},
        {"SELECT SIGLA, NOME, ALIQUOTA, TAXA FROM MERIX_VEN.UF", "NOME", 30, 0, 0},
        {"SELECT SIGLA, NOME, ALIQUOTA, TAXA FROM MERIX_VEN.UF", "ALIQUOTA", 0, 5, 2},
        {"SELECT SIGLA, NOME, ALIQUOTA, TAXA FROM MERIX_VEN.UF", "TAXA", 0, 0, 0},
        {"SELECT U.NOME, C.NOME CLIENTE FROM MERIX_VEN.UF U, MERIX_VEN.CLIENTE C", "CLIENTE", 40, 0, 0},
        {"SELECT NOME FROM MERIX_VEN.V_CLIENTE", "NOME", 40, 0, 0},
        {"SELECT X.NOME FROM (SELECT NOME FROM MERIX_VEN.CLIENTE) X", "NOME", 40, 0, 0},
        {"SELECT NOME || 'X' NOME FROM MERIX_VEN.CLIENTE", "NOME", 0, 0, 0},
        {"SELECT NVL(NOME, 'X') NOME FROM MERIX_VEN.CLIENTE", "NOME", 0, 0, 0},
        {"SELECT LIMITE * 2 LIMITE FROM MERIX_VEN.CLIENTE", "LIMITE", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Query q;
        q.SQL.Add(c.sql);
        q.Open();
        const Field& f = q.FieldByName(c.field);
        EXPECT_EQ(f.Size, c.size) << c.sql;
        EXPECT_EQ(f.Precision, c.precision) << c.sql;
        EXPECT_EQ(f.Scale, c.scale) << c.sql;
    }
    // A re-open of another statement through the same persistent fields takes the new sizes.
    Query q;
    // A field added by hand stays with the query over Close, so its size must be set anew by each
    // open and not kept from the first.
    q.addField("NOME", FieldType::String);
    q.SQL.Add("SELECT NOME FROM MERIX_VEN.CLIENTE");
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").Size, 40);
    q.Close();
    q.SQL.Clear();
    q.SQL.Add("SELECT NOME FROM MERIX_VEN.UF");
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").Size, 30);
    // So do a query's own fields, taken again for a statement of the same column names, and
    // for its own statement opened again.
    Query own;
    // The order covers a change from 40 to 30, the same statement twice, and the way back to 40.
    const std::pair<const char*, int> opens[] = {{"SELECT NOME FROM MERIX_VEN.CLIENTE", 40},
                                                 {"SELECT NOME FROM MERIX_VEN.UF", 30},
                                                 {"SELECT NOME FROM MERIX_VEN.UF", 30},
                                                 {"SELECT NOME FROM MERIX_VEN.CLIENTE", 40}};
    for (const auto& [sql, size] : opens) {
        own.SQL.Clear();
        own.SQL.Add(sql);
        own.Open();
        EXPECT_EQ(own.FieldByName("NOME").Size, size) << sql;
        own.Close();
    }
}

TEST_F(Dataset_, ReopenStartsFromNewFieldsAndRecords) {
    Query q;
    q.CachedUpdates = true;
    q.RequestLive = true;
    openClients(q);
    q.Edit();
    q.FieldByName("LIMITE").AsFloat(999);  // a cached change on the first record
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    // Counts who holds the handler set on NOME below. The lambda keeps a copy, so a count of 1
    // after Close means the lambda is gone.
    auto held = std::make_shared<int>(0);
    Field& nome = q.FieldByName("NOME");
    nome.DisplayLabel = "Nome";
    nome.DisplayFormat = "x";
    nome.Visible = false;
    nome.ReadOnly = true;
    nome.Alignment = 2;
    nome.Tag = 7;
    nome.Size = 3;
    nome.OnGetText = [held](Field&, std::string& t, bool) { t = "?"; };
    // Refuses any value at all, so if it survived the reopen, setting LIMITE to 1 further down
    // would raise.
    q.FieldByName("LIMITE").OnValidate = [](Field&) { throw DatasetError("refused"); };
    q.Close();
    EXPECT_EQ(held.use_count(), 1) << "a closed query keeps no handler alive";

    // Changed while the query is closed, so a first record kept from the last open would show by
    // its old name.
    db().exec("UPDATE MERIX_VEN.CLIENTE SET NOME = 'ALFA 2' WHERE CODIGO = 1");
    openClients(q);
    // Looked up anew instead of using nome, since the closed query's fields are not carried over
    // to this open.
    Field& again = q.FieldByName("NOME");
    EXPECT_EQ(again.displayLabel(), "NOME");
    EXPECT_TRUE(again.DisplayFormat.empty());
    EXPECT_TRUE(again.Visible);
    EXPECT_FALSE(again.ReadOnly);
    EXPECT_EQ(again.Alignment, 0);
    EXPECT_EQ(again.Tag, 0);
    EXPECT_EQ(again.Size, 40) << "the column's size, not the one set before the close";
    EXPECT_EQ(again.DisplayText(), "ALFA 2");
    // Alignment starts from the column's type: 1 for this number, 0 for the text above.
    EXPECT_EQ(q.FieldByName("LIMITE").Alignment, 1);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.updateStatus(), usUnmodified);
    EXPECT_EQ(again.OldValue().asString(), "ALFA 2");
    EXPECT_DOUBLE_EQ(q.FieldByName("LIMITE").AsFloat(), 100.5);
    q.Edit();
    q.FieldByName("LIMITE").AsFloat(1);  // no validation handler left
    q.Cancel();

    q.Close();
    q.SQL.Clear();
    // Four columns as before but with other names, and text now comes where the number was.
    // Reusing fields by their count or position would give N1 the wrong type.
    q.SQL.Add("SELECT NOME AS N1, CODIGO AS C1, LIMITE AS L1, CADASTRO AS D1 FROM MERIX_VEN.CLIENTE ORDER BY CODIGO");
    q.Open();
    EXPECT_EQ(q.fieldNames(), (std::vector<std::string>{"N1", "C1", "L1", "D1"}));
    EXPECT_EQ(q.FieldByName("N1").DataType(), FieldType::String);
    EXPECT_EQ(q.FieldByName("C1").AsInteger(), 1);
    EXPECT_EQ(q.FindField("NOME"), nullptr);
}

// A query opened again and again runs its statement again: with the binds of each open, on the
// database its DatabaseName names at that open, and the text as it stands (also when written anew).
TEST_F(Dataset_, ReopenFollowsBindsTextAndDatabase) {
    auto other = openAnother();
    // Held by pointer so that it can be destroyed in the middle of the test and another database
    // made under its name.
    auto outra = std::make_unique<Database>("Outra");
    outra->attach(other);
    // Left uncommitted until the end, so the two sessions give different answers for CODIGO 1:
    // NOVO on this one, ALFA on the other. The name read tells which session a query ran on.
    db().startTransaction();
    db().exec("UPDATE MERIX_VEN.CLIENTE SET NOME = 'NOVO' WHERE CODIGO = 1");  // seen only by this session

    Query q;
    // Sets database and bind before each open and closes after it, so the query object and its
    // text are the same throughout. "-" stands for no row found.
    auto nome = [&](const char* database, int codigo) {
        q.DatabaseName = database;
        q.ParamByName("c").AsInteger(codigo);
        q.Open();
        std::string n = q.Eof() ? "-" : q.FieldByName("NOME").AsString();
        q.Close();
        return n;
    };
    q.SQL.Add("SELECT NOME FROM MERIX_VEN.CLIENTE WHERE CODIGO = :c");
    // Switches database, bind or both between neighbouring entries, and returns to earlier
    // combinations, so a result or session kept from a former open would show.
    const struct {
        const char* database;
        int codigo;
        const char* nome;
    } opens[] = {{"Data_Base", 1, "NOVO"}, {"Data_Base", 2, "BETA"}, {"Outra", 1, "ALFA"},
                 {"Data_Base", 1, "NOVO"}, {"OUTRA", 9, "-"},       {"outra", 1, "ALFA"}};
    for (const auto& o : opens) EXPECT_EQ(nome(o.database, o.codigo), o.nome) << o.database << " " << o.codigo;

    q.SQL.Clear();
    q.SQL.Add("SELECT NOME FROM MERIX_VEN.CLIENTE WHERE CODIGO = :c");  // the same text again
    EXPECT_EQ(nome("Data_Base", 3), "alfabeto");
    q.SQL.Clear();
    q.SQL.Add("SELECT LOWER(NOME) NOME FROM MERIX_VEN.CLIENTE WHERE CODIGO = :c");
    EXPECT_EQ(nome("Data_Base", 2), "beta");

    // A database of the same name made anew, on the other session: the query follows it.
    outra.reset();
    {
        Database again("Outra");
        again.attach(other);
        EXPECT_EQ(nome("Outra", 1), "alfa");
    }
    Database third("Outra");
    third.attach(conn());
    // The third database bears the same name but uses the first session, so the uncommitted NOVO
    // is read, in lower case through the statement set last.
    EXPECT_EQ(nome("Outra", 1), "novo");
    db().rollback();
}

}  // namespace
}  // namespace db::test
