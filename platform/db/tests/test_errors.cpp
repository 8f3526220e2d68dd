// SQLite failures reach callers as Oracle errors with Oracle's codes and texts; logons and roles
// are checked against the stand-in's users.
#include <sqlite3.h>

#include "TestDb.h"

namespace db::test {
namespace {

class Errors : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec(
            "CREATE TABLE MERIX_VEN.PAI (CODIGO NUMBER(10) NOT NULL, NOME VARCHAR2(30) NOT NULL, "
            "CONSTRAINT PK_PAI PRIMARY KEY (CODIGO))");
        db().exec(
            "CREATE TABLE MERIX_VEN.FILHO (ID NUMBER(10), CODIGO_PAI NUMBER(10), QTD NUMBER, "
            "CONSTRAINT PK_FILHO PRIMARY KEY (ID), "
            "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (CODIGO_PAI) REFERENCES MERIX_VEN.PAI (CODIGO), "
            "CONSTRAINT CK_FILHO_QTD CHECK (QTD >= 0))");
        db().exec("INSERT INTO MERIX_VEN.PAI (CODIGO, NOME) VALUES (1, 'um')");
        db().exec("INSERT INTO MERIX_VEN.FILHO (ID, CODIGO_PAI, QTD) VALUES (1, 1, 5)");
    }
};

TEST_F(Errors, MapsToOracleCodesAndTexts) {
    struct Case {
        const char* sql;
        int code;
        const char* text;  // expected in what()
    };
    const Case cases[] = {
        {"INSERT INTO MERIX_VEN.PAI (CODIGO, NOME) VALUES (1, 'dois')", 1,
         "ORA-00001: unique constraint (MERIX_VEN.PK_PAI) violated"},
        {"INSERT INTO MERIX_VEN.PAI (CODIGO) VALUES (2)", 1400,
         "ORA-01400: cannot insert NULL into (\"MERIX_VEN\".\"PAI\".\"NOME\")"},
        {"INSERT INTO MERIX_VEN.FILHO (ID, CODIGO_PAI, QTD) VALUES (2, 99, 1)", 2291,
         "ORA-02291: integrity constraint (MERIX_VEN.FK_FILHO_PAI) violated - parent key not found"},
        {"DELETE MERIX_VEN.PAI WHERE CODIGO = 1", 2292,
         "ORA-02292: integrity constraint (MERIX_VEN.FK_FILHO_PAI) violated - child record found"},
        {"UPDATE MERIX_VEN.FILHO SET QTD = -1", 2290, "ORA-02290: check constraint (MERIX_VEN.CK_FILHO_QTD) violated"},
        {"SELECT * FROM MERIX_VEN.NAO_EXISTE", 942, "ORA-00942: table or view does not exist"},
        {"INSERT INTO MERIX_VEN.PAI VALUES (5)", 947, "ORA-00947: not enough values"},
        {"INSERT INTO MERIX_VEN.PAI SELECT 5, 'x', 6 FROM DUAL", 913, "ORA-00913: too many values"},
        {"SELECT NAO_EXISTE FROM MERIX_VEN.PAI", 904, "NAO_EXISTE"},
        {"BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido bloqueado'); END;", 20001, "ORA-20001: Pedido bloqueado"},
    };
    for (const auto& c : cases) expectOraError(c.sql, c.code, c.text);
    // None of the failures changed anything.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PAI").asInt(), 1);
    EXPECT_EQ(scalar("SELECT QTD FROM MERIX_VEN.FILHO").asInt(), 5);
}

TEST_F(Errors, MalformedInputNeverCrashes) {
    const char* inputs[] = {"", ";", "SELEC 1 FROM DUAL", "SELECT 'abc FROM DUAL", "LOCK TABLE",
                            "LOCK TABLE MERIX_VEN.NAO_EXISTE IN EXCLUSIVE MODE", "SET ROLE", "GRANT TO X",
                            "CREATE USER", "ROLLBACK TO", "BEGIN", "DECLARE x NUMBER; BEGIN x := ; END;"};
    for (const char* sql : inputs) {
        SCOPED_TRACE(sql);
        EXPECT_NE(oraCode([&] { db().exec(sql); }), 0);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PAI").asInt(), 1);
}

class Users : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE USER VENDEDOR IDENTIFIED BY Segredo1");
        db().exec("CREATE USER OUTRO IDENTIFIED BY Outra2");
        db().exec("CREATE ROLE MERIX_USER IDENTIFIED BY RolePw9");
        db().exec("CREATE ROLE LEITOR");
        db().exec("GRANT MERIX_USER TO VENDEDOR");
    }
};

