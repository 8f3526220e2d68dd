// Two workstations saving the same row through update objects: a modify or delete matches the
// values the row read, so the second save of a changed or deleted row fails with the conflict text,
// keeps the clerk's edit and writes nothing; and the database messages of a save as the clerk
// reads them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace db::test {
namespace {

// One workstation: its own session, database name and dataset over the contacts, saving through
// statements that write every column and key the row by its id (as the windows' do).
struct Clerk {
    Clerk(const std::string& name, std::shared_ptr<Connection> conn, bool cached) : base(name) {
        base.attach(std::move(conn));
        upd.ModifySQL.Add(
            "UPDATE MERIX_VEN.CONTATO SET NOME = :NOME, FONE = :FONE, LIMITE = :LIMITE, NASC = :NASC, FOTO = :FOTO,"
            " ALTERADO = SYSDATE, OBS = NVL(:OBS, 'S/N') WHERE ID = :OLD_ID");
        upd.InsertSQL.Add(
            "INSERT INTO MERIX_VEN.CONTATO (ID, NOME, FONE, LIMITE, NASC, FOTO, ALTERADO, OBS)"
            " VALUES (:ID, :NOME, :FONE, :LIMITE, :NASC, :FOTO, SYSDATE, NVL(:OBS, 'S/N'))");
        upd.DeleteSQL.Add("DELETE FROM MERIX_VEN.CONTATO WHERE ID = :OLD_ID");
        q.DatabaseName = name;
        q.UpdateObject = &upd;
        q.CachedUpdates = cached;
        q.SQL.Add(
            "SELECT C.ID, C.NOME, C.FONE, C.LIMITE, C.NASC, C.FOTO, C.ALTERADO, C.OBS, C.ESTADO,"
            " C.NOME || ' (' || C.ID || ')' ROTULO"
            " FROM MERIX_VEN.CONTATO C ORDER BY C.ID");
        q.Open();
    }
    void edit(int id, const std::function<void(Query&)>& change) {
        ASSERT_TRUE(q.Locate("ID", Value(id)));
        q.Edit();
        change(q);
        q.Post();
    }
    void remove(int id) {
        ASSERT_TRUE(q.Locate("ID", Value(id)));
        q.Delete();
    }
    // The save: Post has written already when not cached; a cached dataset applies and commits.
    void save() {
        if (q.CachedUpdates) {
            q.ApplyUpdates();
            q.CommitUpdates();
        }
    }
    Database base;
    UpdateSQL upd;
    Query q;
};

class SaveConflicts : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec(
            "CREATE TABLE MERIX_VEN.CONTATO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(10) NOT NULL, FONE VARCHAR2(20),"
            " LIMITE NUMBER(5,2), NASC DATE, FOTO BLOB, ALTERADO DATE, OBS VARCHAR2(20), ESTADO VARCHAR2(1))");
        db().exec("INSERT INTO MERIX_VEN.CONTATO (ID, NOME, FONE, LIMITE, NASC, OBS) VALUES (1001, 'ALFA', '1111', 10.5,"
                  " TO_DATE('10/01/1980', 'DD/MM/YYYY'), 'X')");
        db().exec("INSERT INTO MERIX_VEN.CONTATO (ID, NOME) VALUES (1002, 'BETA')");  // NULL phone, limit, date, photo
        second_ = openAnother();
    }
    void TearDown() override {
        second_.reset();
        TestDb::TearDown();
    }
    std::string stored(int id, const std::string& column) {
        ParamList p;
        p.add("ID", Value(id));
        Value v = scalar("SELECT " + column + " FROM MERIX_VEN.CONTATO WHERE ID = :ID", &p);
        return v.isNull() ? "<null>" : v.asString();
    }
    std::shared_ptr<Connection> second_;
};

struct ConflictCase {
    const char* name;
    int id;
    std::function<void(Clerk&)> first;   // what the first workstation saves meanwhile
    std::function<void(Clerk&)> second;  // what the second one then tries to save
    bool conflict;
    std::vector<std::pair<const char*, const char*>> after;  // column -> stored text afterwards
};

const auto setText = [](const char* field, const char* text) {
    return [=](Query& q) { q.FieldByName(field).AsString(text); };
};

