// Oracle (+) outer joins on the stand-in: one and several columns, against constants, chains of
// outer-joined tables, mixed with ANSI joins, and the errors Oracle gives for the forms it refuses.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TestDb.h"
#include "platform/db/Translator.h"

namespace db::test {
namespace {

// The rows leave a gap at each link a join can follow. Note 2 has no carrier and note 3 names
// carrier 8, which has no row; client 300 has no postal code, and 99999-999 points to city 66,
// which does not exist. An outer join thus meets both a NULL key and a key without a partner, and
// an inner join in its place would lose rows.
class Joins : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        const char* ddl[] = {
            "CREATE TABLE MERIX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER(10), CODIGO_CLIENTE NUMBER(8), "
            "SEQUENCIAL_TRANSPORTADORA NUMBER(8), TIPO_FRETE CHAR(1))",
            "CREATE TABLE MERIX_FIN.CLIENTE (CODIGO_CLIENTE NUMBER(8), ID_ENTIDADE NUMBER(8), CEP VARCHAR2(9))",
            "CREATE TABLE MERIX_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA NUMBER(8), NOME VARCHAR2(40))",
            "CREATE TABLE MERIX_FIN.CEP (CEP VARCHAR2(9), CODIGO_CIDADE NUMBER(8))",
            "CREATE TABLE MERIX_FIN.CIDADE (ID_CIDADE NUMBER(8), DESCRICAO VARCHAR2(40))",
            "CREATE TABLE MERIX_VEN.ENDERECO (CODIGO_CLIENTE NUMBER(8), TIPO CHAR(1), RUA VARCHAR2(40))",
        };
        for (const char* s : ddl) db().exec(s);
        // The inserts name no columns, so their values follow the column order of the tables
        // above; a column added or moved there must be carried through here.
        const char* data[] = {
            "INSERT INTO MERIX_MAT.NOTA_SAIDA VALUES (1, 100, 7, 'C')",
            "INSERT INTO MERIX_MAT.NOTA_SAIDA VALUES (2, 200, NULL, 'F')",
            "INSERT INTO MERIX_MAT.NOTA_SAIDA VALUES (3, 300, 8, 'C')",
            "INSERT INTO MERIX_FIN.CLIENTE VALUES (100, 1, '01000-000')",
            "INSERT INTO MERIX_FIN.CLIENTE VALUES (200, 2, '99999-999')",
            "INSERT INTO MERIX_FIN.CLIENTE VALUES (300, 3, NULL)",
            "INSERT INTO MERIX_VEN.TRANSPORTADORA VALUES (7, 'RAPIDO')",
            "INSERT INTO MERIX_FIN.CEP VALUES ('01000-000', 55)",
            "INSERT INTO MERIX_FIN.CEP VALUES ('99999-999', 66)",
            "INSERT INTO MERIX_FIN.CIDADE VALUES (55, 'SAO PAULO')",
            "INSERT INTO MERIX_VEN.ENDERECO VALUES (100, 'E', 'RUA A')",
            "INSERT INTO MERIX_VEN.ENDERECO VALUES (100, 'C', 'RUA B')",
            "INSERT INTO MERIX_VEN.ENDERECO VALUES (200, 'C', 'RUA C')",
        };
        for (const char* s : data) db().exec(s);
    }
};

using Rows = std::vector<std::string>;

