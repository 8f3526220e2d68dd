// Oracle DDL on the stand-in: types read back by the catalog, defaults, named constraints with
// Oracle's errors, foreign keys with and without cascade, indexes, sequences, views, drops and
// the statements that do nothing here.
#include <gtest/gtest.h>

#include "TestDb.h"

namespace db::test {
namespace {

// Builds three linked tables in two schemas and checks what the catalog, the constraints and later
// DDL make of them. The fixture recreates them for each test: an order points at a client without
// cascade, and an item points at its order with cascade, so deletes can be tried both ways. Tests
// send Oracle statements through db(), then read the result back with a query, through the catalog
// structures, or as the error code raised. The statements within a test build on each other's
// rows, so their order matters.
class Ddl : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX_FIN.CLIENTE (CODIGO_CLIENTE NUMBER(8) CONSTRAINT PK_CLIENTE PRIMARY KEY, "
                  "NOME VARCHAR2(60 CHAR) NOT NULL, UF CHAR(2) DEFAULT 'SP', "
                  "LIMITE NUMBER(12,2) DEFAULT 0 CONSTRAINT CK_CLIENTE_LIMITE CHECK (LIMITE >= 0), "
                  "DATA_CADASTRO DATE DEFAULT SYSDATE, FOTO BLOB, OBS LONG, "
                  "CONSTRAINT UK_CLIENTE_NOME UNIQUE (NOME, UF)) TABLESPACE MERIX_DATA PCTFREE 10");
        // REFERENCES names no column here, so the key points at the parent's primary key,
        // CODIGO_CLIENTE. The parent table therefore has to exist first.
        db().exec("CREATE TABLE MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10) NOT NULL, "
                  "CODIGO_CLIENTE NUMBER(8) CONSTRAINT FK_PEDIDO_CLIENTE REFERENCES MERIX_FIN.CLIENTE, "
                  "CONSTRAINT PK_PEDIDO PRIMARY KEY (SEQUENCIAL_PEDIDO) USING INDEX TABLESPACE MERIX_IDX)");
        // This table has no key of its own: two equal items are accepted until a test adds a
        // unique index.
        db().exec("CREATE TABLE MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10), ITEM NUMBER(3), "
                  "CONSTRAINT FK_ITEM_PEDIDO FOREIGN KEY (SEQUENCIAL_PEDIDO) REFERENCES MERIX_VEN.PEDIDO "
                  "(SEQUENCIAL_PEDIDO) ON DELETE CASCADE)");
    }
};

TEST_F(Ddl, CatalogReadsOracleTypesBack) {
    const TableInfo* t = db().catalog().table("MERIX_FIN.CLIENTE");
    ASSERT_NE(t, nullptr);
    // The type follows the declaration, not the stored value: NUMBER(8) has no decimals and reads
    // as Integer, while NUMBER(12,2) reads as Float. CHAR, VARCHAR2 and LONG all become String.
    // CODIGO_CLIENTE expects notNull false although it is the primary key, because the flag
    // reflects only a NOT NULL written on the column.
    struct Case {
        const char* col;
        FieldType type;
        bool notNull;
    } cases[] = {
        {"CODIGO_CLIENTE", FieldType::Integer, false}, {"NOME", FieldType::String, true},
        {"UF", FieldType::String, false},              {"LIMITE", FieldType::Float, false},
        {"DATA_CADASTRO", FieldType::DateTime, false}, {"FOTO", FieldType::Blob, false},
        {"OBS", FieldType::String, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        const ColumnInfo* col = t->column(c.col);
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->type, c.type);
        EXPECT_EQ(col->notNull, c.notNull);
    }
}

TEST_F(Ddl, DefaultsApplyAndEmptyTextIsNull) {
    db().exec("INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (1, 'ANA')");
    // These three columns were left out of the INSERT, so whatever they hold came from their
    // DEFAULT clauses.
    auto cur = db().execute("SELECT UF, LIMITE, DATA_CADASTRO FROM MERIX_FIN.CLIENTE");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "SP");
    EXPECT_EQ(cur->value(1).asInt(), 0);
    EXPECT_TRUE(cur->value(2).isDate());
    // Dates count in days, so the tolerance of 1.0 accepts a SYSDATE up to one day away from the
    // test's own clock.
    EXPECT_NEAR(cur->value(2).asDate().days, nowDays(), 1.0);
}

