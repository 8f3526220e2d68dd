// The filter windows over a small fixture table with quotes in its texts.
#include <QApplication>
#include <QTimer>

#include <algorithm>

#include "framework/C_FiltroGlobal.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/tests/FrameworkTest.h"
#include "platform/ui/tests/UiTest.h"

namespace {

// Used both as the query's text and inside the expected statements, so a changed space here shows
// up in both. The :MINIMO parameter is there to prove that a query's own parameters survive the
// filtering.
const char* const kBase2 = "select CODIGO, NOME, CIDADE, NASCIMENTO, VALOR from MERIX.FILTRO_TESTE where CODIGO >= :MINIMO";

// Creates the table and offers the steps the generations share. A test opens mt with one of the
// two browse statements, hands it to a filter window, and then reads the outcome through codigos()
// and mensagens().
class FiltroTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec(
            "CREATE TABLE MERIX.FILTRO_TESTE (CODIGO NUMBER(10) NOT NULL, NOME VARCHAR2(40), CIDADE VARCHAR2(30), "
            "NASCIMENTO DATE, VALOR NUMBER(12,2))");
        // Rows 1 and 4 differ only by the quote in the name, so a lost or doubled quote finds the
        // wrong row. Row 3 has no city, row 4 no birth date and row 5 no value; comparisons on
        // those fields leave these rows out, as SQL does with nulls.
        const char* rows[] = {
            "1, 'D''AVILA', 'CURITIBA', TO_DATE('01/02/1980', 'DD/MM/YYYY'), 10.5",
            "2, 'SILVA', 'SÃO PAULO', TO_DATE('15/06/1990', 'DD/MM/YYYY'), 20",
            "3, 'SOUZA', NULL, TO_DATE('31/12/2000', 'DD/MM/YYYY'), 30",
            "4, 'DAVILA', 'CURITIBA', NULL, 40",
            "5, 'O''NEIL', 'PORTO ALEGRE', TO_DATE('10/10/2010', 'DD/MM/YYYY'), NULL",
        };
        // Each string is pasted as a VALUES list, which is why its quotes are already doubled.
        for (const char* r : rows) conn->exec(std::string("INSERT INTO MERIX.FILTRO_TESTE VALUES (") + r + ")");
    }

    // The generation 5 browse statement: the base with its own parameter, the markers, the sort.
    void abreTabela5() {
        mt.Close();
        mt.SQL.Clear();
        mt.SQL.Add("select * from (select CODIGO, NOME, CIDADE, NASCIMENTO, VALOR");
        mt.SQL.Add("                 from MERIX.FILTRO_TESTE where CODIGO >= :MINIMO) T");
        mt.SQL.Add("/* Clausula WHERE */");
        mt.SQL.Add("/* Clausula ORDER BY */");
        mt.SQL.Add("order by CODIGO");
        // With 1 as the minimum the base lets all five rows through, so any row missing later was
        // removed by the filter.
        mt.ParamByName("MINIMO").AsInteger(1);
        mt.Open();
    }
    // The generation 2 statement has no markers: that window wraps the whole text in an outer
    // SELECT instead of inserting lines into it.
    void abreTabela2() {
        mt.Close();
        mt.SQL.Clear();
        mt.SQL.Add(kBase2);
        mt.ParamByName("MINIMO").AsInteger(1);
        mt.Open();
    }

    // Walks the query to its end and returns the codes in ascending order, whatever order the rows
    // came in. It therefore says nothing about sorting, and it leaves the cursor past the last
    // row.
    std::vector<int> codigos() {
        std::vector<int> v;
        mt.First();
        while (!mt.Eof()) {
            v.push_back(int(mt.FieldByName("CODIGO").AsInteger()));
            mt.Next();
        }
        std::sort(v.begin(), v.end());
        return v;
    }

    // Input boxes are logged along with the messages; they are left out so that an empty result
    // means the user was told nothing.
    std::vector<std::string> mensagens() const {
        std::vector<std::string> v;
        for (const auto& m : ui::Messages::log())
            if (m.kind != ui::ShownMessage::Kind::InputBox) v.push_back(m.text);
        return v;
    }

    db::Query mt{"Data_Base"};
};

// ============================================================================ generation 5

struct Criterio {
    // Joins the row to the one before it. The first row has nothing to join, so its value is
    // ignored.
    const char* conector;
    const char* campo;
    const char* operador;
    const char* valor1;
    // The upper bound, filled in these tables only for ENTRE.
    const char* valor2;
};

class FiltroGlobal2 : public FiltroTest {
protected:
    // Puts the rows into the dialog's criteria (as the browse window copies its store) and runs the
    // filter, confirming (or cancelling) inside the modal loop.
    void filtra(TF_FiltroGlobal2& f, const std::vector<Criterio>& rows, bool confirma = true) {
        f.Q_Criterio.Close();
        f.Q_Criterio.Open();
        for (const auto& r : rows) {
            f.Q_Criterio.Append();
            f.Q_Criterio.FieldByName("CONECTOR").AsString(r.conector);
            f.Q_Criterio.FieldByName("CAMPO").AsString(r.campo);
            f.Q_Criterio.FieldByName("OPERADOR").AsString(r.operador);
            f.Q_Criterio.FieldByName("VALOR1").AsString(r.valor1);
            f.Q_Criterio.FieldByName("VALOR2").AsString(r.valor2);
            f.Q_Criterio.Post();
        }
        // Queued before Filtro because Filtro blocks until the dialog closes. A refused criterion
        // leaves the dialog open after the click, and the mrAbort then ends the loop so that the
        // test can look at the refusal.
        QTimer::singleShot(0, &f, [&f, confirma] {
            (confirma ? f.SpeedButton2 : f.SpeedButton1)->Click();
            if (f.isVisible()) f.setModalResult(ui::mrAbort);
        });
        f.Filtro(mt);
    }
};