// Each expected string is one row, its columns parted by '|' and NULL written as <null>. In the
// constant case client 200 has only a 'C' address: tested within the join, the 'E' condition
// leaves the client with a NULL street, but tested in WHERE it would remove clients 200 and 300.
// The IS NULL case is the reverse: it has no marker, so it runs after the join and removes note 1,
// whose carrier was found.
TEST_F(Joins, OuterJoinsKeepThePreservedRows) {
    struct Case {
        const char* what;
        const char* sql;
        Rows expected;
    } cases[] = {
        {"(+) on the right, blank before the marker",
         "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, TRANSPORTADORA.NOME FROM MERIX_MAT.NOTA_SAIDA, "
         "MERIX_VEN.TRANSPORTADORA WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = "
         "NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA ORDER BY 1",
         {"1|RAPIDO", "2|<null>", "3|<null>"}},
        {"the outer-joined table listed first",
         "SELECT N.SEQUENCIAL_NOTA_SAIDA, T.NOME FROM MERIX_VEN.TRANSPORTADORA T, MERIX_MAT.NOTA_SAIDA N "
         "WHERE N.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA(+) ORDER BY 1",
         {"1|RAPIDO", "2|<null>", "3|<null>"}},
        {"a chain: client -> postal code -> city",
         "SELECT C.CODIGO_CLIENTE, CEP.CODIGO_CIDADE, CI.DESCRICAO FROM MERIX_FIN.CLIENTE C, MERIX_FIN.CEP, "
         "MERIX_FIN.CIDADE CI WHERE CEP.CODIGO_CIDADE = CI.ID_CIDADE(+) AND C.CEP = CEP.CEP(+) ORDER BY 1",
         {"100|55|SAO PAULO", "200|66|<null>", "300|<null>|<null>"}},
        {"against a constant: the condition belongs to the join, not to WHERE",
         "SELECT C.CODIGO_CLIENTE, E.RUA FROM MERIX_FIN.CLIENTE C, MERIX_VEN.ENDERECO E "
         "WHERE C.CODIGO_CLIENTE = E.CODIGO_CLIENTE(+) AND E.TIPO(+) = 'E' ORDER BY 1",
         {"100|RUA A", "200|<null>", "300|<null>"}},
        {"several columns in one join",
         "SELECT N.SEQUENCIAL_NOTA_SAIDA, E.RUA FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.ENDERECO E "
         "WHERE E.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE AND E.TIPO(+) = N.TIPO_FRETE ORDER BY 1",
         {"1|RUA B", "2|<null>", "3|<null>"}},
        {"a plain condition on the outer table stays a filter",
         "SELECT N.SEQUENCIAL_NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.TRANSPORTADORA T "
         "WHERE N.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA(+) AND T.NOME IS NULL ORDER BY 1",
         {"2", "3"}},
        {"mixed with an ANSI join",
         "SELECT N.SEQUENCIAL_NOTA_SAIDA, CI.DESCRICAO FROM MERIX_MAT.NOTA_SAIDA N JOIN MERIX_FIN.CLIENTE C ON "
         "C.CODIGO_CLIENTE = N.CODIGO_CLIENTE, MERIX_FIN.CEP, MERIX_FIN.CIDADE CI "
         "WHERE CEP.CEP(+) = C.CEP AND CI.ID_CIDADE(+) = CEP.CODIGO_CIDADE ORDER BY 1",
         {"1|SAO PAULO", "2|<null>", "3|<null>"}},
        {"unqualified outer column found through the catalog, with SELECT * in written order",
         "SELECT * FROM MERIX_VEN.TRANSPORTADORA T, MERIX_MAT.NOTA_SAIDA N WHERE "
         "N.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA(+) AND N.SEQUENCIAL_NOTA_SAIDA = 1",
         {"7|RAPIDO|1|100|7|C"}},
        {"an outer join inside a sub-query",
         "SELECT COUNT(*) FROM (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA N, "
         "MERIX_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA(+) = N.SEQUENCIAL_TRANSPORTADORA)",
         {"3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused statement is recorded as a failure of its own case, and the loop goes on to
        // the remaining ones.
        try {
            EXPECT_EQ(rows(c.sql), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The preserved table N has to drive the outer join, yet the star must still list T first, as FROM
// does. Two columns of T and four of N make six, and index 2 is where N begins. Callers that read
// columns by position depend on this order.
TEST_F(Joins, ColumnNamesOfTheStarKeepTheWrittenTableOrder) {
    auto cur = db().execute(
        "SELECT * FROM MERIX_VEN.TRANSPORTADORA T, MERIX_MAT.NOTA_SAIDA N WHERE "
        "N.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA(+)");
    ASSERT_EQ(cur->columnCount(), 6);
    EXPECT_EQ(cur->columnName(0), "SEQUENCIAL_TRANSPORTADORA");
    EXPECT_EQ(cur->columnName(1), "NOME");
    EXPECT_EQ(cur->columnName(2), "SEQUENCIAL_NOTA_SAIDA");
}

// 1468 is the marker on both sides of one comparison, 1416 two tables each outer-joined to the
// other, and 1719 the marker inside an OR. Oracle refuses these forms, so running them with some
// guessed meaning would hide a faulty query.
TEST_F(Joins, RefusedFormsRaiseOracleErrors) {
    struct Case {
        const char* sql;
        int code;
    } cases[] = {
        {"SELECT 1 FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.TRANSPORTADORA T WHERE "
         "N.SEQUENCIAL_TRANSPORTADORA(+) = T.SEQUENCIAL_TRANSPORTADORA(+)",
         1468},
        {"SELECT 1 FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.TRANSPORTADORA T WHERE "
         "N.SEQUENCIAL_TRANSPORTADORA(+) = T.SEQUENCIAL_TRANSPORTADORA AND "
         "T.SEQUENCIAL_TRANSPORTADORA(+) = N.SEQUENCIAL_TRANSPORTADORA",
         1416},
        {"SELECT 1 FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.TRANSPORTADORA T WHERE "
         "(N.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA(+) OR T.NOME = 'X')",
         1719},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(oraCode([&] { rows(c.sql); }), c.code);
    }
}

// A typed NULL (CAST(NULL AS NUMBER), CAST(NULL AS VARCHAR2(n))) filling one arm of a UNION ALL
// reads as NULL beside the other arm's values, and gives the column the other arm's type, so the
// arms are read as parts of the query over them: a query reading one column of the union does not
// compute the others (no co-routine in its plan).
TEST_F(Joins, TypedNullsKeepAUnionReadAsPartsOfItsQuery) {
    // The first arm is an inner join and yields only note 1; the second takes notes without a
    // carrier, which is note 2. Note 3 falls in neither arm, as its carrier number is set but has
    // no row, so the union has two rows.
    const std::string uniao =
        "SELECT N.SEQUENCIAL_NOTA_SAIDA NOTA, T.SEQUENCIAL_TRANSPORTADORA COD, T.NOME NOME FROM MERIX_MAT.NOTA_SAIDA N,"
        " MERIX_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
        " UNION ALL SELECT N.SEQUENCIAL_NOTA_SAIDA, CAST(NULL AS NUMBER), CAST(NULL AS VARCHAR2(40))"
        " FROM MERIX_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_TRANSPORTADORA IS NULL";
    EXPECT_EQ(rows("SELECT U.NOTA, U.COD, U.NOME FROM (" + uniao + ") U ORDER BY 1"),
              (Rows{"1|7|RAPIDO", "2|<null>|<null>"}));
    // The filter is on the column that the second arm fills with a typed NULL: note 1 has 7 there
    // and drops out, note 2 stays. A cast that gave 0 or empty text instead of NULL would lose
    // this row.
    EXPECT_EQ(rows("SELECT U.NOTA FROM (" + uniao + ") U WHERE U.COD IS NULL"), (Rows{"2"}));
    // The handle below is plain SQLite and does not know Oracle's SQL, so the query is translated
    // first, with the catalog of the same connection.
    auto t = translate("SELECT U.NOTA FROM (" + uniao + ") U WHERE U.NOTA > 0", db().catalog());
    sqlite3_stmt* st = nullptr;
    // EXPLAIN QUERY PLAN returns the plan as rows without running the query; column 3 of each row
    // holds the readable step.
    ASSERT_EQ(sqlite3_prepare_v2(db().handle(), ("EXPLAIN QUERY PLAN " + t->sql.at(0)).c_str(), -1, &st, nullptr),
              SQLITE_OK);
    std::string plano;
    while (sqlite3_step(st) == SQLITE_ROW) plano += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + "\n";
    sqlite3_finalize(st);
    // SQLite names a CO-ROUTINE step when it runs a sub-query on its own and hands its rows to the
    // outer query, which would compute COD and NOME although only NOTA is read. The results would
    // be the same either way, so only the plan can show it; it is printed if the check fails.
    EXPECT_EQ(plano.find("CO-ROUTINE"), std::string::npos) << plano;
}

}  // namespace
}  // namespace db::test
