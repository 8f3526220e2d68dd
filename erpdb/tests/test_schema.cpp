// The schema and demo rows as the core helpers, the hand-over and the windows read them, users and
// roles, and the constraint names that errors carry.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ErpTestDb.h"

namespace erpdb::testing {
namespace {

using db::ParamList;
using db::Value;

class Schema : public ErpDbTest {};

// Asks whether the connected user holds a role. Users and roles both live in user$, and sysauth$
// links them: grantee# is the holder, privilege# the role. Inside the sub-select the second user$
// is aliased as role, so user$.user# means the outer row; giving the outer table an alias would
// break that link.
const char* const kPossuiRole =
    "SELECT name USERNAME, user# USER_ID\n"
    "    FROM sys.user$\n"
    "    WHERE exists (select * from sys.sysauth$ privs, sys.user$ role\n"
    "                          where privs.grantee# = user$.user#\n"
    "                            and privs.privilege# = role.user#\n"
    "                            and role.name = :ROLE)\n"
    "      AND name = USER";

// A row count of 1 means granted, 0 not granted, and an unknown role name gives 0 as well instead
// of an error. The statement compares with USER, so each case needs its own login.
TEST_F(Schema, UserHasRoleStatement) {
    owner_->exec("CREATE ROLE MERIX_CONSULTA");
    owner_->exec("GRANT MERIX_CONSULTA TO BRUNO");
    struct Case {
        const char* user;
        const char* password;
        const char* role;
        int rows;
    };
    for (const Case& c : {Case{"ANA", "ana2024demo", "MERIX_USER", 1}, Case{"ANA", "ana2024demo", "MERIX_CONSULTA", 0},
                          Case{"BRUNO", "bruno2024demo", "MERIX_CONSULTA", 1},
                          Case{"CARLA", "carla2024demo", "NAO_EXISTE", 0}}) {
        auto conn = erpdb::open(path_, c.user, c.password);
        ParamList p;
        p.add("ROLE", Value(c.role));
        EXPECT_EQ(rows(*conn, kPossuiRole, &p), c.rows) << c.user << " " << c.role;
    }
}

TEST_F(Schema, LoginAndRolePassword) {
    auto ana = erpdb::open(path_, "ANA", "ana2024demo");
    EXPECT_EQ(scalar(*ana, "select user \"USER\" from dual"), "ANA");
    EXPECT_EQ(errorOf(*ana, "SET ROLE MERIX_USER IDENTIFIED BY " + kRolePassword), "");
    // Nine characters cover the error code, "ORA-01979", and leave the wording of the message out
    // of the check.
    EXPECT_EQ(errorOf(*ana, "SET ROLE MERIX_USER IDENTIFIED BY Errada1").substr(0, 9), "ORA-01979");
    try {
        // The login itself must throw, so the returned connection is not kept. The accepted
        // password is ana2024demo; the capital A is the sole difference.
        erpdb::open(path_, "ANA", "Ana2024demo");
        ADD_FAILURE() << "a password differing only in case logged in";
    } catch (const db::OraError& e) {
        EXPECT_EQ(e.code(), db::ora::InvalidLogon);
    }
    // Passwords are kept hashed, never in clear.
    EXPECT_EQ(rows(*owner_, "select 1 from sys.user$ where password like '%ana2024demo%' or "
                            "password like '%" + kRolePassword + "%'"),
              0);
}

// While the change log is on, an update leaves one log row per column it changed (to or from
// NULL too), in the table's column order, with ids after the highest one taken; a column set to
// its own value and an update while the log is off leave none. Read by another session.
TEST_F(Schema, ChangeLogHasARowPerChangedColumn) {
    auto ana = erpdb::open(path_, "ANA", "ana2024demo");
    ana->exec("SET ROLE MERIX_USER IDENTIFIED BY " + kRolePassword);
    // Reads the log through the owner's connection and joins the seven columns of a row with
    // spaces. NVL shows a Null old or new value as '-', while a Null key or column name leaves
    // nothing between its spaces, which is why the row with id 4000 has three spaces after the X.
    auto log = [&] {
        std::vector<std::string> r;
        auto cur = owner_->execute(
            "SELECT ID_PARAMETRO_LOG, USUARIO, NOME_TABELA, CHAVE_TABELA, NOME_CAMPO, NVL(VALOR_ANTERIOR, '-'), "
            "NVL(VALOR_ATUAL, '-') FROM MERIX.PARAMETRO_LOG ORDER BY ID_PARAMETRO_LOG");
        while (cur->next()) {
            std::string linha;
            for (int i = 0; i < 7; ++i) linha += (i ? " " : "") + cur->value(i).asString();
            r.push_back(linha);
        }
        return r;
    };
    owner_->exec("DELETE FROM MERIX.PARAMETRO_LOG");
    // Runs while the log is off, so it leaves no row, and it also sets the phone number that the
    // first case expects as its old value.
    ana->exec("UPDATE MERIX_MAT.FORNECEDOR SET FONE = '(51) 1111-0000' WHERE CODIGO_FORNECEDOR = 2");
    EXPECT_EQ(log(), std::vector<std::string>{});
    owner_->exec("UPDATE MERIX.CONFIG_MERIX SET ATIVA_LOG_AUDITORIA = 1");
    // With 4000 as the highest id in the table, the next log rows must be numbered from 4001.
    owner_->exec("INSERT INTO MERIX.PARAMETRO_LOG (ID_PARAMETRO_LOG, DATA_ALTERACAO, USUARIO, NOME_TABELA) VALUES (4000, SYSDATE, 'ANA', 'X')");
    struct Caso {
        const char* update;
        std::vector<std::string> novas;  // the log rows it adds
    };
    // The order matters, because each update starts from what the one before left. FAX goes from
    // Null to (51) 3333-0000 in the first case and back in the second; the ids run 4001, 4002,
    // 4003 across cases. RAZAO_SOCIAL set to itself adds no row.
    const Caso casos[] = {
        {"UPDATE MERIX_MAT.FORNECEDOR SET FONE = '(51) 2222-0000', RAZAO_SOCIAL = RAZAO_SOCIAL, FAX = '(51) 3333-0000' "
         "WHERE CODIGO_FORNECEDOR = 2",
         {"4001 ANA MERIX_MAT.FORNECEDOR 2 FONE (51) 1111-0000 (51) 2222-0000",
          "4002 ANA MERIX_MAT.FORNECEDOR 2 FAX - (51) 3333-0000"}},
        {"UPDATE MERIX_MAT.FORNECEDOR SET FAX = NULL WHERE CODIGO_FORNECEDOR = 2",
         {"4003 ANA MERIX_MAT.FORNECEDOR 2 FAX (51) 3333-0000 -"}},
        {"UPDATE MERIX_MAT.FORNECEDOR SET FONE = FONE WHERE CODIGO_FORNECEDOR = 2", {}},
    };
    std::vector<std::string> esperado = {"4000 ANA X   - -"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.update);
        ana->exec(c.update);
        esperado.insert(esperado.end(), c.novas.begin(), c.novas.end());
        EXPECT_EQ(log(), esperado);
    }
}

// Databases copied from the ready-made one of their kind (ERP_DB_TEMPLATE_DIR, which the fixture's
// own database came from) each answer to their own role password only: neither to another copy's
// nor to the one the ready-made file was built with; and a new password builds nothing again.
TEST_F(Schema, CopiesOfOneReadyMadeDatabaseKeepTheirOwnRolePassword) {
    namespace fs = std::filesystem;
    const char* templates = std::getenv("ERP_DB_TEMPLATE_DIR");
    if (templates == nullptr || *templates == '\0') GTEST_SKIP() << "no ERP_DB_TEMPLATE_DIR";
    // Lists the ready-made demo files by name; rfind with position 0 is a prefix test. Comparing
    // two such sets shows whether a new base file appeared in between.
    auto bases = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(templates))
            if (e.path().extension() == ".db" && e.path().filename().string().rfind("demo-base-", 0) == 0)
                names.insert(e.path().filename().string());
        return names;
    };
    // Whole hours since the epoch by integer division: 7199 seconds give 1 and 7200 give 2.
    auto hour = [] { return std::time(nullptr) / 3600; };
    const auto basesBefore = bases();
    const auto hourBefore = hour();
    // The fixture's own database came from this folder, so an empty set would mean that the wrong
    // folder or name pattern is being watched, and the later comparison would prove nothing.
    ASSERT_FALSE(basesBefore.empty());

    // Generated passwords are new to the folder; the fixture's is there already.
    const std::vector<std::string> passwords = {erpdb::generatePassword(), erpdb::generatePassword(), kRolePassword};
    std::vector<std::string> paths;
    for (size_t i = 0; i < passwords.size(); ++i) {
        paths.push_back(dir_ + "/copy" + std::to_string(i) + ".db");
        // true asks for the demo rows, checked through the company count below. reset() drops the
        // returned connection at once, before the file is opened again as ANA.
        erpdb::createDatabase(paths.back(), true, passwords[i]).reset();
    }
    // The set of files is compared when both clock readings fall in the same hour. If the hour
    // turned during the copies, this check is left out and the password checks still run.
    if (hour() == hourBefore) {
        EXPECT_EQ(bases(), basesBefore) << "a new role password built the scripts again";
    }

    // Tries all pairs of copy and password: with three of each, the three where i equals j must
    // succeed and the other six must fail with ORA-01979.
    for (size_t i = 0; i < paths.size(); ++i) {
        auto ana = erpdb::open(paths[i], "ANA", "ana2024demo");
        for (size_t j = 0; j < passwords.size(); ++j) {
            const std::string error = errorOf(*ana, "SET ROLE MERIX_USER IDENTIFIED BY " + passwords[j]);
            if (i == j) EXPECT_EQ(error, "") << "copy " << i;
            else EXPECT_EQ(error.substr(0, 9), "ORA-01979") << "copy " << i << " took the password of copy " << j;
        }
        EXPECT_EQ(errorOf(*ana, "SET ROLE MERIX_USER IDENTIFIED BY ModeloDeBase1").substr(0, 9), "ORA-01979")
            << "copy " << i << " took the ready-made database's password";
        auto owner = erpdb::openAsOwner(paths[i]);
        EXPECT_EQ(rows(*owner, "select 1 from sys.user$ where password like '%" + passwords[i] + "%'"), 0);
        EXPECT_NE(scalar(*owner, "select count(*) from merix_fis.empresa"), "0") << "copy " << i;
    }
}

