// NUMBER arithmetic is decimal, as on Oracle: sums, differences and products of decimals are
// exact, quotients are the nearest double to the decimal quotient, and SUM / AVG of stored
// amounts add up to the amount they equal (a credit-limit or price check decided at the cent).
#include "TestDb.h"

namespace db::test {
namespace {

class OracleArithmetic : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX_VEN.ITEM_PRECO (ID NUMBER(6), PRECO NUMBER(12,2), QTD NUMBER(12,3), DESCONTO NUMBER)");
        db().exec("CREATE TABLE MERIX_VEN.CLIENTE_LIMITE (CODIGO NUMBER(6), LIMITE NUMBER(14,2))");
    }
    // "ok" when the Oracle condition holds for the row of DUAL, else what the left side gave
    std::string holds(const std::string& cond, ParamList* p = nullptr) {
        return scalar("SELECT CASE WHEN " + cond + " THEN 'ok' ELSE 'no' END FROM DUAL", p).asString();
    }
};

TEST_F(OracleArithmetic, ArithmeticOnLiteralsIsDecimal) {
    // every condition is true on Oracle; in double arithmetic each one is false
    const char* cases[] = {
        "0.1 + 0.2 = 0.3",
        "1.1 + 2.2 = 3.3",
        "0.3 - 0.1 = 0.2",
        "1 - 0.9 = 0.1",
        "-0.1 - 0.2 = -0.3",
        "0.1 + 0.2 - 0.3 = 0",
        "0.7 + 0.1 + 0.1 + 0.1 = 1",
        "1.15 * 100 = 115",
        "4.35 * 100 = 435",
        "0.1 * 3 = 0.3",
        "3 * 0.1 = 0.3",
        "1.005 * 1000 = 1005",
        "0.3 / 0.1 = 3",
        "0.69 / 0.01 = 69",
        "4.35 / 100 = 0.0435",
        "(0.1 + 0.2) * 10 = 3",
        "TRUNC((0.1 + 0.7) * 10) = 8",
        "TRUNC(4.35 * 100) = 435",
        "ROUND(1.005, 2) = 1.01",
        "ROUND(2.675, 2) = 2.68",
        "ROUND(-2.675, 2) = -2.68",
        "ROUND(1.45 * 3, 1) = 4.4",
        "TRUNC(0.29 * 100) = 29",
        "123456789012.34 + 0.01 = 123456789012.35",
        "99999999999999.9 + 0.1 = 100000000000000",
        "0.1 + 0.2 > 0.3 OR 0.1 + 0.2 < 0.3",  // the negation: must be false
        "'0.1' + 0.2 = 0.3",
        "0.1 + 0.2 BETWEEN 0.3 AND 0.3",
        "0.1 + 0.2 IN (0.3)",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const bool negated = std::string(c).find(" OR ") != std::string::npos;
        EXPECT_EQ(holds(c), negated ? "no" : "ok");
    }
}

