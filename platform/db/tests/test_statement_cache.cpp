// Statements reused by text: binds converted by their declared type on every execution, cursors
// of one statement open side by side and across a schema change, and the catalog following what
// another connection changes in the schema while this one keeps committing its own work.
#include <sqlite3.h>

#include "TestDb.h"

namespace db::test {
namespace {

class StatementCache : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.T (ID NUMBER(10), V VARCHAR2(40), D DATE)");
    }
    // What SQLite stored in `col` for the row ID = id: its storage class and text.
    std::pair<std::string, std::string> stored(int id, const std::string& col = "V") {
        sqlite3_stmt* st = nullptr;
        const std::string q = "SELECT typeof(" + col + "), quote(" + col + ") FROM \"MERIX.T\" WHERE ID = ?1";
        sqlite3_prepare_v2(db().handle(), q.c_str(), -1, &st, nullptr);
        sqlite3_bind_int(st, 1, id);
        std::pair<std::string, std::string> r{"none", ""};
        if (sqlite3_step(st) == SQLITE_ROW)
            r = {reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                 reinterpret_cast<const char*>(sqlite3_column_text(st, 1))};
        sqlite3_finalize(st);
        return r;
    }
};

// A value bound last time is not bound again (a LIKE pattern would make SQLite prepare the whole
// statement anew), so a reused statement must still see every change of value, of type and of
// kind, in any order, and a statement dropped from the cache must not pass its values on.
TEST_F(StatementCache, ReusedStatementsSeeEveryChangeOfTheirBinds) {
    for (int i = 1; i <= 6; ++i) {
        ParamList p;
        p.add("I", i);
        p.add("V", std::string(i % 2 ? "ALFA " : "BETA ") + std::to_string(i));
        db().exec("INSERT INTO MERIX.T (ID, V) VALUES (:I, :V)", &p);
    }
    struct Case {
        const char* what;
        Value pattern;
        FieldType declared;
        Value count;
    };
    const Case cases[] = {
        {"first", Value("ALFA%"), FieldType::String, Value(3)},
        {"same again", Value("ALFA%"), FieldType::String, Value(3)},
        {"another", Value("BETA%"), FieldType::String, Value(3)},
        {"back", Value("ALFA%"), FieldType::String, Value(3)},
        {"narrower", Value("ALFA 1%"), FieldType::String, Value(1)},
        {"null", Value(), FieldType::String, Value(0)},
        {"after null", Value("BETA 6"), FieldType::String, Value(1)},
        {"same text, untyped", Value("BETA 6"), FieldType::Unknown, Value(1)},
        {"''", Value(""), FieldType::String, Value(0)},
    };
    const std::string like = "SELECT COUNT(*) N FROM MERIX.T WHERE V LIKE :P";
    for (const auto& c : cases) {
        ParamList p;
        p.add("P", c.pattern, c.declared);
        EXPECT_EQ(scalar(like, &p), c.count) << c.what;
    }
    // An integer and a text of the same digits are different binds.
    const std::string byId = "SELECT COUNT(*) N FROM MERIX.T WHERE ID = :K";
    for (const auto& [k, n] : std::vector<std::pair<Value, Value>>{{Value(2), Value(1)}, {Value("2"), Value(1)},
                                                                    {Value(2.5), Value(0)}, {Value(2), Value(1)}}) {
        ParamList p;
        p.add("K", k);
        EXPECT_EQ(scalar(byId, &p), n) << k.asString();
    }
    // Thousands of other statements push these out of the cache; their successors, prepared
    // anew (perhaps at a freed statement's address), bind every value.
    for (int i = 0; i < 2500; ++i) scalar("SELECT " + std::to_string(i) + " X FROM DUAL");
    for (const auto& c : cases) {
        ParamList p;
        p.add("P", c.pattern, c.declared);
        EXPECT_EQ(scalar(like, &p), c.count) << "after eviction: " << c.what;
    }
}

