// Number and date texts under the session's NLS settings: the decimal and group characters
// (".," by default, ",." as the Brazilian set-up uses), the date format and the server clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OracleSql.h"
#include "TestDb.h"
#include "platform/db/Functions.h"
#include "platform/db/OraError.h"
#include "platform/db/Value.h"

namespace {

using oracle_sql::runCases;
using oracle_sql::Sql;

// The same masks and texts read and written under both settings, given as TO_CHAR's and
// TO_NUMBER's third argument.
TEST(NlsParameter, MasksUseTheGivenNumericCharacters) {
    // Quotes are doubled because the setting is itself an SQL string literal. Its first character
    // is the decimal sign and the second the group sign, so ',.' writes 1234.5 as 1.234,50.
    const std::string br = "'NLS_NUMERIC_CHARACTERS = '',.'''";
    const std::string us = "'NLS_NUMERIC_CHARACTERS = ''.,'''";
    struct C {
        // The % in `expr` marks where the settings literal goes. Results carry a prefix for their
        // kind: T: for text, R: for a number and E: for an error, with a bare NULL.
        std::string expr, brazil, american;
    };
    std::vector<C> cases = {
        {"ora_to_char(1234.5, 'FM9G999G990D00', %)", "T:1.234,50", "T:1,234.50"},
        {"ora_to_char(-1234567.891, '9G999G999D99', %)", "T:-1.234.567,89", "T:-1,234,567.89"},
        {"ora_to_char(0.5, 'FM990D00', %)", "T:0,50", "T:0.50"},
        // "." and "," in a mask are always those characters.
        {"ora_to_char(12.5, '990.00', %)", "T:  12.50", "T:  12.50"},
        {"ora_to_char(1234.5, '9,999.99', %)", "T: 1,234.50", "T: 1,234.50"},
        {"to_number('1.234,5', '9G999D9', %)", "R:1234.5", "E:ORA-01722: invalid number"},
        {"to_number('1,234.5', '9G999D9', %)", "E:ORA-01722: invalid number", "R:1234.5"},
        {"to_number('1234,5', '9999D9', %)", "R:1234.5", "E:ORA-01722: invalid number"},
        {"to_number('12,5', NULL, %)", "NULL", "NULL"},
    };
    Sql sql;
    for (const C& c : cases) {
        std::string e = c.expr;
        // Every expression must contain one %. If it were missing, find() would give npos, at + 1
        // would wrap to 0, and the expression would be pasted in twice.
        size_t at = e.find('%');
        EXPECT_EQ(sql.eval(e.substr(0, at) + br + e.substr(at + 1)), c.brazil) << e << " (,.)";
        EXPECT_EQ(sql.eval(e.substr(0, at) + us + e.substr(at + 1)), c.american) << e << " (.,)";
    }
    // A setting with just one character is rejected. The currency replaces L in the mask, padded
    // with blanks unless FM is given, and two settings may share one string, separated by a blank.
    runCases({
        {"ora_to_char(1, '9', 'NLS_NUMERIC_CHARACTERS = ''.''')",
         "E:ORA-12702: invalid NLS parameter string used in SQL function"},
        {"ora_to_char(5, 'L99', 'NLS_CURRENCY = ''R$''')", "T:  R$5"},
        {"ora_to_char(5, 'FML99D00', 'NLS_NUMERIC_CHARACTERS = '',.'' NLS_CURRENCY = ''R$''')", "T:R$5,00"},
    });
}

// The same conversions called straight from C++, without SQL. An empty mask means no format is
// applied.
TEST(NlsParameter, CxxConversionsUnderBothSettings) {
    EXPECT_EQ(db::oraNumberToChar(1234.5, "FM9G990D00", ",."), "1.234,50");
    EXPECT_EQ(db::oraNumberToChar(1234.5, "FM9G990D00", ".,"), "1,234.50");
    EXPECT_EQ(db::oraNumberToChar(2.5, "", ",."), "2,5");
    // This function takes just the decimal sign, and a value below one is written without its
    // leading zero.
    EXPECT_EQ(db::oraNumberText(0.25, ','), ",25");
    EXPECT_EQ(db::oraNumberText(-3, ','), "-3");
    EXPECT_DOUBLE_EQ(db::oraToNumber("3,5", "", ",."), 3.5);
    EXPECT_DOUBLE_EQ(db::oraToNumber("3.5", "", ".,"), 3.5);
    EXPECT_DOUBLE_EQ(db::oraToNumber("1.234,56", "9G999D99", ",."), 1234.56);
    // Each text uses the decimal sign of the other setting, so reading it must fail with 1722
    // rather than drop the sign or accept both.
    for (auto [text, nls] : std::vector<std::pair<const char*, const char*>>{{"3.5", ",."}, {"3,5", ".,"}}) {
        try {
            db::oraToNumber(text, "", nls);
            ADD_FAILURE() << text << " read under " << nls;
        } catch (const db::OraError& e) {
            EXPECT_EQ(e.code(), 1722);
        }
    }
    // As a double, 2.675 lies slightly below its decimal value, so rounding the raw binary number
    // would give 2.67. Truncation goes toward zero, hence -2.67 and not -2.68.
    EXPECT_DOUBLE_EQ(db::oraRound(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(db::oraTrunc(-2.675, 2), -2.67);
}

// The session's settings reach the functions registered on its connection.
class NlsSession : public db::test::TestDb {};

TEST_F(NlsSession, BrazilianNumericCharactersInImplicitConversions) {
    db().session().nlsNumericChars = ",.";
    // Evaluates on the connection's own handle, so the functions called see this session's
    // settings.
    Sql s(db().handle());
    runCases(s, {
        {"ora_to_char(2.5)", "T:2,5"},
        {"ora_to_char(0.25)", "T:,25"},
        {"ora_to_char(3)", "T:3"},
        {"ora_concat('x', 2.5)", "T:x2,5"},
        {"substr(12.75, 1)", "T:12,75"},
        {"to_number('2,5')", "R:2.5"},
        {"to_number('2.5')", "E:ORA-01722: invalid number"},
        {"to_number('1.234,5', '9G999D9')", "R:1234.5"},
        {"ora_to_char(1234.5, 'FM9G999G990D00')", "T:1.234,50"},
        {"ora_to_char(12.5, '990.00')", "T:  12.50"},
        {"decode('2,5', 2.5, 'same', 'different')", "T:same"},
        {"round('2,5')", "R:3"},
    });
    // The switch happens on a connection already in use, and the next calls must follow it:
    // settings are read at call time, not fixed when the functions are registered.
    db().session().nlsNumericChars = ".,";
    runCases(s, {
        {"ora_to_char(2.5)", "T:2.5"},
        {"to_number('2,5')", "E:ORA-01722: invalid number"},
        {"ora_to_char(1234.5, 'FM9G999G990D00')", "T:1,234.50"},
    });
}

TEST_F(NlsSession, DateFormatCurrencyAndServerClock) {
    Sql s(db().handle());
    // Dates are day numbers here: 45427 is 15/05/2024, and a fraction is the time of day, so
    // 45427.5 below is noon.
    runCases(s, {{"ora_to_char_date(45427)", "T:15/05/24"}, {"to_date('15/05/24')", "R:45427"}});
    db().session().nlsDateFormat = "DD/MM/YYYY HH24:MI";
    db().session().vars["NLS_CURRENCY"] = db::Value("R$");
    // One month after 31/01/2024 is clipped to the last day of February, 29/02/2024, which is
    // 45351.
    runCases(s, {
        {"ora_to_char_date(45427.5)", "T:15/05/2024 12:00"},
        {"to_date('15/05/2024 12:00')", "R:45427.5"},
        {"add_months('31/01/2024 00:00', 1)", "R:45351"},  // a text date is read with the session format
        {"ora_to_char(5, 'FML99')", "T:R$5"},
    });
    db().session().clockOffsetDays = 30;
    std::string got = s.eval("ora_sysdate()");
    // Stops the test if the result is not a number, because stod below would otherwise throw on
    // it.
    ASSERT_EQ(got.rfind("R:", 0), 0u) << got;
    // The two clock readings happen at slightly different moments, so they may differ by two
    // seconds, expressed as a fraction of a day.
    EXPECT_NEAR(std::stod(got.substr(2)), db::nowDays() + 30, 2.0 / 86400);
}

// The whole path: the statement goes through the translator and the cursor of the connection.
TEST_F(NlsSession, StatementsThroughTheConnection) {
    db().session().nlsNumericChars = ",.";
    EXPECT_EQ(scalar("SELECT TO_CHAR(1234.5, 'FM9G990D00') FROM DUAL").asString(), "1.234,50");
    EXPECT_EQ(scalar("SELECT TO_CHAR(2.5) FROM DUAL").asString(), "2,5");
    EXPECT_DOUBLE_EQ(scalar("SELECT TO_NUMBER('2,5') FROM DUAL").asFloat(), 2.5);
    // The error code has to survive the way back through the cursor as well, not just the direct
    // function call.
    EXPECT_EQ(oraCode([&] { scalar("SELECT TO_NUMBER('2.5') FROM DUAL"); }), 1722);
    EXPECT_EQ(scalar("SELECT TO_CHAR(TO_DATE('15/05/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY') FROM DUAL").asString(),
              "15/05/2024");
}

}  // namespace
