// SQLite failures reach callers as Oracle errors with Oracle's codes and texts; logons and roles
// are checked against the stand-in's users.
#include <openssl/evp.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "TestDb.h"

namespace db::test {
namespace {

// Provokes failures through SQL and logons and compares the Oracle code, and often the text, that
// comes out. The first fixture seeds one parent and one child row, so a refused statement can be
// shown to have left them alone. The second creates users and roles through the owner's
// connection, db(), and its tests open further connections on the same file() to log on as those
// users. oraCode turns an attempt into a number, with 0 for success, so good and bad cases share
// one table. The later tests also read or write the stored password text directly to pin its
// format.
class Errors : public TestDb {
protected:
    // The parent table and its row come before the child's, since the foreign key is enforced as
    // soon as the child row goes in. Later checks rely on these exact values: one parent and a QTD
    // of 5.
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
    // The two count errors differ by direction: PAI has two columns, so one value gives 947 and
    // three give 913. A code raised by RAISE_APPLICATION_ERROR is negative in the call but
    // positive in the exception, so -20001 is expected as 20001.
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
    // QTD is still 5, so the refused UPDATE to -1 left nothing behind.
    EXPECT_EQ(scalar("SELECT QTD FROM MERIX_VEN.FILHO").asInt(), 5);
}

// Only the fact of an error is required, not which one: empty text, an unclosed quote and an
// unfinished block all have to end in a nonzero code.
TEST_F(Errors, MalformedInputNeverCrashes) {
    const char* inputs[] = {"", ";", "SELEC 1 FROM DUAL", "SELECT 'abc FROM DUAL", "LOCK TABLE",
                            "LOCK TABLE MERIX_VEN.NAO_EXISTE IN EXCLUSIVE MODE", "SET ROLE", "GRANT TO X",
                            "CREATE USER", "ROLLBACK TO", "BEGIN", "DECLARE x NUMBER; BEGIN x := ; END;"};
    for (const char* sql : inputs) {
        SCOPED_TRACE(sql);
        EXPECT_NE(oraCode([&] { db().exec(sql); }), 0);
    }
    // The same connection has to answer a normal query after all of these inputs, so none of them
    // may leave it stuck.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PAI").asInt(), 1);
}

class Users : public TestDb {
protected:
    // The grants set up the later cases: VENDEDOR holds the role that has a password, OUTRO holds
    // nothing, and LEITOR has no password and is granted to nobody.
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
    // User names ignore case, passwords do not. The last case gives a role's name with its correct
    // password and is still refused, since a role cannot log on.
    const Case cases[] = {
        {"VENDEDOR", "Segredo1", true}, {"vendedor", "Segredo1", true}, {"VENDEDOR", "segredo1", false},
        {"VENDEDOR", "", false},        {"NINGUEM", "Segredo1", false}, {"MERIX_USER", "RolePw9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        int code = oraCode([&] {
            auto conn = Connection::open(file(), c.user, c.password);
            // This runs only when the logon succeeds. USER gives the name in capitals even for the
            // session opened as "vendedor".
            EXPECT_EQ(scalarOn(*conn, "SELECT USER FROM DUAL").asString(), "VENDEDOR");
        });
        EXPECT_EQ(code, c.ok ? 0 : ora::InvalidLogon);
    }
    // The stored form is a salted hash, never the password.
    std::string stored = scalar("SELECT PASSWORD FROM SYS.USER$ WHERE NAME = 'VENDEDOR'").asString();
    EXPECT_EQ(stored.rfind("pbkdf2$", 0), 0u);
    EXPECT_EQ(stored.find("Segredo1"), std::string::npos);
    db().exec("CREATE USER TERCEIRO IDENTIFIED BY Segredo1");
    // Two users with the same password must have different stored texts, which holds only if each
    // gets a salt of its own.
    EXPECT_NE(scalar("SELECT PASSWORD FROM SYS.USER$ WHERE NAME = 'TERCEIRO'").asString(), stored);
}

TEST_F(Users, AlterUserChangesPassword) {
    db().exec("ALTER USER VENDEDOR IDENTIFIED BY Novo3");
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "VENDEDOR", "Segredo1"); }), ora::InvalidLogon);
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "VENDEDOR", "Novo3"); }), 0);
    // Altering an unknown user gives 1918 and creating a taken name gives 1920, so neither
    // statement falls back to doing the other's work.
    EXPECT_EQ(oraCode([&] { db().exec("ALTER USER NINGUEM IDENTIFIED BY x"); }), 1918);
    EXPECT_EQ(oraCode([&] { db().exec("CREATE USER VENDEDOR IDENTIFIED BY x"); }), 1920);
}

