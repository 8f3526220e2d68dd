// Numbers as a clerk types them into a field: the locale's separators, texts that are no number,
// values past what the field holds, and the computed column of a new record, which has no type
// of its own until a number is typed into it.
#include <gtest/gtest.h>

#include <string>

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace db::test {
namespace {

class TypedNumbers : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX_FIN.CONTA (ID NUMBER(10) PRIMARY KEY, QUANTIDADE INTEGER, VALOR NUMBER, "
                  "LIMITE NUMBER(12,2))");
        db().exec("INSERT INTO MERIX_FIN.CONTA (ID) VALUES (1)");
        base_.attach(conn());
    }
    void TearDown() override {
        base_.Close();
        TestDb::TearDown();
    }
    Database base_{"Data_Base"};
};

TEST_F(TypedNumbers, TextTypedIntoANumberFieldIsReadInTheLocaleOrRefusedWithItsText) {
    Query q("Data_Base");
    q.SQL.Add("SELECT ID, QUANTIDADE, VALOR FROM MERIX_FIN.CONTA");
    q.RequestLive = true;
    q.CachedUpdates = true;
    q.Open();
    ASSERT_EQ(q.FieldByName("QUANTIDADE").DataType(), FieldType::Integer);
    ASSERT_EQ(q.FieldByName("VALOR").DataType(), FieldType::Float);
    struct Case {
        const char* field;
        const char* typed;
        const char* stored;   // AsString after the write ("" when refused)
        const char* refusal;  // the start of the message ("" when taken)
    };
    const Case cases[] = {
        {"VALOR", "1.500,75", "1500.75", ""},
        {"VALOR", "1.234.567,5", "1234567.5", ""},
        {"VALOR", "1000,555", "1000.555", ""},
        {"VALOR", ",5", "0.5", ""},
        {"VALOR", "-12,5", "-12.5", ""},
        {"VALOR", "99999999999999999999999", "1e+23", ""},
        {"VALOR", "7.25", "", "Valor inválido para o campo VALOR: 7.25"},
        {"VALOR", "1.2345", "", "Valor inválido para o campo VALOR: 1.2345"},
        {"VALOR", "1e999", "", "Valor inválido para o campo VALOR: 1e999"},
        {"VALOR", "1e5", "", "Valor inválido para o campo VALOR: 1e5"},
        {"VALOR", "inf", "", "Valor inválido para o campo VALOR: inf"},
        {"VALOR", "abc", "", "Valor inválido para o campo VALOR: abc"},
        {"QUANTIDADE", "1234567890123456789", "1234567890123456789", ""},
        {"QUANTIDADE", "-9223372036854775808", "-9223372036854775808", ""},
        {"QUANTIDADE", "12345678901234567890", "", "Valor fora do limite para o campo QUANTIDADE: 12345678901234567890"},
        {"QUANTIDADE", "12345678901234567890123", "",
         "Valor fora do limite para o campo QUANTIDADE: 12345678901234567890123"},
        {"QUANTIDADE", "1.000", "1000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
        q.Edit();
        Field& f = q.FieldByName(c.field);
        f.Clear();
        if (*c.refusal) {
            try {
                f.setText(c.typed);
                ADD_FAILURE() << "taken as " << f.AsString();
            } catch (const std::exception& e) {
                EXPECT_EQ(std::string(e.what()), c.refusal);
            }
        } else {
            EXPECT_NO_THROW(f.setText(c.typed));
        }
        EXPECT_EQ(f.AsString(), c.stored);
        q.Cancel();
    }
}

// A computed column of a new record (no row gave it a type) becomes a number when a number is
// typed into it with the decimal comma, and is saved as one; other text stays text.
TEST_F(TypedNumbers, AComputedColumnOfANewRecordTakesATypedNumberAsANumber) {
    struct Case {
        const char* typed;
        FieldType type;
        const char* stored;
        const char* saved;  // as the NUMBER(12,2) column keeps it
    };
    const Case cases[] = {
        {"1.500,75", FieldType::Float, "1500.75", "1500.75"},
        {"1000,555", FieldType::Float, "1000.555", "1000.56"},
        {"abc", FieldType::String, "abc", ""},
        {"0800", FieldType::String, "0800", ""},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Query q("Data_Base");
        q.SQL.Add("SELECT C.ID, CASE WHEN NVL(C.LIMITE, 0) > 0 THEN C.LIMITE ELSE C.VALOR END AJUSTADO");
        q.SQL.Add("  FROM MERIX_FIN.CONTA C WHERE C.ID = :ID");
        UpdateSQL upd;
        upd.InsertSQL.setText("INSERT INTO MERIX_FIN.CONTA (ID, LIMITE) VALUES (:ID, :AJUSTADO)");
        q.UpdateObject = &upd;
        q.ParamByName("ID").AsInteger(++id);
        q.Open();
        q.Insert();
        q.FieldByName("ID").AsInteger(id);
        Field& f = q.FieldByName("AJUSTADO");
        f.setText(c.typed);
        EXPECT_EQ(f.DataType(), c.type);
        EXPECT_EQ(f.AsString(), c.stored);
        if (c.type != FieldType::Float) continue;
        q.Post();
        auto other = openAnother();
        EXPECT_EQ(scalarOn(*other, "SELECT LIMITE FROM MERIX_FIN.CONTA WHERE ID = " + std::to_string(id)).asString(),
                  c.saved);
    }
}

}  // namespace
}  // namespace db::test

