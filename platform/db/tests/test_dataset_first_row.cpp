// The first row of an open is read from the statement as its fields are read, and copied into
// its record only when the dataset needs the record: these are the ways that could show a row
// other than the one opened, half a row, or the last open's values.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace db::test {
namespace {

class FirstRow : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.ITEM (CODIGO NUMBER(6) PRIMARY KEY, NOME VARCHAR2(30), PRECO NUMBER(10,2))");
        for (int i = 1; i <= 3; ++i) {
            ParamList p;
            p.add("c", i);
            p.add("n", "NOME " + std::to_string(i));
            p.add("p", 10.5 * i);
            db().exec("INSERT INTO MERIX.ITEM (CODIGO, NOME, PRECO) VALUES (:c, :n, :p)", &p);
        }
        base_.attach(conn());
    }
    void TearDown() override {
        base_.Close();
        TestDb::TearDown();
    }
    // Opens the items from `from` on, one row read (as a query read once per call does).
    void openItems(Query& q, int from = 1) {
        q.FetchChunk = 1;
        q.SQL.Clear();
        q.SQL.Add("SELECT CODIGO, NOME, PRECO FROM MERIX.ITEM WHERE CODIGO >= :c ORDER BY CODIGO");
        q.ParamByName("c").AsInteger(from);
        q.Open();
    }
    // The row a dataset stands on, as text.
    static std::string row(Query& q) {
        return q.FieldByName("CODIGO").AsString() + "|" + q.FieldByName("NOME").AsString() + "|" +
               q.FieldByName("PRECO").AsString();
    }
    std::string stored(Connection& c, int codigo) {
        ParamList p;
        p.add("c", codigo);
        auto cur = c.execute("SELECT CODIGO, NOME, PRECO FROM MERIX.ITEM WHERE CODIGO = :c", &p);
        if (!cur->next()) return "-";
        return cur->value(0).asString() + "|" + cur->value(1).asString() + "|" + cur->value(2).asString();
    }
    Database base_{"Data_Base"};
};

// Whatever runs on the session between the open and the first read, the row read is the row as
// opened, whichever of its fields were read before; the next rows follow it.
TEST_F(FirstRow, StaysAsOpenedWhateverTheSessionRunsMeanwhile) {
    const struct {
        const char* what;
        std::function<void(Connection&)> run;
    } between[] = {
        {"the row changed by the session, committed",
         [](Connection& c) { c.exec("UPDATE MERIX.ITEM SET NOME = 'MUDOU', PRECO = 0 WHERE CODIGO = 1"); }},
        {"the row changed in a transaction, then committed",
         [](Connection& c) {
             c.startTransaction();
             c.exec("UPDATE MERIX.ITEM SET NOME = 'MUDOU' WHERE CODIGO = 1");
             c.commit();
         }},
        {"the row changed in a transaction, then rolled back",
         [](Connection& c) {
             c.startTransaction();
             c.exec("UPDATE MERIX.ITEM SET NOME = 'MUDOU' WHERE CODIGO = 1");
             c.rollback();
         }},
        {"the same text opened and closed by another query",
         [](Connection&) {
             Query other;
             other.SQL.Add("SELECT CODIGO, NOME, PRECO FROM MERIX.ITEM WHERE CODIGO >= :c ORDER BY CODIGO");
             other.ParamByName("c").AsInteger(3);
             other.Open();
             EXPECT_EQ(other.FieldByName("CODIGO").AsInteger(), 3);
             other.Close();
         }},
        {"the row deleted", [](Connection& c) { c.exec("DELETE FROM MERIX.ITEM WHERE CODIGO = 1"); }},
    };
    for (const auto& b : between)
        for (bool readOneFirst : {false, true})
            for (bool inTransaction : {false, true}) {
                SCOPED_TRACE(std::string(b.what) + (readOneFirst ? ", one field read before" : "") +
                             (inTransaction ? ", opened in a transaction" : ""));
                db().exec("DELETE FROM MERIX.ITEM WHERE CODIGO = 1");
                db().exec("INSERT INTO MERIX.ITEM (CODIGO, NOME, PRECO) VALUES (1, 'NOME 1', 10.5)");
                if (inTransaction) {
                    db().startTransaction();
                    db().exec("UPDATE MERIX.ITEM SET PRECO = PRECO WHERE CODIGO = 3");  // the session has written
                }
                Query q;
                openItems(q);
                if (readOneFirst) {
                    EXPECT_EQ(q.FieldByName("PRECO").AsFloat(), 10.5);
                }
                b.run(db());
                EXPECT_EQ(row(q), "1|NOME 1|10.5");
                EXPECT_EQ(q.FieldByName("NOME").AsVariant().asString(), "NOME 1");
                EXPECT_EQ(q.cellValue(0, 1).asString(), "NOME 1");
                q.Next();
                EXPECT_EQ(row(q), "2|NOME 2|21");
                EXPECT_EQ(q.RecordCount(), 3);
                q.First();
                EXPECT_EQ(row(q), "1|NOME 1|10.5");
                q.Close();
                if (db().inTransaction()) db().rollback();
            }
}