std::vector<ConflictCase> conflictCases() {
    return {
        {"modify vs modify, different columns", 1001, [](Clerk& a) { a.edit(1001, setText("FONE", "2222")); },
         [](Clerk& b) { b.edit(1001, setText("NOME", "ALFA B")); }, true, {{"FONE", "2222"}, {"NOME", "ALFA"}}},
        {"modify vs modify, same column", 1001, [](Clerk& a) { a.edit(1001, setText("NOME", "DE A")); },
         [](Clerk& b) { b.edit(1001, setText("NOME", "DE B")); }, true, {{"NOME", "DE A"}}},
        {"NULL original the first clerk filled", 1002, [](Clerk& a) { a.edit(1002, setText("FONE", "3333")); },
         [](Clerk& b) { b.edit(1002, setText("NOME", "BETA B")); }, true, {{"FONE", "3333"}, {"NOME", "BETA"}}},
        {"NULL originals nobody changed", 1002, [](Clerk&) {}, [](Clerk& b) { b.edit(1002, setText("NOME", "BETA B")); },
         false, {{"NOME", "BETA B"}, {"FONE", "<null>"}}},
        {"a date the first clerk changed", 1001, [](Clerk& a) { a.edit(1001, setText("NASC", "11/01/1980")); },
         [](Clerk& b) { b.edit(1001, setText("FONE", "4444")); }, true, {{"FONE", "1111"}}},
        {"a number the first clerk changed", 1001,
         [](Clerk& a) { a.edit(1001, [](Query& q) { q.FieldByName("LIMITE").AsFloat(10.51); }); },
         [](Clerk& b) { b.edit(1001, setText("FONE", "4444")); }, true, {{"LIMITE", "10.51"}, {"FONE", "1111"}}},
        {"a photo the first clerk changed", 1002,
         [](Clerk& a) { a.edit(1002, [](Query& q) { q.FieldByName("FOTO").AsBlob(Blob{1, 2, 3}); }); },
         [](Clerk& b) { b.edit(1002, setText("NOME", "BETA B")); }, true, {{"NOME", "BETA"}, {"LENGTH(FOTO)", "3"}}},
        {"modify vs delete", 1001, [](Clerk& a) { a.remove(1001); }, [](Clerk& b) { b.edit(1001, setText("NOME", "DE B")); },
         true, {{"COUNT(*)", "<null>"}}},
        {"delete vs modify", 1001, [](Clerk& a) { a.edit(1001, setText("FONE", "2222")); }, [](Clerk& b) { b.remove(1001); },
         true, {{"FONE", "2222"}}},
        {"the same change at both", 1001, [](Clerk& a) { a.edit(1001, setText("FONE", "2222")); },
         [](Clerk& b) { b.edit(1001, setText("FONE", "2222")); }, false, {{"FONE", "2222"}}},
        // What the statement computes itself (ALTERADO = SYSDATE) is no clerk's value: a save
        // of the other workstation's a second earlier changes it and still loses nothing.
        {"the same change at both, a second apart", 1001,
         [](Clerk& a) {
             a.edit(1001, setText("FONE", "2222"));
             a.save();
             a.base.connection().exec("UPDATE MERIX_VEN.CONTATO SET ALTERADO = ALTERADO - 1 / 86400 WHERE ID = 1001");
         },
         [](Clerk& b) { b.edit(1001, setText("FONE", "2222")); }, false, {{"FONE", "2222"}}},
        {"the same change at both, another column too", 1001, [](Clerk& a) { a.edit(1001, setText("FONE", "2222")); },
         [](Clerk& b) {
             b.edit(1001, [](Query& q) {
                 q.FieldByName("FONE").AsString("2222");
                 q.FieldByName("NOME").AsString("ALFA B");
             });
         },
         false, {{"FONE", "2222"}, {"NOME", "ALFA B"}}},
        {"a column the save does not write", 1001,
         [](Clerk& a) { a.q.database().connection().exec("UPDATE MERIX_VEN.CONTATO SET ESTADO = 'C' WHERE ID = 1001"); },
         [](Clerk& b) { b.edit(1001, setText("FONE", "6666")); }, false, {{"FONE", "6666"}, {"ESTADO", "C"}}},
        {"a column the delete does not write", 1001,
         [](Clerk& a) { a.q.database().connection().exec("UPDATE MERIX_VEN.CONTATO SET ESTADO = 'C' WHERE ID = 1001"); },
         [](Clerk& b) { b.remove(1001); }, true, {{"ESTADO", "C"}}},
        {"another row", 1002, [](Clerk& a) { a.edit(1001, setText("FONE", "2222")); },
         [](Clerk& b) { b.edit(1002, setText("FONE", "5555")); }, false, {{"FONE", "5555"}}},
    };
}