// A reused statement binds each parameter by its name, case aside, wherever the list holds it
// this time: lists of the same names in another order, with other names among them, or without
// one of them.
TEST_F(StatementCache, ReusedStatementsFindEachParameterByNameWhereverTheListHoldsIt) {
    db().exec("INSERT INTO MERIX.T (ID, V) VALUES (1, 'um')");
    db().exec("INSERT INTO MERIX.T (ID, V) VALUES (2, 'dois')");
    const std::string sql = "SELECT COUNT(*) N FROM MERIX.T WHERE ID = :ID AND V = :V";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Value>> list;
        Value count;
    };
    const Case cases[] = {
        {"in order", {{"ID", Value(1)}, {"V", Value("um")}}, Value(1)},
        {"reversed", {{"V", Value("dois")}, {"ID", Value(2)}}, Value(1)},
        {"other case", {{"v", Value("um")}, {"id", Value(1)}}, Value(1)},
        {"others first", {{"X", Value(9)}, {"Y", Value(8)}, {"ID", Value(2)}, {"V", Value("um")}}, Value(0)},
        {"in order again", {{"ID", Value(2)}, {"V", Value("dois")}}, Value(1)},
        // The spelling a name had where it was found last, then another spelling there, then
        // that spelling elsewhere: each finds its own value.
        {"other case, reversed", {{"v", Value("dois")}, {"id", Value(2)}}, Value(1)},
        {"the same spellings, other values", {{"v", Value("um")}, {"id", Value(2)}}, Value(0)},
        {"mixed case where it was", {{"V", Value("um")}, {"Id", Value(1)}}, Value(1)},
        {"those spellings elsewhere", {{"X", Value(9)}, {"V", Value("dois")}, {"Id", Value(2)}}, Value(1)},
        {"lower case in order", {{"id", Value(2)}, {"v", Value("dois")}}, Value(1)},
    };
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass after a change of the table, which prepares the statement anew.
        if (pass == 1) db().exec("ALTER TABLE MERIX.T ADD (W NUMBER(4))");
        for (const auto& c : cases) {
            ParamList p;
            for (const auto& [n, v] : c.list) p.add(n, v);
            EXPECT_EQ(scalar(sql, &p), c.count) << c.what << (pass ? " (prepared anew)" : "");
        }
    }
    ParamList missing;
    missing.add("X", 1);
    missing.add("V", "um");
    EXPECT_EQ(oraCode([&] { scalar(sql, &missing); }), ora::NotAllVariablesBound);
    ParamList p;
    p.add("ID", 1);
    p.add("V", "um");
    EXPECT_EQ(scalar(sql, &p), Value(1)) << "after the refused list";
}

TEST_F(StatementCache, BindsConvertByDeclaredTypeOnEveryExecution) {
    struct Case {
        const char* what;
        Value value;
        FieldType declared;
        Value bound;  // as the statement sees it
    };
    const double day = encodeDate(2024, 3, 5);
    const Case cases[] = {
        {"text as text", Value("abc"), FieldType::String, Value("abc")},
        {"'' is NULL", Value(""), FieldType::String, Value()},
        {"'' declared numeric is NULL", Value(""), FieldType::Integer, Value()},
        {"numeric text declared numeric", Value("12.5"), FieldType::Float, Value(12.5)},
        {"integer text declared integer", Value("12"), FieldType::Integer, Value(12.0)},
        {"integer untyped", Value(7), FieldType::Unknown, Value(7)},
        {"integer declared date is a day number", Value(45000), FieldType::DateTime, Value(45000.0)},
        {"date declared text is its text", Value::date(day), FieldType::String, Value("05/03/2024")},
        {"date untyped is a day number", Value::date(day), FieldType::Unknown, Value(day)},
        {"date text declared date", Value("05/03/2024"), FieldType::DateTime, Value(day)},
        {"null", Value(), FieldType::Integer, Value()},
    };
    // One statement text for all cases: its prepared statement is reused, so a value left bound
    // from a case before must never leak into the next one.
    for (const auto& c : cases) {
        ParamList p;
        p.add("V", c.value, c.declared);
        EXPECT_EQ(scalar("SELECT :V X FROM DUAL", &p), c.bound) << c.what;
    }
}