// A role's password is set again by the schema owner only; the old one no longer enables it.
TEST_F(Users, AlterRoleChangesItsPasswordForTheOwnerOnly) {
    db().exec("ALTER ROLE MERIX_USER IDENTIFIED BY Nova4");
    auto vendedor = Connection::open(file(), "VENDEDOR", "Segredo1");
    EXPECT_EQ(oraCode([&] { vendedor->exec("SET ROLE MERIX_USER IDENTIFIED BY RolePw9"); }), ora::InvalidRolePassword);
    EXPECT_EQ(oraCode([&] { vendedor->exec("SET ROLE MERIX_USER IDENTIFIED BY Nova4"); }), 0);
    // The role was enabled in this session one line earlier, yet holding it gives no right to
    // change its password: 1031 is Oracle's insufficient privileges.
    EXPECT_EQ(oraCode([&] { vendedor->exec("ALTER ROLE MERIX_USER IDENTIFIED BY Minha5"); }), 1031);
    EXPECT_EQ(oraCode([&] { db().exec("ALTER ROLE NAO_EXISTE IDENTIFIED BY x"); }), 1919);
    // VENDEDOR exists, but as a user, so it gets the same 1919 as a name that does not exist at
    // all.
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
    // The grant is needed as well as the password: OUTRO gives the right password and still gets
    // RoleNotGranted. An unknown role gives that same error, so the answer does not tell whether
    // the role exists.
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
    // The role was already enabled by the first case and is enabled again just above; the list
    // must hold it once, not twice.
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
    // Without the grant the query returns no row, and scalarOn reports that as NULL.
    EXPECT_TRUE(scalarOn(*outro, hasRole, &p).isNull());
}

// A logon that enables its role with it (the two passwords checked side by side) ends as the
// logon followed by SET ROLE ends, case by case: the same error, the same role enabled.
TEST_F(Users, LogonWithRoleEndsAsLogonThenSetRole) {
    // The fixture grants LEITOR to nobody; without this line the two cases of a role without a
    // password would end in RoleNotGranted.
    db().exec("GRANT LEITOR TO OUTRO");
    struct Case {
        const char* user;
        const char* password;
        const char* role;
        const char* rolePassword;
        int code;
    };
    const Case cases[] = {
        {"VENDEDOR", "Segredo1", "MERIX_USER", "RolePw9", 0},
        {"vendedor", "Segredo1", "merix_user", "RolePw9", 0},
        {"VENDEDOR", "errada", "MERIX_USER", "RolePw9", ora::InvalidLogon},
        {"VENDEDOR", "errada", "MERIX_USER", "errada", ora::InvalidLogon},  // the logon's error comes first
        {"VENDEDOR", "Segredo1", "MERIX_USER", "errada", ora::InvalidRolePassword},
        {"VENDEDOR", "Segredo1", "MERIX_USER", "", ora::InvalidRolePassword},
        {"NINGUEM", "Segredo1", "MERIX_USER", "RolePw9", ora::InvalidLogon},
        {"OUTRO", "Outra2", "MERIX_USER", "RolePw9", ora::RoleNotGranted},
        {"VENDEDOR", "Segredo1", "NAO_EXISTE", "RolePw9", ora::RoleNotGranted},
        {"OUTRO", "Outra2", "LEITOR", "", 0},          // a role without a password
        {"OUTRO", "Outra2", "LEITOR", "qualquer", 0},  // takes whatever is given
    };
    // "ok" and the roles enabled, or the error's text.
    auto outcome = [](const std::function<std::shared_ptr<Connection>()>& logon) {
        try {
            std::string out = "ok";
            const auto conn = logon();
            for (const auto& r : conn->session().enabledRoles) out += " " + r;
            return out;
        } catch (const OraError& e) {
            return std::string(e.what());
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password + " " + c.role + "/" + c.rolePassword);
        // An empty role password leaves out the whole IDENTIFIED BY clause, so OUTRO with LEITOR
        // gives just "SET ROLE LEITOR". The combined logon receives the empty string itself, and
        // the two must still agree.
        const std::string setRole =
            std::string("SET ROLE ") + c.role + (*c.rolePassword ? std::string(" IDENTIFIED BY ") + c.rolePassword : "");
        const std::string apart = outcome([&] {
            auto conn = Connection::open(file(), c.user, c.password);
            conn->exec(setRole);
            return conn;
        });
        const std::string together = outcome([&] { return Connection::open(file(), c.user, c.password, c.role, c.rolePassword); });
        EXPECT_EQ(together, apart);
        // Equal outcomes alone would also pass if both ways failed alike, so the code is checked
        // against the table as well.
        EXPECT_EQ(oraCode([&] { Connection::open(file(), c.user, c.password, c.role, c.rolePassword); }), c.code);
    }
}

