// Oracle transaction behaviour over SQLite: automatic commit, explicit transactions, COMMIT and
// ROLLBACK statements, statement and block atomicity, sequences that survive a rollback, and
// cursors left open across a rollback.
#include "TestDb.h"

namespace db::test {
namespace {

// Uses two connections to one database: the tests write mostly through db() and read through
// other_ to learn what has really been committed. A row that db() counts and other_ does not is
// still inside an open transaction. Every test starts with an empty MERIX.T and a sequence that
// has given out no number. The primary key on ID supplies the failing statements, since inserting
// an existing id is refused.
class Transactions : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.T (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20), D DATE)");
        db().exec("CREATE SEQUENCE MERIX.SQ_T START WITH 1 INCREMENT BY 1");
        other_ = openAnother();
    }
    void TearDown() override {
        // Lets go of the second connection before the base class cleans up.
        other_.reset();
        TestDb::TearDown();
    }
    int64_t countOn(Connection& c) { return scalarOn(c, "SELECT COUNT(*) FROM MERIX.T").asInt(); }
    // Fails with ora::UniqueViolated when the id is already there, which several tests use on
    // purpose to break a statement.
    void insert(int id) {
        ParamList p;
        p.add("id", id);
        db().exec("INSERT INTO MERIX.T (ID, NOME) VALUES (:id, 'x')", &p);
    }
    std::shared_ptr<Connection> other_;
};

TEST_F(Transactions, TypedValuesRoundTrip) {
    ParamList p;
    p.add("id", 1);
    p.add("nome", "");  // the empty string is NULL
    // Day 45000 at noon: the fraction .5 is half a day, so a loss of the time part would show.
    p.add("d", Value::date(45000.5));
    db().exec("INSERT INTO MERIX.T (ID, NOME, D) VALUES (:id, :nome, :d)", &p);
    // The row is found through NOME IS NULL, which proves that the empty string was stored as NULL
    // and not merely read back so.
    auto c = db().execute("SELECT ID, NOME, D FROM MERIX.T WHERE NOME IS NULL");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->columnName(2), "D");
    EXPECT_EQ(c->columnType(2), FieldType::DateTime);
    EXPECT_TRUE(c->value(1).isNull());
    ASSERT_TRUE(c->value(2).isDate());
    EXPECT_DOUBLE_EQ(c->value(2).asDate().days, 45000.5);
    EXPECT_FALSE(c->next());
}

TEST_F(Transactions, BindsByNameCaseInsensitiveAndMissingNamed) {
    ParamList p;
    p.add("ID", 7);
    db().exec("INSERT INTO MERIX.T (ID) VALUES (:id)", &p);
    ParamList none;
    try {
        db().exec("SELECT * FROM MERIX.T WHERE ID = :Codigo", &none);
        FAIL() << "no error";
    } catch (const OraError& e) {
        EXPECT_EQ(e.code(), ora::NotAllVariablesBound);
        // The statement spells it :Codigo, but the message gives the name in capitals.
        EXPECT_NE(std::string(e.what()).find("CODIGO"), std::string::npos) << e.what();
    }
}

TEST_F(Transactions, AutoCommitAndExplicitVisibility) {
    struct Case {
        const char* name;
        bool explicitTxn;
        bool commitAtEnd;
        // Rows the other connection counts before and after the transaction ends. Automatic commit
        // shows 1 at once; an explicit one shows 0 until commit makes it 1 or rollback leaves it
        // 0.
        int64_t seenBefore, seenAfter;
    };
    const Case cases[] = {
        {"automatic commit", false, false, 1, 1},
        {"explicit, committed", true, true, 0, 1},
        {"explicit, rolled back", true, false, 0, 0},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before any explicit transaction starts, so it commits by itself and both
        // connections begin the case at zero rows.
        db().exec("DELETE MERIX.T");
        if (c.explicitTxn) db().startTransaction();
        insert(++id);
        EXPECT_EQ(countOn(*other_), c.seenBefore);
        EXPECT_EQ(countOn(db()), 1);  // own changes are always visible
        if (c.explicitTxn) {
            EXPECT_TRUE(db().inTransaction());
            if (c.commitAtEnd) db().commit();
            else db().rollback();
        }
        // Holds for the automatic case too: the insert must not leave a transaction open behind
        // it.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(countOn(*other_), c.seenAfter);
    }
}