TEST_F(StatementCache, BadBindsFailWithOracleCodesAndTheStatementStaysUsable) {
    struct Case {
        const char* what;
        Value value;
        FieldType declared;
        int code;
    };
    const Case cases[] = {
        {"text that is no number", Value("12a"), FieldType::Integer, ora::InvalidNumber},
        {"text that is no date", Value("31/02/2024x"), FieldType::DateTime, 1861},
    };
    for (const auto& c : cases) {
        ParamList p;
        p.add("ID", 1);
        p.add("V", c.value, c.declared);
        EXPECT_EQ(oraCode([&] { db().exec("INSERT INTO MERIX.T (ID, V) VALUES (:ID, :V)", &p); }), c.code) << c.what;
        ParamList good;
        good.add("ID", 2);
        good.add("V", "ok");
        db().exec("INSERT INTO MERIX.T (ID, V) VALUES (:ID, :V)", &good);
        EXPECT_EQ(stored(2).second, "'ok'") << c.what;
        db().exec("DELETE MERIX.T");
    }
    ParamList missing;
    missing.add("ID", 3);
    EXPECT_EQ(oraCode([&] { db().exec("INSERT INTO MERIX.T (ID, V) VALUES (:ID, :V)", &missing); }),
              ora::NotAllVariablesBound);
}

TEST_F(StatementCache, CursorsOfOneStatementSideBySideKeepTheirColumnsAcrossSchemaChanges) {
    db().exec("INSERT INTO MERIX.T (ID, V, D) VALUES (1, 'um', TO_DATE('05/03/2024', 'DD/MM/YYYY'))");
    db().exec("INSERT INTO MERIX.T (ID, V) VALUES (2, 'dois')");
    const std::string sql = "SELECT * FROM MERIX.T ORDER BY ID";
    auto first = db().execute(sql);
    auto second = db().execute(sql);  // the first still holds its prepared statement
    ASSERT_TRUE(first->next());
    ASSERT_TRUE(second->next());
    ASSERT_TRUE(second->next());
    EXPECT_EQ(first->value(1), Value("um"));
    EXPECT_EQ(second->value(1), Value("dois"));
    ASSERT_EQ(first->columnCount(), 3);
    EXPECT_EQ(first->columnType(2), FieldType::DateTime);
    EXPECT_TRUE(first->value(2).isDate());

    // The same text after a column was added: a new translation with four columns, while the
    // cursors opened before keep their three and their rows.
    db().exec("ALTER TABLE MERIX.T ADD (OBS VARCHAR2(10) DEFAULT 'x')");
    auto third = db().execute(sql);
    ASSERT_EQ(third->columnCount(), 4);
    EXPECT_EQ(third->columnName(3), "OBS");
    ASSERT_TRUE(third->next());
    EXPECT_EQ(third->value(3), Value("x"));
    ASSERT_EQ(first->columnCount(), 3);
    EXPECT_EQ(first->columnName(2), "D");
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->value(1), Value("dois"));
    EXPECT_FALSE(first->next());
    EXPECT_FALSE(second->next());
}

