// The erpsql binary run as scripts and people run it: its output, errors and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each test drives the erpsql binary through the shell and compares exit status, standard output
// and standard error with expected text. The fixture gives every test its own temporary directory,
// which holds the database, the settings file and the captured streams. run() writes the input
// file, waits for the command and reads both outputs back into a Result. Tests that need demo data
// call createDemo() first; later run() calls in the same test work on the same database file, so
// one call sees what an earlier one stored.
struct Result {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    // A missing or empty file inserts no characters; ss is then in a failed state, but str() still
    // returns an empty string. Callers can't tell the two cases apart.
    ss << in.rdbuf();
    return ss.str();
}

class Erpsql : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("ERP_BIN_DIR");
        // Without ERP_BIN_DIR the path is relative, so the tests must then start in the directory
        // that contains bin.
        binary_ = std::string(bin ? bin : "bin") + "/erpsql";
        ASSERT_TRUE(std::filesystem::exists(binary_)) << binary_;
        // mkdtemp overwrites the XXXXXX in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/erpsql-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // googletest calls TearDown even after a fatal failure in SetUp. The error_code overload
        // keeps a failed removal from throwing.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs erpsql with `args` (already shell-quoted where needed) and `input` on standard input.
    Result run(const std::string& args, const std::string& input = "") {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the shell opens it as standard input.
        std::ofstream(dir_ + "/in.sql", std::ios::binary) << input;
        // A role password exported in the caller's environment would reach erpsql and could change
        // results, so env -u drops it.
        std::string cmd = "env -u ERP_ROLE_PASSWORD " + binary_ + " " + args + " < " + dir_ + "/in.sql > " + dir_ +
                          "/out.txt 2> " + dir_ + "/err.txt";
        Result r;
        int rc = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS turns it back into 2. A shell that did not exit normally, or a
        // failed system() call, gives -1, which no test expects.
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = slurp(dir_ + "/out.txt");
        r.err = slurp(dir_ + "/err.txt");
        return r;
    }
    std::string db() const { return dir_ + "/erp.db"; }
    std::string settings() const { return dir_ + "/erp.ini"; }
    // A demo file made with the role password a settings file already holds (erpsql keeps it): a
    // fixed one lets the tests copy one ready-made database. `generated`: no settings file before,
    // so erpsql draws the password and writes it there.
    void createDemo(bool generated = false) {
        if (!generated) std::ofstream(settings()) << "[database]\nrole_password=pw_Test1\n";
        Result r = run("--create " + db() + " --demo --settings " + settings());
        // ASSERT_EQ needs a function returning void. On failure it leaves this helper, not the
        // test that called it.
        ASSERT_EQ(r.status, 0) << r.err;
    }

    std::string binary_, dir_;
};

