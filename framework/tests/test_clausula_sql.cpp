// The statement layout with its WHERE and ORDER BY markers: splitting, rewriting, and the
// predicates built from user text, run for real on the stand-in database.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameworkTest.h"
#include "framework/C_ClausulaSQL.h"
#include "platform/db/Query.h"

using namespace ClausulaSQL;
using Lines = std::vector<std::string>;

namespace {

// The rewriting functions change a db::StringList in place, while the expected values are plain
// vectors.
db::StringList listOf(const Lines& l) {
    db::StringList s;
    for (const auto& x : l) s.Add(x);
    return s;
}

}  // namespace

// The cut falls at the last sort marker, then at the last WHERE marker before it. In the nested
// case the caller's own W and O stay inside base as ordinary text, and only the pair after the
// closing ")" splits the statement.
TEST(ClausulaSQL, DivideFindsTheLastMarkers) {
    struct Case {
        const char* name;
        Lines in;
        Lines base;
        // The flag tells a marker with nothing after it from no marker at all: "fresh layout" and
        // "no markers" both give an empty where, but true against false.
        bool mw;
        Lines where;
        bool mo;
        Lines order;
    };
    // std::string copies, so the table can join them to literals with +.
    const std::string W = kMarcaWhere, O = kMarcaOrderBy;
    std::vector<Case> cases{
        {"fresh layout", {"SELECT * FROM (", "select a from t", ")", W, O}, {"SELECT * FROM (", "select a from t", ")"},
         true, {}, true, {}},
        {"condition and sort", {"SELECT * FROM (", "x", ")", W, "WHERE \"A\" = '1' ", O, "ORDER BY \"A\""},
         {"SELECT * FROM (", "x", ")"}, true, {"WHERE \"A\" = '1' "}, true, {"ORDER BY \"A\""}},
        {"no markers", {"select a", "from t"}, {"select a", "from t"}, false, {}, false, {}},
        {"only the sort marker", {"select a from t", O, "ORDER BY \"A\""}, {"select a from t"}, false, {}, true,
         {"ORDER BY \"A\""}},
        {"a caller statement with its own markers: the outer ones count",
         {"SELECT * FROM (", "select a from t", W, "WHERE a = 1", O, "order by a", ")", W, O},
         {"SELECT * FROM (", "select a from t", W, "WHERE a = 1", O, "order by a", ")"}, true, {}, true, {}},
        {"markers inside one line (a filter's one-line statement)",
         {"SELECT * FROM ( x) X where (a = 1)" + O + " order by \"A\" desc"}, {"SELECT * FROM ( x) X where (a = 1)"},
         false, {}, true, {" order by \"A\" desc"}},
        {"both markers in one line", {"select a from t " + W + " WHERE a = 2 " + O + " ORDER BY \"A\""},
         {"select a from t "}, true, {" WHERE a = 2 "}, true, {" ORDER BY \"A\""}},
        {"a WHERE marker after the sort marker belongs to the sort part", {"s", O, "ORDER BY \"A\"", W}, {"s"}, false,
         {}, true, {"ORDER BY \"A\"", W}},
        {"empty", {}, {}, false, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Partes p = Divide(c.in);
        EXPECT_EQ(p.base, c.base);
        EXPECT_EQ(p.marcaWhere, c.mw);
        EXPECT_EQ(p.where, c.where);
        EXPECT_EQ(p.marcaOrderBy, c.mo);
        EXPECT_EQ(p.orderBy, c.order);
        // Markers on their own lines come back unchanged.
        if (std::all_of(c.in.begin(), c.in.end(), [&](const std::string& l) {
                // A line passes if it is a whole marker or contains none. Statements with a marker
                // in the middle of a line are left out of the round trip, which is promised only
                // for markers on lines of their own.
                return l == W || l == O || (l.find(W) == std::string::npos && l.find(O) == std::string::npos);
            })) {
            EXPECT_EQ(Junta(p), c.in);
        }
    }
}

// The steps run on the same list, each starting from the result of the one before; a change to one
// expectation usually moves the next ones too.
TEST(ClausulaSQL, RewritingOnePartKeepsTheOther) {
    const std::string W = kMarcaWhere, O = kMarcaOrderBy;
    db::StringList sql;
    // The statement is split at its line break into two lines, and the order field is trimmed
    // before it is quoted: "  B " gives ORDER BY "B".
    MontaLayout(sql, "SELECT * FROM (", "select a,\nb from t", ")", "  B ");
    EXPECT_EQ(sql.lines(), (Lines{"SELECT * FROM (", "select a,", "b from t", ")", W, O, "ORDER BY \"B\""}));

    TrocaWhere(sql, {"WHERE \"A\" = '1' "});
    TrocaOrderBy(sql, {"ORDER BY \"A\""});
    EXPECT_EQ(sql.lines(),
              (Lines{"SELECT * FROM (", "select a,", "b from t", ")", W, "WHERE \"A\" = '1' ", O, "ORDER BY \"A\""}));
    // A new condition replaces the old one; the sort stays.
    TrocaWhere(sql, {"WHERE \"B\" = '2' "});
    EXPECT_EQ(sql.lines(),
              (Lines{"SELECT * FROM (", "select a,", "b from t", ")", W, "WHERE \"B\" = '2' ", O, "ORDER BY \"A\""}));
    // Removing the condition leaves the markers.
    TrocaWhere(sql, {});
    EXPECT_EQ(sql.lines(), (Lines{"SELECT * FROM (", "select a,", "b from t", ")", W, O, "ORDER BY \"A\""}));

    // A statement without markers gets them.
    db::StringList plain = listOf({"select a from t"});
    // A sort brings both markers, so a condition added later has its place ahead of ORDER BY. A
    // condition alone, as in plain2 below, brings just its own marker.
    TrocaOrderBy(plain, {"ORDER BY \"A\""});
    EXPECT_EQ(plain.lines(), (Lines{"select a from t", W, O, "ORDER BY \"A\""}));
    db::StringList plain2 = listOf({"select a from t"});
    TrocaWhere(plain2, {"WHERE a = 1"});
    EXPECT_EQ(plain2.lines(), (Lines{"select a from t", W, "WHERE a = 1"}));

    // A blank order field writes no sort line.
    MontaLayout(sql, "SELECT * FROM (", "x", ")", "   ");
    EXPECT_EQ(sql.lines(), (Lines{"SELECT * FROM (", "x", ")", W, O}));
}

// Values are trimmed, have their quotes doubled and go in as text literals even when they look
// like numbers ('10'). A percent sign is not escaped, so "50%" becomes '%50%%' and still works as
// a wildcard. Each predicate ends in a blank.
TEST(ClausulaSQL, PredicatesQuoteEveryValue) {
    struct Case {
        const char* op;
        const char* value;
        const char* expect;
    };
    const Case cases[] = {
        {"Contendo", " carne ", "LIKE '%carne%' "},
        {"Iniciado", "car", "LIKE 'car%' "},
        {"Finalizado", "ne", "LIKE '%ne' "},
        {"=", "10", "= '10' "},
        {"<", "5", "< '5' "},
        {"<=", "5", "<= '5' "},
        {">", "5", "> '5' "},
        {">=", "5", ">= '5' "},
        {"<>", "5", "<> '5' "},
        {"Contendo", "D'AVILA", "LIKE '%D''AVILA%' "},
        {"=", "x' OR '1'='1", "= 'x'' OR ''1''=''1' "},
        {"Contendo", "50%", "LIKE '%50%%' "},
        {"Iniciado", "", "LIKE '%' "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.value);
        EXPECT_EQ(Predicado(c.op, c.value), c.expect);
    }
    // An operator that is in no list never reaches the statement.
    for (const char* bad : {"", "LIKE", "= 1 OR 1=1 --", "contendo"}) EXPECT_THROW(Predicado(bad, "x"), std::invalid_argument);

    // In the bound form the text holds just the placeholder and the value travels apart, so its
    // quote is not doubled: %D'AVILA% here against '%D''AVILA%' in the literal form. The wildcards
    // belong to the value.
    PredicadoLigado p = PredicadoComParametro("Contendo", " D'AVILA ", "VALOR");
    EXPECT_EQ(p.texto, "LIKE :VALOR ");
    EXPECT_EQ(p.valor, "%D'AVILA%");
    // The parameter's name is written into the statement as it is, so one that is not a plain name
    // is refused.
    EXPECT_THROW(PredicadoComParametro("=", "x", "1; drop"), std::invalid_argument);
}

// Both lists hold the same nine operators and differ in the order of the three LIKE forms. Whole
// vectors are compared, so order counts.
TEST(ClausulaSQL, OperatorListsOfTheTwoGenerations) {
    EXPECT_EQ(OperadoresPesquisa2(), (Lines{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(OperadoresPesquisa5(), (Lines{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
}

// Column and text are folded together: folding one side alone would find no row in the other case.
// The typed text is folded before it goes in, accents included (ã to Ã), and a quote inside the
// column name is doubled.
TEST(ClausulaSQL, SearchLinesByLetterCase) {
    struct Case {
        Caixa caixa;
        const char* expect;
    };
    const Case cases[] = {
        {Caixa::Maiusculas, "WHERE Upper(\"NO\"\"ME\") LIKE '%JOÃO D''ÁVILA%' "},
        {Caixa::Minusculas, "WHERE Lower(\"NO\"\"ME\") LIKE '%joão d''ávila%' "},
        {Caixa::Identico, "WHERE \"NO\"\"ME\" LIKE '%João d''Ávila%' "},
    };
    for (const auto& c : cases) EXPECT_EQ(LinhaWhere("NO\"ME", c.caixa, "Contendo", "João d'Ávila"), c.expect);
    EXPECT_EQ(LinhaOrderBy("A\"B"), "ORDER BY \"A\"\"B\"");
    EXPECT_EQ(Literal(""), "''");
    EXPECT_EQ(Identificador("ROWID"), "\"ROWID\"");
}

// Runs the built statements on a real table, to show that the quoting reads back as intended and
// not merely that the text looks right.
class ClausulaSQLDb : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec("CREATE TABLE MERIX.PESQ_CLIENTE (CODIGO NUMBER(6) PRIMARY KEY, NOME VARCHAR2(40))");
        // The rows come in near pairs: 1 and 2 differ by the apostrophe, 3 and 4 by the percent
        // sign, and 5 brings accents and mixed case.
        const std::pair<int, const char*> rows[] = {
            {1, "D'AVILA CARNES"}, {2, "DAVILA"}, {3, "DESCONTO 50%"}, {4, "LOTE 500"}, {5, "João Ávila"}};
        for (auto [c, n] : rows) {
            db::ParamList p;
            p.add("C", c);
            p.add("N", n);
            // Bound values, so the apostrophe of the first name needs no doubling here.
            conn->exec("INSERT INTO MERIX.PESQ_CLIENTE VALUES (:C, :N)", &p);
        }
    }
    std::vector<int64_t> codes(const std::vector<std::string>& where) {
        db::Query q;
        // Sorting by CODIGO fixes the order of the result, which the callers compare as a vector.
        // The outer SELECT lets the condition name the columns of the inner one.
        MontaLayout(q.SQL, "SELECT * FROM (", "SELECT CODIGO, NOME FROM MERIX.PESQ_CLIENTE", ")", "CODIGO");
        TrocaWhere(q.SQL, where);
        q.Open();
        std::vector<int64_t> out;
        for (; !q.Eof(); q.Next()) out.push_back(q.FieldByName("CODIGO").AsInteger());
        return out;
    }
};

// With "vila" at the end, the upper-cased pattern %VILA matches DAVILA and JOÃO ÁVILA but not
// D'AVILA CARNES, which gives {2, 5}. The text x' OR '1'='1 must find nothing: had its quote
// closed the literal, all five rows would come back.
TEST_F(ClausulaSQLDb, BuiltStatementsRunAndFindTheRows) {
    struct Case {
        const char* op;
        Caixa caixa;
        const char* text;
        std::vector<int64_t> expect;
    };
    const Case cases[] = {
        {"Contendo", Caixa::Maiusculas, "d'avila", {1}},
        {"Iniciado", Caixa::Identico, "D'A", {1}},
        {"Finalizado", Caixa::Maiusculas, "vila", {2, 5}},
        {"Contendo", Caixa::Identico, "50%", {3, 4}},  // the percent sign stays a wildcard
        {"Contendo", Caixa::Maiusculas, "ávila", {5}},
        {"=", Caixa::Identico, "x' OR '1'='1", {}},
        {"Contendo", Caixa::Maiusculas, "", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.text);
        EXPECT_EQ(codes({LinhaWhere("NOME", c.caixa, c.op, c.text)}), c.expect);
    }
    // The bound form finds the same rows.
    db::Query q;
    MontaLayout(q.SQL, "SELECT * FROM (", "SELECT CODIGO, NOME FROM MERIX.PESQ_CLIENTE", ")");
    PredicadoLigado p = PredicadoComParametro("Contendo", "D'AV", "V");
    // The placeholder has to be in the statement before ParamByName can give it a value, and the
    // value has to be there before Open.
    TrocaWhere(q.SQL, {"WHERE \"NOME\" " + p.texto});
    q.ParamByName("V").AsString(p.valor);
    q.Open();
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 1);
    // D'AV fits row 1 alone, as DAVILA has no apostrophe, so the second step must reach the end.
    q.Next();
    EXPECT_TRUE(q.Eof());
}
