// Oracle's rules the translator keeps where SQLite alone would differ: ROWNUM over sorted
// sub-queries, one sequence number per row, and Oracle's error codes and limits.
#include "TestDb.h"

namespace db::test {
namespace {

// Sends Oracle-dialect SQL through the fixture's session and checks the rows, counts or ORA codes
// that come back. Before each test SetUp builds the same small schema, and the expected values are
// worked out from its five VALORES rows, V 1 to 5, so a change to that seed moves results in
// nearly every test. Most tests are a local table of cases run in a loop, with SCOPED_TRACE naming
// the SQL that failed. The sequence and date tests instead run as a script, where later checks
// depend on what earlier statements drew or wrote.
class OracleRules : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.VALORES (V NUMBER(10) NOT NULL, NOME VARCHAR2(10), SIGLA CHAR(4), SIGLA6 CHAR(6), DIA DATE)");
        // V goes in unsorted, so rows that merely come back in insertion order cannot pass for
        // sorted ones. DIA is not listed and stays NULL, which the error test later uses to detect
        // stray writes.
        for (int v : {3, 1, 5, 2, 4})
            db().exec("INSERT INTO MERIX.VALORES (V, NOME, SIGLA, SIGLA6) VALUES (" + std::to_string(v) + ", 'n" +
                      std::to_string(v) + "', 'S" + std::to_string(v) + "', 'S" + std::to_string(v) + "')");
        db().exec("CREATE VIEW MERIX.VW_VALORES AS SELECT V FROM MERIX.VALORES ORDER BY V DESC");
        db().exec("CREATE SEQUENCE MERIX.SQ_VALOR START WITH 1 INCREMENT BY 1");
        db().exec("CREATE TABLE MERIX.PARES (A NUMBER(10), B NUMBER(10))");
    }
};

