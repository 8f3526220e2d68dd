// Column types applied to what is written (NUMBER scale and precision, text lengths, CHAR
// padding, whole-second dates, implicit conversions under the session's NLS) and the runtime
// errors Oracle raises where SQLite would go on (division by zero, a scalar sub-query of two
// rows, a text that is no number), through plain statements, INSERT ... SELECT, blocks and the
// query model's cached updates.
#include <cmath>
#include <string>
#include <vector>

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace db::test {
namespace {

// Writes awkward values into one table whose columns each have a different type and checks both
// what is stored and which ORA code comes back. Most tests loop over a table of cases and send the
// same value as a literal and as a bind, since both must end in the same stored value or the same
// error. Expected errors are compared as plain numbers, with 0 standing for success. SetUp creates
// the table with no primary key or other constraint, so rows may pile up within a test, and loops
// that read back single values delete or filter the earlier rows. The later tests carry the same
// rules into PL/SQL blocks, column defaults, transactions and the cached updates of a Query.
class Types : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec(
            "CREATE TABLE MERIX.TIPOS (ID NUMBER(6), N2 NUMBER(15,2), N0 NUMBER(5), N3 NUMBER(7,3), "
            "NM NUMBER(5,-2), I INTEGER, N NUMBER, V VARCHAR2(3), C CHAR(4), D DATE)");
    }
    // Writes `value` (SQL text) to `col` of a new row, once as a literal in the statement and
    // once through a bind (the two paths of the translator), and returns what was stored.
    std::vector<Value> writeBothWays(const std::string& col, const std::string& literal, const Value& bound) {
        // Emptying the table first keeps the result at exactly two rows however often a test calls
        // this.
        db().exec("DELETE FROM MERIX.TIPOS");
        db().exec("INSERT INTO MERIX.TIPOS (ID, " + col + ") VALUES (1, " + literal + ")");
        ParamList p;
        p.add("V", bound);
        db().exec("INSERT INTO MERIX.TIPOS (ID, " + col + ") VALUES (2, :V)", &p);
        std::vector<Value> out;
        // The order by ID fixes the positions: index 0 holds the literal's result, index 1 the
        // bind's.
        auto cur = db().execute("SELECT " + col + " FROM MERIX.TIPOS ORDER BY ID");
        while (cur->next()) out.push_back(cur->value(0));
        return out;
    }
    // Runs the statement and returns its ORA code, or 0 when it succeeds, so that one comparison
    // covers accepted and refused cases.
    int codeOf(const std::string& sql, ParamList* p = nullptr) {
        return oraCode([&] { db().exec(sql, p); });
    }
};