TEST_F(Users, LogonChecksHashedPassword) {
    struct Case {
        const char* user;
        const char* password;
        bool ok;
    };
    const Case cases[] = {
        {"VENDEDOR", "Segredo1", true}, {"vendedor", "Segredo1", true}, {"VENDEDOR", "segredo1", false},
        {"VENDEDOR", "", false},        {"NINGUEM", "Segredo1", false}, {"MERIX_USER", "RolePw9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        int code = oraCode([&] {
            auto conn = Connection::open(file(), c.user, c.password);
            EXPECT_EQ(scalarOn(*conn, "SELECT USER FROM DUAL").asString(), "VENDEDOR");
        });
        EXPECT_EQ(code, c.ok ? 0 : ora::InvalidLogon);
    }
    // The stored form is a salted hash, never the password.
    std::string stored = scalar("SELECT PASSWORD FROM SYS.USER$ WHERE NAME = 'VENDEDOR'").asString();
    EXPECT_EQ(stored.rfind("pbkdf2$", 0), 0u);
    EXPECT_EQ(stored.find("Segredo1"), std::string::npos);
    db().exec("CREATE USER TERCEIRO IDENTIFIED BY Segredo1");
    EXPECT_NE(scalar("SELECT PASSWORD FROM SYS.USER$ WHERE NAME = 'TERCEIRO'").asString(), stored);
}

TEST_F(Users, AlterUserChangesPassword) {
    db().exec("ALTER USER VENDEDOR IDENTIFIED BY Novo3");
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "VENDEDOR", "Segredo1"); }), ora::InvalidLogon);
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "VENDEDOR", "Novo3"); }), 0);
    EXPECT_EQ(oraCode([&] { db().exec("ALTER USER NINGUEM IDENTIFIED BY x"); }), 1918);
    EXPECT_EQ(oraCode([&] { db().exec("CREATE USER VENDEDOR IDENTIFIED BY x"); }), 1920);
}

// A role's password is set again by the schema owner only; the old one no longer enables it.
TEST_F(Users, AlterRoleChangesItsPasswordForTheOwnerOnly) {
    db().exec("ALTER ROLE MERIX_USER IDENTIFIED BY Nova4");
    auto vendedor = Connection::open(file(), "VENDEDOR", "Segredo1");
    EXPECT_EQ(oraCode([&] { vendedor->exec("SET ROLE MERIX_USER IDENTIFIED BY RolePw9"); }), ora::InvalidRolePassword);
    EXPECT_EQ(oraCode([&] { vendedor->exec("SET ROLE MERIX_USER IDENTIFIED BY Nova4"); }), 0);
    EXPECT_EQ(oraCode([&] { vendedor->exec("ALTER ROLE MERIX_USER IDENTIFIED BY Minha5"); }), 1031);
    EXPECT_EQ(oraCode([&] { db().exec("ALTER ROLE NAO_EXISTE IDENTIFIED BY x"); }), 1919);
    EXPECT_EQ(oraCode([&] { db().exec("ALTER ROLE VENDEDOR IDENTIFIED BY x"); }), 1919);
    EXPECT_EQ(oraCode([&] { db().exec("ALTER ROLE MERIX_USER"); }), ora::InvalidSql);
}

TEST_F(Users, SetRoleChecksGrantAndPassword) {
    auto vendedor = Connection::open(file(), "VENDEDOR", "Segredo1");
    auto outro = Connection::open(file(), "OUTRO", "Outra2");
    struct Case {
        Connection* conn;
        const char* sql;
        int code;
    };
    const Case cases[] = {
        {vendedor.get(), "SET ROLE MERIX_USER IDENTIFIED BY RolePw9", 0},
        {vendedor.get(), "SET ROLE MERIX_USER IDENTIFIED BY errada", ora::InvalidRolePassword},
        {vendedor.get(), "SET ROLE MERIX_USER", ora::InvalidRolePassword},
        {vendedor.get(), "SET ROLE LEITOR", ora::RoleNotGranted},
        {vendedor.get(), "SET ROLE NAO_EXISTE", ora::RoleNotGranted},
        {outro.get(), "SET ROLE MERIX_USER IDENTIFIED BY RolePw9", ora::RoleNotGranted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(oraCode([&] { c.conn->exec(c.sql); }), c.code);
    }
    vendedor->exec("SET ROLE MERIX_USER IDENTIFIED BY RolePw9");
    EXPECT_EQ(vendedor->session().enabledRoles, std::vector<std::string>{"MERIX_USER"});
    // The role test of the core helpers sees the grant.
    const char* hasRole =
        "SELECT name USERNAME, user# USER_ID\n"
        "    FROM sys.user$\n"
        "    WHERE exists (select * from sys.sysauth$ privs, sys.user$ role\n"
        "                          where privs.grantee# = user$.user#\n"
        "                            and privs.privilege# = role.user#\n"
        "                            and role.name = :ROLE)\n"
        "      AND name = USER";
    ParamList p;
    p.add("ROLE", "MERIX_USER");
    EXPECT_EQ(scalarOn(*vendedor, hasRole, &p).asString(), "VENDEDOR");
    EXPECT_TRUE(scalarOn(*outro, hasRole, &p).isNull());
}

TEST_F(Users, SecretsStayOutOfErrorTexts) {
    try {
        db().exec("CREATE USER VENDEDOR IDENTIFIED BY MeuSegredo77");
        FAIL();
    } catch (const OraError& e) {
        EXPECT_EQ(std::string(e.what()).find("MeuSegredo77"), std::string::npos);
    }
}

}  // namespace
}  // namespace db::test
