// A save whose statement writes a column the window read through an expression (ROUND(C.QTD, 3)
// QTD, NVL, CASE): another workstation's change of that column is caught as a change of a column
// read as it is; an expression the row alone cannot give again refuses the update object.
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

const char* const kModify =
    "UPDATE MERIX_VEN.ITEM_X SET QTD = :QTD, FLAG = NVL(:FLAG, 0), TIPO = DECODE(:TIPO, 'UN', 'U', 'KG', 'P', :TIPO),"
    " OBS = :OBS WHERE ID = :OLD_ID";
const char* const kSelect =
    "SELECT C.ID, ROUND(C.QTD, 3) QTD, NVL(C.FLAG, 0) FLAG,"
    " CASE C.TIPO WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' ELSE C.TIPO END TIPO, C.OBS, P.NOME"
    " FROM MERIX_VEN.ITEM_X C, MERIX_VEN.PROD_X P WHERE P.ID = C.ID_PROD ORDER BY C.ID";

class ExpressionConflicts : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX_VEN.PROD_X (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20), QTD NUMBER(12,5))");
        db().exec("CREATE TABLE MERIX_VEN.ITEM_X (ID NUMBER(10) PRIMARY KEY, ID_PROD NUMBER(10), QTD NUMBER(12,5),"
                  " FLAG NUMBER(1), TIPO VARCHAR2(1), OBS VARCHAR2(20))");
        db().exec("INSERT INTO MERIX_VEN.PROD_X (ID, NOME, QTD) VALUES (7, 'PICANHA', 9)");
        db().exec("INSERT INTO MERIX_VEN.ITEM_X (ID, ID_PROD, QTD, FLAG, TIPO, OBS) VALUES (1, 7, 2.5, NULL, 'U', 'A')");
        base_.attach(conn());
        other_ = openAnother();
    }
    void TearDown() override {
        q_.Close();
        other_.reset();
        TestDb::TearDown();
    }
    void open(const std::string& select, const std::string& modify = kModify) {
        q_.Close();
        q_.UpdateObject = &upd_;
        q_.SQL.setText(select);
        upd_.Name = "UpdItemX";
        upd_.ModifySQL.setText(modify);
        q_.Open();
    }
    // The clerk's edit and save; the text of the refusal, "" when it saved.
    std::string save(const std::function<void(Query&)>& change) {
        try {
            q_.Edit();
            change(q_);
            q_.Post();
            return {};
        } catch (const OraError& e) {
            q_.Cancel();
            return e.what();
        }
    }
    std::string stored(const char* column) {
        Value v = scalar(std::string("SELECT ") + column + " FROM MERIX_VEN.ITEM_X WHERE ID = 1");
        return v.isNull() ? "<null>" : v.asString();
    }
    Database base_{"Data_Base"};
    UpdateSQL upd_;
    Query q_;
    std::shared_ptr<Connection> other_;
};