// Another session's commit between the open and the first read changes nothing of the row
// read, nor of the rows after it; the next open sees the commit.
TEST_F(FirstRow, AnotherSessionsCommitAfterTheOpenIsNotSeen) {
    auto other = openAnother();
    for (bool readOneFirst : {false, true}) {
        SCOPED_TRACE(readOneFirst ? "one field read before" : "nothing read before");
        Query q;
        openItems(q);
        const std::string before = row(q);
        q.Close();
        openItems(q);
        if (readOneFirst) {
            EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 1);
        }
        other->exec("UPDATE MERIX.ITEM SET NOME = NOME || '*', PRECO = PRECO + 1");
        EXPECT_EQ(row(q), before);
        q.Next();
        EXPECT_EQ(row(q), readOneFirst ? "2|NOME 2*|22" : "2|NOME 2|21") << "the second row as of the open";
        q.Close();
        openItems(q);
        EXPECT_EQ(row(q), readOneFirst ? "1|NOME 1**|12.5" : "1|NOME 1*|11.5");
    }
}

// An edit of the first row starts from the whole row as opened, whichever fields were read: the
// save writes the changed field and keeps the others, as a second session reads them; a cancel
// puts the row back as it was read.
TEST_F(FirstRow, EditOfTheFirstRowStartsFromTheWholeRow) {
    auto other = openAnother();
    const struct {
        const char* readBefore;  // field read before the edit, "" none
        bool post;
    } cases[] = {{"", true}, {"NOME", true}, {"PRECO", true}, {"", false}, {"CODIGO", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.readBefore) + (k.post ? " post" : " cancel"));
        db().exec("UPDATE MERIX.ITEM SET NOME = 'NOME 1', PRECO = 10.5 WHERE CODIGO = 1");
        Query q;
        q.RequestLive = true;
        openItems(q);
        if (*k.readBefore) q.FieldByName(k.readBefore).AsString();
        q.Edit();
        EXPECT_EQ(q.FieldByName("PRECO").OldValue().asFloat(), 10.5);
        q.FieldByName("NOME").AsString("NOVO");
        if (k.post) {
            q.Post();
            EXPECT_EQ(stored(*other, 1), "1|NOVO|10.5");
            EXPECT_EQ(row(q), "1|NOVO|10.5");
        } else {
            q.Cancel();
            EXPECT_EQ(row(q), "1|NOME 1|10.5");
            EXPECT_EQ(stored(*other, 1), "1|NOME 1|10.5");
        }
        q.Next();
        EXPECT_EQ(row(q), "2|NOME 2|21");
    }
}

// Opened again with other binds, or over another column set (fewer, more, other names and types,
// more columns than are read field by field), the first row is that open's own: nothing of the
// last open's row or fields shows.
TEST_F(FirstRow, ReopenReadsOnlyItsOwnRow) {
    Query q;
    q.RequestLive = true;
    openItems(q, 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "NOME 1");  // only this field read
    q.Close();
    openItems(q, 2);
    EXPECT_EQ(q.FieldByName("PRECO").AsFloat(), 21);
    EXPECT_EQ(row(q), "2|NOME 2|21");
    q.Close();
    openItems(q, 3);
    q.Edit();  // the row made whole without a field read
    q.Cancel();
    EXPECT_EQ(row(q), "3|NOME 3|31.5");
    q.Close();

    q.SQL.Clear();
    q.SQL.Add("SELECT PRECO AS NOME, NOME AS CODIGO FROM MERIX.ITEM WHERE CODIGO >= :c ORDER BY CODIGO");
    q.ParamByName("c").AsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.FieldByName("CODIGO").DataType(), FieldType::String);
    EXPECT_EQ(q.FieldByName("CODIGO").AsString(), "NOME 2");
    EXPECT_EQ(q.FieldByName("NOME").AsFloat(), 21);
    EXPECT_EQ(q.FindField("PRECO"), nullptr);
    q.Close();

    std::string select = "SELECT CODIGO";
    for (int i = 1; i <= 70; ++i) select += ", CODIGO + " + std::to_string(i) + " C" + std::to_string(i);
    q.SQL.Clear();
    q.SQL.Add(select + " FROM MERIX.ITEM WHERE CODIGO >= :c ORDER BY CODIGO");
    q.ParamByName("c").AsInteger(1);
    q.Open();
    ASSERT_EQ(q.FieldCount(), 71);
    EXPECT_EQ(q.FieldByName("C69").AsInteger(), 70);
    EXPECT_EQ(q.FieldByName("C3").AsVariant().asInt(), 4);
    EXPECT_EQ(q.FieldByName("C70").AsVariant().asInt(), 71);
    q.Next();
    EXPECT_EQ(q.FieldByName("C70").AsInteger(), 72);
    q.First();
    for (int i = 0; i < 71; ++i) EXPECT_EQ(q.Fields(i).AsInteger(), 1 + i) << i;
    q.Close();

    openItems(q, 1);
    EXPECT_EQ(row(q), "1|NOME 1|10.5");
}