TEST_F(Ddl, ConstraintsRaiseOracleErrorsNamingThem) {
    db().exec("INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (1, 'ANA')");
    db().exec("INSERT INTO MERIX_VEN.PEDIDO VALUES (10, 1)");
    db().exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO VALUES (10, 1)");
    // Each statement breaks one rule against the three rows above. Client 2 repeats only the name,
    // but UF defaults to 'SP' in both rows, so the pair (ANA, SP) collides. An empty string counts
    // as NULL, hence 1400 for client 4. Changing the only client's key from 1 to 5 would orphan
    // order 10, so it gives the same 2292 as deleting it.
    struct Case {
        const char* sql;
        int code;
        const char* name;
    } cases[] = {
        {"INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (1, 'BETO')", 1, "MERIX_FIN.PK_CLIENTE"},
        {"INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (2, 'ANA')", 1, "MERIX_FIN.UK_CLIENTE_NOME"},
        {"INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, NOME, LIMITE) VALUES (3, 'CARLA', -1)", 2290,
         "MERIX_FIN.CK_CLIENTE_LIMITE"},
        {"INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (4, '')", 1400, "NOME"},
        {"INSERT INTO MERIX_VEN.PEDIDO VALUES (11, 99)", 2291, "MERIX_VEN.FK_PEDIDO_CLIENTE"},
        {"UPDATE MERIX_VEN.PEDIDO SET CODIGO_CLIENTE = 98", 2291, "MERIX_VEN.FK_PEDIDO_CLIENTE"},
        {"DELETE MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1", 2292, "MERIX_VEN.FK_PEDIDO_CLIENTE"},
        {"UPDATE MERIX_FIN.CLIENTE SET CODIGO_CLIENTE = 5", 2292, "MERIX_VEN.FK_PEDIDO_CLIENTE"},
        {"INSERT INTO MERIX_VEN.ITEM_PEDIDO VALUES (77, 1)", 2291, "MERIX_VEN.FK_ITEM_PEDIDO"},
    };
    for (const auto& c : cases) expectOraError(c.sql, c.code, c.name);
    // NULL keys are not checked; the cascade takes the items with their order
    EXPECT_EQ(db().exec("INSERT INTO MERIX_VEN.PEDIDO VALUES (12, NULL)"), 1);
    // Order 10 can go although item (10, 1) points at it, since that foreign key was declared ON
    // DELETE CASCADE.
    EXPECT_EQ(db().exec("DELETE MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO").asInt(), 0);
    // The same DELETE was refused with 2292 in the table above. It passes now because order 10 is
    // gone and the remaining order, 12, has a NULL client.
    EXPECT_EQ(db().exec("DELETE MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), 1);
}

TEST_F(Ddl, ConstraintDictionaryHasTheRows) {
    const Catalog& cat = db().catalog();
    // The type letters are Oracle's: P primary key, U unique, C check, R foreign key. The columns
    // are compared in declared order, and a check lists the column its condition reads.
    struct Case {
        const char* name;
        char type;
        const char* table;
        std::vector<std::string> cols;
    } cases[] = {
        {"MERIX_FIN.PK_CLIENTE", 'P', "MERIX_FIN.CLIENTE", {"CODIGO_CLIENTE"}},
        {"MERIX_FIN.UK_CLIENTE_NOME", 'U', "MERIX_FIN.CLIENTE", {"NOME", "UF"}},
        {"MERIX_FIN.CK_CLIENTE_LIMITE", 'C', "MERIX_FIN.CLIENTE", {"LIMITE"}},
        {"MERIX_VEN.FK_PEDIDO_CLIENTE", 'R', "MERIX_VEN.PEDIDO", {"CODIGO_CLIENTE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConstraintInfo* k = cat.constraint(c.name);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->type, c.type);
        EXPECT_EQ(k->table, c.table);
        EXPECT_EQ(k->columns, c.cols);
    }
    // Lookups take the name with its schema, while the names held in the structure, here and in
    // u->name below, come without it.
    EXPECT_EQ(cat.constraint("MERIX_VEN.FK_PEDIDO_CLIENTE")->refConstraint, "PK_CLIENTE");
    // The columns are given in the reverse of the declared order (NOME, UF): the search matches
    // them as a set.
    const ConstraintInfo* u = cat.uniqueConstraintOn("MERIX_FIN.CLIENTE", {"UF", "NOME"});
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->name, "UK_CLIENTE_NOME");
    // an unnamed key gets a system name
    db().exec("CREATE TABLE MERIX.SEM_NOME (A NUMBER PRIMARY KEY)");
    const ConstraintInfo* s = db().catalog().uniqueConstraintOn("MERIX.SEM_NOME", {"A"});
    ASSERT_NE(s, nullptr);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test;
    // the rest of the generated name is left open.
    EXPECT_EQ(s->name.rfind("SYS_C", 0), 0u);
}

TEST_F(Ddl, SequencesIndexesViewsAndDrops) {
    db().exec("CREATE SEQUENCE MERIX.SQ_TESTE START WITH 100 INCREMENT BY 10 MINVALUE 1 NOMAXVALUE CACHE 20");
    // The first NEXTVAL gives the START WITH value itself; the increment of 10 counts from the
    // second call, giving 110.
    EXPECT_EQ(scalar("SELECT MERIX.SQ_TESTE.NEXTVAL FROM DUAL").asInt(), 100);
    EXPECT_EQ(scalar("SELECT MERIX.SQ_TESTE.NEXTVAL FROM DUAL").asInt(), 110);

    db().exec("CREATE UNIQUE INDEX MERIX_VEN.UX_ITEM ON MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO, ITEM)");
    db().exec("INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (1, 'ANA')");
    db().exec("INSERT INTO MERIX_VEN.PEDIDO VALUES (10, 1)");
    db().exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO VALUES (10, 1)");
    // A plain unique index has to raise the same code 1 as a unique constraint.
    EXPECT_EQ(oraCode([&] { db().exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO VALUES (10, 1)"); }), 1);

    db().exec("CREATE OR REPLACE VIEW MERIX_VEN.V_PEDIDO AS SELECT P.SEQUENCIAL_PEDIDO, C.NOME FROM "
              "MERIX_VEN.PEDIDO P, MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE WITH READ ONLY");
    // The second statement replaces a view that already exists and drops WITH READ ONLY, so both
    // forms have to be accepted. The (+) on the client's side keeps orders that have no client.
    db().exec("CREATE OR REPLACE VIEW MERIX_VEN.V_PEDIDO AS SELECT P.SEQUENCIAL_PEDIDO, C.NOME FROM "
              "MERIX_VEN.PEDIDO P, MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE");
    EXPECT_EQ(scalar("SELECT NOME FROM MERIX_VEN.V_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").asString(), "ANA");

    // no-ops
    db().exec("COMMENT ON TABLE MERIX_VEN.PEDIDO IS 'Pedidos'");
    db().exec("GRANT SELECT, INSERT ON MERIX_VEN.PEDIDO TO MERIX_USER");

    db().exec("ALTER TABLE MERIX_VEN.PEDIDO ADD (OBS VARCHAR2(40) DEFAULT 'nenhuma', VALOR NUMBER(12,2))");
    // Order 10 was inserted before the column existed, so the default has to reach old rows too.
    EXPECT_EQ(scalar("SELECT OBS FROM MERIX_VEN.PEDIDO").asString(), "nenhuma");
    db().exec("ALTER TABLE MERIX_VEN.PEDIDO ADD CONSTRAINT CK_VALOR CHECK (VALOR > 0)");
    EXPECT_EQ(oraCode([&] { db().exec("UPDATE MERIX_VEN.PEDIDO SET VALOR = -1"); }), 2290);
    // A check fails only when its condition is false. NULL > 0 is unknown, so NULL passes where -1
    // gave 2290.
    EXPECT_EQ(db().exec("UPDATE MERIX_VEN.PEDIDO SET VALOR = NULL"), 1);

    // a referenced parent cannot go without CASCADE CONSTRAINTS
    EXPECT_EQ(oraCode([&] { db().exec("DROP TABLE MERIX_FIN.CLIENTE"); }), 2449);
    db().exec("DROP VIEW MERIX_VEN.V_PEDIDO");
    db().exec("DROP TABLE MERIX_FIN.CLIENTE CASCADE CONSTRAINTS");
    // Client 555 does not exist, and the insert passes only because CASCADE CONSTRAINTS removed
    // the foreign key along with its parent. The column list is needed by now: the table has four
    // columns since the ALTER.
    EXPECT_EQ(db().exec("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (20, 555)"), 1);
    db().exec("DROP SEQUENCE MERIX.SQ_TESTE");
    // The second drop of the same sequence shows that the first one really removed it.
    EXPECT_EQ(oraCode([&] { db().exec("DROP SEQUENCE MERIX.SQ_TESTE"); }), ora::SequenceNotExists);
    EXPECT_EQ(oraCode([&] { db().exec("DROP TABLE MERIX.NAO_EXISTE"); }), ora::TableNotExists);
    EXPECT_EQ(oraCode([&] { db().exec("CREATE TABLE MERIX.T (A XMLTYPE)"); }), 902);
}

}  // namespace
}  // namespace db::test