namespace db::test {
namespace {

// A text read through an expression has no size of its own; the column its update object writes
// it into gives it one, so that a memo or edit stops there as on a plain column.
TEST_F(TypedNumbers, ATextReadThroughAnExpressionTakesTheSizeOfTheColumnItIsWrittenTo) {
    db().exec("CREATE TABLE MERIX_VEN.NOTA (ID NUMBER(10) PRIMARY KEY, OBS VARCHAR2(120), OBS_CURTA CHAR(8))");
    struct Case {
        const char* name;
        const char* modify;
        const char* insert;
        int obs, curta;
    };
    const Case cases[] = {
        {"written by the modify", "UPDATE /*PRG#1*/ MERIX_VEN.NOTA N SET OBS = :OBS, OBS_CURTA = :OBS_CURTA WHERE ID = :OLD_ID", "",
         120, 8},
        {"written by the insert", "", "INSERT INTO MERIX_VEN.NOTA (ID, OBS, OBS_CURTA) VALUES (:ID, :OBS, UPPER(:OBS_CURTA))",
         120, 0},
        {"written by neither", "UPDATE MERIX_VEN.NOTA SET OBS = 'x' WHERE ID = :OLD_ID", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Query q("Data_Base");
        q.SQL.Add("SELECT NVL(MAX(OBS), ' ') OBS, NVL(MAX(OBS_CURTA), ' ') OBS_CURTA, :ID ID");
        q.SQL.Add("  FROM MERIX_VEN.NOTA WHERE ID = :ID");
        UpdateSQL upd;
        upd.ModifySQL.setText(c.modify);
        upd.InsertSQL.setText(c.insert);
        q.UpdateObject = &upd;
        q.ParamByName("ID").AsInteger(1);
        q.Open();
        EXPECT_EQ(q.FieldByName("OBS").Size, c.obs);
        EXPECT_EQ(q.FieldByName("OBS_CURTA").Size, c.curta);
        q.Close();
        q.Open();  // and again at the next open of the same statement
        EXPECT_EQ(q.FieldByName("OBS").Size, c.obs);
    }
}

}  // namespace
}  // namespace db::test

namespace db::test {
namespace {

// A number rounded or truncated to decimals is a number with decimals even when the first row
// holds a whole one: typed by that first value it became an integer field, and an edit bound to
// it refused the decimal comma the clerk typed (an order item's ROUND(QUANTIDADE, 3) of 1 kg).
TEST_F(TypedNumbers, ANumberRoundedToDecimalsTakesDecimalsWhateverTheFirstRowHolds) {
    db().exec("UPDATE MERIX_FIN.CONTA SET QUANTIDADE = 4, VALOR = 1, LIMITE = 2");
    struct Caso {
        const char* coluna;
        FieldType tipo;
    };
    const Caso casos[] = {
        {"ROUND(VALOR, 3)", FieldType::Float},
        {"TRUNC(LIMITE, 2)", FieldType::Float},
        {"ROUND(VALOR)", FieldType::Float},
        {"ROUND(QUANTIDADE)", FieldType::Integer},
        {"ROUND(QUANTIDADE, 1)", FieldType::Float},
        {"TRUNC(SYSDATE)", FieldType::DateTime},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        Query q("Data_Base");
        q.SQL.Add(std::string("SELECT ID, ") + c.coluna + " X FROM MERIX_FIN.CONTA");
        q.RequestLive = true;
        q.CachedUpdates = true;
        q.Open();
        EXPECT_EQ(q.FieldByName("X").DataType(), c.tipo);
        if (c.tipo != FieldType::Float) continue;
        q.Edit();
        EXPECT_NO_THROW(q.FieldByName("X").setText("1,021"));
        EXPECT_DOUBLE_EQ(q.FieldByName("X").AsFloat(), 1.021);
        q.Cancel();
    }
}

}  // namespace
}  // namespace db::test