TEST_F(Transactions, CommitAndRollbackStatements) {
    db().startTransaction();
    insert(1);
    db().exec("ROLLBACK");
    EXPECT_EQ(countOn(db()), 0);
    // The ROLLBACK statement must end the transaction begun through startTransaction, not just
    // undo its rows.
    EXPECT_FALSE(db().inTransaction());
    db().startTransaction();
    insert(2);
    db().exec("COMMIT");
    EXPECT_EQ(countOn(*other_), 1);
    // COMMIT and ROLLBACK without a transaction are harmless.
    db().exec("COMMIT");
    db().exec("ROLLBACK");
    // Row 2 was committed earlier, so the stray ROLLBACK has nothing to take back.
    EXPECT_EQ(countOn(db()), 1);
}

TEST_F(Transactions, FailedStatementRollsBackOnlyItself) {
    db().startTransaction();
    insert(1);
    EXPECT_EQ(oraCode([&] { insert(1); }), ora::UniqueViolated);
    insert(2);  // the transaction stays usable
    EXPECT_TRUE(db().inTransaction());
    db().commit();
    EXPECT_EQ(countOn(*other_), 2);
}

TEST_F(Transactions, BlockFailureUndoesOnlyTheBlock) {
    db().startTransaction();
    insert(1);
    // Row 2 goes in first and the duplicate 1 fails after it. In the opposite order the block
    // would have no work of its own to undo.
    EXPECT_EQ(oraCode([&] {
                  db().exec("BEGIN INSERT INTO MERIX.T (ID) VALUES (2); INSERT INTO MERIX.T (ID) VALUES (1); END;");
              }),
              ora::UniqueViolated);
    EXPECT_EQ(countOn(db()), 1);  // row 1 from before the block stays, row 2 is undone
    EXPECT_TRUE(db().inTransaction());
    db().commit();
    EXPECT_EQ(countOn(*other_), 1);

    // In automatic-commit mode a failing block leaves nothing behind either.
    EXPECT_NE(oraCode([&] {
                  db().exec("BEGIN INSERT INTO MERIX.T (ID) VALUES (3); RAISE_APPLICATION_ERROR(-20001, 'no'); END;");
              }),
              0);
    // Still just row 1: the block's row 3 went in before the raised error and was undone with it.
    EXPECT_EQ(countOn(*other_), 1);
}

// The COMMIT splits the block's work: row 1 is permanent and row 2 is undone by the error. The
// code raised as -20001 is reported as the positive 20001.
TEST_F(Transactions, CommitInsideBlockKeepsWorkSoFar) {
    // The work before the COMMIT stays even though the block fails afterwards.
    EXPECT_EQ(oraCode([&] {
                  db().exec(
                      "BEGIN INSERT INTO MERIX.T (ID) VALUES (1); COMMIT; "
                      "INSERT INTO MERIX.T (ID) VALUES (2); RAISE_APPLICATION_ERROR(-20001, 'x'); END;");
              }),
              20001);
    auto c = other_->execute("SELECT ID FROM MERIX.T ORDER BY ID");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asInt(), 1);
    EXPECT_FALSE(c->next());
}