// Another connection (another workstation) changes the schema while this one writes: our own
// commits must not hide that change from the catalog.
TEST_F(StatementCache, CatalogFollowsAnotherConnectionsSchemaChange) {
    struct Case {
        const char* what;
        bool ownWriteBefore;     // this connection commits before the other one's change
        bool ownWriteAfter;      // ... and after it, before looking again
        bool inTransaction;      // the own writes run in an explicit transaction
        bool sessionReads = false;   // reads of only the session's own table come after the change
        bool noticeByJoin = false;   // the statement that notices it joins the session's own table
    };
    const Case cases[] = {
        {"idle", false, false, false},
        {"own commit before", true, false, false},
        {"own commits before and after", true, true, false},
        {"own commit after only", false, true, false},
        {"own transaction around", true, true, true},
        {"session's own table read between", false, false, false, true},
        {"noticed through the session's own table", false, false, false, true, true},
    };
    // A table of the session's own (the temporary schema's copy shadows the shared one), read
    // on the session's handle.
    db().exec("CREATE TABLE MERIX.SESSAO_T (ID NUMBER(10))");
    ASSERT_EQ(sqlite3_exec(db().handle(), "CREATE TEMP TABLE \"MERIX.SESSAO_T\" (ID NUMBER(10))", nullptr, nullptr, nullptr),
              SQLITE_OK);
    db().exec("INSERT INTO MERIX.SESSAO_T (ID) VALUES (1)");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = "MERIX.T" + std::to_string(++n);
        db().exec("CREATE TABLE " + table + " (ID NUMBER(10))");
        db().exec("INSERT INTO " + table + " (ID) VALUES (1)");
        const std::string star = "SELECT * FROM " + table;
        EXPECT_EQ(db().execute(star)->columnCount(), 1);
        if (c.inTransaction) db().startTransaction();
        if (c.ownWriteBefore) db().exec("UPDATE " + table + " SET ID = ID + 1");
        if (c.inTransaction) db().commit();

        auto other = openAnother();
        other->exec("ALTER TABLE " + table + " ADD (NOME VARCHAR2(10))");
        other->exec("CREATE TABLE " + table + "_NOVA (ID NUMBER(10))");

        if (c.inTransaction) db().startTransaction();
        if (c.ownWriteAfter) db().exec("UPDATE " + table + " SET ID = ID + 1");
        if (c.inTransaction) db().commit();
        for (int i = 0; c.sessionReads && i < 3; ++i) EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.SESSAO_T"), Value(1));
        // One statement of this connection lets SQLite notice the other's commit.
        if (c.noticeByJoin)
            scalar("SELECT COUNT(*) FROM MERIX.SESSAO_T S, " + table + " T WHERE T.ID >= S.ID");
        else
            scalar("SELECT COUNT(*) FROM " + table);
        EXPECT_NE(db().catalog().table(table + "_NOVA"), nullptr);
        EXPECT_EQ(db().execute(star)->columnCount(), 2);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM " + table + "_NOVA"), Value(0));
    }
}

// Which statements must run on the session's own handle is decided when a text is first
// translated, from the session's own tables as they stand then: a table or view of the session's
// made (or dropped) after earlier statements were translated must be seen by the next new text,
// or a snapshot reader, which has only the shared table of that name, would answer instead.
TEST_F(StatementCache, SessionTablesMadeAfterEarlierStatementsAreReadOnTheOwnHandle) {
    struct Case {
        const char* what;
        const char* kind;  // TABLE or VIEW, made on the session's handle
        bool dropFirst;    // another session table is made and dropped before it
    };
    const Case cases[] = {
        {"table", "TABLE", false},
        {"view", "VIEW", false},
        {"table, after another was made and dropped", "TABLE", true},
    };
    auto onHandle = [&](const std::string& sql) {
        return sqlite3_exec(db().handle(), sql.c_str(), nullptr, nullptr, nullptr);
    };
    db().exec("INSERT INTO MERIX.T (ID) VALUES (1)");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = "MERIX.PROPRIA" + std::to_string(++n);
        db().exec("CREATE TABLE " + table + " (ID NUMBER(10))");
        db().exec("INSERT INTO " + table + " (ID) VALUES (1)");
        // Translated while the session has no table of that name: the shared one is read.
        EXPECT_EQ(scalar("SELECT MAX(ID) FROM " + table), Value(1));
        if (c.dropFirst) {
            ASSERT_EQ(onHandle("CREATE TEMP TABLE \"MERIX.ANTES\" (ID INTEGER)"), SQLITE_OK);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.T WHERE ID > 0"), Value(1));
            ASSERT_EQ(onHandle("DROP TABLE temp.\"MERIX.ANTES\""), SQLITE_OK);
        }
        ASSERT_EQ(onHandle("CREATE TEMP " + std::string(c.kind) + " \"" + table + "\" AS SELECT 2 AS ID"), SQLITE_OK);
        // A new text naming it reads the session's own.
        EXPECT_EQ(scalar("SELECT MIN(ID) FROM " + table), Value(2));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM " + table + " WHERE ID > 0"), Value(1));
        ASSERT_EQ(onHandle("DROP " + std::string(c.kind) + " temp.\"" + table + "\""), SQLITE_OK);
        // Dropped again: the shared table, by a text not seen before.
        EXPECT_EQ(scalar("SELECT MIN(ID) + 0 FROM " + table), Value(1));
    }
}

}  // namespace
}  // namespace db::test