// The stored hash is PBKDF2-HMAC-SHA256 as OpenSSL computes it, whatever the lengths of the
// password, salt and hash or the rounds it names: a logon takes exactly the password it was made
// of. What CREATE USER stores is such a hash of the production count of rounds.
TEST_F(Users, StoredHashIsPbkdf2AsOpenSslComputesIt) {
    // Writes each byte as two lowercase digits, high half first: 11 becomes "0b" and 48 becomes
    // "30".
    auto hex = [](const std::vector<unsigned char>& b) {
        static const char digits[] = "0123456789abcdef";
        std::string s;
        for (unsigned char c : b) s += std::string{digits[c >> 4], digits[c & 15]};
        return s;
    };
    // The reference result, computed by OpenSSL itself, which returns 1 on success. EXPECT is used
    // because a fatal ASSERT cannot stand in a lambda that returns a value.
    auto pbkdf2 = [](const std::string& password, const std::vector<unsigned char>& salt, int rounds, size_t bytes) {
        std::vector<unsigned char> out(bytes);
        EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()), rounds,
                                    EVP_sha256(), int(out.size()), out.data()),
                  1);
        return out;
    };
    // The lengths sit around the 64-byte block of SHA-256, where HMAC changes its handling of the
    // key. A 64-byte hash needs two rounds of 32-byte output, and a 60-byte salt plus the 4-byte
    // block counter fills a block exactly, pushing the padding into the next.
    struct Case {
        std::string password;
        size_t saltBytes;
        int rounds;
        size_t hashBytes;
    };
    const Case cases[] = {
        {"Segredo1", 16, 100000, 32},
        {"a", 1, 1, 32},
        {std::string(64, 'k'), 16, 2, 32},       // a key of one whole block
        {std::string(65, 'k') + "x", 16, 3, 32},  // longer: the key is its digest
        {"Segredo1", 60, 1000, 64},              // a salt past a block; a hash of two blocks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password + " " + std::to_string(c.rounds));
        std::vector<unsigned char> salt(c.saltBytes);
        // A fixed pattern keeps failures repeatable. The cast wraps at 256: the bytes begin 11,
        // 48, 85, and i = 7 gives 270, stored as 14.
        for (size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<unsigned char>(i * 37 + 11);
        // The stored form has four parts separated by $: the scheme, the rounds in decimal, then
        // the salt and the hash in hex. The second case therefore begins "pbkdf2$1$0b$" and goes
        // on with 64 digits.
        const std::string stored = "pbkdf2$" + std::to_string(c.rounds) + "$" + hex(salt) + "$" +
                                   hex(pbkdf2(c.password, salt, c.rounds, c.hashBytes));
        sqlite3_stmt* st = nullptr;
        // Goes straight to SQLite, since CREATE USER would hash a password with a salt of its own.
        // There the table's name is one quoted identifier with the dot inside it.
        ASSERT_EQ(sqlite3_prepare_v2(db().handle(), "UPDATE \"SYS.USER$\" SET PASSWORD = ?1 WHERE NAME = 'VENDEDOR'", -1,
                                     &st, nullptr),
                  SQLITE_OK);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(st, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        std::string wrong = c.password;
        // Flips the lowest bit of the last character, so the length stays the same and 'x' becomes
        // 'y'. In the 66-character case that character lies past the first 64, so a check that cut
        // the password at one block would accept it wrongly.
        wrong.back() ^= 1;
        EXPECT_EQ(oraCode([&] { Connection::open(file(), "VENDEDOR", c.password); }), 0);
        EXPECT_EQ(oraCode([&] { Connection::open(file(), "VENDEDOR", wrong); }), ora::InvalidLogon);
    }
    db().exec("CREATE USER QUARTO IDENTIFIED BY Quarto4");
    const std::string stored = scalar("SELECT PASSWORD FROM SYS.USER$ WHERE NAME = 'QUARTO'").asString();
    // Finds the three separators. For a count of 100000 they start at a = 6 and b = 13; the salt
    // lies between b and c, and the hash runs from c to the end.
    const size_t a = stored.find('$'), b = stored.find('$', a + 1), c = stored.find('$', b + 1);
    ASSERT_NE(c, std::string::npos);
    EXPECT_EQ(stored.substr(0, b + 1), "pbkdf2$100000$");
    std::vector<unsigned char> salt;
    // Takes two hex digits per byte, and i + 1 < c keeps the pair short of the separator. The 32
    // digits of the salt give the 16 bytes expected below.
    for (size_t i = b + 1; i + 1 < c; i += 2) salt.push_back(static_cast<unsigned char>(std::stoi(stored.substr(i, 2), nullptr, 16)));
    EXPECT_EQ(salt.size(), 16u);
    // The salt differs for each user, so the expected hash can only be computed after reading the
    // salt back.
    EXPECT_EQ(stored.substr(c + 1), hex(pbkdf2("Quarto4", salt, 100000, 32)));
}

// A session making a file for tests stores hashes of the rounds it asks for, which a logon
// checks as any other; every other session keeps the production count.
TEST_F(Users, TestFileHashesStayInTheSessionThatAskedForThem) {
    auto maker = Connection::openAsOwner(file());
    // Has to come before the statements that set passwords, as the count applies when a hash is
    // made. It covers role passwords as well as those of users.
    maker->hashPasswordsForTestFiles(10);
    maker->exec("CREATE USER RAPIDO IDENTIFIED BY Rapido1");
    maker->exec("ALTER ROLE MERIX_USER IDENTIFIED BY Papel2");
    maker->exec("GRANT MERIX_USER TO RAPIDO");
    db().exec("CREATE USER LENTO IDENTIFIED BY Lento3");
    auto rounds = [&](const char* name) {
        const std::string stored = scalar(std::string("SELECT PASSWORD FROM SYS.USER$ WHERE NAME = '") + name + "'").asString();
        // "pbkdf2$" is 7 characters long, so the search from 7 finds the separator after the
        // rounds, and the result is, for example, "pbkdf2$10".
        return stored.substr(0, stored.find('$', 7));
    };
    EXPECT_EQ(rounds("RAPIDO"), "pbkdf2$10");
    EXPECT_EQ(rounds("MERIX_USER"), "pbkdf2$10");
    EXPECT_EQ(rounds("LENTO"), "pbkdf2$100000");
    // Both hashes were made with 10 rounds, so the logon has to take the count from the stored
    // text. The two refusals below show that a low count still rejects a wrong password.
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "RAPIDO", "Rapido1", "MERIX_USER", "Papel2"); }), 0);
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "RAPIDO", "Rapido2", "MERIX_USER", "Papel2"); }), ora::InvalidLogon);
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "RAPIDO", "Rapido1", "MERIX_USER", "Papel3"); }),
              ora::InvalidRolePassword);
}