// Each row runs a filter over a fresh query and compares the codes found. ENTRE takes both ends: 2
// to 4 gives 2, 3 and 4. MENOR 20 on VALOR gives only row 1, because row 2 is equal and row 5 is
// null. The value with quotes and an OR in it must match no name at all; if it were read as SQL,
// rows would come back.
TEST_F(FiltroGlobal2, EachOperatorFiltersTheFixture) {
    struct Case {
        const char* name;
        std::vector<Criterio> rows;
        // In ascending order, as codigos() returns them.
        std::vector<int> expect;
    } cases[] = {
        {"IGUAL with a quote", {{"E", "NOME", "IGUAL", "D'AVILA", ""}}, {1}},
        {"IGUAL trims the value", {{"E", "NOME", "IGUAL", "  SILVA  ", ""}}, {2}},
        {"DIFERENTE", {{"E", "NOME", "DIFERENTE", "SILVA", ""}}, {1, 3, 4, 5}},
        {"MAIOR number", {{"E", "CODIGO", "MAIOR", "3", ""}}, {4, 5}},
        {"MAIOR IGUAL", {{"E", "CODIGO", "MAIOR IGUAL", "3", ""}}, {3, 4, 5}},
        {"MENOR decimal", {{"E", "VALOR", "MENOR", "20", ""}}, {1}},
        {"MENOR IGUAL with the locale's comma", {{"E", "VALOR", "MENOR IGUAL", "20,00", ""}}, {1, 2}},
        {"MAIOR date", {{"E", "NASCIMENTO", "MAIOR", "01/01/1995", ""}}, {3, 5}},
        {"INICIADO", {{"E", "NOME", "INICIADO", "D", ""}}, {1, 4}},
        {"FINALIZADO", {{"E", "NOME", "FINALIZADO", "ZA", ""}}, {3}},
        {"CONTENDO a quote", {{"E", "NOME", "CONTENDO", "'", ""}}, {1, 5}},
        {"ENTRE numbers", {{"E", "CODIGO", "ENTRE", "2", "4"}}, {2, 3, 4}},
        {"ENTRE dates", {{"E", "NASCIMENTO", "ENTRE", "01/01/1985", "31/12/2000"}}, {2, 3}},
        {"DENTRO numbers", {{"E", "CODIGO", "DENTRO", "1,2,3", ""}}, {1, 2, 3}},
        {"DENTRO texts with quotes", {{"E", "NOME", "DENTRO", "D'AVILA, O'NEIL", ""}}, {1, 5}},
        {"NULO", {{"E", "CIDADE", "NULO", "", ""}}, {3}},
        {"E", {{"E", "CIDADE", "IGUAL", "CURITIBA", ""}, {"E", "CODIGO", "MAIOR", "1", ""}}, {4}},
        {"OU", {{"E", "NOME", "IGUAL", "SILVA", ""}, {"OU", "NOME", "IGUAL", "SOUZA", ""}}, {2, 3}},
        {"first connector ignored", {{"OU", "NOME", "IGUAL", "SILVA", ""}}, {2}},
        {"field name in another case", {{"E", "nome", "IGUAL", "SILVA", ""}}, {2}},
        {"a quote-breaking value stays a value", {{"E", "NOME", "IGUAL", "x' OR '1'='1", ""}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filtro rewrites the text of mt, so each case starts again from the unfiltered statement.
        abreTabela5();
        ui::Messages::clearLog();
        TF_FiltroGlobal2 f;
        filtra(f, c.rows);
        EXPECT_TRUE(f.OK);
        EXPECT_EQ(mensagens(), std::vector<std::string>{});
        EXPECT_TRUE(mt.Active());
        EXPECT_EQ(codigos(), c.expect);
        // The statement was replaced and opened again, and this shows that the value of :MINIMO
        // was carried across.
        EXPECT_EQ(mt.ParamByName("MINIMO").AsInteger(), 1);  // the query's own parameter kept
    }
}

// Fixes the exact text that the window writes: the criteria go between the WHERE marker and the
// ORDER BY marker, one line each, with the field names in double quotes. Texts are quoted with
// inner quotes doubled, while a list for a numeric field is written as bare numbers.
TEST_F(FiltroGlobal2, StatementLayout) {
    abreTabela5();
    TF_FiltroGlobal2 f;
    filtra(f, {{"E", "NOME", "IGUAL", "D'AVILA", ""}, {"OU", "CODIGO", "DENTRO", "4, 5", ""}});
    ASSERT_TRUE(f.OK);
    EXPECT_EQ(mt.SQL.Text(),
              "select * from (select CODIGO, NOME, CIDADE, NASCIMENTO, VALOR\n"
              "                 from MERIX.FILTRO_TESTE where CODIGO >= :MINIMO) T\n"
              "/* Clausula WHERE */\n"
              "WHERE \n"
              "  \"NOME\" = 'D''AVILA'\n"
              "OR  \"CODIGO\" IN (4, 5)\n"
              "/* Clausula ORDER BY */\n"
              "order by CODIGO\n");
    // Row 1 comes from the name, rows 4 and 5 from the list.
    EXPECT_EQ(codigos(), (std::vector<int>{1, 4, 5}));

    // A second filter replaces the first; one without rows removes it (the marker goes with it).
    TF_FiltroGlobal2 g;
    // Runs on the text left by the first filter. Row 2 met neither of the old criteria, so finding
    // it shows that they were replaced and not added to.
    filtra(g, {{"E", "CODIGO", "IGUAL", "2", ""}});
    EXPECT_EQ(codigos(), (std::vector<int>{2}));
    TF_FiltroGlobal2 h;
    // No rows is a valid, confirmed filter: OK is still true and the statement goes back to all
    // five records.
    filtra(h, {});
    ASSERT_TRUE(h.OK);
    EXPECT_EQ(mt.SQL.Text(),
              "select * from (select CODIGO, NOME, CIDADE, NASCIMENTO, VALOR\n"
              "                 from MERIX.FILTRO_TESTE where CODIGO >= :MINIMO) T\n"
              "/* Clausula ORDER BY */\n"
              "order by CODIGO\n");
    EXPECT_EQ(codigos(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Each criterion must be stopped before it changes anything: OK stays false, the statement keeps
// its text, exactly one message appears and the open query still gives all rows. Invalid dates
// have their own message; every other refusal shares the general one.
TEST_F(FiltroGlobal2, RefusedCriteriaLeaveTheQueryAlone) {
    const std::string erro = "Erro no Critério de Seleção!";
    // The \n\r order is part of the expected message and is compared character by character.
    const std::string data = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
    struct Case {
        const char* name;
        std::vector<Criterio> rows;
        std::string message;
    } cases[] = {
        {"text for a numeric field", {{"E", "CODIGO", "IGUAL", "abc", ""}}, erro},
        {"SQL for a numeric field", {{"E", "CODIGO", "IGUAL", "1 OR 1=1", ""}}, erro},
        {"a list item that is no number", {{"E", "CODIGO", "DENTRO", "1,2) OR (1=1", ""}}, erro},
        {"an empty list item", {{"E", "CODIGO", "DENTRO", "1,,3", ""}}, erro},
        {"invalid date", {{"E", "NASCIMENTO", "IGUAL", "31/02/2000", ""}}, data},
        {"invalid second date", {{"E", "NASCIMENTO", "ENTRE", "01/01/2000", "ontem"}}, data},
        {"a field the query has not", {{"E", "SENHA", "IGUAL", "x", ""}}, erro},
        {"SQL in the field", {{"E", "NOME\" = 'x' OR \"NOME", "IGUAL", "x", ""}}, erro},
        {"an operator outside the table", {{"E", "NOME", "= 'x' OR 1=1 --", "x", ""}}, erro},
        {"an unknown connector", {{"E", "NOME", "IGUAL", "x", ""}, {"XOR", "NOME", "IGUAL", "y", ""}}, erro},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        abreTabela5();
        // Taken after the reopening, so the later comparison covers only what this filter did.
        const std::string antes = mt.SQL.Text();
        ui::Messages::clearLog();
        TF_FiltroGlobal2 f;
        filtra(f, c.rows);
        EXPECT_FALSE(f.OK);
        EXPECT_EQ(mt.SQL.Text(), antes);
        EXPECT_EQ(mensagens(), std::vector<std::string>{c.message});
        EXPECT_EQ(codigos(), (std::vector<int>{1, 2, 3, 4, 5}));
    }
}

TEST_F(FiltroGlobal2, DatabaseRejectionAndCancel) {
    // A statement the database refuses (no WHERE marker: the criterion lands after the base's own
    // WHERE) is reported and never reaches the query.
    mt.SQL.Clear();
    // This base already has a WHERE and no marker, so the added criterion makes a statement with a
    // second WHERE. The criterion itself is well formed, so only the database can refuse it.
    mt.SQL.Add("select * from MERIX.FILTRO_TESTE");
    mt.SQL.Add("where CODIGO >= :MINIMO");
    mt.ParamByName("MINIMO").AsInteger(1);
    mt.Open();
    std::string antes = mt.SQL.Text();
    {
        TF_FiltroGlobal2 f;
        filtra(f, {{"E", "NOME", "IGUAL", "SILVA", ""}});
        EXPECT_FALSE(f.OK);
        EXPECT_EQ(mensagens(), std::vector<std::string>{"Erro no Critério de Seleção!"});
        EXPECT_EQ(mt.SQL.Text(), antes);
        // The refused statement must not cost the user the open result set: mt is still active
        // with its old text.
        EXPECT_TRUE(mt.Active());
    }
    abreTabela5();
    antes = mt.SQL.Text();
    ui::Messages::clearLog();
    TF_FiltroGlobal2 f;
    // The false presses SpeedButton1 instead of SpeedButton2. The criterion is valid, so the
    // unchanged text is due to the cancelling alone.
    filtra(f, {{"E", "NOME", "IGUAL", "SILVA", ""}}, false);
    EXPECT_FALSE(f.OK);
    EXPECT_TRUE(mensagens().empty());
    EXPECT_EQ(mt.SQL.Text(), antes);
}

// Follows criterion rows through the editors while the dialog is open. DBEdit1 and DBEdit2 hold
// the two values, and which of them accepts typing depends on the operator: both for ENTRE, the
// first for IGUAL, none for NULO. The values an operator does not use are emptied as soon as the
// operator changes, before any Post.
TEST_F(FiltroGlobal2, EditorsOfACriterionRow) {
    abreTabela5();
    TF_FiltroGlobal2 f;
    // The whole script runs inside the modal loop of the Filtro call below, so the captured
    // references are still valid.
    QTimer::singleShot(0, &f, [&] {
        f.nbInsert->Click();
        EXPECT_EQ(f.Q_Criterio.FieldByName("CONECTOR").AsString(), "E");
        EXPECT_EQ(f.Q_Criterio.FieldByName("OPERADOR").AsString(), "IGUAL");
        EXPECT_EQ(f.Q_Criterio.FieldByName("CAMPO").AsString(), "CODIGO");  // the first field
        EXPECT_TRUE(f.DBEdit2->ReadOnly);
        EXPECT_FALSE(f.DBEdit1->ReadOnly);

        f.Q_Criterio.FieldByName("OPERADOR").AsString("ENTRE");
        EXPECT_FALSE(f.DBEdit2->ReadOnly);
        // Both values are filled in while ENTRE allows it, so that the change to IGUAL has
        // something to empty and something to keep.
        f.Q_Criterio.FieldByName("VALOR1").AsString("2");
        f.Q_Criterio.FieldByName("VALOR2").AsString("3");
        f.Q_Criterio.FieldByName("OPERADOR").AsString("IGUAL");  // leaving ENTRE empties the second
        EXPECT_TRUE(f.Q_Criterio.FieldByName("VALOR2").IsNull());
        EXPECT_EQ(f.Q_Criterio.FieldByName("VALOR1").AsString(), "2");
        f.Q_Criterio.FieldByName("OPERADOR").AsString("NULO");  // NULO empties both
        EXPECT_TRUE(f.Q_Criterio.FieldByName("VALOR1").IsNull());
        EXPECT_TRUE(f.DBEdit1->ReadOnly);
        f.Q_Criterio.FieldByName("CAMPO").AsString("CIDADE");
        f.Q_Criterio.Post();

        f.nbInsert->Click();
        // The new row starts with the first field filled in; clearing it is needed to reach the
        // rule that Post applies to an empty field.
        f.Q_Criterio.FieldByName("CAMPO").Clear();
        f.Q_Criterio.FieldByName("VALOR1").AsString("3");
        f.Q_Criterio.Post();  // no field chosen: the first field
        EXPECT_EQ(f.Q_Criterio.FieldByName("CAMPO").AsString(), "CODIGO");
        // Removes the row just posted and leaves only the NULO row on CIDADE. The log must still
        // be empty, which covers everything done in the dialog so far.
        f.nbDelete->Click();  // no confirmation asked
        EXPECT_TRUE(ui::Messages::log().empty());
        f.SpeedButton2->Click();
    });
    f.Filtro(mt);
    EXPECT_TRUE(f.OK);
    // Row 3 is the only one without a city. Had the deleted row stayed, CODIGO = 3 would have been
    // part of the criterion too.
    EXPECT_EQ(codigos(), (std::vector<int>{3}));
}

// ============================================================================ generation 2

TEST(ReescreveCriterio, AcceptsTheBuilderLanguageAndWritesItAgain) {
    // The only field names a criterion may use. They are looked up without regard to case, so nome
    // is accepted and written as "NOME".
    const std::vector<std::string> campos = {"CODIGO", "NOME", "NASCIMENTO", "Valor Total", "VALOR"};
    // The accepted text is written again in one form: fields in double quotes, keywords in
    // capitals, != as <>, and dates padded with the mask DD-MM-YYYY, so '1/2/1980' becomes
    // '01/02/1980'. The whole must be a condition: VALOR * 2 > 100 passes, VALOR * 2 alone does
    // not. Subqueries, aggregates, parameters, comments and package calls are refused.
    struct Case {
        const char* in;
        const char* out;  // nullptr: refused
    } cases[] = {
        {" \"NOME\" = 'D''AVILA'", "\"NOME\" = 'D''AVILA'"},
        {"nome like 'D%' and codigo>=2", "\"NOME\" LIKE 'D%' AND \"CODIGO\" >= 2"},
        {" ( \"CODIGO\" = 1  OR \"CODIGO\" != -2 ) AND NOT \"NOME\" IS NULL",
         "( \"CODIGO\" = 1 OR \"CODIGO\" <> -2 ) AND NOT \"NOME\" IS NULL"},
        {"\"NASCIMENTO\" BETWEEN TO_DATE('1/2/1980', 'DD-MM-YYYY') AND TO_DATE('31-12-2000', 'dd/mm/yyyy')",
         "\"NASCIMENTO\" BETWEEN TO_DATE('01/02/1980', 'DD-MM-YYYY') AND TO_DATE('31/12/2000', 'DD-MM-YYYY')"},
        {"\"CODIGO\" not in (1, 2,3)", "\"CODIGO\" NOT IN (1, 2, 3)"},
        {"   ", ""},
        // functions the database registers, arithmetic and concatenation
        {"UPPER(NOME) LIKE 'A%'", "UPPER(\"NOME\") LIKE 'A%'"},
        {"trunc(nascimento) = TO_DATE('31/01/2000')", "TRUNC(\"NASCIMENTO\") = TO_DATE('31/01/2000', 'DD-MM-YYYY')"},
        {"VALOR * 2 > 100", "\"VALOR\" * 2 > 100"},
        {"(valor + codigo) / 2 <= -codigo", "( \"VALOR\" + \"CODIGO\" ) / 2 <= -\"CODIGO\""},
        {"\"NOME\" = 'a' || 'b'", "\"NOME\" = 'a' || 'b'"},
        {"NVL(nome, 'x') <> SUBSTR(nome, 1, 3) || '-'", "NVL(\"NOME\", 'x') <> SUBSTR(\"NOME\", 1, 3) || '-'"},
        {"(codigo = 1) or not (valor between 1 and 2)", "( \"CODIGO\" = 1 ) OR NOT ( \"VALOR\" BETWEEN 1 AND 2 )"},
        // refused
        {"\"SENHA\" = 'x'", nullptr},
        {"UPPER(SENHA) = 'X'", nullptr},
        {"\"NOME\" = 'a'; DELETE MERIX.FILTRO_TESTE", nullptr},
        {"\"NOME\" = (SELECT MAX(NOME) FROM MERIX.FILTRO_TESTE)", nullptr},
        {"\"CODIGO\" IN (SELECT CODIGO FROM MERIX.FILTRO_TESTE)", nullptr},
        {"MAX(\"CODIGO\") = 1", nullptr},
        {"NO_SUCH_FUNCTION(NOME) = 1", nullptr},
        {"UPPER(NOME, NOME) = 'X'", nullptr},
        {"ORA_CALL('MERIX.PKG_MERIX.SET_FORM', 'X') IS NULL", nullptr},
        {"MERIX.PKG_MERIX.GET_FORM(NOME) = 'X'", nullptr},
        {"\"valor total\" is not null /* comentário */", nullptr},
        {"\"CODIGO\" = 1 -- OR 1 = 1", nullptr},
        {"\"NOME\" = :SENHA", nullptr},
        {"\"NOME\" = 'aberto", nullptr},
        {"\"NOME\" =", nullptr},
        {"( \"CODIGO\" = 1", nullptr},
        {"VALOR * 2", nullptr},
        {"(CODIGO = 1) + 2 > 1", nullptr},
        {"UPPER(CODIGO = 1) = 'X'", nullptr},
        {"NOT VALOR", nullptr},
        {"\"NASCIMENTO\" = TO_DATE('2000-01-31', 'YYYY-MM-DD')", nullptr},
        {"\"NASCIMENTO\" = TO_DATE('31/02/2000', 'DD-MM-YYYY')", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // A null pointer and an empty string differ here: blank input is accepted and gives an
        // empty criterion.
        if (c.out) {
            EXPECT_EQ(fw::ReescreveCriterio(c.in, campos), c.out);
        } else {
            // Only this exception type counts as a refusal; any other one fails the row.
            EXPECT_THROW(fw::ReescreveCriterio(c.in, campos), fw::CriterioInvalido);
        }
    }
    // The reason names what was refused, in the user's words.
    try {
        fw::ReescreveCriterio("\"SENHA\" = 'x'", campos);
        // Reached only if the call returns, which would mean that an unknown field was accepted.
        ADD_FAILURE();
    } catch (const fw::CriterioInvalido& e) {
        EXPECT_STREQ(e.what(), "Campo desconhecido no critério: SENHA");
    }
}

// An item with a space, a comma or a quote is put in double quotes and its inner quotes are
// doubled, so A"B becomes "A""B". The quotes around "NOME desc" keep the suffix in one item with
// its field. Both directions are checked, and an empty list matches an empty text.
TEST(CommaText, RoundTripsTheSortList) {
    struct Case {
        std::vector<std::string> itens;
        const char* texto;
    } cases[] = {
        {{"CODIGO", "NOME desc"}, "CODIGO,\"NOME desc\""},
        {{"A\"B", "C,D"}, "\"A\"\"B\",\"C,D\""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(fw::CommaText(c.itens), c.texto);
        EXPECT_EQ(fw::DeCommaText(c.texto), c.itens);
    }
}

// In generation 2 Filtro does not change the query: it returns a statement, or the query's present
// text when the filter is refused or cancelled. The tests therefore go through prepara, Filtro and
// aplica, where aplica does what the calling window does with the result.
class FiltroGlobal : public FiltroTest {
protected:
    // The three texts reach the statement by different ways. memo is the user's criterion and is
    // parsed and rewritten, extra is the caller's condition and is inserted as it stands, and
    // ordem is a sort list in the comma text form.
    void prepara(TF_FiltroGlobal& f, const std::string& memo, const std::string& extra, const std::string& ordem) {
        abreTabela2();
        f.SQL_MAINTABLE = kBase2;
        f.MemoWhere->setText(memo);
        f.CONDICAO_EXTRA = extra;
        f.setOrdenacao(ordem);
    }
    // The caller's part after the dialog: the resulting statement with the saved parameters.
    void aplica(TF_FiltroGlobal& f, const std::string& resultado) {
        mt.Close();
        mt.SQL.Clear();
        mt.SQL.Add(resultado);
        // The new text needs its parameter values again before it is opened. The dialog saved them
        // with their types, and the type is set before the value.
        for (const auto& p : f.ParametersValues) {
            mt.ParamByName(p.nome).setDataType(p.tipo);
            mt.ParamByName(p.nome).AsVariant(p.valor);
        }
        mt.Open();
    }
    // Returns nothing because ASSERT_EQ needs a void function. A failed assertion leaves only this
    // helper, not the test that called it.
    static void selecionaCampo(QListWidget* l, const char* nome) {
        auto achados = l->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1);
        l->setCurrentItem(achados[0]);
    }
};

TEST_F(FiltroGlobal, HiddenFilterBuildsTheStatement) {
    // The closing bracket follows the base text without a space, exactly as the window writes it.
    const std::string base = std::string("SELECT * FROM ( ") + kBase2 + ") X";
    struct Case {
        const char* name;
        const char* memo;
        const char* extra;
        const char* ordem;
        std::string statement;
        std::vector<int> expect;
    } cases[] = {
        {"nothing", "", "", "", base, {1, 2, 3, 4, 5}},
        {"memo only, with a quote", " \"NOME\" = 'D''AVILA'", "", "", base + " where (\"NOME\" = 'D''AVILA')", {1}},
        {"extra only", "", "CIDADE = 'CURITIBA'", "", base + " where (CIDADE = 'CURITIBA')", {1, 4}},
        {"memo and extra", "\"CODIGO\" > 1", "CIDADE = 'CURITIBA'",
         "", base + " where (\"CODIGO\" > 1) AND (CIDADE = 'CURITIBA')", {4}},
        {"sort with desc", "", "", "CIDADE,\"NOME desc\"",
         base + "/* Clausula ORDER BY */ order by \"CIDADE\",\"NOME\" desc", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Messages::clearLog();
        TF_FiltroGlobal f;
        prepara(f, c.memo, c.extra, c.ordem);
        // The second argument makes the filter run without showing the dialog, so no click has to
        // be queued.
        std::string r = f.Filtro(mt, true);
        EXPECT_EQ(r, c.statement);
        EXPECT_TRUE(mensagens().empty());
        // The base has a single parameter, and its saved copy is what aplica later puts back.
        ASSERT_EQ(f.ParametersCount, 1);
        EXPECT_EQ(f.ParametersValues[0].nome, "MINIMO");
        aplica(f, r);
        // codigos() sorts its result, so the sort case is proved by the statement text above and
        // not by these rows.
        EXPECT_EQ(codigos(), c.expect);
    }
}

// Every refusal returns the query's own text and shows one message that names the offending part.
// The first three are found while reading the memo and the sort list; the last is in the caller's
// condition, which is not parsed, so there the name comes from the database's refusal.
TEST_F(FiltroGlobal, HiddenFilterRefusesWhatItCannotUse) {
    struct Case {
        const char* name;
        const char* memo;
        const char* extra;
        const char* ordem;
        const char* detail;
    } cases[] = {
        {"SQL typed in the memo", "\"NOME\" = 'x' OR \"CODIGO\" IN (SELECT 1 FROM DUAL)", "", "", "SELECT"},
        {"a field the query has not", "SENHA = 'x'", "", "", "SENHA"},
        {"a sort entry that is no field", "", "", "\"CODIGO; DELETE\"", "CODIGO; DELETE"},
        {"a condition the database refuses", "", "NAO_EXISTE = 1", "", "NAO_EXISTE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Messages::clearLog();
        TF_FiltroGlobal f;
        prepara(f, c.memo, c.extra, c.ordem);
        EXPECT_EQ(f.Filtro(mt, true), mt.SQL.Text());
        auto m = mensagens();
        ASSERT_EQ(m.size(), 1u);
        // A result of 0 from rfind with start 0 means that the message begins with this text. The
        // detail that follows is checked separately, since it differs from case to case.
        EXPECT_EQ(m[0].rfind("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r", 0), 0u);
        EXPECT_NE(m[0].find(c.detail), std::string::npos) << m[0];
    }
}

// Criteria that tried to leave the expression language: each is written again so that it reads as
// typed, or refused with a message; the calling window's own condition always stays.
TEST_F(FiltroGlobal, CriteriaThatTryToEscapeKeepTheCallersCondition) {
    const std::string extra = "CIDADE = 'CURITIBA'";  // rows 1 and 4
    // Repeats the opening and closing parts around a core: 2 levels of "(" and ")" around x give
    // ((x)). With an empty closing part it builds flat runs, such as 400 ORs one after the other.
    auto aninhado = [](int niveis, const std::string& abre, const std::string& dentro, const std::string& fecha) {
        std::string r;
        for (int k = 0; k < niveis; ++k) r += abre;
        r += dentro;
        for (int k = 0; k < niveis; ++k) r += fecha;
        return r;
    };
    // Two minus signs side by side would start an SQL comment and swallow the rest of the line,
    // including the caller's condition. The rewriting therefore puts the inner sign in brackets: >
    // - -1 becomes > -( -1 ), which means greater than 1 and leaves row 4 of the caller's rows 1
    // and 4.
    struct Case {
        const char* name;
        std::string memo;
        const char* written;  // the memo as it reaches the statement; nullptr: refused
        std::vector<int> expect;
        const char* detail;   // for a refusal: part of the message
    } cases[] = {
        {"two minus signs", "\"CODIGO\" > - -1", "\"CODIGO\" > -( -1 )", {4}, nullptr},
        {"three minus signs", "\"CODIGO\" >= - - -1 AND 1 = 1", "\"CODIGO\" >= -( -( -1 ) ) AND 1 = 1", {1, 4}, nullptr},
        {"plus and minus", "\"CODIGO\" > + -1", "\"CODIGO\" > +( -1 )", {1, 4}, nullptr},
        {"minus of a bracket", "\"CODIGO\" > -( -1 )", "\"CODIGO\" > -( -1 )", {4}, nullptr},
        {"minus signs before a text on two lines", "\"CODIGO\" = - -1 OR \"NOME\" = 'x\n) OR (1 = 1'", nullptr, {},
         "não pode ter quebra de linha"},
        {"a carriage return in a text", "\"NOME\" = 'a\rb'", nullptr, {}, "não pode ter quebra de linha"},
        {"a line break in a quoted name", "\"NO\nME\" = 'a'", nullptr, {}, "não pode ter quebra de linha"},
        {"a line break between words", "\"CODIGO\" = 1\nOR \"CODIGO\" = 2", "\"CODIGO\" = 1 OR \"CODIGO\" = 2", {1}, nullptr},
        {"a comment start inside a text", "\"NOME\" = '/*'", "\"NOME\" = '/*'", {}, nullptr},
        {"a comment end and start inside a text", "\"NOME\" = '*/ OR 1 = 1 /*' OR \"CODIGO\" = 4",
         "\"NOME\" = '*/ OR 1 = 1 /*' OR \"CODIGO\" = 4", {4}, nullptr},
        {"a comment outside a text", "\"CODIGO\" = 1 /* OR 1 = 1 */", nullptr, {}, "/* OR 1 = 1 */"},
        {"an open comment outside a text", "\"CODIGO\" = 1 /* OR 1 = 1", nullptr, {}, "Texto não permitido"},
        {"a line comment", "\"CODIGO\" = 1 -- OR 1 = 1", nullptr, {}, "-- OR 1 = 1"},
        {"50 brackets", aninhado(50, "(", "\"CODIGO\" = 1", ")"), "( \"CODIGO\" = 1 )", {1}, nullptr},
        // Brackets right inside brackets are written once: as deep as the reader reads them, the
        // database takes them; one more is the reader's refusal, never the database's.
        {"249 brackets", aninhado(249, "(", "\"CODIGO\" = 1", ")"), "( \"CODIGO\" = 1 )", {1}, nullptr},
        {"250 brackets", aninhado(250, "(", "\"CODIGO\" = 1", ")"), "( \"CODIGO\" = 1 )", {1}, nullptr},
        {"251 brackets", aninhado(251, "(", "\"CODIGO\" = 1", ")"), nullptr, {}, "250 níveis"},
        {"brackets around a sign and a condition", "((- (-1)) < ((\"CODIGO\")))", "( ( -( -1 ) ) < ( \"CODIGO\" ) )", {4},
         nullptr},
        {"4,000 brackets", aninhado(4000, "(", "\"CODIGO\" = 1", ")"), nullptr, {}, "250 níveis"},
        // Nested less than the reader's bound but past what the database nests: the database's
        // refusal in the clerk's words.
        {"100 levels of OR", aninhado(100, "(\"CODIGO\" = 0 OR ", "\"CODIGO\" = 1", ")"), nullptr, {},
         "aninhados demais para o banco de dados"},
        // A flat run of terms is no nesting.
        {"400 ORs", "\"CODIGO\" = 1" + aninhado(400, " OR \"CODIGO\" = 1000", "", ""), nullptr, {1}, nullptr},
        {"4,000 signs", "\"CODIGO\" > " + aninhado(4000, "- ", "1", ""), nullptr, {}, "250 níveis"},
        {"4,000 NOTs", aninhado(4000, "NOT ", "\"CODIGO\" = 1", ""), nullptr, {}, "250 níveis"},
        {"4,000 calls", aninhado(4000, "UPPER(", "\"NOME\"", ")") + " = 'X'", nullptr, {}, "250 níveis"},
    };
    const std::string base = std::string("SELECT * FROM ( ") + kBase2 + ") X";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Messages::clearLog();
        TF_FiltroGlobal f;
        prepara(f, c.memo, extra, "");
        const std::string antes = mt.SQL.Text();
        std::string r = f.Filtro(mt, true);
        auto m = mensagens();
        // The detail decides whether a case is a refusal, not the written text. The 400 ORs have
        // neither: they must be accepted, but their long statement is not compared, only its
        // ending and its rows.
        if (c.detail) {
            EXPECT_EQ(r, antes);
            ASSERT_EQ(m.size(), 1u);
            EXPECT_NE(m[0].find(c.detail), std::string::npos) << m[0];
            continue;
        }
        EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0]);
        if (c.written) {
            // The memo has its own brackets because AND binds tighter than OR. Without them, a
            // criterion such as "CODIGO" = 1 OR "CODIGO" = 2 would let row 2 past the caller's
            // condition.
            EXPECT_EQ(r, base + " where (" + c.written + ") AND (" + extra + ")");
        }
        // Compares the end of the statement: 7 characters for ") AND (", the condition itself and
        // 1 for the closing bracket, hence the 8. For the 19 characters of this condition that is
        // the last 27.
        EXPECT_EQ(r.substr(r.size() - extra.size() - 8), ") AND (" + extra + ")");
        aplica(f, r);
        EXPECT_EQ(codigos(), c.expect);
    }
}

// Nesting that is no redundant bracket (an OR inside each bracket) is bounded by the database
// before the reader's 250 levels: whatever the filter takes the database runs, and one level
// past the deepest it takes is refused in Portuguese, never handed on to fail later.
TEST_F(FiltroGlobal, TheDeepestNestingTheFilterTakesIsRunAndOneMoreIsRefusedInPortuguese) {
    // Two levels give ("CODIGO" = 0 OR ("CODIGO" = 0 OR "CODIGO" = 4)). No code is 0, so the
    // result is row 4 at any depth, and no bracket can be dropped as redundant.
    auto aninhado = [](int niveis) {
        std::string r;
        for (int k = 0; k < niveis; ++k) r += "(\"CODIGO\" = 0 OR ";
        r += "\"CODIGO\" = 4";
        for (int k = 0; k < niveis; ++k) r += ")";
        return r;
    };
    // The deepest level that was both accepted and run, and below it the message of the first
    // refusal. The limit is found by trying, so the test does not depend on the exact number that
    // the database allows.
    int tomado = 0;
    std::string recusa;
    // Goes up one level at a time and stops at the first refusal. If none came up to 250, recusa
    // would stay empty and the search for its text after the loop would fail.
    for (int niveis = 1; niveis <= 250 && recusa.empty(); ++niveis) {
        ui::Messages::clearLog();
        TF_FiltroGlobal f;
        prepara(f, aninhado(niveis), "", "");
        const std::string antes = mt.SQL.Text();
        const std::string r = f.Filtro(mt, true);
        const auto m = mensagens();
        if (!m.empty()) {
            recusa = m[0];
            EXPECT_EQ(r, antes);
            break;
        }
        tomado = niveis;
        aplica(f, r);
        // An accepted criterion is really opened at each level, so one that passes the filter but
        // fails in the database ends the test at that depth.
        ASSERT_EQ(codigos(), std::vector<int>{4}) << niveis << " levels";
    }
    EXPECT_GE(tomado, 10);  // a clerk's criterion nests a few levels, never dozens
    EXPECT_NE(recusa.find("aninhados demais para o banco de dados"), std::string::npos) << recusa;
    EXPECT_EQ(recusa.rfind("Erro no filtro!", 0), 0u) << recusa;
}

// Each button takes the selected field, asks for its values and appends a piece to the memo. The
// field's type decides how a value is written: 10,5 becomes 10.5, 1/2/1980 becomes a TO_DATE with
// padded digits, and a text given for a numeric field stays a quoted literal. An empty value or an
// invalid date appends nothing.
TEST_F(FiltroGlobal, OperatorButtonsAppendToTheMemo) {
    struct Case {
        const char* name;
        const char* campo;  // nullptr: none selected
        // A pointer to member lets the table name a button before any form exists; it is applied
        // to the form of the current case.
        ui::TButton* TF_FiltroGlobal::*botao;
        // Answers for the input boxes in the order they are asked. The period button takes two,
        // the connectors and brackets none.
        std::vector<std::optional<std::string>> inputs;
        const char* memo;
        const char* message;  // nullptr: none
    } cases[] = {
        {"= text with a quote", "NOME", &TF_FiltroGlobal::B_Igual, {"D'AVILA"}, " \"NOME\" = 'D''AVILA'", nullptr},
        {"<> number", "CODIGO", &TF_FiltroGlobal::B_Diferente, {"3"}, " \"CODIGO\" <> 3", nullptr},
        {"< number in the locale", "VALOR", &TF_FiltroGlobal::B_Menor, {"10,5"}, " \"VALOR\" < 10.5", nullptr},
        {"> text for a number field stays a literal", "CODIGO", &TF_FiltroGlobal::B_Maior, {"1 OR 1=1"},
         " \"CODIGO\" > '1 OR 1=1'", nullptr},
        {"<= date", "NASCIMENTO", &TF_FiltroGlobal::B_MenorIgual, {"1/2/1980"},
         " \"NASCIMENTO\" <= TO_DATE('01/02/1980', 'DD-MM-YYYY')", nullptr},
        {">= invalid date", "NASCIMENTO", &TF_FiltroGlobal::B_MaiorIgual, {"32/01/2000"}, "",
         "Data Inválida!\n\rEstilo válido : DD/MM/AAAA"},
        {"= without a field", nullptr, &TF_FiltroGlobal::B_Igual, {"x"}, "", "Selecione um campo disponível!"},
        {"= empty value", "NOME", &TF_FiltroGlobal::B_Igual, {""}, "", nullptr},
        {"Iniciado por", "NOME", &TF_FiltroGlobal::B_IniciadoPor, {" D'A "}, " \"NOME\" like 'D''A%'", nullptr},
        {"Contendo", "NOME", &TF_FiltroGlobal::B_Contendo, {"IL"}, " \"NOME\" like '%IL%'", nullptr},
        {"Finalizado por", "NOME", &TF_FiltroGlobal::B_FinalizadoPor, {"VA"}, " \"NOME\" like '%VA'", nullptr},
        {"Contendo without a field", nullptr, &TF_FiltroGlobal::B_Contendo, {}, "", "Nenhum campo foi selecionado !"},
        {"Período", "CODIGO", &TF_FiltroGlobal::B_Periodo, {"2", "4"}, " \"CODIGO\" BETWEEN 2 AND 4", nullptr},
        {"E", nullptr, &TF_FiltroGlobal::B_E, {}, " AND ", nullptr},
        {"OU", nullptr, &TF_FiltroGlobal::B_OU, {}, " OR ", nullptr},
        {"(", nullptr, &TF_FiltroGlobal::B_AbreParentese, {}, " ( ", nullptr},
        {")", nullptr, &TF_FiltroGlobal::B_FechaParentese, {}, " ) ", nullptr},
    };
    std::vector<std::string> erros;
    // An exception raised in a click handler ends in the application's handler and not in the
    // test, so its text is collected here.
    ui::Application::instance().setExceptionHandler(
        [&](QObject*, const std::exception& e) { erros.push_back(e.what()); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Messages::clearLog();
        erros.clear();
        TF_FiltroGlobal f;
        prepara(f, "", "", "");
        QTimer::singleShot(0, &f, [&] {
            if (c.campo) selecionaCampo(f.ListFieldWhere, c.campo);
            for (const auto& i : c.inputs) ui::Messages::input(i);
            (f.*c.botao)->Click();
            // Cancelling closes the dialog but leaves the memo's text in place, so it can be read
            // after Filtro returns.
            f.B_Cancela->Click();
        });
        f.Filtro(mt, false);
        EXPECT_EQ(f.MemoWhere->Text(), c.memo);
        std::vector<std::string> vistos = mensagens();
        // Some notices come as message boxes and others as exceptions. They are joined so that the
        // table needs only the text and not the way it was shown.
        vistos.insert(vistos.end(), erros.begin(), erros.end());
        if (c.message) {
            EXPECT_EQ(vistos, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(vistos.empty());
        }
    }
    // The handler refers to the local vector erros, so it has to be removed before this test
    // returns.
    ui::Application::instance().setExceptionHandler({});
}

TEST_F(FiltroGlobal, DialogRoundTrip) {
    // Build with the buttons, sort descending, confirm; the statement finds D'AVILA.
    TF_FiltroGlobal f;
    prepara(f, "", "", "");
    // Set inside the modal loop and checked after it, when the dialog is already closed.
    bool abertoAposErro = false;
    QTimer::singleShot(0, &f, [&] {
        EXPECT_EQ(f.ListFieldOrder->count(), 5);
        selecionaCampo(f.ListFieldWhere, "NOME");
        ui::Messages::input("D'AVILA");
        f.B_Igual->Click();
        f.B_OU->Click();
        ui::Messages::input("DA");
        f.B_IniciadoPor->Click();
        // Ticked before the field is added, so the sort entry becomes "CODIGO desc".
        f.ckDesc->setChecked(true);
        selecionaCampo(f.ListFieldOrder, "CODIGO");
        f.B_Adiciona->Click();
        // A criterion edited into something else is refused and the dialog stays open.
        std::string bom = f.MemoWhere->Text();
        // The subquery is outside the criterion language, so OK must keep the dialog open. The
        // good text was saved first because the restore button brings back the empty memo that
        // prepara set, not the last valid one.
        f.MemoWhere->setText(bom + " OR 1 = (SELECT 1 FROM DUAL)");
        f.B_OK->Click();
        abertoAposErro = f.isVisible();
        f.B_Restaurar->Click();  // the criterion the dialog started with
        EXPECT_EQ(f.MemoWhere->Text(), "");
        f.MemoWhere->setText(bom);
        f.B_OK->Click();
        // Ends the loop if the second OK is refused as well, so that the test fails instead of
        // hanging.
        if (f.isVisible()) f.setModalResult(ui::mrAbort);
    });
    std::string r = f.Filtro(mt, false);
    EXPECT_TRUE(abertoAposErro);
    // The button wrote "like" in small letters; the rewriting on OK turns it into LIKE. No
    // caller's condition was given, so the memo stands alone in the WHERE.
    EXPECT_EQ(r, std::string("SELECT * FROM ( ") + kBase2 +
                     ") X where (\"NOME\" = 'D''AVILA' OR \"NOME\" LIKE 'DA%')/* Clausula ORDER BY */ order by "
                     "\"CODIGO\" desc");
    EXPECT_EQ(f.Ordenacao(), "\"CODIGO desc\"");
    // Five fields were on offer and CODIGO moved to the chosen list, which leaves four.
    EXPECT_EQ(f.ListFieldOrder->count(), 4);
    aplica(f, r);
    std::vector<int> ordem;
    // Walks the query directly because codigos() would sort away the order under test. DAVILA, row
    // 4, matches by its first letters and D'AVILA, row 1, by equality; descending codes put 4
    // first.
    for (mt.First(); !mt.Eof(); mt.Next()) ordem.push_back(int(mt.FieldByName("CODIGO").AsInteger()));
    EXPECT_EQ(ordem, (std::vector<int>{4, 1}));

    // Cancel gives back the query's text unchanged.
    TF_FiltroGlobal g;
    // The memo holds a valid criterion, so the unchanged text comes from the cancelling and not
    // from a lack of anything to filter.
    prepara(g, "\"CODIGO\" = 1", "", "");
    QTimer::singleShot(0, &g, [&] { g.B_Cancela->Click(); });
    EXPECT_EQ(g.Filtro(mt, false), mt.SQL.Text());

    // Remove puts a sort entry back without its suffix.
    TF_FiltroGlobal h;
    // The quotes belong to the comma text: without them the space would not be kept inside a
    // single entry.
    prepara(h, "", "", "\"NOME desc\"");
    QTimer::singleShot(0, &h, [&] {
        h.ListFieldOrderSelect->setCurrentRow(0);
        h.B_Remove->Click();
        h.B_Cancela->Click();
    });
    h.Filtro(mt, false);
    EXPECT_EQ(h.ListFieldOrderSelect->count(), 0);
    // The exact match on NOME would miss an entry that still carried " desc", and a count of 1
    // also rules out a duplicate.
    EXPECT_EQ(h.ListFieldOrder->findItems("NOME", Qt::MatchExactly).size(), 1);
}

}  // namespace