TEST_F(Schema, RolePasswordMustBeAPlainWord) {
    // The tests write the password unquoted into SET ROLE ... IDENTIFIED BY, where an empty one, a
    // leading digit, a space, a quote or a semicolon would break or change the statement.
    for (const char* bad : {"", "1abc", "abc def", "a'b", "x\"y", "abc;DROP"}) {
        std::string path = dir_ + "/bad.db";
        try {
            erpdb::createDatabase(path, false, bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const db::OraError& e) {
            EXPECT_EQ(e.code(), 988) << bad;
        }
        // The refusal has to come before the file is created. The attempts share one path, so a
        // leftover file would also blur the result of the next attempt.
        EXPECT_FALSE(std::filesystem::exists(path)) << bad;
    }
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(erpdb::isValidPassword(erpdb::generatePassword()));
    EXPECT_NE(erpdb::generatePassword(), erpdb::generatePassword());
}

TEST_F(Schema, WithoutDemoThereAreNoRows) {
    auto empty = erpdb::createDatabase(dir_ + "/empty.db", false, "Outra123");
    EXPECT_EQ(scalar(*empty, "select count(*) from merix_fis.empresa"), "0");
    EXPECT_EQ(scalar(*empty, "select count(*) from merix.config_merix"), "0");
    // The error texts are system data, present in every database.
    EXPECT_NE(scalar(*empty, "select count(*) from merix.mensagem_erro"), "0");
}

// error is the complete text, because MERIX.PKG_ERRO picks the constraint name out of that text.
struct ConstraintCase {
    const char* name;
    const char* sql;
    const char* error;
};

class Constraints : public ErpDbTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(Constraints, ErrorsNameTheConstraint) {
    EXPECT_EQ(errorOf(*owner_, GetParam().sql), GetParam().error);
}

// Values are set so that one rule alone is broken. unique_username takes a free code 9, so the
// username is what collides, and the two preferences have ids 1 and 2, so the user and form
// collide. child_found builds its own company 8 with a staff row before deleting it. not_null
// names the column, as ORA-01400 carries no constraint name.
INSTANTIATE_TEST_SUITE_P(
    Demo, Constraints,
    ::testing::Values(
        ConstraintCase{"primary_key", "INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'X', '9')",
                       "ORA-00001: unique constraint (MERIX_FIS.PK_EMPRESA) violated"},
        ConstraintCase{"unique_username",
                       "INSERT INTO MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, NOME, USERNAME) "
                       "VALUES (9, 1, 'Outra Ana', 'ANA')",
                       "ORA-00001: unique constraint (MERIX_RH.UK_FUNCIONARIO_USERNAME) violated"},
        ConstraintCase{"parent_missing",
                       "INSERT INTO MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, NOME) VALUES (9, 99, 'Z')",
                       "ORA-02291: integrity constraint (MERIX_RH.FK_FUNCIONARIO_EMPRESA) violated - parent key not found"},
        ConstraintCase{"child_found",
                       "BEGIN INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (8, 'Oito', '8'); "
                       "INSERT INTO MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, NOME) VALUES (8, 8, 'Z'); "
                       "DELETE MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 8; END;",
                       "ORA-02292: integrity constraint (MERIX_RH.FK_FUNCIONARIO_EMPRESA) violated - child record found"},
        ConstraintCase{"one_config_row", "INSERT INTO MERIX.CONFIG_MERIX (ID_CONFIG) VALUES (2)",
                       "ORA-02290: check constraint (MERIX.CK_CONFIG_MERIX_UNICA) violated"},
        ConstraintCase{"inactive_flag", "UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET ATIVA = 5 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1",
                       "ORA-02290: check constraint (MERIX_VEN.CK_CATEGORIA_PEDIDO_ATIVA) violated"},
        ConstraintCase{"not_null", "INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, CGC) VALUES (5, '5')",
                       "ORA-01400: cannot insert NULL into (\"MERIX_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\")"},
        ConstraintCase{"preference_per_user_and_form",
                       "BEGIN INSERT INTO MERIX.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM) "
                       "VALUES (1, 'ANA', 'F_X'); INSERT INTO MERIX.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, "
                       "USERNAME, FORM) VALUES (2, 'ANA', 'F_X'); END;",
                       "ORA-00001: unique constraint (MERIX.UK_PREFERENCIA_USUARIO_FORM) violated"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Schema, CoreHelperStatementsOnTheDemo) {
    struct Case {
        const char* sql;
        std::vector<std::pair<const char*, Value>> binds;
        const char* expected;
    };
    // One company code is bound as the text "1" and must still match the number column. The CNPJ
    // statement selects two columns but is checked on the first alone; its join still needs a
    // parameters row for the company.
    const std::vector<Case> cases = {
        {"select RAZAO_SOCIAL NOME from MERIX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
         {{"empresa", Value(1.0)}}, "Frigorífico Vale do Taquari Ltda"},
        {"SELECT RAMO_ATIVIDADE FROM MERIX_FIS.EMPRESA \n WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ",
         {{"CODIGO_EMPRESA", Value(1.0)}}, "FRIG"},
        {"select MERIX.PKG_MERIX.Get_Empresa EMPRESA from dual", {}, "1"},
        {"SELECT mascara_cnpj FROM MERIX.CONFIG_MERIX", {}, "99.999.999/9999-99"},
        {"SELECT CODIGO_PAIS_EMPRESA FROM MERIX.CONFIG_MERIX", {}, "55"},
        {" Select Ativa \n   from merix_ven.categoria_pedido \n  where sequencial_categoria_pedido = "
         ":sequencial_categoria_pedido",
         {{"sequencial_categoria_pedido", Value(3.0)}}, "0"},
        {"SELECT ativo FROM merix_ven.layout_exp WHERE id_layout_exp = :id_layout_exp",
         {{"id_layout_exp", Value(1.0)}}, "1"},
        {"SELECT FILTRO_DIGITACAO_PEDIDO FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :1",
         {{"1", Value("1")}}, "R"},
        {"select e.cgc cnpj, p.edoc_host from merix_fis.empresa e, merix_nfe.parametros p "
         "where p.codigo_empresa = e.codigo_empresa and e.codigo_empresa = MERIX.PKG_MERIX.GET_EMPRESA",
         {}, "11222333000181"},
        {"select count(*) from merix.empresas_permitidas", {}, "1"},
    };
    for (const auto& c : cases) {
        ParamList p;
        for (const auto& [n, v] : c.binds) p.add(n, v);
        EXPECT_EQ(scalar(*owner_, c.sql, &p), c.expected) << c.sql;
    }
}

TEST_F(Schema, AllowedCompaniesFollowTheConnectedUser) {
    // EDU is a user without a company grant, so the list must be empty for this login rather than
    // fall back to a default company.
    owner_->exec("CREATE USER EDU IDENTIFIED BY Edu12345");
    auto ana = erpdb::open(path_, "ANA", "ana2024demo");
    auto edu = erpdb::open(path_, "EDU", "Edu12345");
    // ANA's companies are the ones the demo grants her (every layout's company), not the others'.
    const std::string mine = scalar(*owner_, "select count(*) from merix.usuario_empresa where username = 'ANA'");
    // With one company, a list fixed at a single default would pass unnoticed.
    ASSERT_GT(std::stoi(mine), 1);
    // Equal counts here and no row outside her grants in the next check together show that the
    // list follows her grants.
    EXPECT_EQ(std::to_string(rows(*ana, "select codigo_empresa from merix.empresas_permitidas")), mine);
    EXPECT_EQ(rows(*ana, "select p.codigo_empresa from merix.empresas_permitidas p where not exists (select 1 from "
                         "merix.usuario_empresa u where u.username = 'ANA' and u.codigo_empresa = p.codigo_empresa)"),
              0);
    EXPECT_EQ(rows(*edu, "select codigo_empresa from merix.empresas_permitidas"), 0);
}

TEST_F(Schema, SequenceForPreferences) {
    std::string first = scalar(*owner_, "SELECT MERIX.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL");
    std::string second = scalar(*owner_, "SELECT MERIX.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL");
    EXPECT_EQ(std::stod(second), std::stod(first) + 1);
}

TEST_F(Schema, HandOverRowsAreReadAndDeleted) {
    // Stored in N_VALUE order: a NULL still comes last, as on Oracle, and the prefix stays
    // case-sensitive although no NAME range is read.
    for (const char* values : {"'*BDE*LANGUAGE', '2', 2", "'*BDE*USER NAME', 'ANA', 1", "'OUTRO', 'x', 0",
                               "'*BDE*PASSWORD', 's', NULL", "'*bde*server', 'y', -9", "'*BDE*SERVER NAME', 'erp', -5"})
        owner_->exec(std::string("INSERT INTO merix.merix_session (NAME, C_VALUE, N_VALUE) VALUES (") + values + ")");
    // The server name has -5 and leads, then 1 and 2, then the Null. '*bde*server' has the lowest
    // value, -9, and would come first if the prefix ignored case; OUTRO does not match.
    auto cur = owner_->execute("select * from merix.merix_session where name like '*BDE*%' order by n_value");
    std::vector<std::string> rows;
    while (cur->next()) rows.push_back(cur->value(0).asString() + "=" + cur->value(1).asString());
    EXPECT_EQ(rows, (std::vector<std::string>{"*BDE*SERVER NAME=erp", "*BDE*USER NAME=ANA", "*BDE*LANGUAGE=2",
                                              "*BDE*PASSWORD=s"}));
    // exec returns the number of rows deleted. Of the six inserted, '*bde*server' and OUTRO stay,
    // which the count of 2 confirms.
    EXPECT_EQ(owner_->exec("delete merix.merix_session where name like '*BDE*%'"), 4);
    EXPECT_EQ(scalar(*owner_, "select count(*) from merix.merix_session"), "2");
}

TEST_F(Schema, SavePreferenceBlockInsertsThenUpdates) {
    // Tries the update first and inserts when it touched no row, as SQL%NOTFOUND tells. FORM and
    // PREFERENCIA occur twice in the text but are bound once each, by name.
    const std::string block =
        "BEGIN \n  UPDATE MERIX.PREFERENCIA_USUARIO \n     SET PREFERENCIA = :PREFERENCIA \n"
        "   WHERE USERNAME = USER \n     AND FORM = :FORM; \n IF SQL%NOTFOUND THEN \n"
        "   INSERT INTO MERIX.PREFERENCIA_USUARIO ( \n     ID_PREFERENCIA_USUARIO, \n     USERNAME, \n"
        "     FORM, \n     PREFERENCIA) \n   VALUES ( \n     MERIX.SQ_PREFERENCIA_USUARIO.NEXTVAL, \n"
        "     USER, \n     :FORM, \n     :PREFERENCIA \n   ); \n END IF; \nEND; ";
    auto ana = erpdb::open(path_, "ANA", "ana2024demo");
    // The first pass finds no row and inserts; the second finds that row and updates it. Both run
    // on one connection with the same form.
    for (const char* ini : {"[CheckBox1]\r\nChecked=True\r\n\r\n", "[CheckBox1]\r\nChecked=False\r\n\r\n"}) {
        ParamList p;
        std::string s = ini;
        // The text goes in as bytes with an explicit Blob type, so the carriage returns and line
        // feeds must come back unchanged.
        p.add("PREFERENCIA", Value(db::Blob(s.begin(), s.end())), db::FieldType::Blob);
        p.add("FORM", Value("F_Cliente"));
        ana->exec(block, &p);
    }
    // One row after two saves shows that the second took the update branch.
    EXPECT_EQ(rows(*ana, "SELECT P.PREFERENCIA \n  FROM MERIX.PREFERENCIA_USUARIO P \n WHERE P.USERNAME = USER \n"
                         "   AND P.FORM = 'F_Cliente' "),
              1);
    auto cur = ana->execute("SELECT P.PREFERENCIA FROM MERIX.PREFERENCIA_USUARIO P WHERE P.USERNAME = USER");
    ASSERT_TRUE(cur->next());
    db::Blob b = cur->value(0).asBlob();
    EXPECT_EQ(std::string(b.begin(), b.end()), "[CheckBox1]\r\nChecked=False\r\n\r\n");
}

// The demo company's CNPJ carries valid check digits (documents are validated by the windows).
TEST_F(Schema, DemoCompanyCnpjIsValid) {
    std::string cnpj = scalar(*owner_, "select merix.so_numero(cgc) from merix_fis.empresa where codigo_empresa = 1");
    // An ASSERT, since the lines below index positions 12 and 13.
    ASSERT_EQ(cnpj.size(), 14u);
    // Works out the check digit that follows the first n digits. The 13 weights are aligned to the
    // right, so n = 12 starts at w[1] = 5 and n = 13 at w[0] = 6. For 11222333000181 the first sum
    // is 102, remainder 3, digit 8; the second is 120, remainder 10, digit 1.
    auto digit = [&](size_t n) {
        static const int w[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (size_t i = 0; i < n; ++i) sum += (cnpj[i] - '0') * w[13 - n + i];
        int r = sum % 11;
        // A remainder of 0 or 1 would give 11 or 10, which do not fit in one digit, so both become
        // 0.
        return r < 2 ? 0 : 11 - r;
    };
    EXPECT_EQ(cnpj[12] - '0', digit(12));
    EXPECT_EQ(cnpj[13] - '0', digit(13));
}

// The constraints the windows map to their own messages refuse the row under their own names, and
// an entity code names one entity; a sales agent's fantasy name is as optional as the entity's.
TEST_F(Schema, ConstraintsTheWindowsMapRefuseUnderTheirNames) {
    // The new client fills in the payment and exchange kinds, so the missing situation is the rule
    // it breaks, and it borrows the entity of client 601 through the select. The second entity has
    // a new id, so its code is what collides. The agent is the opposite check: it must be
    // accepted.
    struct Case {
        const char* name;
        const char* sql;
        const char* error;  // "" = accepted
    } cases[] = {
        {"client without situation", "UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = NULL WHERE CODIGO_CLIENTE = 601",
         "ORA-02290: check constraint (MERIX_FIN.FIN0010_0051) violated"},
        {"client without payment kind", "UPDATE MERIX_FIN.CLIENTE SET ESPECIE_PAGAMENTO = NULL WHERE CODIGO_CLIENTE = 601",
         "ORA-02290: check constraint (MERIX_FIN.FIN0010_0057) violated"},
        {"client without exchange kind", "UPDATE MERIX_FIN.CLIENTE SET TIPO_TROCA = NULL WHERE CODIGO_CLIENTE = 601",
         "ORA-02290: check constraint (MERIX_FIN.FIN0010_0060) violated"},
        {"new client without situation",
         "INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, ESPECIE_PAGAMENTO, TIPO_TROCA)"
         " SELECT 9901, ID_ENTIDADE, 'NOVO', 'J', 'CO', 'CH' FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601",
         "ORA-02290: check constraint (MERIX_FIN.FIN0010_0051) violated"},
        {"a second entity with code 1001",
         "INSERT INTO MERIX_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA, CPF_CNPJ)"
         " VALUES (99001, 1001, 'OUTRA', 'J', '45.723.174/0001-10')",
         "ORA-00001: unique constraint (MERIX_VEN.UK_ENTIDADE_CODIGO) violated"},
        {"sales agent without fantasy name",
         "INSERT INTO MERIX_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA) VALUES (9901, NULL)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused statement must leave client 601 as it was: the cases run in turn on one
        // database, and the count after the loop expects no client with a Null in these columns.
        EXPECT_EQ(errorOf(*owner_, c.sql), c.error);
    }
    // Every demo client is one the window can open and save.
    EXPECT_EQ(scalar(*owner_,
                     "SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE SEQUENCIAL_SITUACAO_CLIENTE IS NULL"
                     " OR ESPECIE_PAGAMENTO IS NULL OR TIPO_TROCA IS NULL"),
              "0");
}

// The client's lists hold one row per key: a second row for the same client and line, code, label
// model, company or supplier and kind is refused by the file itself, whatever a window checked.
TEST_F(Schema, ClientListsRefuseASecondRowForTheSameKey) {
    struct Caso {
        const char* tabela;
        const char* primeira;
        const char* segunda;
    };
    // The two rows of a pair differ in their id, 90001 and 90002, so the id cannot be what refuses
    // the second. For CLIENTE_FORNECEDOR the key is client, supplier and kind together.
    const Caso casos[] = {
        {"LINHA_CLIENTE", "INSERT INTO MERIX_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE) VALUES (90001, 7, 501)",
         "INSERT INTO MERIX_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE) VALUES (90002, 7, 501)"},
        {"CNAE_CLIENTE", "INSERT INTO MERIX_VEN.CNAE_CLIENTE (ID_CNAE_CLIENTE, CODIGO_CLIENTE, ID_CNAE) VALUES (90001, 501, 7)",
         "INSERT INTO MERIX_VEN.CNAE_CLIENTE (ID_CNAE_CLIENTE, CODIGO_CLIENTE, ID_CNAE) VALUES (90002, 501, 7)"},
        {"CLIENTE_ETIQUETA", "INSERT INTO MERIX_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP) VALUES (90001, 501, 7)",
         "INSERT INTO MERIX_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP) VALUES (90002, 501, 7)"},
        {"PARAMETRO_CLIENTE", "INSERT INTO MERIX_FIS.PARAMETRO_CLIENTE (ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA) VALUES (90001, 501, 7)",
         "INSERT INTO MERIX_FIS.PARAMETRO_CLIENTE (ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA) VALUES (90002, 501, 7)"},
        {"CLIENTE_FORNECEDOR",
         "INSERT INTO MERIX_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR, ID_TIPO_INFORMACAO) VALUES (90001, 501, 7, 3)",
         "INSERT INTO MERIX_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR, ID_TIPO_INFORMACAO) VALUES (90002, 501, 7, 3)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        owner_->exec(c.primeira);
        try {
            owner_->exec(c.segunda);
            ADD_FAILURE() << "second row stored";
        } catch (const db::OraError& e) {
            // Code 1 is ORA-00001, unique constraint violated; another error, such as a missing
            // column, would not count.
            EXPECT_EQ(e.code(), 1);
        }
    }
}

}  // namespace
}  // namespace erpdb::testing