TEST_F(Erpsql, CreateWritesTheRolePasswordToTheSettings) {
    createDemo(true);
    std::string ini = slurp(settings());
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    ASSERT_EQ(ini.rfind("[database]\nrole_password=", 0), 0u) << ini;
    std::string pw = ini.substr(std::string("[database]\nrole_password=").size());
    pw = pw.substr(0, pw.find('\n'));
    EXPECT_GE(pw.size(), 16u);
    struct stat st {};
    ASSERT_EQ(stat(settings().c_str(), &st), 0);
    // 077 keeps the permission bits of group and others: 0600 gives 0, while 0644 would give 044
    // and fail.
    EXPECT_EQ(st.st_mode & 077, 0u) << "the settings file holds a secret";

    // The generated password enables the role.
    Result ok = run(db() + " --user ANA --password ana2024demo", "SET ROLE MERIX_USER IDENTIFIED BY " + pw + ";\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.out, "");
    // A second creation on the same file fails and leaves it alone.
    Result again = run("--create " + db() + " --demo --settings " + settings());
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(slurp(settings()), ini);
}

TEST_F(Erpsql, CreateUsesThePasswordAlreadyInTheSettings) {
    std::ofstream(settings()) << "[general]\nlanguage=1\n[database]\nrole_password=Dado1234\n";
    Result r = run("--create " + db() + " --settings " + settings());
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole file must match byte for byte, so the unrelated [general] section has to survive
    // creation too.
    EXPECT_EQ(slurp(settings()), "[general]\nlanguage=1\n[database]\nrole_password=Dado1234\n");
    Result role = run(db(), "SET ROLE MERIX_USER IDENTIFIED BY Dado1234;\nselect count(*) N from merix_fis.empresa;\n");
    EXPECT_EQ(role.status, 0) << role.err;
    // SET ROLE prints nothing, so the output starts with the query's header. The count is 0
    // because this database was created without --demo.
    EXPECT_EQ(role.out, "N\n0\n");
}

TEST_F(Erpsql, QueryOutputFormat) {
    createDemo();
    Result r = run(db(),
                "select 1 A, 'x y' B, NULL C, 2.5 D, -0.125 E,\n"
                "       TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS') F\n"
                "  from dual;\n"
                "select codigo_empresa, uf from merix_fis.empresa where codigo_empresa = 1 order by 1;\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Columns are separated by tabs under upper-case headers, and the second result follows
    // without a blank line. NULL is an empty field, hence the two tabs after "x y". Fractions keep
    // their leading zero, and the date typed as 05/03/2024 comes out year first.
    EXPECT_EQ(r.out,
              "A\tB\tC\tD\tE\tF\n1\tx y\t\t2.5\t-0.125\t2024-03-05 14:07:09\n"
              "CODIGO_EMPRESA\tUF\n1\tRS\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Erpsql, StatementsBlocksAndErrors) {
    createDemo();
    Result r = run(db(),
                "-- a comment line\n"
                "insert into merix.clausula_in (chave, numero) values (0, 10);\n"
                "select * from merix.tabela_que_nao_existe;\n"
                "BEGIN\n"
                "  INSERT INTO MERIX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 20);\n"
                "  MERIX.PKG_MERIX.SET_EMPRESA(1);\n"
                "END;\n"
                "/\n"
                "select numero from merix.clausula_in where chave = 0 order by numero;\n"
                "insert into merix_fis.empresa (codigo_empresa, razao_social, cgc) values (1, 'X', '1');\n"
                "select count(*) TOTAL\n  from merix.clausula_in;\n");
    // One failed statement is enough for status 1, yet the script runs to its end: 10 comes from
    // the plain insert, 20 from the block after the first error, and the last count follows the
    // second error.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "NUMERO\n10\n20\nTOTAL\n2\n");
    std::istringstream err(r.err);
    std::string first, second, extra;
    std::getline(err, first);
    std::getline(err, second);
    // Only the code is compared, 11 characters with the colon and space; the wording after it is
    // left open.
    EXPECT_EQ(first.substr(0, 11), "ORA-00942: ") << r.err;
    EXPECT_EQ(second, "ORA-00001: unique constraint (MERIX_FIS.PK_EMPRESA) violated");
    EXPECT_FALSE(std::getline(err, extra)) << r.err;
}

TEST_F(Erpsql, ColumnTypesAndRuntimeErrorsRefuseWithOraclesText) {
    createDemo();
    Result r = run(db(),
                "create table merix.tipos (v varchar2(3), n number(5,2));\n"
                "insert into merix.tipos (v, n) values ('abc', 1.005);\n"
                "insert into merix.tipos (v, n) values ('abcd', 1);\n"
                "insert into merix.tipos (v, n) values ('x', 1000);\n"
                "select 1 / 0 from dual;\n"
                "select v, n from merix.tipos;\n");
    EXPECT_EQ(r.status, 1);
    // 1.005 must round half up as a decimal to 1.01; the nearest binary double lies just below
    // 1.005 and would round to 1.00. The two refused inserts leave no row. NUMBER(5,2) has room
    // for three digits before the point, so 1000 is too large.
    EXPECT_EQ(r.out, "V\tN\nabc\t1.01\n");
    EXPECT_EQ(r.err,
              "ORA-12899: value too large for column \"MERIX\".\"TIPOS\".\"V\" (actual: 4, maximum: 3)\n"
              "ORA-01438: value larger than specified precision allowed for this column\n"
              "ORA-01476: divisor is equal to zero\n");
}

TEST_F(Erpsql, LoginChecksThePasswordAndNeverShowsIt) {
    createDemo();
    Result ok = run(db() + " --user ana --password ana2024demo", "select user from dual;\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
    // The name was given in lower case, but the session reports it in upper case.
    EXPECT_EQ(ok.out, "USER\nANA\n");

    Result bad = run(db() + " --user ANA --password Segredo99", "select 1 from dual;\n");
    EXPECT_EQ(bad.status, 1);
    // A refused login runs none of the input, so not even a header is printed.
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.substr(0, 10), "ORA-01017:") << bad.err;
    EXPECT_EQ(bad.err.find("Segredo99"), std::string::npos);

    Result owner = run(db(), "select user from dual;\n");
    // Without --user the session belongs to MERIX.
    EXPECT_EQ(owner.out, "USER\nMERIX\n");
}

TEST_F(Erpsql, BadCommandLines) {
    struct Case {
        std::string args;
        int status;
    };
    // Status 2 stands for a wrong command line, 1 for a valid one whose database can't be opened.
    // No database exists in this test, so a 2 also shows that the arguments are judged before the
    // file is looked at.
    for (const Case& c : {Case{"", 2}, Case{"--create", 2}, Case{"--bogus " + db(), 2},
                          Case{db() + " --password x", 2}, Case{dir_ + "/missing.db", 1},
                          Case{"--create " + db() + " " + db(), 2}}) {
        Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    }
}

TEST_F(Erpsql, UnterminatedInputIsStillRun) {
    createDemo();
    // Neither a semicolon nor a newline ends this statement; the end of input does.
    Result stmt = run(db(), "select 7 N from dual");
    EXPECT_EQ(stmt.status, 0) << stmt.err;
    EXPECT_EQ(stmt.out, "N\n7\n");
    Result block = run(db(), "BEGIN\n  NULL;\n");
    // A block cut off before its END is reported as an error, not silently dropped.
    EXPECT_EQ(block.status, 1);
    EXPECT_EQ(block.err.substr(0, 4), "ORA-") << block.err;
}

// An unclosed comment is refused, and the lines after it are read as statements of their own.
TEST_F(Erpsql, UnclosedCommentIsRefusedAndSwallowsNothing) {
    createDemo();
    Result before = run(db(), "select count(*) N from merix.mensagem_erro;\n");
    ASSERT_EQ(before.status, 0) << before.err;
    // The table must hold rows at the start. With a count of 0, a DELETE that ran by mistake would
    // leave the same count and the test would prove nothing.
    ASSERT_NE(before.out, "N\n0\n");
    Result r = run(db(),
                   "DELETE FROM MERIX.MENSAGEM_ERRO /* WHERE ID_MENSAGEM_ERRO = 999;\n"
                   "select count(*) N from merix.mensagem_erro;\n"
                   "select 1 X /* left open\n"
                   "from dual;\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, before.out);
    // One message for each unclosed comment: the trailing "from dual;" must not add a third.
    EXPECT_EQ(r.err, "ORA-01742: comment not properly terminated\nORA-01742: comment not properly terminated\n");
}

}  // namespace