// A tie goes away from zero on both sides: 10.005 gives 10.01 and -10.005 gives -10.01. The
// rounding has to follow the decimal digits and not the binary double, because 2.675 is held as
// slightly less than 2.675 and would otherwise come out as 2.67.
TEST_F(Types, NumbersRoundHalfAwayFromZeroToTheScale) {
    struct Case {
        const char* col;
        const char* written;
        double stored;
    };
    // NM rounds at the hundreds: 12350 is 123.5 hundreds and becomes 12400, 49.9 drops to 0 and 50
    // rises to 100. N has no scale, so its value must come back untouched.
    const Case cases[] = {
        {"N2", "10.005", 10.01},    {"N2", "-10.005", -10.01},  {"N2", "2.675", 2.68},
        {"N2", "0.005", 0.01},      {"N2", "123.4", 123.4},     {"N2", "0.004", 0},
        {"N0", "7000.6", 7001},     {"N0", "-7000.5", -7001},   {"N0", "0.4", 0},
        {"N3", "1.0005", 1.001},    {"N3", "1.2344", 1.234},    {"N3", "-0.0005", -0.001},
        {"NM", "12345", 12300},     {"NM", "12350", 12400},     {"NM", "-12350", -12400},
        {"NM", "49.9", 0},          {"NM", "50", 100},          {"I", "7.5", 8},
        {"N", "1.23456789", 1.23456789},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.col) + " <- " + c.written);
        auto stored = writeBothWays(c.col, c.written, Value(std::strtod(c.written, nullptr)));
        ASSERT_EQ(stored.size(), 2u);
        // The comparison is exact, with no tolerance: the stored value must be the very double
        // that the expected decimal literal parses to.
        for (const auto& v : stored) EXPECT_EQ(v.asFloat(), c.stored);
    }
    // (a, b) = (SELECT ...) fits each column too
    db().exec("UPDATE MERIX.TIPOS SET (N2, N0) = (SELECT 1.005, 2.5 FROM DUAL)");
    // The last case left two rows in the table, so the single source row of the update shows up
    // twice here.
    EXPECT_EQ(rows("SELECT N2 || '/' || N0 FROM MERIX.TIPOS"), (std::vector<std::string>{"1.01/3", "1.01/3"}));
    // The number fits N2, but 'abcd' has four characters for the three of V, so the length check
    // has to reach each column of the list and not just the first.
    EXPECT_EQ(codeOf("UPDATE MERIX.TIPOS SET (N2, V) = (SELECT 1, 'abcd' FROM DUAL)"), 12899);
    // Stored amounts add up as Oracle's do: two 0.005 are 0.02, not 0.01.
    db().exec("DELETE FROM MERIX.TIPOS");
    // One amount goes in through VALUES and the next through INSERT ... SELECT; both must be
    // rounded when stored, or the sum below would differ.
    db().exec("INSERT INTO MERIX.TIPOS (N2) VALUES (0.005)");
    db().exec("INSERT INTO MERIX.TIPOS (N2) SELECT 0.005 FROM DUAL");
    EXPECT_EQ(scalar("SELECT SUM(N2) FROM MERIX.TIPOS").asFloat(), 0.02);
    db().exec("UPDATE MERIX.TIPOS SET N0 = N2 * 150");  // 0.01 * 150 = 1.5 -> 2
    // MIN covers both rows: had either kept 0.005, its product 0.75 would have rounded to 1.
    EXPECT_EQ(scalar("SELECT MIN(N0) FROM MERIX.TIPOS").asInt(), 2);
}

// The digits are counted on the rounded value. For NUMBER(5), 99999.4 becomes 99999 and fits,
// while 99999.5 becomes 100000, six digits, and is refused. For NUMBER(5,-2) the limit is 9999900:
// 9999949 rounds down to it, 9999950 rounds up to 10000000 and is refused.
TEST_F(Types, PrecisionIsCheckedAfterRounding) {
    struct Case {
        const char* col;
        const char* written;
        bool fits;
    };
    const Case cases[] = {
        {"N2", "9999999999999.99", true}, {"N2", "10000000000000", false},
        {"N2", "-9999999999999.99", true}, {"N0", "99999", true},          {"N0", "100000", false},
        {"N0", "99999.4", true},          {"N0", "99999.5", false},        {"N0", "-100000", false},
        {"N3", "9999.9994", true},        {"N3", "9999.9995", false},      {"NM", "9999949", true},
        {"NM", "9999950", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.col) + " <- " + c.written);
        ParamList p;
        p.add("V", Value(std::strtod(c.written, nullptr)));
        // The parameter list goes along with the literal statement as well, which names no :V, so
        // an unused parameter must be accepted.
        for (const std::string& value : {std::string(c.written), std::string(":V")}) {
            int code = codeOf("INSERT INTO MERIX.TIPOS (" + std::string(c.col) + ") VALUES (" + value + ")", &p);
            EXPECT_EQ(code, c.fits ? 0 : 1438) << value;
        }
    }
    // The rows accepted in the loop are still there and give this update something to write to.
    expectOraError("UPDATE MERIX.TIPOS SET N0 = 123456", 1438,
                   "ORA-01438: value larger than specified precision allowed for this column");
}

