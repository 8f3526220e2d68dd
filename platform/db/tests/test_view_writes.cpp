// A view that takes writes through INSTEAD OF triggers reports the rows its statement changed, so
// a save through it is told apart from one that met no row.
#include <sqlite3.h>

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace db::test {
namespace {

// The fixture holds a table and a view over it whose ROTULO column is computed, so each write to
// the view has to be carried to the table by a trigger. The triggers handle ID and NOME only, and
// the update trigger finds its row by OLD.ID.
class ViewWrites : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX_VEN.LIGACAO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(10))");
        db().exec("CREATE VIEW MERIX_VEN.V_LIGACAO AS SELECT L.ID, L.NOME, UPPER(L.NOME) ROTULO FROM MERIX_VEN.LIGACAO L");
        // The quoted names contain a dot and are each one SQLite identifier, not a schema and a
        // table. They must match the names under which the table and view above were stored, or
        // creating the trigger fails and the assertion prints its text.
        for (const char* t :
             {"CREATE TRIGGER \"V_LIGACAO.INS\" INSTEAD OF INSERT ON \"MERIX_VEN.V_LIGACAO\" FOR EACH ROW BEGIN"
              " INSERT INTO \"MERIX_VEN.LIGACAO\" (ID, NOME) VALUES (NEW.ID, NEW.NOME); END",
              "CREATE TRIGGER \"V_LIGACAO.UPD\" INSTEAD OF UPDATE ON \"MERIX_VEN.V_LIGACAO\" FOR EACH ROW BEGIN"
              " UPDATE \"MERIX_VEN.LIGACAO\" SET NOME = NEW.NOME WHERE ID = OLD.ID; END",
              "CREATE TRIGGER \"V_LIGACAO.DEL\" INSTEAD OF DELETE ON \"MERIX_VEN.V_LIGACAO\" FOR EACH ROW BEGIN"
              " DELETE FROM \"MERIX_VEN.LIGACAO\" WHERE ID = OLD.ID; END"})
            ASSERT_EQ(sqlite3_exec(db().handle(), t, nullptr, nullptr, nullptr), SQLITE_OK) << t;
    }
};

TEST_F(ViewWrites, StatementsOnTheViewCountTheRowsTheyChanged) {
    Database base("Data_Base");
    base.attach(conn());
    struct Caso {
        const char* sql;
        int linhas;
    };
    // The cases share one table and depend on their order. The first leaves ID 1, the second
    // copies it to ID 11, so the update meets 2 rows. ID 99 meets none, and deleting ID 11 gives 1
    // and then 0. ID 1 remains for the final count.
    for (const Caso& c : {Caso{"INSERT INTO MERIX_VEN.V_LIGACAO (ID, NOME) VALUES (1, 'um')", 1},
                          Caso{"INSERT INTO MERIX_VEN.V_LIGACAO (ID, NOME) SELECT ID + 10, NOME FROM MERIX_VEN.LIGACAO", 1},
                          Caso{"UPDATE MERIX_VEN.V_LIGACAO SET NOME = 'dois'", 2},
                          Caso{"UPDATE MERIX_VEN.V_LIGACAO SET NOME = 'x' WHERE ID = 99", 0},
                          Caso{"DELETE FROM MERIX_VEN.V_LIGACAO WHERE ID = 11", 1},
                          Caso{"DELETE FROM MERIX_VEN.V_LIGACAO WHERE ID = 11", 0}}) {
        SCOPED_TRACE(c.sql);
        Query q("Data_Base");
        q.SQL.Add(c.sql);
        q.ExecSQL();
        // SQLite's own change counter leaves out rows handled by INSTEAD OF triggers, so a count
        // taken from it alone would be 0 in every case.
        EXPECT_EQ(q.RowsAffected(), c.linhas);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.LIGACAO").asInt(), 1);
}

// A cached delete through the view is written; the same delete after another workstation
// removed the row is refused as a changed record.
TEST_F(ViewWrites, CachedDeleteThroughTheViewMeetsTheOtherWorkstationsDeletion) {
    db().exec("INSERT INTO MERIX_VEN.LIGACAO (ID, NOME) VALUES (1, 'um')");
    db().exec("INSERT INTO MERIX_VEN.LIGACAO (ID, NOME) VALUES (2, 'dois')");
    Database base("Data_Base");
    base.attach(conn());
    // Declared before the query that keeps a pointer to it, so it is destroyed after the query.
    UpdateSQL upd;
    upd.DeleteSQL.Add("DELETE FROM MERIX_VEN.V_LIGACAO WHERE ID = :OLD_ID");
    Query q("Data_Base");
    q.SQL.Add("SELECT * FROM MERIX_VEN.V_LIGACAO ORDER BY ID");
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    q.Open();
    q.Delete();
    EXPECT_NO_THROW(q.ApplyUpdates());
    q.CommitUpdates();
    // Row 2 was fetched by the query before this deletion, so its cached delete now matches no
    // row.
    openAnother()->exec("DELETE FROM MERIX_VEN.LIGACAO WHERE ID = 2");
    q.Delete();
    EXPECT_THROW(q.ApplyUpdates(), std::exception);
    // The refused delete stays in the cache. The table is empty because ID 1 went through the view
    // and ID 2 through the other connection.
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.LIGACAO").asInt(), 0);
}

}  // namespace
}  // namespace db::test