TEST_F(SaveConflicts, SecondSaveOfAChangedRowFailsAndWritesNothing) {
    for (bool cached : {true, false}) {
        for (const ConflictCase& c : conflictCases()) {
            SCOPED_TRACE(std::string(c.name) + (cached ? " (cached)" : " (posted)"));
            // A fresh pair of rows for every case.
            db().exec("DELETE FROM MERIX_VEN.CONTATO WHERE ID > 1002");
            db().exec("UPDATE MERIX_VEN.CONTATO SET NOME = 'ALFA', FONE = '1111', LIMITE = 10.5, NASC ="
                      " TO_DATE('10/01/1980', 'DD/MM/YYYY'), FOTO = NULL, OBS = 'X', ESTADO = NULL WHERE ID = 1001");
            if (scalar("SELECT COUNT(*) FROM MERIX_VEN.CONTATO WHERE ID = 1001").asInt() == 0)
                db().exec("INSERT INTO MERIX_VEN.CONTATO (ID, NOME, FONE, LIMITE, NASC, OBS) VALUES (1001, 'ALFA', '1111',"
                          " 10.5, TO_DATE('10/01/1980', 'DD/MM/YYYY'), 'X')");
            db().exec("UPDATE MERIX_VEN.CONTATO SET NOME = 'BETA', FONE = NULL, LIMITE = NULL, NASC = NULL, FOTO = NULL,"
                      " OBS = NULL WHERE ID = 1002");
            auto a = std::make_unique<Clerk>("Base_A", conn(), cached);
            auto b = std::make_unique<Clerk>("Base_B", second_, cached);
            // The second clerk also has another row's change in the same save: it must not stay
            // half written when the save is refused.
            const bool twoRows = cached && c.id == 1001;
            if (twoRows) b->edit(1002, setText("OBS", "DE B"));
            c.first(*a);
            a->save();
            bool refused = false;
            try {
                c.second(*b);
                b->save();
            } catch (const DatasetError& e) {
                refused = true;
                EXPECT_NE(std::string(e.what()).find(kRecordChangedText), std::string::npos) << e.what();
            }
            EXPECT_EQ(refused, c.conflict);
            for (auto& [column, text] : c.after) {
                if (std::string(column) == "COUNT(*)") {
                    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.CONTATO WHERE ID = 1001").asInt(), 0);
                    continue;
                }
                EXPECT_EQ(stored(c.id, column), text) << column;
            }
            EXPECT_FALSE(second_->inTransaction());
            if (!refused) continue;
            // Nothing of the refused save stays written, and the clerk's edit is still there to be
            // saved again or given up.
            if (twoRows) {
                EXPECT_EQ(stored(1002, "OBS"), "<null>");
            }
            if (cached) {
                EXPECT_TRUE(b->q.UpdatesPending());
                b->q.CancelUpdates();
            } else if (b->q.State() == dsEdit) {
                EXPECT_TRUE(b->q.Modified());
                b->q.Cancel();
            }
            EXPECT_TRUE(b->q.Locate("ID", Value(c.id))) << "the record is not lost";
        }
    }
}

// A clerk saving the same row again (an insert then changes, a change then another) compares with
// what the row holds after the first save: the statement's own values (SYSDATE, NVL's default),
// a rounded number, and they show on screen.
TEST_F(SaveConflicts, OwnSavesInARowDoNotConflict) {
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "posted");
        db().exec("DELETE FROM MERIX_VEN.CONTATO WHERE ID = 1003");
        Clerk b("Base_B", second_, cached);
        b.q.Append();
        b.q.FieldByName("ID").AsInteger(1003);
        b.q.FieldByName("NOME").AsString("NOVO");
        b.q.FieldByName("LIMITE").AsFloat(1.234);
        b.q.Post();
        b.save();
        EXPECT_EQ(b.q.FieldByName("OBS").AsString(), "S/N");
        EXPECT_FALSE(b.q.FieldByName("ALTERADO").IsNull());
        EXPECT_DOUBLE_EQ(b.q.FieldByName("LIMITE").AsFloat(), 1.23);
        for (const char* fone : {"1", "2"}) {
            b.edit(1003, [&](Query& q) {
                q.FieldByName("FONE").AsString(fone);
                q.FieldByName("LIMITE").AsFloat(2.345);
                q.FieldByName("OBS").Clear();
            });
            b.save();
            EXPECT_EQ(stored(1003, "FONE"), fone);
        }
        b.remove(1003);
        b.save();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.CONTATO WHERE ID = 1003").asInt(), 0);
    }
}

// A save applied again without CommitUpdates (windows that apply after every post) writes the
// same rows again and does not take its own earlier write for another workstation's.
TEST_F(SaveConflicts, ApplyingAgainWithoutCommitUpdates) {
    Clerk b("Base_B", second_, true);
    b.edit(1001, setText("FONE", "7777"));
    b.q.ApplyUpdates();
    b.edit(1002, setText("FONE", "8888"));
    b.q.ApplyUpdates();
    EXPECT_EQ(stored(1001, "FONE"), "7777");
    EXPECT_EQ(stored(1002, "FONE"), "8888");
}

}  // namespace
}  // namespace db::test
