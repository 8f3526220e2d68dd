// Oracle statements as the code writes them, run on the stand-in: names and implicit aliases,
// binds, '' as NULL, ||, ROWNUM forms, set operations, ORDER BY nulls, column names and types,
// package calls, and the errors for what cannot be run.
#include <gtest/gtest.h>

#include "TestDb.h"
#include "platform/db/Lexer.h"
#include "platform/db/Registry.h"
#include "platform/db/Translator.h"

namespace db::test {
namespace {

// Runs Oracle-dialect statements against a small fixed schema and checks the rows, affected-row
// counts, column names and types, and error codes that come back. The fixture builds its tables
// anew before each of its tests, so a test may delete or update rows without disturbing another.
// Most checks go from statement text through the translator and the connection to rows flattened
// to text, with "|" between columns and "<null>" for NULL. Some stop at the translated SQL
// instead, to pin which form was chosen as well as what it returned. The last three tests use no
// database: they call the translator with an empty catalog, the classifier and the lexer directly.
class Names : public TestDb {
protected:
    // The base set-up runs first, because the lines below already need db(). The expected rows and
    // counts in the tests depend on the data inserted here, so a new or changed row means going
    // through those lists again.
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.MERIX_SESSION (NAME VARCHAR2(60), C_VALUE VARCHAR2(200), N_VALUE NUMBER)");
        db().exec("CREATE TABLE MERIX_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60), "
                  "DATA_ABERTURA DATE)");
        db().exec("CREATE TABLE MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10), CODIGO_EMPRESA NUMBER(4), "
                  "VALOR NUMBER(12,2), DATA_EMISSAO DATE, OBS VARCHAR2(40))");
        db().exec("INSERT INTO MERIX_FIS.EMPRESA VALUES (1, 'MATRIZ', TO_DATE('01/02/2020','DD/MM/YYYY'))");
        // FILIAL has no opening date, and the INSERT names no columns, so the value order must
        // follow the CREATE TABLE above.
        db().exec("INSERT INTO MERIX_FIS.EMPRESA VALUES (2, 'FILIAL', NULL)");
        // Company 1 owns orders 10 and 11, company 2 owns order 12. Each kind of gap occurs once:
        // order 11 has no VALOR and an OBS of '', which must read back as NULL, and order 12 has
        // no DATA_EMISSAO. The NULL-ordering, NVL and DECODE cases rest on exactly these gaps.
        const char* rows[] = {
            "INSERT INTO MERIX_VEN.PEDIDO VALUES (10, 1, 100, TO_DATE('05/03/2024','DD/MM/YYYY'), 'A')",
            "INSERT INTO MERIX_VEN.PEDIDO VALUES (11, 1, NULL, TO_DATE('06/03/2024','DD/MM/YYYY'), '')",
            "INSERT INTO MERIX_VEN.PEDIDO VALUES (12, 2, 50, NULL, 'C')",
        };
        for (const char* r : rows) db().exec(r);
        // n_value runs against the insertion order: i = 1 stores 3 and i = 3 stores 1. A query
        // ordered by n_value therefore gives K3, K2, K1, which a missing ORDER BY would not be
        // expected to produce.
        for (int i = 1; i <= 3; ++i) {
            ParamList p;
            p.set("n", "*BDE*K" + std::to_string(i));
            p.set("v", "V" + std::to_string(i));
            p.set("o", 4 - i);
            db().exec("INSERT INTO merix.merix_session (name, c_value, n_value) VALUES (:n, :v, :o)", &p);
        }
    }
};

using Rows = std::vector<std::string>;

// The ROWNUM cases follow Oracle's rule that a row gets its number only when it passes the filter.
// ROWNUM = 2 thus finds nothing, since the first candidate would be number 1, fails, and leaves 1
// for the next. MAX(ROWNUM) per company gives 2 and 3, because orders 10 and 11 take numbers 1 and
// 2 and order 12 takes 3. With the sort inside a sub-query, ROWNUM <= 1 picks order 12, whose
// VALOR of 50 is the lowest.
TEST_F(Names, StatementsReturnOracleResults) {
    struct Case {
        const char* sql;
        // Rows are compared in order, so a case that expects more than one row needs an ORDER BY
        // or another reason for its order.
        Rows expected;
    } cases[] = {
        // hand-over rows: LIKE with a literal prefix, ORDER BY, then DELETE without FROM
        {"select * from merix.merix_session where name like '*BDE*%' order by n_value",
         {"*BDE*K3|V3|1", "*BDE*K2|V2|2", "*BDE*K1|V1|3"}},
        // implicit alias of a schema-qualified table, and SCHEMA.TABLE.COLUMN
        {"SELECT EMPRESA.RAZAO_SOCIAL, MERIX_FIS.EMPRESA.CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA ORDER BY 2",
         {"MATRIZ|1", "FILIAL|2"}},
        // unqualified table found in the one schema that has it
        {"SELECT COUNT(*) FROM PEDIDO", {"3"}},
        // '' is NULL, || ignores NULLs
        {"SELECT SEQUENCIAL_PEDIDO FROM MERIX_VEN.PEDIDO WHERE OBS IS NULL", {"11"}},
        {"SELECT 'x' || NULL || '' || OBS || 1 FROM MERIX_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO", {"xA1", "x1", "xC1"}},
        {"SELECT NVL('' || '', 'vazio') FROM DUAL", {"vazio"}},
        // || binds like +: 1 + 2 || 3 is (1 + 2) || 3
        {"SELECT 1 + 2 || 3 FROM DUAL", {"33"}},
        // division is exact
        {"SELECT 7 / 2 FROM DUAL", {"3.5"}},
        // ORDER BY: NULLs last ascending, first descending, unless told
        {"SELECT VALOR FROM MERIX_VEN.PEDIDO ORDER BY VALOR", {"50", "100", "<null>"}},
        {"SELECT VALOR FROM MERIX_VEN.PEDIDO ORDER BY VALOR DESC", {"<null>", "100", "50"}},
        {"SELECT VALOR FROM MERIX_VEN.PEDIDO ORDER BY VALOR NULLS FIRST", {"<null>", "50", "100"}},
        // ROWNUM forms
        {"SELECT COUNT(*) FROM (SELECT * FROM MERIX_VEN.PEDIDO WHERE ROWNUM = 1)", {"1"}},
        {"SELECT COUNT(*) FROM (SELECT * FROM MERIX_VEN.PEDIDO WHERE ROWNUM <= 2)", {"2"}},
        {"SELECT COUNT(*) FROM (SELECT * FROM MERIX_VEN.PEDIDO WHERE ROWNUM < 2)", {"1"}},
        {"SELECT COUNT(*) FROM (SELECT * FROM MERIX_VEN.PEDIDO WHERE ROWNUM = 2)", {"0"}},
        {"SELECT SEQUENCIAL_PEDIDO FROM MERIX_VEN.PEDIDO WHERE CODIGO_EMPRESA = 2 AND ROWNUM = 1", {"12"}},
        {"SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE ROWNUM <= 2", {"2"}},
        {"SELECT ROWNUM POSICAO, X.SEQUENCIAL_PEDIDO FROM (SELECT * FROM MERIX_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO "
         "DESC) X",
         {"1|12", "2|11", "3|10"}},
        {"SELECT * FROM (SELECT SEQUENCIAL_PEDIDO FROM MERIX_VEN.PEDIDO ORDER BY VALOR) WHERE ROWNUM <= 1", {"12"}},
        {"SELECT CODIGO_EMPRESA, MAX(ROWNUM) NUM FROM MERIX_VEN.PEDIDO GROUP BY CODIGO_EMPRESA ORDER BY "
         "CODIGO_EMPRESA",
         {"1|2", "2|3"}},
        // one branch per UNION ALL with its own ROWNUM = 1
        {"SELECT CODIGO_EMPRESA, 1 COLUNA FROM MERIX_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND ROWNUM = 1 UNION ALL "
         "SELECT CODIGO_EMPRESA, 2 FROM MERIX_VEN.PEDIDO WHERE CODIGO_EMPRESA = 2 AND ROWNUM = 1",
         {"1|1", "2|2"}},
        // set operations and ORDER BY by position across them
        {"SELECT CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA MINUS SELECT 2 FROM DUAL", {"1"}},
        {"SELECT CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA UNION SELECT CODIGO_EMPRESA FROM MERIX_VEN.PEDIDO ORDER BY 1 "
         "DESC",
         {"2", "1"}},
        {"(SELECT 1 A FROM DUAL) UNION ALL (SELECT 2 FROM DUAL) ORDER BY A DESC", {"2", "1"}},
        // window functions pass
        {"SELECT SEQUENCIAL_PEDIDO, SUM(NVL(VALOR,0)) OVER (PARTITION BY CODIGO_EMPRESA) FROM MERIX_VEN.PEDIDO "
         "ORDER BY 1",
         {"10|100", "11|100", "12|50"}},
        // dates: arithmetic, TRUNC by mask, TO_CHAR of a date column, date against a literal
        {"SELECT TO_CHAR(DATA_EMISSAO + 1, 'DD/MM/YYYY') FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10",
         {"06/03/2024"}},
        {"SELECT DATA_EMISSAO - TO_DATE('01/03/2024','DD/MM/YYYY') FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11",
         {"5"}},
        {"SELECT TO_CHAR(TRUNC(DATA_EMISSAO, 'MM'), 'DD/MM/YYYY') FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10",
         {"01/03/2024"}},
        // comments, ticket markers and text in strings are left alone
        {"SELECT /*PRG#4358*/ 'ROWNUM || :x -- ' FROM DUAL -- end", {"ROWNUM || :x -- "}},
        // the search window's wrapping with its markers
        {"SELECT * FROM (\nSELECT SEQUENCIAL_PEDIDO, OBS FROM MERIX_VEN.PEDIDO ORDER BY 1\n)\n/* Clausula WHERE */\n"
         "WHERE \"OBS\" LIKE '%C%' \n/* Clausula ORDER BY */\nORDER BY \"SEQUENCIAL_PEDIDO\"",
         {"12|C"}},
        // CASE, IN, BETWEEN, EXISTS
        {"SELECT CASE WHEN VALOR > 60 THEN 'ALTO' ELSE 'BAIXO' END FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
         "(10, 12) ORDER BY SEQUENCIAL_PEDIDO",
         {"ALTO", "BAIXO"}},
        {"SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM MERIX_VEN.PEDIDO P WHERE "
         "P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.VALOR BETWEEN 40 AND 60)",
         {"FILIAL"}},
        // FOR UPDATE is taken away
        {"SELECT SEQUENCIAL_PEDIDO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10 FOR UPDATE NOWAIT", {"10"}},
    };
    for (const auto& c : cases) {
        // Adds the statement to any failure message inside this pass; without it a mismatch would
        // show only the rows and not which case gave them.
        SCOPED_TRACE(c.sql);
        try {
            EXPECT_EQ(rows(c.sql), c.expected);
        } catch (const std::exception& e) {
            // A statement that throws is recorded as a failure and the loop goes on. Uncaught, the
            // first exception would end the test and hide the results of the cases after it.
            ADD_FAILURE() << e.what();
        }
    }
}

// NVL, COALESCE, DECODE and FROM DUAL run as SQLite's inline forms where that cannot change the
// result; where it could ('' from a function, NULL search values, a number against a text, DUAL's
// row read or joined) the Oracle-exact form stays. Each case: the rows, and a text the translation
// must hold and one it must not.
TEST_F(Names, InlineFormsKeepOracleResults) {
    // COD is text and NUM a number, so the same DECODE can be asked both ways. Against the number
    // 1, COD '01' matches because both sides compare as numbers; compared as text, '01' and '1'
    // would differ. That is why only searches of the column's own kind may become a plain CASE.
    db().exec("CREATE TABLE MERIX.CODIGOS (COD VARCHAR2(10), NUM NUMBER(4), PRECO NUMBER(8,2))");
    db().exec("INSERT INTO MERIX.CODIGOS VALUES ('01', 1, 1.5)");
    db().exec("INSERT INTO MERIX.CODIGOS VALUES ('2', 2, 2)");
    // The row without values has a NULL in NUM, so ORDER BY NUM puts it last. It supplies the
    // final 'c' or 'outro' in the DECODE cases that read the whole table.
    db().exec("INSERT INTO MERIX.CODIGOS VALUES ('', NULL, NULL)");
    struct Case {
        const char* sql;
        Rows expected;
        // Text the translated SQL must contain, matched case-sensitively. An empty text turns the
        // check off, and the same holds for `lacks`. Both are needed to pin a form: the rows alone
        // could be right with either the inline or the Oracle-exact one.
        const char* has;
        const char* lacks;
    } cases[] = {
        // NVL / COALESCE of a column or a bind
        {"SELECT NVL(OBS, 'x') FROM MERIX_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO", {"A", "x", "C"}, "ifnull(", "nvl("},
        {"SELECT NVL(P.VALOR, -1) FROM MERIX_VEN.PEDIDO P ORDER BY 1", {"-1", "50", "100"}, "ifnull(", "nvl("},
        {"SELECT NVL(OBS, '') FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11", {"<null>"}, "ifnull(", "nvl("},
        {"SELECT COALESCE(OBS, NULL, 'z') FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11", {"z"}, "ifnull(", ""},
        {"SELECT NVL(:vazio, 'b') FROM DUAL", {"b"}, "ifnull(", "nvl("},
        // NVL of anything that might give '' stays nvl(), which reads '' as NULL
        {"SELECT NVL(OBS || '', 'x') FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11", {"x"}, "nvl(", "ifnull("},
        {"SELECT NVL(SUBSTR(OBS, 5), 'x') FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10", {"x"}, "nvl(", "ifnull("},
        {"SELECT NVL(OBS, SUBSTR('abc', 5)) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11", {"<null>"}, "nvl(",
         "ifnull("},
        {"SELECT NVL(X.O, 'x') FROM (SELECT OBS || '' O FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11) X", {"x"},
         "nvl(", "ifnull("},
        // DECODE of a column against literals of its kind
        {"SELECT DECODE(CODIGO_EMPRESA, 1, 'um', 2, 'dois') FROM MERIX_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO",
         {"um", "um", "dois"}, "CASE ", "decode("},
        {"SELECT DECODE(PRECO, 1.5, 'a', 2, 'b', 'c') FROM MERIX.CODIGOS ORDER BY NUM", {"a", "b", "c"}, "CASE ",
         "decode("},
        {"SELECT DECODE(COD, '2', 'dois', 'outro') FROM MERIX.CODIGOS ORDER BY NUM", {"outro", "dois", "outro"},
         "CASE ", "decode("},
        // a NULL (or '') search value matches NULL: decode()
        {"SELECT DECODE(OBS, NULL, 'sem', 'com') FROM MERIX_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO",
         {"com", "sem", "com"}, "decode(", "CASE "},
        {"SELECT DECODE(OBS, 'A', 'a', '', 'vazio', 'outro') FROM MERIX_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO",
         {"a", "vazio", "outro"}, "decode(", "CASE "},
        // a number against a text compares as numbers: decode()
        {"SELECT DECODE(COD, 1, 'um', 'outro') FROM MERIX.CODIGOS ORDER BY NUM", {"um", "outro", "outro"}, "decode(",
         "CASE "},
        {"SELECT DECODE(NUM, '01', 'um', 'outro') FROM MERIX.CODIGOS ORDER BY NUM", {"um", "outro", "outro"},
         "decode(", "CASE "},
        // a result that might be '' stays with decode(), which gives NULL for it
        {"SELECT NVL(DECODE(NUM, 1, SUBSTR(COD, 5), 'x'), 'nulo') FROM MERIX.CODIGOS WHERE NUM = 1", {"nulo"},
         "decode(", "CASE "},
        // a sub-query's column has no column affinity: decode()
        {"SELECT DECODE(X.C, 1, 'um', 'outro') FROM (SELECT COD || '' C FROM MERIX.CODIGOS WHERE NUM = 1) X",
         {"um"}, "decode(", "CASE "},
        // DUAL alone and unread: no FROM at all
        {"SELECT 'a' FROM DUAL", {"a"}, "", "DUAL"},
        {"SELECT 'a' FROM MERIX.DUAL WHERE 1 = 0", {}, "", "DUAL"},
        {"SELECT COUNT(*) FROM SYS.DUAL WHERE :v IS NOT NULL", {"0"}, "", "DUAL"},
        {"SELECT 1 FROM DUAL WHERE EXISTS (SELECT * FROM MERIX_VEN.PEDIDO WHERE VALOR > 60)", {"1"}, "", "DUAL"},
        // DUAL's row read, or DUAL joined: DUAL stays
        {"SELECT DUMMY FROM DUAL", {"X"}, "DUAL", ""},
        {"SELECT D.DUMMY || 'Y' FROM MERIX.DUAL D", {"XY"}, "DUAL", ""},
        {"SELECT * FROM DUAL", {"X"}, "DUAL", ""},
        {"SELECT ROWNUM, 'a' FROM DUAL", {"1|a"}, "DUAL", ""},
        {"SELECT (SELECT COUNT(*) FROM MERIX_VEN.PEDIDO P WHERE P.OBS < DUMMY) FROM DUAL", {"2"}, "DUAL", ""},
        {"SELECT E.CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA E, DUAL ORDER BY 1", {"1", "2"}, "DUAL", ""},
        {"SELECT E.CODIGO_EMPRESA FROM DUAL, MERIX_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 3", {}, "DUAL", ""},
        {"SELECT COUNT(*) FROM DUAL A, DUAL B", {"1"}, "DUAL", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // Both binds are handed to every case, though few statements name them, so spare
            // parameters must not raise an error. The NULL in :v makes `:v IS NOT NULL` false, and
            // the COUNT(*) over DUAL still has to return one row holding 0.
            ParamList p;
            p.set("vazio", "");
            p.set("v", Value());
            EXPECT_EQ(rows(c.sql, &p), c.expected);
            // The statement is translated again here just to look at its text, with the
            // connection's own catalog, because the choice of form depends on column types. Only
            // the first resulting statement is inspected; at() throws if there is none, and the
            // catch below reports that as a failure.
            const std::string sql = translate(c.sql, db().catalog())->sql.at(0);
            if (*c.has) {
                EXPECT_NE(sql.find(c.has), std::string::npos) << sql;
            }
            if (*c.lacks) {
                EXPECT_EQ(sql.find(c.lacks), std::string::npos) << sql;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// exec() returns the number of rows touched, which is what the first checks compare. The steps
// build on each other: the final NULL count includes the change made just before it.
TEST_F(Names, DeleteWithoutFromAndUpdateWithAlias) {
    // In LIKE only % and _ are wildcards, so the asterisks match themselves and the three rows
    // from the set-up loop go.
    EXPECT_EQ(db().exec("delete merix.merix_session where name like '*BDE*%'"), 3);
    // SET mixes an alias-qualified column with a plain one, and both must reach the same table.
    // VALOR goes from 100 to 200.
    EXPECT_EQ(db().exec("UPDATE MERIX_VEN.PEDIDO P SET P.OBS = 'Z', VALOR = VALOR * 2 WHERE P.SEQUENCIAL_PEDIDO = 10"), 1);
    EXPECT_EQ(rows("SELECT OBS, VALOR FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"), Rows{"Z|200"});
    EXPECT_EQ(db().exec("UPDATE MERIX_VEN.PEDIDO SET OBS = '' WHERE SEQUENCIAL_PEDIDO = 12"), 1);
    // Order 11 was NULL from the start and order 12 has just been set to '', which counts as NULL
    // too, hence 2.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE OBS IS NULL"), Rows{"2"});
}

TEST_F(Names, BindsByNameAndPosition) {
    ParamList p;
    p.set("empresa", 1);
    // Table, column and keyword case varies on purpose within the statement; names must match
    // whatever their case.
    EXPECT_EQ(rows("select RAZAO_SOCIAL NOME from MERIX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", &p), Rows{"MATRIZ"});
    // the same name twice is the same value
    ParamList q;
    q.set("E", 2);
    // One value fills both places. With E = 2 the second condition is false, so only order 12
    // counts; a second :E left unbound or taken as another parameter would not be noticed by a
    // single-use statement.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE CODIGO_EMPRESA = :E OR :E = 0", &q), Rows{"1"});
    ParamList one;
    // A bind may be named by a digit, and its value is a text here: '1' must still match the
    // numeric CODIGO_EMPRESA.
    one.set("1", "1");
    EXPECT_EQ(rows("SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", &one), Rows{"MATRIZ"});

    auto tr = translate("SELECT :A, :b, :a, ':c' FROM DUAL", db().catalog());
    // Names come back in upper case, in order of first use and without repeats: :a folds into :A,
    // and ':c' is string content rather than a bind.
    std::vector<std::string> binds{"A", "B"};
    EXPECT_EQ(tr->paramNames, binds);
}

TEST_F(Names, ColumnNamesAndTypesAsOracleReportsThem) {
    // This part checks the translator's metadata without running the statement.
    auto tr = translate("SELECT SYSDATE \"Data\", TRUNC(SYSDATE) - 90, p.data_emissao, nvl(p.valor, 0), "
                        "DECODE(p.obs, 'A', p.data_emissao, NULL) dd, user \"USER\", p.obs || 'x' "
                        "FROM merix_ven.pedido p",
                        db().catalog());
    // A quoted alias keeps its case and an unquoted one is raised to upper case. A plain column
    // loses its table alias, while an unnamed expression is called by its own text, upper-cased
    // and with the blanks removed; text inside quotes stays as written, as in P.OBS||'x'.
    EXPECT_EQ(tr->columnNames, (std::vector<std::string>{"Data", "TRUNC(SYSDATE)-90", "DATA_EMISSAO", "NVL(P.VALOR,0)",
                                                         "DD", "USER", "P.OBS||'x'"}));
    // An assertion that stops the test, since the lines below index into the vector.
    ASSERT_EQ(tr->columnTypes.size(), 7u);
    EXPECT_EQ(tr->columnTypes[0], FieldType::DateTime);
    // A date minus a number is still a date.
    EXPECT_EQ(tr->columnTypes[1], FieldType::DateTime);
    EXPECT_EQ(tr->columnTypes[2], FieldType::DateTime);
    EXPECT_NE(tr->columnTypes[3], FieldType::DateTime);
    // DECODE takes its type from the date result; the NULL default does not change it.
    EXPECT_EQ(tr->columnTypes[4], FieldType::DateTime);

    auto cur = db().execute("SELECT SYSDATE \"Data\", TRUNC(SYSDATE) - 90 D, SYSDATE - SYSDATE N FROM DUAL");
    // Values can be read only once the cursor stands on a row, so a failed next() ends the test
    // here.
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->columnName(0), "Data");
    EXPECT_TRUE(cur->value(0).isDate());
    EXPECT_TRUE(cur->value(1).isDate());
    // Subtracting two dates gives a number of days, so this column must not be flagged as a date
    // even though both operands are.
    EXPECT_FALSE(cur->value(2).isDate());

    // SELECT * over a derived table keeps the inner names, ROWID included
    auto star = translate("SELECT * FROM (SELECT ROWID, E.* FROM MERIX_FIS.EMPRESA E)", db().catalog());
    // ROWID comes first because the inner query lists it first; the others follow the column order
    // of the CREATE TABLE.
    std::vector<std::string> expected{"ROWID", "CODIGO_EMPRESA", "RAZAO_SOCIAL", "DATA_ABERTURA"};
    EXPECT_EQ(star->columnNames, expected);
}

// The registry is a single shared instance and nothing here takes the routines out again, so their
// names must not collide with those of other tests in the same program.
TEST_F(Names, PackageCallsAndSequences) {
    Routine r;
    r.name = "MERIX.PKG_NAMES_TEST.GET_EMPRESA";
    // No parameters are declared, so the function can be called both without parentheses and with
    // an empty pair, as the first two queries do. Its mixed-case spelling in the first query must
    // still find the upper-case name.
    r.isFunction = true;
    r.resultType = FieldType::Integer;
    r.body = [](Connection&, std::vector<Value>&) { return Value(2); };
    Registry::instance().add(r);
    Routine twice;
    twice.name = "MERIX_FIS.DOBRO_TEST";
    twice.isFunction = true;
    twice.params = {RoutineParam{"X"}};
    // Reads a[0] without a check, relying on the single parameter declared above. Companies 1 and
    // 2 give 2 and 4.
    twice.body = [](Connection&, std::vector<Value>& a) { return Value(a[0].asInt() * 2); };
    Registry::instance().add(twice);

    EXPECT_EQ(rows("select MERIX.PKG_NAMES_TEST.Get_Empresa EMPRESA from dual"), Rows{"2"});
    EXPECT_EQ(rows("SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = MERIX.PKG_NAMES_TEST.GET_EMPRESA()"),
              Rows{"FILIAL"});
    // The extra parentheses around the expected rows keep the preprocessor from splitting the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ(rows("SELECT MERIX_FIS.DOBRO_TEST(CODIGO_EMPRESA) FROM MERIX_FIS.EMPRESA ORDER BY 1"), (Rows{"2", "4"}));
    // The package prefix is one that has a registered routine, yet the unknown member still has to
    // end as an invalid identifier.
    EXPECT_EQ(oraCode([&] { rows("SELECT MERIX.PKG_NAMES_TEST.NAO_EXISTE(1) FROM DUAL"); }), ora::InvalidIdentifier);

    db().exec("CREATE SEQUENCE MERIX.SQ_NAMES START WITH 5 INCREMENT BY 5");
    // The first NEXTVAL returns the start value 5 and not 5 plus the step. The qualified name then
    // draws from the same sequence and gets 10, and CURRVAL repeats 10 without moving on, so these
    // three lines must keep their order.
    EXPECT_EQ(rows("SELECT SQ_NAMES.NEXTVAL SEQUENCIAL FROM DUAL"), Rows{"5"});
    EXPECT_EQ(rows("SELECT MERIX.SQ_NAMES.NEXTVAL FROM DUAL"), Rows{"10"});
    EXPECT_EQ(rows("SELECT MERIX.SQ_NAMES.CURRVAL FROM DUAL"), Rows{"10"});
}

// ROWNUM in an IN list or under an OR is refused with an error rather than run with possibly
// different rows. The syntax cases expect distinct codes, depending on whether an expression is
// missing, text is left over after the statement, a string is not closed or the first word is
// unknown.
TEST_F(Names, WhatCannotRunFailsWithOracleCodes) {
    struct Case {
        const char* sql;
        int code;
    } cases[] = {
        {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", ora::Unsupported},
        {"MERGE INTO MERIX_VEN.PEDIDO P USING DUAL ON (1=1) WHEN MATCHED THEN UPDATE SET OBS = 'X'", ora::Unsupported},
        {"SELECT * FROM MERIX_VEN.PEDIDO WHERE ROWNUM IN (1, 2)", ora::Unsupported},
        {"SELECT * FROM MERIX_VEN.PEDIDO WHERE ROWNUM = 1 OR VALOR = 1", ora::Unsupported},
        {"SELECT 'a' || FROM DUAL", ora::MissingExpression},
        {"SELECT 1 FROM DUAL WHERE", ora::MissingExpression},
        {"SELECT 1 FROM DUAL DUAL2 DUAL3", ora::SqlNotEnded},
        {"SELECT 'abc FROM DUAL", 1756},
        {"SELEC 1 FROM DUAL", ora::InvalidSql},
        {"SELECT NAO_EXISTE FROM MERIX_FIS.EMPRESA", ora::InvalidIdentifier},
        {"SELECT * FROM MERIX.NAO_EXISTE", ora::TableNotExists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // The rows are thrown away, since only the error code matters here.
        EXPECT_EQ(oraCode([&] { rows(c.sql); }), c.code);
    }
}

TEST(Translate, MalformedTextNeverCrashes) {
    // With no tables known, the parser has to cope with each text alone and cannot lean on catalog
    // lookups.
    Catalog empty;
    const char* texts[] = {"", ";", "(", ")", "SELECT", "SELECT (", "SELECT ((((1", "SELECT * FROM (",
                           "SELECT a(+ FROM b", "INSERT INTO", "UPDATE t SET", "CREATE TABLE", "CREATE TABLE t (",
                           "SELECT CASE WHEN FROM", "SELECT CAST(1 AS", "SELECT 1 FROM t WHERE a IN (",
                           "\"", "SELECT :", "SELECT x.* .", "DROP", "WITH a AS (SELECT 1 FROM DUAL) SELECT"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        try {
            // Either outcome passes, a translation or an OraError. Any other exception type leaves
            // the loop and fails the test.
            translate(t, empty);
        } catch (const OraError&) {
        }
    }
    // 5000 nested parentheses around a 1 are valid in form but must be turned down with an
    // OraError; a parser that recursed without a limit could run out of stack instead.
    std::string deep = "SELECT " + std::string(5000, '(') + "1" + std::string(5000, ')') + " FROM DUAL";
    EXPECT_THROW(translate(deep, empty), OraError);
}

// Some kinds depend on more than the first word. ROLLBACK TO SAVEPOINT is kept apart from ROLLBACK
// because it does not end the transaction, and GRANT of a role differs from GRANT of a privilege
// ON an object, which counts as DDL. A leading comment must not hide the keyword.
TEST(Classify, StatementKinds) {
    struct Case {
        const char* sql;
        StatementKind kind;
    } cases[] = {
        {" /*x*/ select 1 from dual", StatementKind::Select},
        {"WITH a AS (SELECT 1 FROM DUAL) SELECT * FROM a", StatementKind::Select},
        {"delete t where x = 1", StatementKind::Dml},
        {"BEGIN NULL; END;", StatementKind::Block},
        {"DECLARE x NUMBER; BEGIN NULL; END;", StatementKind::Block},
        {"COMMIT", StatementKind::Commit},
        {"ROLLBACK", StatementKind::Rollback},
        {"ROLLBACK TO SAVEPOINT a", StatementKind::Savepoint},
        {"LOCK TABLE MERIX.X IN EXCLUSIVE MODE NOWAIT", StatementKind::LockTable},
        {"SET ROLE MERIX_USER IDENTIFIED BY segredo", StatementKind::SetRole},
        {"CREATE USER joao IDENTIFIED BY x", StatementKind::CreateUser},
        {"GRANT MERIX_USER TO joao", StatementKind::Grant},
        {"GRANT SELECT ON MERIX.X TO joao", StatementKind::Ddl},
        {"CREATE TABLE MERIX.X (A NUMBER)", StatementKind::Ddl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(classify(c.sql), c.kind);
    }
}

TEST(Lexer, TokensRebuildTheText) {
    std::string text = "SELECT /*PRG#1*/ a.\"Nome\", 'it''s', :b1, x(+) , 1.5e3 -- fim\nFROM t";
    auto toks = sql::lex(text);
    // Joining the source of every token must give back the exact text, with its comments, blanks
    // and line break, so the lexer may not drop or normalize anything on the way.
    EXPECT_EQ(sql::sourceOf(text, toks, 0, toks.size()), text);
    // The counters prove that the checks inside the loop were reached; without them a lexer that
    // never produced a string or bind token would still pass.
    int strings = 0, outer = 0, binds = 0;
    for (const auto& t : toks) {
        if (t.kind == sql::Tok::String) {
            // The token holds the string's value, with the outer quotes gone and the doubled quote
            // folded into one.
            EXPECT_EQ(t.text, "it's");
            ++strings;
        }
        // The outer-join mark arrives as one operator token, not as three.
        if (t.kind == sql::Tok::Op && t.text == "(+)") ++outer;
        if (t.kind == sql::Tok::Bind) {
            // The bind's text leaves out the colon and keeps the case as written; upper-casing
            // shows up only in the translator's parameter names.
            EXPECT_EQ(t.text, "b1");
            ++binds;
        }
    }
    EXPECT_EQ(strings, 1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(binds, 1);
    // An unclosed string, an unclosed quoted name and a character the lexer does not accept must
    // each raise an error at once.
    EXPECT_THROW(sql::lex("SELECT 'x"), OraError);
    EXPECT_THROW(sql::lex("SELECT \"x"), OraError);
    EXPECT_THROW(sql::lex("SELECT ?"), OraError);
}

}  // namespace
}  // namespace db::test