// The numbers only move forward: 1 and 2 are drawn and rolled back, the next is 3, the refused
// INSERT uses up 4, and the other connection gets 5. This session's CURRVAL is then 4, the last
// number it drew itself, even though that statement failed.
TEST_F(Transactions, NextvalSurvivesRollbackAndFailedStatements) {
    db().startTransaction();
    EXPECT_EQ(scalar("SELECT MERIX.SQ_T.NEXTVAL FROM DUAL").asInt(), 1);
    EXPECT_EQ(scalar("SELECT MERIX.SQ_T.NEXTVAL FROM DUAL").asInt(), 2);
    db().rollback();
    EXPECT_EQ(scalar("SELECT MERIX.SQ_T.NEXTVAL FROM DUAL").asInt(), 3);
    // A failing INSERT that drew a number does not give it back.
    insert(100);
    EXPECT_EQ(oraCode([&] { db().exec("INSERT INTO MERIX.T (ID, NOME) VALUES (100, TO_CHAR(MERIX.SQ_T.NEXTVAL))"); }),
              ora::UniqueViolated);
    EXPECT_EQ(scalarOn(*other_, "SELECT MERIX.SQ_T.NEXTVAL FROM DUAL").asInt(), 5);
    EXPECT_EQ(scalar("SELECT MERIX.SQ_T.CURRVAL FROM DUAL").asInt(), 4);  // CURRVAL is per session
    EXPECT_EQ(oraCode([&] { scalar("SELECT MERIX.SQ_NONE.NEXTVAL FROM DUAL"); }), ora::SequenceNotExists);
}

// Rows 3 to 5 are deleted and restored while the cursor stands on row 1. How many rows it still
// delivers is left open; it must give at least one, starting with 2, and the table must hold all
// five again.
TEST_F(Transactions, OpenCursorSurvivesRollback) {
    for (int i = 1; i <= 5; ++i) insert(i);
    db().startTransaction();
    auto c = db().execute("SELECT ID FROM MERIX.T ORDER BY ID");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asInt(), 1);
    db().exec("DELETE MERIX.T WHERE ID > 2");
    db().rollback();
    // The cursor goes on with the rows it would have read; it never crashes.
    std::vector<int64_t> rest;
    while (c->next()) rest.push_back(c->value(0).asInt());
    EXPECT_GE(rest.size(), 1u);
    EXPECT_EQ(rest.front(), 2);
    EXPECT_EQ(countOn(db()), 5);
}

TEST_F(Transactions, OpenCursorDoesNotHoldBackAutoCommit) {
    insert(1);
    insert(2);
    auto c = db().execute("SELECT ID FROM MERIX.T ORDER BY ID");
    ASSERT_TRUE(c->next());
    insert(3);
    EXPECT_EQ(countOn(*other_), 3);  // committed although a read is open
    // Starts at 1 for the row already fetched. Whether the cursor also meets row 3, added while it
    // was open, is not fixed, so 2 is the least accepted.
    int n = 1;
    while (c->next()) ++n;
    EXPECT_GE(n, 2);
}

// This connection was opened before the table existed. Getting DateTime for D shows that it picked
// up the declared column types as well as the rows.
TEST_F(Transactions, DdlChangesFromAnotherConnectionAreSeen) {
    other_->exec("CREATE TABLE MERIX.NOVA (X NUMBER, D DATE)");
    other_->exec("INSERT INTO MERIX.NOVA (X, D) VALUES (1, SYSDATE)");
    auto c = db().execute("SELECT X, D FROM MERIX.NOVA");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->columnType(1), FieldType::DateTime);
}

TEST_F(Transactions, ScriptRunsStatementsAndBlocks) {
    db().runScript(
        "-- fixture\n"
        "INSERT INTO MERIX.T (ID, NOME)\n"
        "  VALUES (1, 'a;b');\n"
        "BEGIN\n"
        "  INSERT INTO MERIX.T (ID) VALUES (2);\n"
        "  INSERT INTO MERIX.T (ID) VALUES (3);\n"
        "END;\n"
        "/\n"
        "UPDATE MERIX.T SET NOME = 'z' WHERE ID = 3;\n");
    EXPECT_EQ(countOn(db()), 3);
    EXPECT_EQ(scalar("SELECT NOME FROM MERIX.T WHERE ID = 1").asString(), "a;b");
    EXPECT_EQ(scalar("SELECT NOME FROM MERIX.T WHERE ID = 3").asString(), "z");
    // The splitter accepts a package as a block, but running it must fail with a clear code rather
    // than be skipped silently.
    EXPECT_EQ(oraCode([&] { db().runScript("CREATE OR REPLACE PACKAGE X AS\nEND;\n/\n"); }), ora::Unsupported);
}

}  // namespace
}  // namespace db::test
