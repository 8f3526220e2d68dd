// The size of a stored large object as the statements ask for it (DBMS_LOB.GETLENGTH): bytes of
// a BLOB, characters of a CLOB, NULL for no object, and the size shown in KB or MB with the
// number mask the file lists use.
#include <string>

#include "TestDb.h"

namespace db::test {
namespace {

class Lobs : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.ARQUIVOS (ID NUMBER(6), B BLOB, C CLOB)");
    }
    void grava(int id, const Value& b, const Value& c) {
        ParamList p;
        p.add("ID", Value(int64_t(id)));
        p.add("B", b);
        p.add("C", c);
        db().exec("INSERT INTO MERIX.ARQUIVOS (ID, B, C) VALUES (:ID, :B, :C)", &p);
    }
};

TEST_F(Lobs, GetLengthCountsBytesOfABlobAndCharactersOfAClob) {
    grava(1, Value(Blob{0, 1, 2, 0xFF, 0}), Value(std::string("ação")));
    grava(2, Value(Blob(1536, 7)), Value(std::string("x")));
    grava(3, Value(), Value());
    EXPECT_EQ(rows("SELECT ID, DBMS_LOB.GETLENGTH(B), dbms_lob.getlength(C) FROM MERIX.ARQUIVOS ORDER BY ID"),
              (std::vector<std::string>{"1|5|4", "2|1536|1", "3|<null>|<null>"}));
    // The size as a file list shows it.
    EXPECT_EQ(rows("SELECT TRIM(TO_CHAR(DBMS_LOB.GETLENGTH(B) / 1024, '999,999.00')) || ' KB' FROM MERIX.ARQUIVOS "
                   "WHERE ID = 2"),
              (std::vector<std::string>{"1.50 KB"}));
    EXPECT_NE(oraCode([&] { db().exec("SELECT DBMS_LOB.GETLENGTH(B, C) FROM MERIX.ARQUIVOS"); }), 0);
}

}  // namespace
}  // namespace db::test