TEST_F(OracleArithmetic, ResultsKeepTheirKindAndShowAsOracle) {
    struct Case {
        const char* expr;
        const char* shown;  // TO_CHAR of the value
        bool whole;         // stays an integer value
    };
    const Case cases[] = {
        {"2 + 3", "5", true},
        {"7 - 10", "-3", true},
        {"6 * 7", "42", true},
        {"0.5 + 0.5", "1", false},
        {"0.1 + 0.2", ".3", false},
        {"10 / 4", "2.5", false},
        {"1 / 8", ".125", false},
        {"1 / 3", ".333333333333333", false},  // shown to 15 significant digits
        {"2.5 * 2.5", "6.25", false},
        {"1234567.891 * 1000", "1234567891", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_EQ(scalar(std::string("SELECT TO_CHAR(") + c.expr + ") FROM DUAL").asString(), c.shown);
        Value v = scalar(std::string("SELECT ") + c.expr + " FROM DUAL");
        EXPECT_EQ(v.isInt(), c.whole) << v.asString();
    }
}

TEST_F(OracleArithmetic, ErrorsAndNullsAsOracle) {
    EXPECT_TRUE(scalar("SELECT 0.1 + NULL FROM DUAL").isNull());
    EXPECT_TRUE(scalar("SELECT 0.1 * '' FROM DUAL").isNull());
    EXPECT_TRUE(scalar("SELECT 0.5 - NULL - 0.1 FROM DUAL").isNull());
    EXPECT_TRUE(scalar("SELECT 0.5 - '' FROM DUAL").isNull());
    // a long run of terms is summed in several calls, exactly
    std::string run = "0.1";
    for (int i = 1; i < 240; ++i) run += i % 3 ? " + 0.1" : " - 0.1";
    EXPECT_EQ(scalar("SELECT " + run + " FROM DUAL").asString(), "8.2");  // 161 added, 79 taken
    EXPECT_EQ(oraCode([&] { scalar("SELECT 0.1 / 0 FROM DUAL"); }), 1476);
    EXPECT_EQ(oraCode([&] { scalar("SELECT 1E125 * 100.5 FROM DUAL"); }), 1426);
    EXPECT_EQ(oraCode([&] { scalar("SELECT 'x' + 0.5 FROM DUAL"); }), 1722);
    // whole numbers past 64 bits go on as decimals, not as SQLite's integer overflow
    EXPECT_EQ(scalar("SELECT TO_CHAR(9223372036854775807 + 1.5) FROM DUAL").asString(), "9223372036854780000");
}

TEST_F(OracleArithmetic, BindsAndColumnsComputeAsDecimals) {
    ParamList p;
    p.add("A", Value(0.1));
    p.add("B", Value(0.2));
    EXPECT_EQ(holds(":A + :B = 0.3", &p), "ok");
    EXPECT_EQ(holds(":B - :A = 0.1", &p), "ok");
    EXPECT_EQ(holds(":A * 3 = 0.3", &p), "ok");

    // ten items at 0.10 and one at 0.70 less a 0.1 discount each: the amounts stored with their
    // scale add up exactly
    for (int i = 1; i <= 10; ++i)
        db().exec("INSERT INTO MERIX_VEN.ITEM_PRECO (ID, PRECO, QTD, DESCONTO) VALUES (" + std::to_string(i) +
                  ", 0.1, 3, 0.1)");
    db().exec("INSERT INTO MERIX_VEN.ITEM_PRECO (ID, PRECO, QTD, DESCONTO) VALUES (11, 0.7, 1.5, 0.1)");
    db().exec("INSERT INTO MERIX_VEN.CLIENTE_LIMITE (CODIGO, LIMITE) VALUES (1, 1.7)");
    EXPECT_EQ(rows("SELECT SUM(PRECO), AVG(PRECO), SUM(PRECO * QTD), SUM(PRECO - DESCONTO) FROM MERIX_VEN.ITEM_PRECO"),
              std::vector<std::string>{"1.7|0.154545454545455|4.05|0.6"});
    // the credit check at the cent: the sum equals the limit, it does not pass it
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.CLIENTE_LIMITE C WHERE "
                     "(SELECT SUM(PRECO) FROM MERIX_VEN.ITEM_PRECO) > C.LIMITE").asInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.CLIENTE_LIMITE C WHERE "
                     "(SELECT SUM(PRECO) FROM MERIX_VEN.ITEM_PRECO) = C.LIMITE").asInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PRECO WHERE PRECO * QTD = 0.3").asInt(), 10);
    // a running sum over a window, rows leaving the frame subtracted exactly
    EXPECT_EQ(rows("SELECT ID, SUM(PRECO) OVER (ORDER BY ID ROWS BETWEEN 2 PRECEDING AND CURRENT ROW) "
                   "FROM MERIX_VEN.ITEM_PRECO WHERE ID >= 8 ORDER BY ID"),
              (std::vector<std::string>{"8|0.1", "9|0.2", "10|0.3", "11|0.9"}));
    EXPECT_EQ(rows("SELECT SUM(DISTINCT PRECO), SUM(ID), SUM(CASE WHEN ID > 100 THEN PRECO END) FROM MERIX_VEN.ITEM_PRECO"),
              std::vector<std::string>{"0.8|66|<null>"});
    // an UPDATE computing from the stored value, read back by a second session
    db().exec("UPDATE MERIX_VEN.ITEM_PRECO SET PRECO = PRECO + 0.2 WHERE ID = 1");
    auto other = openAnother();
    EXPECT_EQ(scalarOn(*other, "SELECT COUNT(*) FROM MERIX_VEN.ITEM_PRECO WHERE PRECO = 0.3").asInt(), 1);
    EXPECT_EQ(scalarOn(*other, "SELECT SUM(PRECO) FROM MERIX_VEN.ITEM_PRECO").asString(), "1.9");
}