// ROWNUM numbers the rows of a sorted sub-query or view in its order, whatever surrounds it
TEST_F(OracleRules, RownumTakesTheFirstRowsOfASortedSubquery) {
    struct Case {
        const char* sql;
        std::vector<std::string> rows;
    };
    // Rows are compared in order. In the first case the inner sort gives 5, 4, 3, 2, 1, ROWNUM <=
    // 2 keeps 5 and 4, and the outer ORDER BY turns them into 4, 5; a limit applied to the
    // unsorted rows would keep other values. In the ROWNUM, V case the numbers are fixed by the
    // inner descending sort, so V = 1 is listed first yet carries number 5.
    const Case cases[] = {
        {"SELECT V FROM (SELECT V FROM (SELECT V FROM MERIX.VALORES ORDER BY V DESC) WHERE ROWNUM <= 2) ORDER BY V",
         {"4", "5"}},
        {"SELECT V FROM (SELECT V FROM MERIX.VW_VALORES WHERE ROWNUM <= 2) ORDER BY V", {"4", "5"}},
        {"SELECT V FROM MERIX.VW_VALORES WHERE ROWNUM <= 2", {"5", "4"}},
        {"SELECT V FROM MERIX.VALORES WHERE V IN (SELECT V FROM (SELECT V FROM MERIX.VALORES ORDER BY V DESC) "
         "WHERE ROWNUM <= 2) ORDER BY V",
         {"4", "5"}},
        {"SELECT V FROM MERIX.VALORES WHERE V IN (SELECT V FROM MERIX.VW_VALORES WHERE ROWNUM <= 2) ORDER BY V",
         {"4", "5"}},
        {"SELECT X.V FROM (SELECT V FROM (SELECT V FROM MERIX.VALORES ORDER BY V) WHERE ROWNUM < 3) X, MERIX.VALORES Y "
         "WHERE Y.V = X.V ORDER BY X.V DESC",
         {"2", "1"}},
        {"SELECT ROWNUM, V FROM (SELECT V FROM MERIX.VALORES ORDER BY V DESC) ORDER BY V",
         {"5|1", "4|2", "3|3", "2|4", "1|5"}},
        {"SELECT COUNT(*) FROM (SELECT V FROM (SELECT V FROM MERIX.VALORES ORDER BY V DESC) WHERE ROWNUM <= 3) "
         "WHERE V >= 3",
         {"3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(c.sql), c.rows);
    }
}

// A view Oracle's NO_MERGE hint names is a query of its own: its rows come in its order to a query
// that joins them by key, and a condition or column over them sees each row computed once.
TEST_F(OracleRules, NoMergeViewKeepsItsOrderAndItsRows) {
    struct Case {
        const char* sql;
        std::vector<std::string> rows;
    };
    // The joined cases have no outer ORDER BY, so only the order of K can produce the expected
    // lists. The second case also covers a hint in lower case with inner blanks beside another
    // hint; PARES is empty there, and the LEFT JOIN must still keep every row.
    const Case cases[] = {
        {"SELECT /*+ NO_MERGE(K) */ Y.NOME FROM (SELECT V FROM MERIX.VALORES ORDER BY V DESC) K"
         " CROSS JOIN MERIX.VALORES Y WHERE Y.V = K.V",
         {"n5", "n4", "n3", "n2", "n1"}},
        {"SELECT /*+ LEADING(K) no_merge ( k ) */ Y.NOME FROM (SELECT V FROM MERIX.VALORES ORDER BY V) K"
         " CROSS JOIN MERIX.VALORES Y LEFT JOIN MERIX.PARES P ON P.A = Y.V WHERE Y.V = K.V AND Y.V > 2",
         {"n3", "n4", "n5"}},
        {"SELECT /*+ NO_MERGE(B) */ B.V, B.V + 1 FROM (SELECT V FROM MERIX.VALORES WHERE V < 3) B ORDER BY 1",
         {"1|2", "2|3"}},
        {"SELECT X.NOME FROM (SELECT /*+ NO_MERGE(K) */ Y.NOME FROM (SELECT V FROM MERIX.VALORES ORDER BY V DESC) K"
         " CROSS JOIN MERIX.VALORES Y WHERE Y.V = K.V) X WHERE X.NOME <> 'n3'",
         {"n5", "n4", "n2", "n1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(c.sql), c.rows);
    }
}

// The expected numbers are one continuous count from 1 over the whole test, so adding, removing or
// moving a draw shifts every later expectation.
TEST_F(OracleRules, NextvalDrawsOneNumberPerRow) {
    db().exec("INSERT INTO MERIX.PARES (A, B) VALUES (MERIX.SQ_VALOR.NEXTVAL, MERIX.SQ_VALOR.NEXTVAL)");
    EXPECT_EQ(rows("SELECT A, B FROM MERIX.PARES"), std::vector<std::string>{"1|1"});
    EXPECT_EQ(rows("SELECT MERIX.SQ_VALOR.NEXTVAL, MERIX.SQ_VALOR.NEXTVAL, MERIX.SQ_VALOR.CURRVAL FROM DUAL"),
              std::vector<std::string>{"2|2|2"});
    // each row of a multi-row select gets the next number, all its references the same
    db().exec("INSERT INTO MERIX.PARES (A, B) SELECT MERIX.SQ_VALOR.NEXTVAL, MERIX.SQ_VALOR.NEXTVAL * 10 FROM MERIX.VALORES");
    // A > 1 leaves out the row of the first insert. The five source rows draw 3 to 7, and B being
    // ten times A shows that both references in a row used the same draw.
    EXPECT_EQ(rows("SELECT A, B FROM MERIX.PARES WHERE A > 1 ORDER BY A"),
              (std::vector<std::string>{"3|30", "4|40", "5|50", "6|60", "7|70"}));
    // a second session draws the numbers after them
    auto other = openAnother();
    EXPECT_EQ(scalarOn(*other, "SELECT MERIX.SQ_VALOR.NEXTVAL FROM DUAL").asInt(), 8);
    EXPECT_EQ(scalar("SELECT MERIX.SQ_VALOR.NEXTVAL FROM DUAL").asInt(), 9);
}

TEST_F(OracleRules, CodesAndLimitsAsOracle) {
    std::string list1000, list1001;
    // Numbers 1 to 1000 go to list1000 and only ", 1001" lands in list1001; the next statement
    // puts the first list in front, so the two differ by just the element that passes the limit.
    for (int i = 1; i <= 1001; ++i) (i <= 1000 ? list1000 : list1001) += (i > 1 ? ", " : "") + std::to_string(i);
    list1001 = list1000 + list1001;
    struct Case {
        std::string sql;
        int code;
        std::string text;  // part of the message
    };
    // The three 1407 updates reach NULL by different ways: the literal, the empty string, which
    // Oracle treats as NULL, and MAX over no rows. The date cases leave the range at both ends,
    // since 2000000 days is over 5400 years and goes back past 4712 BC.
    const Case cases[] = {
        {"UPDATE MERIX.VALORES SET V = NULL WHERE V = 1", 1407, "cannot update (\"MERIX\".\"VALORES\".\"V\") to NULL"},
        {"UPDATE MERIX.VALORES SET V = '' WHERE V = 1", 1407, "to NULL"},
        {"UPDATE MERIX.VALORES SET V = (SELECT MAX(V) FROM MERIX.VALORES WHERE V > 10)", 1407, "to NULL"},
        {"INSERT INTO MERIX.VALORES (NOME) VALUES ('x')", 1400, "cannot insert NULL"},
        {"SELECT COUNT(*) FROM MERIX.VALORES WHERE V IN (" + list1001 + ")", 1795,
         "maximum number of expressions in a list is 1000"},
        {"SELECT DISTINCT MERIX.SQ_VALOR.NEXTVAL FROM DUAL", 2287, "sequence number not allowed here"},
        {"SELECT RPAD('x', 4000, 'x') || 'y' FROM DUAL", 1489, "result of string concatenation is too long"},
        {"SELECT CONCAT('a') FROM DUAL", 909, "invalid number of arguments"},
        {"UPDATE MERIX.VALORES SET DIA = TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1", 1841, "year"},
        {"INSERT INTO MERIX.VALORES (V, DIA) VALUES (9, TO_DATE('01/01/0001', 'DD/MM/YYYY') - 2000000)", 1841, "year"},
    };
    for (const auto& c : cases) {
        // Cut short because the statement with 1001 list elements would flood the failure message.
        SCOPED_TRACE(c.sql.substr(0, 120));
        expectOraError(c.sql, c.code, c.text);
    }
    // none of the failed statements wrote anything
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.VALORES WHERE V IS NULL OR DIA IS NOT NULL").asInt(), 0);
    // Exactly 1000 elements are still accepted, and the next check does the same for a string of
    // exactly 4000 characters.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.VALORES WHERE V IN (" + list1000 + ")").asInt(), 5);
    EXPECT_EQ(scalar("SELECT LENGTH(RPAD('x', 3999, 'x') || 'y') FROM DUAL").asInt(), 4000);
    EXPECT_EQ(rows("SELECT CONCAT('a', 'b'), CONCAT(NULL, 'b'), CONCAT('a', NULL), CONCAT(1, 2) FROM DUAL"),
              std::vector<std::string>{"ab|b|a|12"});
    db().exec("UPDATE MERIX.VALORES SET NOME = NULL WHERE V = 1");
    EXPECT_TRUE(scalar("SELECT NOME FROM MERIX.VALORES WHERE V = 1").isNull());
}

// A row gets its ROWNUM only if it passes the condition, so the first candidate is tested as 1;
// when that fails, the next is tested as 1 again and no row ever qualifies.
TEST_F(OracleRules, RownumPastOneNumbersNoRow) {
    struct Case {
        std::string sql;
        int64_t count;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM (SELECT V FROM MERIX.VALORES WHERE ROWNUM > 1)", 0},
        {"SELECT COUNT(*) FROM (SELECT V FROM MERIX.VALORES WHERE ROWNUM > 0)", 5},
        {"SELECT COUNT(*) FROM (SELECT V FROM MERIX.VALORES WHERE ROWNUM >= 1)", 5},
        {"SELECT COUNT(*) FROM (SELECT V FROM MERIX.VALORES WHERE ROWNUM >= 2)", 0},
        {"SELECT COUNT(*) FROM (SELECT V FROM MERIX.VALORES WHERE 1 < ROWNUM)", 0},
        {"SELECT COUNT(*) FROM (SELECT V FROM MERIX.VALORES WHERE ROWNUM <= 3 AND ROWNUM > 0)", 3},
        {"SELECT COUNT(*) FROM MERIX.VALORES WHERE ROWNUM > 1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(scalar(c.sql).asInt(), c.count);
    }
    // With a bind the bound is not in the SQL text. For 0 the lower condition holds and ROWNUM <=
    // 4 keeps four of the five rows; for 1 and 2 nothing passes.
    for (int n : {0, 1, 2}) {
        ParamList p;
        p.add("N", Value(n));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT V FROM MERIX.VALORES WHERE ROWNUM > :N AND ROWNUM <= 4)", &p).asInt(),
                  n < 1 ? 4 : 0);
    }
}

// Signs in a row stay signs: "- -1" is never written as "--1", which would comment out the rest of
// the line (and whatever a caller added after it).
TEST_F(OracleRules, SignsInARowAreNoComment) {
    struct Case {
        std::string sql;
        int64_t value;
    };
    // The last case continues on a second line to show that the condition after the signs still
    // counts: V > 1 AND V < 0 matches nothing.
    const Case cases[] = {
        {"SELECT - -1 FROM DUAL", 1},
        {"SELECT - - -2 FROM DUAL", -2},
        {"SELECT + -3 FROM DUAL", -3},
        {"SELECT -(-4) FROM DUAL", 4},
        {"SELECT COUNT(*) FROM MERIX.VALORES WHERE V > - -1\n AND V < 0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(scalar(c.sql).asInt(), c.value);
    }
}

TEST_F(OracleRules, CharComparesBlankPadded) {
    struct Case {
        const char* where;
        int64_t count;
    };
    // SIGLA and SIGLA6 hold the same text at lengths 4 and 6, so they are equal in all five rows
    // only if trailing blanks are ignored. A character other than a blank past the length, as in
    // the 'x' case, must still make the values differ.
    const Case cases[] = {
        {"SIGLA = 'S1'", 1},
        {"SIGLA = 'S1      '", 1},  // blanks past the length count for nothing
        {"'S1  ' = SIGLA", 1},
        {"SIGLA = 'S1    x'", 0},
        {"SIGLA IN ('S1', 'S3', 'S9')", 2},
        {"SIGLA NOT IN ('S1', 'S3')", 3},
        {"SIGLA = SIGLA6", 5},
        {"SIGLA6 = SIGLA", 5},
        {"NOME = 'n1 '", 0},  // VARCHAR2 compares without padding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(scalar(std::string("SELECT COUNT(*) FROM MERIX.VALORES WHERE ") + c.where).asInt(), c.count);
    }
}

TEST_F(OracleRules, DatesOfOraclesRangeAreReadBack) {
    // a date before year 1 is an Oracle date: written, and read back like any other
    db().exec("UPDATE MERIX.VALORES SET DIA = TO_DATE('01/01/0001', 'DD/MM/YYYY') - 1 WHERE V = 1");
    // The other four rows have a NULL DIA, which no comparison accepts, so only the updated row is
    // counted.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.VALORES WHERE DIA < TO_DATE('01/01/0001', 'DD/MM/YYYY')").asInt(), 1);
    EXPECT_EQ(scalar("SELECT TO_CHAR(DIA, 'DD/MM') FROM MERIX.VALORES WHERE V = 1").asString(), "31/12");
    // One month after 31 December of the year before year 1 is 31 January of year 1, so the stored
    // date must also work in arithmetic that crosses the boundary.
    EXPECT_EQ(scalar("SELECT TO_CHAR(ADD_MONTHS(DIA, 1), 'DD/MM/YYYY') FROM MERIX.VALORES WHERE V = 1").asString(), "31/01/0001");
}

}  // namespace
}  // namespace db::test
