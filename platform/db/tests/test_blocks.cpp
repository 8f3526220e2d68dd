// Anonymous PL/SQL blocks: the blocks the ERP's code runs, variables, control flow, exceptions,
// host binds in and out, routine calls, and malformed blocks.
#include "TestDb.h"
#include "platform/db/Registry.h"

namespace db::test {
namespace {

// Updates the user's row for a form and inserts it when SQL%NOTFOUND says that the UPDATE matched
// nothing, so the IF has to follow the UPDATE directly. :FORM and :PREFERENCIA each appear twice
// while the test adds each once, so one bind must serve every place that names it.
const char* const SalvaPreferencia =
    "BEGIN \n"
    "  UPDATE MERIX.PREFERENCIA_USUARIO \n"
    "     SET PREFERENCIA = :PREFERENCIA \n"
    "   WHERE USERNAME = USER \n"
    "     AND FORM = :FORM; \n"
    " IF SQL%NOTFOUND THEN \n"
    "   INSERT INTO MERIX.PREFERENCIA_USUARIO ( \n"
    "     ID_PREFERENCIA_USUARIO, \n"
    "     USERNAME, \n"
    "     FORM, \n"
    "     PREFERENCIA) \n"
    "   VALUES ( \n"
    "     MERIX.SQ_PREFERENCIA_USUARIO.NEXTVAL, \n"
    "     USER, \n"
    "     :FORM, \n"
    "     :PREFERENCIA \n"
    "   ); \n"
    " END IF; \n"
    "END; ";

// Gives each test its own database with the tables below, and a helper that runs a block and hands
// back what it assigned to :RESULT.
class Blocks : public TestDb {
protected:
    void SetUp() override {
        // Must come first: it creates the connection that the script runs on.
        TestDb::SetUp();
        // The expected results below lean on these rows: items 1 and 2 are in GRUPO 1, item 3 is
        // in GRUPO 2, every NOME is filled, and MARCA and NUMERO start as NULL. CLAUSULA_IN starts
        // empty.
        db().runScript(
            "CREATE TABLE MERIX.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO NUMBER(10) PRIMARY KEY,\n"
            "  USERNAME VARCHAR2(30), FORM VARCHAR2(60), PREFERENCIA BLOB);\n"
            "CREATE SEQUENCE MERIX.SQ_PREFERENCIA_USUARIO START WITH 1 INCREMENT BY 1;\n"
            "CREATE TABLE MERIX.ITEM (ID NUMBER(10) PRIMARY KEY, GRUPO NUMBER(5), NOME VARCHAR2(10),\n"
            "  MARCA VARCHAR2(1), NUMERO NUMBER(10), D DATE);\n"
            "INSERT INTO MERIX.ITEM (ID, GRUPO, NOME) VALUES (1, 1, 'um');\n"
            "INSERT INTO MERIX.ITEM (ID, GRUPO, NOME) VALUES (2, 1, 'dois');\n"
            "INSERT INTO MERIX.ITEM (ID, GRUPO, NOME) VALUES (3, 2, 'tres');\n"
            "CREATE TABLE MERIX.CLAUSULA_IN (CHAVE NUMBER(5), NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(100));\n");
    }
    // Runs `block` with one output bind RESULT and returns it.
    Value result(const std::string& block) {
        ParamList p;
        // The bind has no fixed type, because the cases return numbers as well as text through it.
        // If the block fails, exec throws and no result is returned.
        p.add("RESULT", Value(), FieldType::Unknown, ParamDir::Output);
        db().exec(block, &p);
        return p.find("RESULT")->value;
    }
};

TEST_F(Blocks, SavePreferenceInsertsThenUpdates) {
    const std::string ini1 = "[CheckBox1]\r\nChecked=True\r\n\r\n";
    const std::string ini2 = "[CheckBox1]\r\nChecked=False\r\n\r\n";
    // The same block runs twice with a fresh parameter list. The first pass finds no row and takes
    // the INSERT branch; the second finds that row and only updates it.
    for (const auto& ini : {ini1, ini2}) {
        ParamList p;
        // Bound as a blob, so the line breaks in the text must come back byte for byte in the
        // comparison below.
        p.add("PREFERENCIA", Value(Blob(ini.begin(), ini.end())), FieldType::Blob);
        p.add("FORM", "TF_Pedido", FieldType::String);
        db().exec(SalvaPreferencia, &p);
    }
    auto c = db().execute("SELECT ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA FROM MERIX.PREFERENCIA_USUARIO");
    ASSERT_TRUE(c->next());
    // The sequence starts at 1 and only the first pass inserts, so the surviving row carries ID 1.
    EXPECT_EQ(c->value(0).asInt(), 1);
    EXPECT_EQ(c->value(1).asString(), "MERIX");
    EXPECT_EQ(c->value(2).asString(), "TF_Pedido");
    Blob b = c->value(3).asBlob();
    EXPECT_EQ(std::string(b.begin(), b.end()), ini2);
    // A second row here would mean that the second pass had inserted again instead of updating.
    EXPECT_FALSE(c->next());
}

TEST_F(Blocks, VariablesAndControlFlow) {
    // The kind of `expected` also picks the comparison: numbers are compared as doubles, anything
    // else as text.
    struct Case {
        const char* name;
        const char* block;
        Value expected;
    };
    // Some results worth tracing: the cursor loop adds 10 + 1, 20 + 1 and 30 + 2, giving 64;
    // SUBSTR with position 0 starts at the first character, giving 'xy'; comparing a NULL variable
    // takes the ELSE branch. In the last case the count is 1 only if NOME means the column, since
    // the variable's 'x' matches no row. The cases share one database, so the MARCA set by the
    // UPDATE case stays for those after it.
    const Case cases[] = {
        {"defaults and arithmetic",
         "DECLARE a NUMBER := 2; b INTEGER := 3; BEGIN :RESULT := a * b + 1; END;", Value(7)},
        {"IF / ELSIF / ELSE",
         "DECLARE n NUMBER := 5; s VARCHAR2(10); BEGIN IF n < 3 THEN s := 'low'; ELSIF n < 10 THEN s := 'mid'; "
         "ELSE s := 'high'; END IF; :RESULT := s; END;",
         Value("mid")},
        {"NULL is not true",
         "DECLARE n NUMBER; BEGIN IF n = 1 THEN :RESULT := 'yes'; ELSE :RESULT := 'no'; END IF; END;", Value("no")},
        {"Oracle functions in expressions",
         "DECLARE s VARCHAR2(20) := 'abc'; BEGIN :RESULT := NVL(NULL, UPPER(s)) || '-' || SUBSTR('xyz', 0, 2); END;",
         Value("ABC-xy")},
        {"SELECT INTO with binds",
         "DECLARE g NUMBER := 1; n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM MERIX.ITEM WHERE GRUPO = g; :RESULT := n; END;",
         Value(2)},
        {"%TYPE of a column",
         "DECLARE v MERIX.ITEM.NOME%TYPE; BEGIN SELECT NOME INTO v FROM MERIX.ITEM WHERE ID = 3; :RESULT := v; END;",
         Value("tres")},
        {"cursor FOR loop with r.col",
         "DECLARE total NUMBER := 0; BEGIN FOR r IN (SELECT ID, GRUPO FROM MERIX.ITEM ORDER BY ID) LOOP "
         "total := total + r.ID * 10 + r.GRUPO; END LOOP; :RESULT := total; END;",
         Value(64)},
        {"WHILE and EXIT WHEN",
         "DECLARE i PLS_INTEGER := 0; BEGIN WHILE i < 100 LOOP i := i + 1; EXIT WHEN i = 4; END LOOP; :RESULT := i; END;",
         Value(4)},
        {"numeric FOR",
         "DECLARE s NUMBER := 0; BEGIN FOR i IN 1 .. 4 LOOP s := s + i; END LOOP; :RESULT := s; END;", Value(10)},
        {"SQL%ROWCOUNT after UPDATE",
         "BEGIN UPDATE MERIX.ITEM SET MARCA = 'S' WHERE GRUPO = 1; :RESULT := SQL%ROWCOUNT; END;", Value(2)},
        {"BOOLEAN variable",
         "DECLARE ok BOOLEAN := FALSE; BEGIN IF NOT ok THEN :RESULT := 'not ok'; END IF; END;", Value("not ok")},
        {"a variable named like a column stays the column",
         "DECLARE NOME VARCHAR2(10) := 'x'; n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM MERIX.ITEM WHERE NOME = 'um'; "
         ":RESULT := n; END;",
         Value(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Caught for each case, so one failing block is reported under its name and the rest still
        // run.
        try {
            Value v = result(c.block);
            // Comparing as doubles accepts a result held as integer or as float, since PL/SQL
            // arithmetic may yield either.
            if (c.expected.isNumber()) EXPECT_DOUBLE_EQ(v.asFloat(), c.expected.asFloat());
            else EXPECT_EQ(v.asString(), c.expected.asString());
        } catch (const OraError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Checks which errors a handler catches, which ones pass through it, and the code and text with
// which an unhandled one reaches the host.
TEST_F(Blocks, ExceptionsAndHandlers) {
    struct Case {
        const char* name;
        const char* block;
        const char* expected;  // RESULT, or the error text when the block fails
        int code;              // 0 = the block succeeds
    };
    // Inside a block SQLCODE is negative (-20001), while the code carried by OraError is positive
    // (20002 for -20002). The row errors come from the fixture: ID 99 does not exist, ID 1 is
    // already taken, and a SELECT INTO without WHERE meets three rows.
    const Case cases[] = {
        {"no data found handled",
         "DECLARE v VARCHAR2(10); BEGIN SELECT NOME INTO v FROM MERIX.ITEM WHERE ID = 99; "
         "EXCEPTION WHEN NO_DATA_FOUND THEN :RESULT := 'none'; END;",
         "none", 0},
        {"too many rows handled",
         "DECLARE v VARCHAR2(10); BEGIN SELECT NOME INTO v FROM MERIX.ITEM; "
         "EXCEPTION WHEN TOO_MANY_ROWS THEN :RESULT := 'many'; END;",
         "many", 0},
        {"dup val on index",
         "BEGIN INSERT INTO MERIX.ITEM (ID) VALUES (1); EXCEPTION WHEN DUP_VAL_ON_INDEX THEN :RESULT := 'dup'; END;",
         "dup", 0},
        {"OTHERS with SQLCODE and SQLERRM",
         "BEGIN RAISE_APPLICATION_ERROR(-20001, 'Falhou'); EXCEPTION WHEN OTHERS THEN :RESULT := SQLCODE || ' ' || SQLERRM; END;",
         "-20001 ORA-20001: Falhou", 0},
        {"unhandled no data found", "DECLARE v NUMBER; BEGIN SELECT ID INTO v FROM MERIX.ITEM WHERE ID = 99; END;",
         "ORA-01403: no data found", ora::NoDataFound},
        {"unhandled too many rows", "DECLARE v NUMBER; BEGIN SELECT ID INTO v FROM MERIX.ITEM; END;",
         "ORA-01422", ora::TooManyRows},
        {"handler that does not match", "BEGIN RAISE_APPLICATION_ERROR(-20002, 'x'); EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;",
         "ORA-20002: x", 20002},
        {"RAISE re-raises", "BEGIN RAISE NO_DATA_FOUND; EXCEPTION WHEN OTHERS THEN RAISE; END;", "ORA-01403", ora::NoDataFound},
        {"user exception", "DECLARE e EXCEPTION; BEGIN RAISE e; EXCEPTION WHEN e THEN :RESULT := 'caught'; END;", "caught", 0},
        {"unhandled user exception", "DECLARE e EXCEPTION; BEGIN RAISE e; END;", "ORA-06510", ora::PlsqlUnhandled},
        {"nested block handles its own error",
         "BEGIN BEGIN RAISE_APPLICATION_ERROR(-20001, 'in'); EXCEPTION WHEN OTHERS THEN NULL; END; :RESULT := 'after'; END;",
         "after", 0},
        {"value too long for VARCHAR2(2)", "DECLARE s VARCHAR2(2); BEGIN s := 'abc'; END;", "ORA-06502", 6502},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Value v = result(c.block);
            // A block that should have failed but ran ends here with a nonzero expected code,
            // which fails the check.
            EXPECT_EQ(c.code, 0) << "no error";
            EXPECT_EQ(v.asString(), c.expected);
        } catch (const OraError& e) {
            // The reverse is covered too: a case with code 0 that throws fails here, because the
            // raised code is not 0.
            EXPECT_EQ(e.code(), c.code) << e.what();
            // Only a part is matched, so a case may give just the "ORA-01422" prefix and leave the
            // rest of the message open.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// The duplicate insert fails inside an inner block that swallows the error. Only that insert may
// be undone: the update before it must survive and the one after it must still run.
TEST_F(Blocks, NestedHandledErrorKeepsEarlierWork) {
    db().exec(
        "BEGIN UPDATE MERIX.ITEM SET MARCA = 'A' WHERE ID = 1; "
        "BEGIN INSERT INTO MERIX.ITEM (ID) VALUES (1); EXCEPTION WHEN DUP_VAL_ON_INDEX THEN NULL; END; "
        "UPDATE MERIX.ITEM SET MARCA = 'B' WHERE ID = 2; END;");
    // 'A' was written before the failure, so rolling back the whole block on the inner error would
    // lose it.
    EXPECT_EQ(scalar("SELECT MARCA FROM MERIX.ITEM WHERE ID = 1").asString(), "A");
    EXPECT_EQ(scalar("SELECT MARCA FROM MERIX.ITEM WHERE ID = 2").asString(), "B");
}

TEST_F(Blocks, LotMarkingLoopUpdatesEverySelectedRow) {
    // Key 0 lists group 1, so the subquery in the cursor selects items 1 and 2 and leaves out item
    // 3.
    db().exec("INSERT INTO MERIX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)");
    // The loop updates the very table its cursor reads, uses REG.ID inside the UPDATE, and needs
    // the same two host binds on every pass. The comment in the SELECT and the lower-case names in
    // the subquery must not disturb it.
    const char* block =
        "BEGIN\n"
        "FOR REG IN (SELECT /*PRG# 6111*/ I.ID\n"
        "              FROM MERIX.ITEM I\n"
        "             WHERE I.GRUPO IN (select numero from merix.clausula_in where chave = 0))\n"
        " LOOP\n"
        "   UPDATE MERIX.ITEM\n"
        "      SET MARCA = :TIPO_DOCUMENTO,\n"
        "          NUMERO = :NUMERO_DOCUMENTO\n"
        "    WHERE ID = REG.ID;\n"
        " END LOOP;\n"
        "END;";
    ParamList p;
    p.add("TIPO_DOCUMENTO", "G", FieldType::String);
    p.add("NUMERO_DOCUMENTO", 4711, FieldType::Integer);
    db().exec(block, &p);
    auto c = db().execute("SELECT ID, MARCA, NUMERO FROM MERIX.ITEM ORDER BY ID");
    std::vector<std::string> got;
    while (c->next()) got.push_back(c->value(1).asString() + c->value(2).asString());
    // Item 3 is in group 2 and was never touched: its MARCA and NUMERO are still NULL, and two
    // NULLs read as text join into an empty string.
    EXPECT_EQ(got, (std::vector<std::string>{"G4711", "G4711", ""}));
}

TEST_F(Blocks, RoutineCallsWithNamedArgumentsAndOutBinds) {
    Routine r;
    r.name = "MERIX.PKG_TESTE.DIVIDE";
    // B is declared with a default of 2, which a call may rely on by leaving it out. Q is the
    // output, so a call has to pass something assignable for it.
    r.params = {{"A", ParamDir::Input, FieldType::Float},
                {"B", ParamDir::Input, FieldType::Float, true, Value(2)},
                {"Q", ParamDir::Output, FieldType::Float}};
    // Arguments arrive in the order declared above, however the call named or ordered them. The
    // result goes back through a[2]; the returned Value is null because this is a procedure.
    r.body = [](Connection&, std::vector<Value>& a) {
        if (a[1].asFloat() == 0) throw OraError(20010, "divisao por zero");
        a[2] = Value(a[0].asFloat() / a[1].asFloat());
        return Value();
    };
    Registry::instance().add(r);
    struct Case {
        const char* block;
        double expected;
        int code;
    };
    // The second call names its arguments in lower case and out of order and omits B, so it gives
    // 8 / 2 = 4. The third fills a local variable with 2.5 and doubles it to 5. The fourth shows
    // that an OraError thrown by the body reaches the host with its own code, 20010.
    const Case cases[] = {
        {"BEGIN MERIX.PKG_TESTE.DIVIDE(9, 3, :RESULT); END;", 3, 0},
        {"BEGIN MERIX.PKG_TESTE.DIVIDE(q => :RESULT, a => 8); END;", 4, 0},
        {"DECLARE x NUMBER; BEGIN MERIX.PKG_TESTE.DIVIDE(10, 4, x); :RESULT := x * 2; END;", 5, 0},
        {"BEGIN MERIX.PKG_TESTE.DIVIDE(1, 0, :RESULT); END;", 0, 20010},
        {"BEGIN MERIX.PKG_TESTE.DIVIDE(1); END;", 0, ora::PlsqlCompile},          // OUT missing
        {"BEGIN MERIX.PKG_TESTE.DIVIDE(1, 2, 3); END;", 0, ora::PlsqlCompile},    // OUT not assignable
        {"BEGIN MERIX.PKG_TESTE.NAO_EXISTE(1); END;", 0, ora::PlsqlCompile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        try {
            Value v = result(c.block);
            // For cases that expect an error, reaching this line is already the failure; their
            // `expected` of 0 is only a filler.
            EXPECT_EQ(c.code, 0);
            EXPECT_DOUBLE_EQ(v.asFloat(), c.expected);
        } catch (const OraError& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
        }
    }
}

// One registered function is called from a SELECT and from an assignment in a block, and a table
// function is used as a row source in FROM.
TEST_F(Blocks, RegisteredFunctionsAndTableFunctionsInSql) {
    Routine f;
    f.name = "MERIX.PKG_TESTE.DOBRO";
    f.isFunction = true;
    f.params = {{"N", ParamDir::Input, FieldType::Float}};
    // NULL in gives NULL out; without the test, asFloat would read the NULL as 0 and the function
    // would return 0.
    f.body = [](Connection&, std::vector<Value>& a) { return a[0].isNull() ? Value() : Value(a[0].asFloat() * 2); };
    Registry::instance().add(f);
    TableFunction t;
    t.name = "MERIX.PKG_TESTE.LINHAS";
    t.columns = {{"N", FieldType::Integer}, {"TEXTO", FieldType::String}};
    t.body = [](Connection&, const std::vector<Value>& a) {
        std::vector<std::vector<Value>> rows;
        // Each row lists its values in the order of t.columns. An argument of 3 yields the rows
        // (1, l1), (2, l2) and (3, l3).
        for (int64_t i = 1; i <= a.at(0).asInt(); ++i) rows.push_back({Value((long long)i), Value("l" + std::to_string(i))});
        return rows;
    };
    Registry::instance().add(t);
    EXPECT_DOUBLE_EQ(scalar("SELECT MERIX.PKG_TESTE.DOBRO(21) FROM DUAL").asFloat(), 42);
    EXPECT_DOUBLE_EQ(result("DECLARE x NUMBER; BEGIN x := MERIX.PKG_TESTE.DOBRO(4); :RESULT := x; END;").asFloat(), 8);
    // Sorting by N in descending order shows that the declared column names can be used in the
    // query, so the texts come back as l3, l2, l1.
    auto c = db().execute("SELECT N, TEXTO FROM TABLE(MERIX.PKG_TESTE.LINHAS(3)) ORDER BY N DESC");
    std::vector<std::string> got;
    while (c->next()) got.push_back(c->value(1).asString());
    EXPECT_EQ(got, (std::vector<std::string>{"l3", "l2", "l1"}));
}

TEST_F(Blocks, MalformedBlocksRaiseCompileErrors) {
    // The list mixes broken syntax (a missing END, an empty body, text after the final END) with
    // blocks that parse but make no sense: an unknown type, an undeclared variable or exception, a
    // SELECT without INTO, and EXIT outside a loop. All of them must give the same compile code.
    const char* blocks[] = {
        "BEGIN",
        "BEGIN NULL;",
        "BEGIN END;",
        "BEGIN IF 1 = 1 THEN NULL; END;",
        "BEGIN FOR r IN (SELECT 1 FROM DUAL LOOP NULL; END LOOP; END;",
        "DECLARE x NUMBERX; BEGIN NULL; END;",
        "BEGIN x := 1; END;",
        "BEGIN SELECT 1 FROM DUAL; END;",
        "BEGIN EXIT; END;",
        "BEGIN NULL; EXCEPTION END;",
        "BEGIN NULL; END; garbage",
        "DECLARE BEGIN RAISE nada; END;",
    };
    for (const char* b : blocks) {
        SCOPED_TRACE(b);
        // oraCode returns 0 when nothing is thrown, so a malformed block that is accepted fails
        // here as well.
        EXPECT_EQ(oraCode([&] { db().exec(b); }), ora::PlsqlCompile);
    }
}

// No parameter list is passed, so :NOME has no value. Reading it as NULL would be destructive
// here, because the UPDATE has no WHERE and would clear the name of every item.
TEST_F(Blocks, MissingHostBindIsReported) {
    EXPECT_EQ(oraCode([&] { db().exec("BEGIN UPDATE MERIX.ITEM SET NOME = :NOME; END;"); }), ora::NotAllVariablesBound);
    // The fixture fills every NOME, so a count of 0 proves that no row was changed before the
    // error was raised.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.ITEM WHERE NOME IS NULL").asInt(), 0);
}

}  // namespace
}  // namespace db::test