// Lengths count characters, not bytes: 'ção' takes five bytes in UTF-8 yet fits VARCHAR2(3), and
// 'é' in CHAR(4) gets three blanks, not two. A number written to a text column is measured by its
// text, so 1234 is four characters long.
TEST_F(Types, TextsAreCheckedInCharactersAndCharIsPadded) {
    struct Case {
        const char* col;
        const char* written;  // SQL text
        const char* stored;   // nullptr: refused
        int actual;
    };
    const Case cases[] = {
        {"V", "'abc'", "abc", 0},   {"V", "'abcd'", nullptr, 4}, {"V", "'ção'", "ção", 0},
        {"V", "'ação'", nullptr, 4}, {"V", "123", "123", 0},     {"V", "1234", nullptr, 4},
        {"C", "'ab'", "ab  ", 0},   {"C", "'abcd'", "abcd", 0},  {"C", "'abcde'", nullptr, 5},
        {"C", "'é'", "é   ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.col) + " <- " + c.written);
        db().exec("DELETE FROM MERIX.TIPOS");
        const std::string insert = "INSERT INTO MERIX.TIPOS (" + std::string(c.col) + ") VALUES (" + c.written + ")";
        // the same text through a bind and through an expression the translator cannot see into
        const std::string viaExpr = "INSERT INTO MERIX.TIPOS (" + std::string(c.col) + ") SELECT " +
                                    c.written + " || NULL FROM DUAL";
        // and bound: a text without its quotes, a number as a number
        const std::string w = c.written;
        ParamList p;
        // Dropping the first and last character removes the quotes, so the bound text has the same
        // characters as the literal.
        p.add("V", w[0] == '\'' ? Value(w.substr(1, w.size() - 2)) : Value(std::strtod(w.c_str(), nullptr)));
        const std::string viaBind = "INSERT INTO MERIX.TIPOS (" + std::string(c.col) + ") VALUES (:V)";
        for (const std::string& sql : {insert, viaExpr, viaBind}) {
            if (c.stored) {
                db().exec(sql, &p);
                // The rows of the earlier paths of this case are still in the table, and MAX
                // reduces them to one value to compare.
                EXPECT_EQ(scalar("SELECT MAX(" + std::string(c.col) + ") FROM MERIX.TIPOS").asString(), c.stored);
            } else {
                const std::string max = c.col[0] == 'V' ? "3" : "4";
                EXPECT_EQ(codeOf(sql, &p), 12899);
                // No parameters are passed here, so the bind statement cannot be run again for its
                // message. The literal insert stands in for it, and the bind path itself is
                // covered by the code check just above.
                expectOraError(sql == viaBind ? insert : sql, 12899,
                               "ORA-12899: value too large for column \"MERIX\".\"TIPOS\".\"" + std::string(c.col) +
                                   "\" (actual: " + std::to_string(c.actual) + ", maximum: " + max + ")");
            }
        }
    }
}

// Text written to a number or date column is read by the session's settings, and numbers or dates
// written to a text column are formatted by them. The group separator is not accepted in an
// implicit conversion, so '1.234,5' fails with 1722 although the same session reads '12,5'.
TEST_F(Types, ImplicitConversionsFollowTheSessionsNls) {
    // The first character is the decimal separator and the second the group separator.
    db().session().nlsNumericChars = ",.";
    db().session().nlsDateFormat = "DD/MM/YYYY";
    struct Case {
        const char* col;
        std::string written;
        std::string stored;  // as the engine's text of the value; "" with code: refused
        int code;
    };
    // Number 1.5 becomes "1,5", which exactly fills the three characters of V. The date errors
    // tell the causes apart: 1858 for a letter where a digit belongs, 1847 for day 32, and 1830
    // for text left over once the format is used up.
    const std::vector<Case> cases = {
        {"N2", "'12,5'", "12.5", 0},
        {"N0", "' 42 '", "42", 0},
        {"N2", "'abc'", "", 1722},
        {"N2", "'1.234,5'", "", 1722},
        {"V", "1.5", "1,5", 0},  // a number written to a text column reads as TO_CHAR writes it
        {"D", "'10/01/2024'", "10/01/2024", 0},
        {"D", "'abc'", "", 1858},
        {"D", "'32/01/2024'", "", 1847},
        {"D", "'10/01/2024 10:00'", "", 1830},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.col) + " <- " + c.written);
        // as a literal, and bound (a text without its quotes, a number as a number)
        const std::string& w = c.written;
        ParamList p;
        p.add("V", w[0] == '\'' ? Value(w.substr(1, w.size() - 2)) : Value(std::strtod(w.c_str(), nullptr)));
        for (const std::string& value : {w, std::string(":V")}) {
            // The delete sits in the inner loop so that the select below can only see the row
            // written by the current path.
            db().exec("DELETE FROM MERIX.TIPOS");
            const std::string sql = "INSERT INTO MERIX.TIPOS (" + std::string(c.col) + ") VALUES (" + value + ")";
            EXPECT_EQ(codeOf(sql, &p), c.code) << value;
            if (!c.code) {
                EXPECT_EQ(scalar("SELECT " + std::string(c.col) + " FROM MERIX.TIPOS").asString(), c.stored) << value;
            }
        }
    }
    // a date bound to a text column is written in the session's date format: ten characters
    ParamList day;
    // 10 January 2024 formats as 10/01/2024, ten characters for a column of three, so the refusal
    // shows which text was measured.
    day.add("V", Value::date(encodeDate(2024, 1, 10)));
    try {
        db().exec("INSERT INTO MERIX.TIPOS (V) VALUES (:V)", &day);
        ADD_FAILURE() << "a date fit VARCHAR2(3)";
    } catch (const OraError& e) {
        EXPECT_NE(std::string(e.what()).find("(actual: 10, maximum: 3)"), std::string::npos) << e.what();
    }
    // A date keeps whole seconds: the nearest one, also for a time computed in day fractions.
    db().exec("DELETE FROM MERIX.TIPOS");
    ParamList p;
    // Rounding 59.7 seconds up carries through the minute and the hour, giving 10:00:00.
    p.add("D", Value::date(encodeDateTime(2024, 1, 10, 9, 59, 59.7)));
    db().exec("INSERT INTO MERIX.TIPOS (ID, D) VALUES (1, :D)", &p);
    // 10/24 of a day has no exact binary value, so the sum may miss ten o'clock by a tiny amount
    // until it is stored as whole seconds.
    db().exec("INSERT INTO MERIX.TIPOS (ID, D) VALUES (2, TO_DATE('10/01/2024', 'DD/MM/YYYY') + 10/24)");
    EXPECT_EQ(rows("SELECT TO_CHAR(D, 'HH24:MI:SS') FROM MERIX.TIPOS ORDER BY ID"),
              (std::vector<std::string>{"10:00:00", "10:00:00"}));
    // Both rows must equal the exact time; a leftover fraction of a second in either would lower
    // the count even though TO_CHAR prints the same text.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.TIPOS WHERE D = TO_DATE('10/01/2024 10:00', 'DD/MM/YYYY HH24:MI')")
                  .asInt(),
              2);
    // a CHAR column compares blank-padded with a text literal, as it is stored padded
    db().exec("INSERT INTO MERIX.TIPOS (ID, C) VALUES (3, 'ab')");
    // The literal is tried on both sides of the equals sign. 'ab  x' is longer than the column and
    // still differs after padding. Rows 1 and 2 have a null C, so no comparison on it holds for
    // them.
    EXPECT_EQ(rows("SELECT ID FROM MERIX.TIPOS WHERE C = 'ab' AND 'ab' = C AND C <> 'ab  x'"),
              (std::vector<std::string>{"3"}));
}

