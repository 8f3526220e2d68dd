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
        fillItems();
        base_.attach(conn());
    }
    // The three items as the fixture makes them, whatever a test did to them.
    void fillItems() {
        db().exec("DELETE FROM MERIX.ITEM");
        for (int i = 1; i <= 3; ++i) {
            ParamList p;
            p.add("c", i);
            p.add("n", "NOME " + std::to_string(i));
            p.add("p", 10.5 * i);
            db().exec("INSERT INTO MERIX.ITEM (CODIGO, NOME, PRECO) VALUES (:c, :n, :p)", &p);
        }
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

// A query that reads one row lists no row until one is needed: whatever first needs the row
// list after such an open (a move, a count, a bookmark, a grid's rows, a search, an edit, a
// refresh) finds the row as this open read it, with another session's commit since the last
// open, and the rows after it in order; the last open's record, read whole or listed, shows
// nothing of its own.
TEST_F(FirstRow, WhateverFirstNeedsTheRowListFindsTheOpenedRow) {
    auto other = openAnother();
    const std::string row1 = "1|NOME 1*|11.5", row2 = "2|NOME 2*|22", row3 = "3|NOME 3*|32.5";
    auto flags = [](Query& q) {
        return std::to_string(q.RecNo()) + (q.Bof() ? " bof" : "") + (q.Eof() ? " eof" : "");
    };
    const struct {
        const char* what;
        int from;                             // the first item read
        std::function<void(Query&)> prepare;  // before the open
        std::function<std::string(Query&)> run;
        std::string expected;
    } cases[] = {
        {"fields read", 1, {}, [&](Query& q) { return row(q) + " " + flags(q); }, row1 + " 1 bof"},
        {"Next, Prior", 1, {},
         [&](Query& q) {
             q.Next();
             std::string s = row(q) + " " + flags(q);
             q.Prior();
             return s + " / " + row(q) + " " + flags(q);
         },
         row2 + " 2 / " + row1 + " 1"},
        {"Last, First", 1, {},
         [&](Query& q) {
             q.Last();
             std::string s = row(q) + " " + flags(q);
             q.First();
             return s + " / " + row(q) + " " + flags(q);
         },
         row3 + " 3 eof / " + row1 + " 1 bof"},
        {"counts", 1, {},
         [&](Query& q) {
             std::string s = std::to_string(q.fetchedCount()) + (q.IsEmpty() ? " empty" : "") +
                             (q.fetchComplete() ? " complete" : "");
             s += " " + std::to_string(q.RecordCount());
             s += " " + std::to_string(q.fetchedCount());
             return s + " " + row(q) + " " + flags(q);
         },
         "1 3 3 " + row1 + " 1 bof"},
        {"a grid's rows", 1, {},
         [&](Query& q) {
             std::string s = q.cellValue(0, 1).asString() + " " + q.cellText(0, 0);
             s += " " + std::to_string(q.fetchMore(5));
             s += " " + q.cellValue(2, 1).asString();
             return s + " " + row(q) + " " + flags(q);
         },
         "NOME 1* 1 2 NOME 3* " + row1 + " 1 bof"},
        {"the current record's bookmark, away and back", 1, {},
         [&](Query& q) {
             const Bookmark b = q.GetBookmark();
             std::string s = q.rowBookmark(0) == b ? "same" : "other";
             q.Last();
             q.GotoBookmark(b);
             return s + " " + row(q) + " " + flags(q);
         },
         "same " + row1 + " 1 bof"},
        {"a grid row's bookmark, away and back", 1, {},
         [&](Query& q) {
             const Bookmark b = q.rowBookmark(0);
             std::string s = q.BookmarkValid(b) ? "valid" : "invalid";
             q.Next();
             s += q.rowOf(b) == 0 ? " at 0" : " elsewhere";
             q.GotoBookmark(b);
             return s + " " + row(q) + " " + flags(q);
         },
         "valid at 0 " + row1 + " 1 bof"},
        {"Locate a later row, then the first", 1, {},
         [&](Query& q) {
             std::string s = q.Locate("CODIGO", Value(2)) ? row(q) : "not found";
             s += q.Locate("NOME", Value("NOME 1*")) ? " / " + row(q) : " / not found";
             return s + " " + flags(q);
         },
         row2 + " / " + row1 + " 1 bof"},
        {"Refresh after another commit", 1, {},
         [&](Query& q) {
             other->exec("UPDATE MERIX.ITEM SET NOME = 'OUTRO' WHERE CODIGO = 1");
             std::string s = row(q);
             q.Refresh();
             return s + " / " + row(q) + " " + flags(q);
         },
         row1 + " / 1|OUTRO|11.5 1 bof"},
        {"Edit, Post", 1, {},
         [&](Query& q) {
             q.Edit();
             q.FieldByName("PRECO").AsFloat(99);
             q.Post();
             return stored(*other, 1) + " " + row(q) + " " + flags(q);
         },
         "1|NOME 1*|99 1|NOME 1*|99 1 bof"},
        {"Edit, Cancel", 1, {},
         [&](Query& q) {
             q.Edit();
             q.FieldByName("NOME").AsString("X");
             q.Cancel();
             return row(q) + " " + flags(q);
         },
         row1 + " 1 bof"},
        {"Insert before it, Cancel", 1, {},
         [&](Query& q) {
             q.Insert();
             std::string s = q.FieldByName("CODIGO").IsNull() ? "new" : "old";
             q.Cancel();
             return s + " " + row(q) + " " + std::to_string(q.RecordCount()) + " " + flags(q);
         },
         "new " + row1 + " 3 1 bof"},
        {"Delete it", 1, {},
         [&](Query& q) {
             q.Delete();
             return stored(*other, 1) + " " + row(q) + " " + std::to_string(q.RecordCount()) + " " + flags(q);
         },
         "- " + row2 + " 2 1 bof"},
        {"unidirectional: Next, then back refused", 1, [](Query& q) { q.UniDirectional = true; },
         [&](Query& q) {
             q.Next();
             std::string s = row(q);
             try {
                 q.First();
                 s += " / went back";
             } catch (const DatasetError&) {
                 s += " / refused";
             }
             return s + " " + flags(q);
         },
         row2 + " / refused 2"},
        {"cached edit, closed, opened again", 1, [](Query& q) { q.CachedUpdates = true; },
         [&](Query& q) {
             q.Edit();
             q.FieldByName("NOME").AsString("CACHE");
             q.Post();
             std::string s = q.UpdatesPending() ? "pending" : "none";
             q.Close();
             openItems(q);
             s += q.UpdatesPending() ? " pending" : " none";
             s += q.updateStatus() == usUnmodified ? " unmodified" : " changed";
             return s + " " + row(q) + " " + flags(q);
         },
         "pending none unmodified " + row1 + " 1 bof"},
        {"the only row: Next, Prior", 3, {},
         [&](Query& q) {
             q.Next();
             std::string s = row(q) + " " + flags(q);
             q.Prior();
             return s + " / " + row(q) + " " + flags(q) + " " + std::to_string(q.RecordCount());
         },
         row3 + " 1 eof / " + row3 + " 1 bof 1"},
        {"the only row: bookmark, Last, back", 3, {},
         [&](Query& q) {
             const Bookmark b = q.GetBookmark();
             q.Last();
             q.GotoBookmark(b);
             return row(q) + " " + flags(q) + " " + std::to_string(q.fetchedCount());
         },
         row3 + " 1 bof 1"},
    };
    for (const auto& k : cases)
        for (bool listedBefore : {false, true}) {
            SCOPED_TRACE(std::string(k.what) + (listedBefore ? ", the last open's rows listed" : ", the last open's row read"));
            fillItems();
            Query q;
            q.RequestLive = true;
            if (k.prepare) k.prepare(q);
            openItems(q, k.from);
            (void)row(q);  // every field of the record the next open reads into
            if (listedBefore) q.fetchTo(1);  // row 0 listed, the next one read
            q.Close();
            other->exec("UPDATE MERIX.ITEM SET NOME = NOME || '*', PRECO = PRECO + 1");
            openItems(q, k.from);
            EXPECT_EQ(k.run(q), k.expected);
            q.Close();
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