// Row after row the operands change their number of places (whole, one, seven, two...): each
// row's result and the sums over all of them stay the exact decimal, whatever the rows before
// had.
TEST_F(OracleArithmetic, PlacesChangingFromRowToRowStayExact) {
    struct Row {
        const char *preco, *desconto, *produto, *diferenca, *maisMeioCentavo;
    };
    const Row linhas[] = {
        {"0.1", "3", "0.3", "-2.9", "-2.895"},
        {"0.25", "0.1", "0.025", "0.15", "0.155"},
        {"1.5", "0.0000001", "0.00000015", "1.4999999", "1.5049999"},
        {"0.3", "0.3", "0.09", "0", "0.005"},
        {"1234567.89", "0.01", "12345.6789", "1234567.88", "1234567.885"},
        {"0.07", "100", "7", "-99.93", "-99.925"},
    };
    int id = 0;
    for (const Row& r : linhas)
        db().exec("INSERT INTO MERIX_VEN.ITEM_PRECO (ID, PRECO, QTD, DESCONTO) VALUES (" + std::to_string(++id) + ", " +
                  r.preco + ", 1, " + r.desconto + ")");
    id = 0;
    for (const Row& r : linhas) {
        SCOPED_TRACE(r.preco + std::string(" and ") + r.desconto);
        ParamList p;
        p.add("I", ++id);
        p.add("P", Value(std::stod(r.produto)));
        p.add("D", Value(std::stod(r.diferenca)));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PRECO WHERE ID = :I AND PRECO * DESCONTO = :P "
                         "AND PRECO - DESCONTO = :D",
                         &p).asInt(),
                  1);
        // the same row among all the others, in one pass over the table
        EXPECT_EQ(scalar("SELECT SUM(CASE WHEN PRECO * DESCONTO = :P AND PRECO - DESCONTO = :D THEN ID END) "
                         "FROM MERIX_VEN.ITEM_PRECO",
                         &p).asInt(),
                  id);
        // three terms of different places in one sum (the literal's 0.005 has three)
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PRECO WHERE ID = :I AND PRECO - DESCONTO + 0.005 = " +
                             std::string(r.maisMeioCentavo),
                         &p).asInt(),
                  1);
    }
    EXPECT_EQ(holds("(SELECT SUM(DESCONTO) FROM MERIX_VEN.ITEM_PRECO) = 103.4100001"), "ok");
    EXPECT_EQ(holds("(SELECT SUM(PRECO * DESCONTO) FROM MERIX_VEN.ITEM_PRECO) = 12353.09390015"), "ok");
    EXPECT_EQ(holds("(SELECT SUM(PRECO - DESCONTO) FROM MERIX_VEN.ITEM_PRECO) = 1234466.6999999"), "ok");
    EXPECT_EQ(holds("(SELECT AVG(DESCONTO) * 6 FROM MERIX_VEN.ITEM_PRECO) = 103.4100001"), "ok");
}