// When a text meets a number, the text is the side that gets converted, whether it is a literal, a
// bind or a column. A text that cannot be read as a number raises 1722 and never simply compares
// as unequal.
TEST_F(Types, TextMeetingANumberIsConvertedOrRefused) {
    db().session().nlsNumericChars = ",.";
    db().exec("INSERT INTO MERIX.TIPOS (ID, N0, V) VALUES (1, 42, '7')");
    db().exec("INSERT INTO MERIX.TIPOS (ID, N0, V) VALUES (2, 43, '07')");
    struct Case {
        const char* sql;
        const char* bind;  // value of :T, or nullptr
        const char* result;  // rows as text, or the error code
    };
    // The upper bound '42,5' admits 42 and leaves out 43, which shows that the bound text was read
    // with the decimal comma.
    const Case cases[] = {
        {"SELECT ID FROM MERIX.TIPOS WHERE N0 = '42'", nullptr, "1"},
        {"SELECT ID FROM MERIX.TIPOS WHERE N0 = 'abc'", nullptr, "1722"},
        {"SELECT ID FROM MERIX.TIPOS WHERE N0 = :T", "42", "1"},
        {"SELECT ID FROM MERIX.TIPOS WHERE N0 = :T", "4x", "1722"},
        {"SELECT ID FROM MERIX.TIPOS WHERE V = 7 ORDER BY ID", nullptr, "1,2"},  // as numbers: '07' is 7
        {"SELECT '2' + 1 FROM DUAL", nullptr, "3"},
        {"SELECT '2,5' * 2 FROM DUAL", nullptr, "5"},
        {"SELECT 'x' + 1 FROM DUAL", nullptr, "1722"},
        {"SELECT -'x' FROM DUAL", nullptr, "1722"},
        {"SELECT -'2,5' FROM DUAL", nullptr, "-2.5"},
        {"SELECT :T + 1 FROM DUAL", "2,5", "3.5"},
        {"SELECT :T + 1 FROM DUAL", "x", "1722"},
        {"SELECT N0 / 'x' FROM MERIX.TIPOS", nullptr, "1722"},
        {"SELECT ID FROM MERIX.TIPOS WHERE N0 IN ('43', 44)", nullptr, "2"},
        {"SELECT ID FROM MERIX.TIPOS WHERE N0 IN ('x', 44)", nullptr, "1722"},
        {"SELECT ID FROM MERIX.TIPOS WHERE N0 BETWEEN '41' AND :T ORDER BY ID", "42,5", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        ParamList p;
        if (c.bind) p.add("T", std::string(c.bind));
        std::string got;
        try {
            // All the rows are fetched before the loop starts, so an error leaves nothing of them
            // in the result and the code stands alone.
            for (const auto& r : rows(c.sql, &p)) got += (got.empty() ? "" : ",") + r;
        } catch (const OraError& e) {
            got = std::to_string(e.code());
        }
        db().session().nlsNumericChars = ".,";  // the engine's own text of the results
        EXPECT_EQ(got, c.result);
        db().session().nlsNumericChars = ",.";
    }
}

// Errors depend on what is actually evaluated. 10 / N0 fails over all rows but gives 1 when the
// WHERE clause keeps only the row with 10. A scalar sub-query gives null for no row, its value for
// one row and 1427 for more, counted after DISTINCT, GROUP BY, UNION and ROWNUM have done their
// work.
TEST_F(Types, RuntimeErrorsInStatements) {
    db().exec("INSERT INTO MERIX.TIPOS (ID, N0) VALUES (1, 10)");
    db().exec("INSERT INTO MERIX.TIPOS (ID, N0) VALUES (2, 0)");
    struct Case {
        const char* sql;
        const char* result;  // the value as text, "<null>", or the error code
    };
    // Null wins over the zero divisor, so NULL / 0 is null, and MOD(7, 0) returns 7 without an
    // error. In the correlated case with U.ID >= T.ID, the outer row 1 matches both rows and
    // raises 1427, although row 2 alone would have matched once.
    const Case cases[] = {
        {"SELECT 1 / 0 FROM DUAL", "1476"},
        {"SELECT MAX(10 / N0) FROM MERIX.TIPOS", "1476"},
        {"SELECT 10 / N0 FROM MERIX.TIPOS WHERE ID = 1", "1"},
        {"SELECT NULL / 0 FROM DUAL", "<null>"},
        {"SELECT MOD(7, 0) FROM DUAL", "7"},
        {"SELECT 7 / 2 FROM DUAL", "3.5"},
        {"SELECT (SELECT ID FROM MERIX.TIPOS) FROM DUAL", "1427"},
        {"SELECT (SELECT ID FROM MERIX.TIPOS WHERE N0 = 10) FROM DUAL", "1"},
        {"SELECT (SELECT ID FROM MERIX.TIPOS WHERE N0 = 99) FROM DUAL", "<null>"},
        {"SELECT (SELECT MAX(ID) FROM MERIX.TIPOS) FROM DUAL", "2"},
        {"SELECT (SELECT ID FROM MERIX.TIPOS WHERE ROWNUM = 1) FROM DUAL", "1"},
        {"SELECT (SELECT ID FROM MERIX.TIPOS WHERE ROWNUM <= 2) FROM DUAL", "1427"},
        // a sub-query reading only the outer row's columns is evaluated per outer row
        {"SELECT COUNT(*) FROM (SELECT (SELECT T.ID FROM DUAL) X FROM MERIX.TIPOS T)", "2"},
        {"SELECT MAX((SELECT T.ID FROM MERIX.TIPOS U WHERE U.ID = 1)) FROM MERIX.TIPOS T", "2"},
        {"SELECT MAX((SELECT T.ID FROM MERIX.TIPOS U)) FROM MERIX.TIPOS T", "1427"},
        {"SELECT (SELECT DISTINCT N0 FROM MERIX.TIPOS) FROM DUAL", "1427"},
        {"SELECT (SELECT DISTINCT 5 FROM MERIX.TIPOS) FROM DUAL", "5"},
        {"SELECT (SELECT COUNT(*) FROM MERIX.TIPOS GROUP BY N0) FROM DUAL", "1427"},
        {"SELECT (SELECT 1 FROM DUAL UNION SELECT 2 FROM DUAL) FROM DUAL", "1427"},
        {"SELECT (SELECT 1 X FROM DUAL UNION SELECT 1 FROM DUAL) FROM DUAL", "1"},
        {"SELECT COUNT(*) FROM MERIX.TIPOS T WHERE 1 = (SELECT COUNT(*) FROM MERIX.TIPOS U WHERE U.ID = T.ID "
         "GROUP BY U.ID)", "2"},
        {"SELECT COUNT(*) FROM MERIX.TIPOS T WHERE N0 = (SELECT N0 FROM MERIX.TIPOS U WHERE U.ID = T.ID)", "2"},
        {"SELECT COUNT(*) FROM MERIX.TIPOS T WHERE N0 = (SELECT N0 FROM MERIX.TIPOS U WHERE U.ID >= T.ID)", "1427"},
        {"UPDATE MERIX.TIPOS SET N0 = (SELECT N0 FROM MERIX.TIPOS)", "1427"},
        {"UPDATE MERIX.TIPOS SET N3 = 1 / N0", "1476"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        std::string got;
        try {
            auto r = rows(c.sql);
            // Only the first row is compared, which is enough because each successful query here
            // returns a single row.
            got = r.empty() ? "" : r[0];
        } catch (const OraError& e) {
            got = std::to_string(e.code());
        }
        EXPECT_EQ(got, c.result);
    }
    expectOraError("SELECT 1 / 0 FROM DUAL", 1476, "ORA-01476: divisor is equal to zero");
    expectOraError("SELECT (SELECT ID FROM MERIX.TIPOS) FROM DUAL", 1427,
                   "ORA-01427: single-row subquery returns more than one row");
    // the failed updates changed nothing
    EXPECT_EQ(rows("SELECT N0 FROM MERIX.TIPOS ORDER BY ID"), (std::vector<std::string>{"10", "0"}));
}

// A failure inside a block must arrive as the named exception that PL/SQL gives it. The same bad
// text is INVALID_NUMBER in an INSERT but VALUE_ERROR in an assignment, so a handler for the wrong
// one lets 6502 escape from the block.
TEST_F(Types, RuntimeErrorsInBlocksReachTheirHandlers) {
    struct Case {
        const char* body;  // statements of the block
        const char* handler;
        const char* logged;  // V of the row the handler writes, or nullptr: the block fails
        int code;            // the block's error when it fails
    };
    const Case cases[] = {
        {"x := 1 / 0;", "ZERO_DIVIDE", "zd", 0},
        {"SELECT 10 / N0 INTO x FROM MERIX.TIPOS WHERE ID = 2;", "ZERO_DIVIDE", "zd", 0},
        {"INSERT INTO MERIX.TIPOS (ID, N0) VALUES (3, 'abc');", "INVALID_NUMBER", "in", 0},
        {"x := 'abc' + 1;", "VALUE_ERROR", "ve", 0},  // procedural: VALUE_ERROR, not INVALID_NUMBER
        {"x := 'abc' + 1;", "INVALID_NUMBER", nullptr, 6502},
        {"INSERT INTO MERIX.TIPOS (ID, V) VALUES (3, 'abcd');", "OTHERS", "ot", 0},
        {"SELECT (SELECT ID FROM MERIX.TIPOS) INTO x FROM DUAL;", "OTHERS", "ot", 0},
        {"x := 1 / 0;", "NO_DATA_FOUND", nullptr, 1476},
        {"INSERT INTO MERIX.TIPOS (ID, N0) VALUES (3, 123456);", "ZERO_DIVIDE", nullptr, 1438},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        db().exec("DELETE FROM MERIX.TIPOS");
        db().exec("INSERT INTO MERIX.TIPOS (ID, N0) VALUES (1, 10)");
        db().exec("INSERT INTO MERIX.TIPOS (ID, N0) VALUES (2, 0)");
        std::string code = c.logged ? c.logged : "";
        // Row 9 is written before the failing statement and row 8 by the handler, so the rows
        // found afterwards tell how far the block got. The failing inserts use ID 3, which must
        // never appear.
        const std::string block = std::string("DECLARE x NUMBER; BEGIN INSERT INTO MERIX.TIPOS (ID) VALUES (9); ") +
                                  c.body + " EXCEPTION WHEN " + c.handler +
                                  " THEN INSERT INTO MERIX.TIPOS (ID, V) VALUES (8, '" + code + "'); END;";
        int got = codeOf(block);
        EXPECT_EQ(got, c.code);
        if (c.logged) {
            // the handler ran; the block's work before the failure stays, the failed statement not
            EXPECT_EQ(rows("SELECT ID || ':' || V FROM MERIX.TIPOS WHERE ID > 2 ORDER BY ID"),
                      (std::vector<std::string>{"8:" + code, "9:"}));
        } else {
            // unhandled: the whole block is undone, the session goes on
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.TIPOS").asInt(), 2);
        }
    }
}

// Assigning to a variable rounds and pads as storing in a column does, but a value that does not
// fit raises 6502 instead of the column codes 1438 and 12899. For NUMBER(3), 2.5 becomes 3, while
// 999.5 becomes 1000 and no longer fits. With %TYPE the limits come from the table's column.
TEST_F(Types, BlockVariablesKeepTheirDeclaredSize) {
    struct Case {
        const char* decl;
        const char* value;
        const char* stored;  // V written from the variable, or nullptr: ORA-06502
    };
    const Case cases[] = {
        {"NUMBER(5,2)", "1.005", "1.01"},  {"NUMBER(3)", "2.5", "3"},       {"NUMBER(3)", "999.5", nullptr},
        {"NUMBER(3,-1)", "1234", "1230"},  {"MERIX.TIPOS.N2%TYPE", "0.125", "0.13"},
        {"MERIX.TIPOS.V%TYPE", "'ção'", "ção"}, {"MERIX.TIPOS.V%TYPE", "'ação'", nullptr},
        {"MERIX.TIPOS.C%TYPE", "'é'", "é   "}, {"NUMBER", "1.23456", "1.23456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.decl) + " := " + c.value);
        ParamList p;
        // R starts as null and is filled by the block; the value is read back from this same list
        // after the run.
        p.add("R", Value(), FieldType::Unknown, ParamDir::Output);
        const std::string block = std::string("DECLARE x ") + c.decl + "; BEGIN x := " + c.value + "; :R := x; END;";
        int code = codeOf(block, &p);
        if (!c.stored) {
            EXPECT_EQ(code, 6502);
            // A failed block has assigned nothing to R, so there is no value to compare.
            continue;
        }
        ASSERT_EQ(code, 0);
        EXPECT_EQ(p.find("R")->value.asString(), c.stored);
    }
}

// Defaults go through the same rounding, padding and length checks as written values: 1.005 is
// stored as 1.01 and 'a' as 'a' with two blanks. The oversized default of L does not stop the
// table from being created; it fails when an insert leaves L out.
TEST_F(Types, DefaultsFitTheirColumn) {
    db().exec("CREATE TABLE MERIX.PADROES (ID NUMBER(3), N NUMBER(5,2) DEFAULT 1.005, Z NUMBER(1) DEFAULT 0, "
              "C CHAR(3) DEFAULT 'a', L VARCHAR2(2) DEFAULT 'abc', D DATE DEFAULT SYSDATE)");
    // Giving L a value keeps its default out of play, so this insert succeeds.
    db().exec("INSERT INTO MERIX.PADROES (ID, L) VALUES (1, 'x')");
    EXPECT_EQ(rows("SELECT N || '|' || Z || '|' || C || '|' || L FROM MERIX.PADROES"),
              (std::vector<std::string>{"1.01|0|a  |x"}));
    EXPECT_EQ(codeOf("INSERT INTO MERIX.PADROES (ID) VALUES (2)"), 12899);  // the default does not fit
}

// A refused statement takes back only its own rows. The open transaction keeps its earlier work
// and accepts further statements until the commit.
TEST_F(Types, ARefusedStatementIsUndoneAndTheTransactionGoesOn) {
    db().exec("INSERT INTO MERIX.TIPOS (ID, V) VALUES (1, 'a')");
    db().exec("INSERT INTO MERIX.TIPOS (ID, V) VALUES (2, 'abc')");
    db().startTransaction();
    db().exec("INSERT INTO MERIX.TIPOS (ID, V) VALUES (3, 'b')");
    // the first row of the INSERT ... SELECT fits, the second does not: neither stays
    EXPECT_EQ(codeOf("INSERT INTO MERIX.TIPOS (ID, V) SELECT ID + 10, V || 'xy' FROM MERIX.TIPOS WHERE ID <= 2 "
                     "ORDER BY ID"),
              12899);
    // Each row's text grows by three characters, so even 'a' ends up with four and no row can take
    // the change.
    EXPECT_EQ(codeOf("UPDATE MERIX.TIPOS SET V = V || 'xyz'"), 12899);
    // Row 3 was inserted before both failures; finding it here shows that the transaction survived
    // them.
    db().exec("UPDATE MERIX.TIPOS SET V = 'c' WHERE ID = 3");
    db().commit();
    EXPECT_EQ(rows("SELECT ID || ':' || V FROM MERIX.TIPOS ORDER BY ID"),
              (std::vector<std::string>{"1:a", "2:abc", "3:c"}));
}

// Post only keeps the change in the query; the column rules apply when ApplyUpdates runs the
// update object's SQL. A refusal must therefore surface there and leave the change pending.
TEST_F(Types, CachedUpdatesApplyTheColumnRules) {
    Database base("Data_Base");
    base.attach(conn());
    UpdateSQL upd;
    upd.InsertSQL.Add("INSERT INTO MERIX.TIPOS (ID, N2, V) VALUES (:ID, :N2, :V)");
    // OLD_ID stands for the ID the record had before the edit, so the right row is found even when
    // the key itself changes.
    upd.ModifySQL.Add("UPDATE MERIX.TIPOS SET N2 = :N2, V = :V WHERE ID = :OLD_ID");
    Query q;
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    q.SQL.Add("SELECT ID, N2, V FROM MERIX.TIPOS");
    q.Open();
    q.Append();
    q.FieldByName("ID").AsInteger(1);
    q.FieldByName("N2").AsFloat(10.005);
    q.FieldByName("V").AsString("ab");
    q.Post();
    q.ApplyUpdates();
    // Marks the applied insert as done, so that the second ApplyUpdates has only the edit to send.
    q.CommitUpdates();
    EXPECT_EQ(scalar("SELECT N2 FROM MERIX.TIPOS").asFloat(), 10.01);

    q.Edit();
    q.FieldByName("V").AsString("abcd");
    q.Post();
    try {
        q.ApplyUpdates();
        ADD_FAILURE() << "a text over the column's length was applied";
    } catch (const std::exception& e) {
        // Only the presence of the code is checked, so the message may carry other text around it.
        EXPECT_NE(std::string(e.what()).find("ORA-12899"), std::string::npos) << e.what();
    }
    // The refused edit stays in the cache while the table keeps the old text, so the change is not
    // lost with the error.
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(scalar("SELECT V FROM MERIX.TIPOS").asString(), "ab");
    base.Close();
}

}  // namespace
}  // namespace db::test