// A column the statement does not type takes the type of its first value that is not Null,
// whether the first row is still in the statement or the value comes from a later row.
TEST_F(FirstRow, UntypedColumnsTakeTheTypeOfTheirFirstValue) {
    db().exec("INSERT INTO MERIX.ITEM (CODIGO, NOME, PRECO) VALUES (0, NULL, NULL)");
    const struct {
        const char* expression;
        int fetchChunk;
        FieldType type;
        const char* first;  // the first row's value as text
    } cases[] = {
        {"NVL(NOME, 'sem')", 1, FieldType::String, "sem"},
        {"CODIGO + 1", 1, FieldType::Integer, "1"},
        {"CODIGO * 1.5 + 0.25", 1, FieldType::Float, "0.25"},
        {"DECODE(CODIGO, 0, NULL, NOME)", 1, FieldType::String, ""},
        {"DECODE(CODIGO, 0, NULL, PRECO)", 100, FieldType::Float, ""},
        {"DECODE(CODIGO, 0, NULL, NOME)", 100, FieldType::String, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.expression) + " chunk " + std::to_string(k.fetchChunk));
        Query q;
        q.FetchChunk = k.fetchChunk;
        q.SQL.Add(std::string("SELECT ") + k.expression + " X FROM MERIX.ITEM ORDER BY CODIGO");
        q.Open();
        EXPECT_EQ(q.FieldByName("X").DataType(), k.type);
        EXPECT_EQ(q.FieldByName("X").AsString(), k.first);
        q.Next();
        EXPECT_FALSE(q.FieldByName("X").IsNull());
    }
}

// A reopened statement keeps the type its untyped column took from a first row holding a value
// (it does not look again); a first row holding Null fixes nothing, and another statement with
// a column of the same name starts afresh.
TEST_F(FirstRow, AnUntypedColumnKeepsOnlyATypeItsFirstRowGave) {
    const std::string byKey =
        "SELECT DECODE(:k, 0, DECODE(CODIGO, 1, NULL, CODIGO), 1, NOME, CODIGO) X FROM MERIX.ITEM ORDER BY CODIGO";
    const std::string nullFirst = "SELECT DECODE(CODIGO, 1, NULL, CODIGO * 1.5) X FROM MERIX.ITEM ORDER BY CODIGO";
    const struct {
        std::string sql;
        int k;
        FieldType type;
        int alignment;
        const char* first;
    } steps[] = {
        {byKey, 0, FieldType::Integer, 1, ""},  // from the second row: not kept
        {byKey, 1, FieldType::String, 0, "NOME 1"},
        {byKey, 1, FieldType::String, 0, "NOME 1"},
        {nullFirst, 0, FieldType::Float, 1, ""},  // the same column name, another statement
        {nullFirst, 0, FieldType::Float, 1, ""},
        {byKey, 2, FieldType::Integer, 1, "1"},
    };
    Query q;
    q.FetchChunk = 2;
    // The catalog's first looks after the fixture's writes may load it again, which translates
    // a statement anew (new columns, so a new field list): let that happen before.
    scalar("SELECT COUNT(*) FROM MERIX.ITEM");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.sql + " k=" + std::to_string(s.k));
        if (q.SQL.Text() != s.sql) {
            q.SQL.Clear();
            q.SQL.Add(s.sql);
        }
        if (q.Params.FindParam("k")) q.ParamByName("k").AsInteger(s.k);
        q.Open();
        EXPECT_EQ(q.FieldByName("X").DataType(), s.type);
        EXPECT_EQ(q.FieldByName("X").Alignment, s.alignment);
        EXPECT_EQ(q.FieldByName("X").AsString(), s.first);
        q.Close();
    }
}

}  // namespace
}  // namespace db::test