TEST_F(ExpressionConflicts, AnotherWorkstationsChangeOfAColumnReadThroughAnExpressionIsCaught) {
    struct Case {
        const char* name;
        const char* otherWrites;  // the other workstation's change, committed
        std::function<void(Query&)> clerk;
        const char* column;  // the column the other workstation wrote, as it stays
        const char* kept;
    } cases[] = {
        {"rounded quantity, both change it", "UPDATE MERIX_VEN.ITEM_X SET QTD = 4 WHERE ID = 1",
         [](Query& q) { q.FieldByName("QTD").AsFloat(3); }, "QTD", "4"},
        {"rounded quantity, the clerk changes another column", "UPDATE MERIX_VEN.ITEM_X SET QTD = 4 WHERE ID = 1",
         [](Query& q) { q.FieldByName("OBS").AsString("B"); }, "QTD", "4"},
        {"a flag read through NVL", "UPDATE MERIX_VEN.ITEM_X SET FLAG = 1 WHERE ID = 1",
         [](Query& q) { q.FieldByName("OBS").AsString("B"); }, "FLAG", "1"},
        {"a unit read through CASE", "UPDATE MERIX_VEN.ITEM_X SET TIPO = 'P' WHERE ID = 1",
         [](Query& q) { q.FieldByName("QTD").AsFloat(3); }, "TIPO", "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("UPDATE MERIX_VEN.ITEM_X SET QTD = 2.5, FLAG = NULL, TIPO = 'U', OBS = 'A' WHERE ID = 1");
        open(kSelect);
        other_->exec(c.otherWrites);
        other_->commit();
        EXPECT_EQ(save(c.clerk), kRecordChangedText);
        EXPECT_EQ(stored(c.column), c.kept);
        EXPECT_EQ(stored("OBS"), "A");
    }
}

TEST_F(ExpressionConflicts, ReadThroughASubQueryOfTheStatement) {
    open("SELECT X.*, X.QTD * 2 DOBRO FROM (SELECT C.ID, ROUND(C.QTD, 3) QTD, NVL(C.FLAG, 0) FLAG, C.TIPO, C.OBS"
         " FROM MERIX_VEN.ITEM_X C) X ORDER BY X.ID",
         "UPDATE MERIX_VEN.ITEM_X SET QTD = :QTD WHERE ID = :OLD_ID");
    other_->exec("UPDATE MERIX_VEN.ITEM_X SET QTD = 4 WHERE ID = 1");
    other_->commit();
    EXPECT_EQ(save([](Query& q) { q.FieldByName("QTD").AsFloat(3); }), kRecordChangedText);
    EXPECT_EQ(stored("QTD"), "4");
}

// With nobody else writing, saves go through one after the other: after each the record holds
// what the expression now gives (a quantity typed with five decimals reads back rounded).
TEST_F(ExpressionConflicts, SavesInTurnWithoutAnotherWorkstation) {
    open(kSelect);
    EXPECT_EQ(save([](Query& q) { q.FieldByName("QTD").AsFloat(2.12345); }), "");
    EXPECT_EQ(stored("QTD"), "2.12345");
    EXPECT_DOUBLE_EQ(q_.FieldByName("QTD").AsFloat(), 2.123);
    EXPECT_EQ(save([](Query& q) { q.FieldByName("TIPO").AsString("KG"); }), "");
    EXPECT_EQ(stored("TIPO"), "P");
    EXPECT_EQ(save([](Query& q) { q.FieldByName("OBS").AsString("C"); }), "");
    EXPECT_EQ(stored("OBS"), "C");
    EXPECT_EQ(stored("FLAG"), "0");
}

// A written column whose field reads another table too cannot be compared on the row: the update
// object refuses before writing, naming the column. Read as it is beside, it is compared so.
TEST_F(ExpressionConflicts, AnExpressionTheRowCannotGiveRefusesTheUpdateObject) {
    const char* const modify = "UPDATE MERIX_VEN.ITEM_X SET QTD = :QTD WHERE ID = :OLD_ID";
    open("SELECT C.ID, NVL(C.QTD, P.QTD) QTD FROM MERIX_VEN.ITEM_X C, MERIX_VEN.PROD_X P WHERE P.ID = C.ID_PROD", modify);
    std::string refusal = save([](Query& q) { q.FieldByName("QTD").AsFloat(3); });
    EXPECT_NE(refusal.find("UpdItemX"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("QTD"), std::string::npos) << refusal;
    EXPECT_EQ(stored("QTD"), "2.5");

    open("SELECT C.ID, NVL(C.QTD, P.QTD) QTD, C.QTD QTD_GRAVADA FROM MERIX_VEN.ITEM_X C, MERIX_VEN.PROD_X P"
         " WHERE P.ID = C.ID_PROD",
         modify);
    other_->exec("UPDATE MERIX_VEN.ITEM_X SET QTD = 4 WHERE ID = 1");
    other_->commit();
    EXPECT_EQ(save([](Query& q) { q.FieldByName("QTD").AsFloat(3); }), kRecordChangedText);
    EXPECT_EQ(stored("QTD"), "4");
    q_.Refresh();
    EXPECT_EQ(save([](Query& q) { q.FieldByName("QTD").AsFloat(3); }), "");
    EXPECT_EQ(stored("QTD"), "3");
}

}  // namespace
}  // namespace db::test