// An aggregate over a product, sum or difference of two operands gives what the same aggregate
// gives over each row's value computed first: the same decimals, NULL rows left out, whole
// results kept whole, a window's frame leaving a row subtracted exactly.
TEST_F(OracleArithmetic, AggregatesOfExpressionsEqualTheRowByRowValues) {
    const char* linhas[] = {
        "1, 0.1, 3, 0.1",          "2, 19.99, 0.125, -0.3",    "3, NULL, 2, 1",
        "4, -7.5, 1.5, NULL",      "5, 1234567.89, 0.001, 0.0000001", "6, 0.07, -100, 100",
        "7, 0.3, 0.333, 0.3",      "8, -0.01, 1000000, -0.01", "9, 5, 2, 3",
        "10, 99999999.99, 12345.678, 0.5",
    };
    for (const char* l : linhas)
        db().exec(std::string("INSERT INTO MERIX_VEN.ITEM_PRECO (ID, PRECO, QTD, DESCONTO) VALUES (") + l + ")");
    const char* expressoes[] = {
        "PRECO * QTD",  "PRECO - DESCONTO", "PRECO + DESCONTO", "(QTD * DESCONTO)", "ID * PRECO",
        "ID - DESCONTO", "DESCONTO - ID",   "PRECO * -1",       "QTD * 0.001",      "ID + 0.5",
        "ID * 2",        "(PRECO + QTD) * DESCONTO", "PRECO * QTD - DESCONTO",
    };
    for (const char* e : expressoes) {
        for (const char* agg : {"SUM", "AVG"}) {
            SCOPED_TRACE(std::string(agg) + "(" + e + ")");
            const std::string a = agg;
            // the whole table, by group, and a running frame
            EXPECT_EQ(rows("SELECT " + a + "(" + e + ") FROM MERIX_VEN.ITEM_PRECO"),
                      rows("SELECT " + a + "(V) FROM (SELECT " + e + " V FROM MERIX_VEN.ITEM_PRECO)"));
            EXPECT_EQ(rows("SELECT MOD(ID, 3), " + a + "(" + e + ") FROM MERIX_VEN.ITEM_PRECO GROUP BY MOD(ID, 3) "
                           "ORDER BY 1"),
                      rows("SELECT G, " + a + "(V) FROM (SELECT MOD(ID, 3) G, " + e +
                           " V FROM MERIX_VEN.ITEM_PRECO) GROUP BY G ORDER BY 1"));
            EXPECT_EQ(rows("SELECT ID, " + a + "(" + e + ") OVER (ORDER BY ID ROWS BETWEEN 2 PRECEDING AND CURRENT ROW) "
                           "FROM MERIX_VEN.ITEM_PRECO ORDER BY ID"),
                      rows("SELECT ID, " + a + "(V) OVER (ORDER BY ID ROWS BETWEEN 2 PRECEDING AND CURRENT ROW) FROM "
                           "(SELECT ID, " + e + " V FROM MERIX_VEN.ITEM_PRECO) ORDER BY ID"));
        }
    }
    // the exact decimals themselves, and an aggregate over no row
    EXPECT_EQ(rows("SELECT SUM(PRECO * QTD), SUM(PRECO - DESCONTO), AVG(PRECO + DESCONTO) FROM MERIX_VEN.ITEM_PRECO "
                   "WHERE ID IN (1, 2, 7)"),
              std::vector<std::string>{"2.89865|20.29|6.83"});
    EXPECT_EQ(rows("SELECT SUM(PRECO * QTD), AVG(PRECO - DESCONTO) FROM MERIX_VEN.ITEM_PRECO WHERE ID > 100"),
              std::vector<std::string>{"<null>|<null>"});
    // whole numbers stay whole; DISTINCT is of the row's value
    EXPECT_EQ(rows("SELECT SUM(ID * 2), SUM(ID + 0), SUM(DISTINCT PRECO * 0) FROM MERIX_VEN.ITEM_PRECO"),
              std::vector<std::string>{"110|55|0"});
    // a text operand that is no number is refused as the row-by-row form refuses it; so is a
    // product past NUMBER's range
    EXPECT_EQ(oraCode([&] { scalar("SELECT SUM(PRECO * 'x') FROM MERIX_VEN.ITEM_PRECO"); }), 1722);
    EXPECT_EQ(oraCode([&] { scalar("SELECT AVG(PRECO - 'x') FROM MERIX_VEN.ITEM_PRECO"); }), 1722);
    EXPECT_EQ(oraCode([&] { scalar("SELECT SUM(PRECO * 1E125) FROM MERIX_VEN.ITEM_PRECO"); }), 1426);
}

TEST_F(OracleArithmetic, BlockArithmeticIsDecimal) {
    ParamList p;
    p.add("RESULT", Value(), FieldType::Unknown, ParamDir::Output);
    db().exec(
        "DECLARE s NUMBER := 0; BEGIN FOR i IN 1 .. 10 LOOP s := s + 0.1; END LOOP; "
        "IF s = 1 THEN :RESULT := 'igual'; ELSE :RESULT := 'diferente'; END IF; END;",
        &p);
    EXPECT_EQ(p.find("RESULT")->value.asString(), "igual");
}

TEST_F(OracleArithmetic, DateArithmeticStaysOnDayNumbers) {
    EXPECT_EQ(scalar("SELECT TO_CHAR(TO_DATE('01/02/2024', 'DD/MM/YYYY') + 0.5 + 1/24, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL")
                  .asString(),
              "01/02/2024 13:00:00");
    EXPECT_EQ(scalar("SELECT TO_DATE('03/02/2024', 'DD/MM/YYYY') - TO_DATE('01/02/2024', 'DD/MM/YYYY') FROM DUAL").asInt(), 2);
}

}  // namespace
}  // namespace db::test
