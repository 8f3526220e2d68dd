// The text a masked text field shows: its stored value laid into the edit mask, as the edit shows
// it; what it stores, its edit text and what it reads stay the stored value.
#include <gtest/gtest.h>

#include <string>

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/FieldMask.h"
#include "platform/db/Query.h"

namespace db::test {
namespace {

TEST(FieldMask, StoredValuesShowLaidIntoTheirMask) {
    struct Case {
        const char* mask;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        // Literals left out of the stored value: they are put back between its characters.
        {"99.999.999/9999-99;0;_", "33445566000186", "33.445.566/0001-86"},
        {"999.999.999-99;0;_", "52998224725", "529.982.247-25"},
        {"999.99999.99-9;0;_", "12345678901", "123.45678.90-1"},
        // Already holding the literals in their places (a mask that keeps them, or a value stored
        // before the mask dropped them): shown as it stands, not spread again.
        {"00000\\-000;1;_", "13010-000", "13010-000"},
        {"99.999.999/9999-99;0;_", "33.445.566/0001-86", "33.445.566/0001-86"},
        {"LLL 0A00", "ABC 1D23", "ABC 1D23"},
        {"LLL 0A00", "ABC1D23", "ABC 1D23"},
        // Escaped and case marks take no place of their own.
        {">ll", "SP", "SP"},
        {"!\\(99\\)9999-9999;0;_", "1932345678", "(19)3234-5678"},
        // A value that fits no layout of the mask (another document's length, text from before
        // the mask) is shown whole rather than cut or spread over the wrong places.
        {"99.999.999/9999-99;0;_", "52998224725", "52998224725"},
        {"999.999.999-99;0;_", "EXT-4471", "EXT-4471"},
        {"99.999.999/9999-99;0;_", "", ""},
        // Characters beyond ASCII count as one place each.
        {"LL-LL;0", "ÁÉÍÓ", "ÁÉ-ÍÓ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + c.value);
        EXPECT_EQ(maskedText(c.mask, c.value), c.shown);
    }
}

class FieldMask_ : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX_VEN.CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, CGC VARCHAR2(18), CEP VARCHAR2(9), "
                  "LIMITE NUMBER(12,2))");
        db().exec("INSERT INTO MERIX_VEN.CLIENTE VALUES (1, '33445566000186', '13010-000', 60000)");
        db().exec("INSERT INTO MERIX_VEN.CLIENTE VALUES (2, NULL, NULL, NULL)");
        base_.attach(conn());
    }
    void TearDown() override {
        base_.Close();
        TestDb::TearDown();
    }
    Database base_{"Data_Base"};
};

// The display text follows the mask; AsString and Text stay the stored value (the edit takes its
// mask on its own and stores what it was given), a write stores what was written, and a Null
// shows nothing (not the mask's empty literals).
TEST_F(FieldMask_, DisplayTextFollowsTheMaskAndTheStoredValueStaysAsItWas) {
    Query q("Data_Base");
    q.SQL.Add("SELECT CODIGO, CGC, CEP, LIMITE FROM MERIX_VEN.CLIENTE ORDER BY CODIGO");
    q.RequestLive = true;
    q.Open();
    Field& cgc = q.FieldByName("CGC");
    Field& cep = q.FieldByName("CEP");
    EXPECT_EQ(cgc.DisplayText(), "33445566000186");  // no mask yet
    cgc.EditMask = "99.999.999/9999-99;0;_";
    cep.EditMask = "00000\\-000;1;_";
    q.FieldByName("LIMITE").EditMask = "999999;0;_";  // a number's mask changes nothing shown
    EXPECT_EQ(cgc.DisplayText(), "33.445.566/0001-86");
    EXPECT_EQ(cgc.AsString(), "33445566000186");
    EXPECT_EQ(cgc.Text(), "33445566000186");
    EXPECT_EQ(cep.DisplayText(), "13010-000");
    EXPECT_EQ(q.FieldByName("LIMITE").DisplayText(), "60000");

    q.Edit();
    cgc.setText("11222333000181");
    q.Post();
    EXPECT_EQ(scalar("SELECT CGC FROM MERIX_VEN.CLIENTE WHERE CODIGO = 1").asString(), "11222333000181");
    EXPECT_EQ(cgc.DisplayText(), "11.222.333/0001-81");

    // A handler of the field's own texts decides what it shows.
    cgc.OnGetText = [](Field& f, std::string& text, bool) { text = "[" + f.AsString() + "]"; };
    EXPECT_EQ(cgc.DisplayText(), "[11222333000181]");
    cgc.OnGetText = nullptr;

    q.Next();
    EXPECT_EQ(cgc.DisplayText(), "");
    EXPECT_EQ(cep.DisplayText(), "");
}

}  // namespace
}  // namespace db::test