// A logon opens its first snapshot reader while it checks the password: a refused one leaves no
// handle open behind it, and a session's handles all go with it.
TEST_F(Users, LogonsLeaveNoHandleOpen) {
    // Counts the process's open descriptors through Linux's /proc. The descriptor used for the
    // listing itself is part of each count alike, so comparing two counts is unaffected; entries
    // whose target is not a path that exists, such as pipes, are skipped.
    auto openFiles = [] {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) n += e.exists() ? 1 : 0;
        return n;
    };
    // SQLite keeps a closed handle's file open while another handle of the process has a lock on
    // it: none stays open here.
    conn_.reset();
    Connection::open(file(), "VENDEDOR", "Segredo1").reset();  // whatever a first logon sets up for good
    const size_t before = openFiles();
    // The two refusals fail at different points, one on the user's password and the other on the
    // role's, and each has to close what it had opened.
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "VENDEDOR", "errada"); }), ora::InvalidLogon);
    EXPECT_EQ(oraCode([&] { Connection::open(file(), "VENDEDOR", "Segredo1", "MERIX_USER", "errada"); }),
              ora::InvalidRolePassword);
    EXPECT_EQ(openFiles(), before);
    {
        auto vendedor = Connection::open(file(), "VENDEDOR", "Segredo1", "MERIX_USER", "RolePw9");
        // Shows that the count does notice an open session; without this the equal counts around
        // it would prove little.
        EXPECT_GT(openFiles(), before);
        EXPECT_EQ(scalarOn(*vendedor, "SELECT COUNT(*) FROM DUAL").asInt(), 1);
    }
    EXPECT_EQ(openFiles(), before);
}

TEST_F(Users, SecretsStayOutOfErrorTexts) {
    try {
        // VENDEDOR already exists, so the statement is sure to fail after its password has been
        // given; the error text must not quote that part of it. FAIL covers the case where nothing
        // is thrown.
        db().exec("CREATE USER VENDEDOR IDENTIFIED BY MeuSegredo77");
        FAIL();
    } catch (const OraError& e) {
        EXPECT_EQ(std::string(e.what()).find("MeuSegredo77"), std::string::npos);
    }
}

}  // namespace
}  // namespace db::test
