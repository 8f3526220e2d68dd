// The ERP's package routines through SQL and blocks, with per-session state.
#include "ErpTestDb.h"
#include "erpdb/packages/Packages.h"

namespace erpdb::testing {
namespace {

using db::ParamList;
using db::Value;

class Packages : public ErpDbTest {};

// Each routine and table function is defined by one module: a second registration of a name
// silently replaces the first, and callers of the first get the other's behaviour.
TEST_F(Packages, EveryRoutineIsDefinedOnce) {
    // Registering here fills the registry before it is read, so the check does not depend on
    // another test having opened a database first.
    erpdb::registerPackages();
    // Comparing whole vectors makes a failure print the names that were replaced.
    EXPECT_EQ(db::Registry::instance().replacedNames(), std::vector<std::string>{});
}

TEST_F(Packages, CompanyIsKeptPerSession) {
    // Opened before the company changes, so the 1 it reads at the end shows that SET_EMPRESA does
    // not reach a session that is already open.
    auto other = erpdb::openAsOwner(path_);
    // The logo statement below needs a row for company 7 to find a name. Its CGC must differ from
    // the ones present, because UK_EMPRESA_CGC is unique.
    owner_->exec("INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (7, 'Filial', '1')");

    ParamList p;
    p.add("empresa", Value(7.0));
    owner_->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:empresa); END;", &p);
    EXPECT_EQ(scalar(*owner_, "select MERIX.PKG_MERIX.Get_Empresa EMPRESA from dual"), "7");
    // The company statement of the logo helper follows the session's company.
    EXPECT_EQ(scalar(*owner_,
                     "SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = MERIX.PKG_MERIX.GET_EMPRESA"),
              "Filial");
    // Another session on the same file has its own company.
    EXPECT_EQ(scalar(*other, "select MERIX.PKG_MERIX.Get_Empresa EMPRESA from dual"), "1");
}

// For DIEGO the company comes from the staff row whose USERNAME equals the connected user, here 3.
// BRUNO and CARLA read 1. No SET_EMPRESA runs on these connections, since a company set in the
// session would hide the default.
TEST_F(Packages, CompanyDefaultsToTheStaffRowThenToOne) {
    // The company goes in before the staff row: FK_FUNCIONARIO_EMPRESA refuses a CODIGO_EMPRESA
    // without a parent row.
    owner_->exec("INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (3, 'Filial 3', '3')");
    owner_->exec("CREATE USER DIEGO IDENTIFIED BY Diego123");
    owner_->exec("INSERT INTO MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, NOME, USERNAME) "
                 "VALUES (30, 3, 'Diego', 'DIEGO')");
    struct Case {
        const char* user;
        const char* password;
        const char* expected;
    };
    for (const Case& c : {Case{"DIEGO", "Diego123", "3"}, Case{"BRUNO", "bruno2024demo", "1"},
                          Case{"CARLA", "carla2024demo", "1"}}) {
        auto conn = erpdb::open(path_, c.user, c.password);
        EXPECT_EQ(scalar(*conn, "select MERIX.PKG_MERIX.Get_Empresa EMPRESA from dual"), c.expected) << c.user;
    }
}

// The name becomes the last part of the test's name, so it must be unique and hold just letters,
// digits and underscores. In expected, 1 means forbidden: "0 0 1" allows insert and update but not
// delete.
struct RightsCase {
    const char* name;
    const char* user;
    const char* password;
    const char* form;  // set with SET_FORM; nullptr = none
    const char* expected;  // NO_INSERT NO_UPDATE NO_DELETE
};

class Rights : public ErpDbTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(Rights, ByUserAndForm) {
    const auto& c = GetParam();
    auto conn = erpdb::open(path_, c.user, c.password);
    // Without this call the session has no form at all, which is the state the nullptr case
    // checks.
    if (c.form) {
        ParamList p;
        p.add("FORM", Value(c.form));
        conn->exec("BEGIN MERIX.PKG_MERIX.SET_FORM(:FORM); END;", &p);
    }
    // The getters return Null while no form is set, and NVL turns that into 0, allowed. The
    // no_window_set case gets its "0 0 0" this way.
    auto cur = conn->execute(
        "SELECT NVL(merix.pkg_merix.get_NO_INSERT,0) NO_INSERT, NVL(merix.pkg_merix.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(merix.pkg_merix.get_NO_DELETE,0) NO_DELETE from DUAL");
    ASSERT_TRUE(cur->next());
    std::string got = std::to_string(cur->value(0).asInt()) + " " + std::to_string(cur->value(1).asInt()) + " " +
                      std::to_string(cur->value(2).asInt());
    EXPECT_EQ(got, c.expected);
}

// The cases separate two kinds of absence. A form under control with no row for the user denies
// all three actions (CARLA on F_DigitacaoPedido, "1 1 1"), while a form that is not in the menu is
// left open (F_SemControle, "0 0 0").
INSTANTIATE_TEST_SUITE_P(
    Demo, Rights,
    ::testing::Values(RightsCase{"all", "ANA", "ana2024demo", "f_entidade2", "0 0 0"},
                      RightsCase{"no_delete", "BRUNO", "bruno2024demo", "f_entidade2", "0 0 1"},
                      RightsCase{"form_in_any_case", "BRUNO", "bruno2024demo", "F_ENTIDADE2", "0 0 1"},
                      RightsCase{"load_and_filter_only", "BRUNO", "bruno2024demo", "F_ConsultaEstoqueVendas", "1 1 1"},
                      RightsCase{"read_only", "CARLA", "carla2024demo", "f_entidade2", "1 1 1"},
                      RightsCase{"no_row_for_user", "CARLA", "carla2024demo", "F_DigitacaoPedido", "1 1 1"},
                      RightsCase{"form_not_in_menu", "CARLA", "carla2024demo", "F_SemControle", "0 0 0"},
                      RightsCase{"no_window_set", "CARLA", "carla2024demo", nullptr, "0 0 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Packages, RightsForAFormGivenAsArgument) {
    // No SET_FORM has run on this connection, so the first two answers can come just from the form
    // named in the argument.
    auto bruno = erpdb::open(path_, "BRUNO", "bruno2024demo");
    EXPECT_EQ(scalar(*bruno, "select merix.pkg_merix.get_NO_DELETE('f_entidade2') from dual"), "1");
    EXPECT_EQ(scalar(*bruno, "select merix.pkg_merix.get_NO_INSERT('f_entidade2') from dual"), "0");
    // Clearing the window gives Null again (callers take it as allowed).
    bruno->exec("BEGIN MERIX.PKG_MERIX.SET_FORM('f_entidade2'); MERIX.PKG_MERIX.SET_FORM(NULL); END;");
    // Read without NVL, so the Null itself shows, as empty text. A form still set would give 1, as
    // above.
    EXPECT_EQ(scalar(*bruno, "select merix.pkg_merix.get_NO_DELETE from dual"), "");
}

TEST_F(Packages, NlsParametersAreTheBrazilianOnes) {
    auto other = erpdb::openAsOwner(path_);
    owner_->exec("BEGIN MERIX.SET_NLS_PARAMETERS; END;");
    // The first character is the decimal mark and the second the group mark. With ",." the mask's
    // G prints a dot and its D a comma, so 1234.5 becomes 1.234,50; the untouched session keeps
    // ".,".
    EXPECT_EQ(owner_->session().nlsNumericChars, ",.");
    EXPECT_EQ(scalar(*owner_, "select to_char(1234.5, 'FM9G999D00') from dual"), "1.234,50");
    EXPECT_EQ(other->session().nlsNumericChars, ".,");
    EXPECT_EQ(scalar(*other, "select to_char(1234.5, 'FM9G999D00') from dual"), "1,234.50");
}

TEST_F(Packages, ReplicationModeIsPerSession) {
    auto other = erpdb::openAsOwner(path_);
    // Reads the variable straight from the session's map. A variable that was never set comes back
    // as Null, which keeps "never enabled" apart from the 0 that disabling leaves.
    auto mode = [](db::Connection& c) {
        auto& vars = c.session().vars;
        auto it = vars.find(packages::kVarReplication);
        return it == vars.end() ? Value() : it->second;
    };
    owner_->exec("BEGIN MERIX.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    EXPECT_EQ(mode(*owner_), Value(1));
    EXPECT_TRUE(mode(*other).isNull());
    // The error path of the callers disables it again before re-raising.
    EXPECT_NE(errorOf(*owner_,
                      "BEGIN MERIX.PKG_RPL.ENABLE_REPLICATION_MODE; "
                      "UPDATE MERIX.NAO_EXISTE SET A = 1; "
                      "EXCEPTION WHEN OTHERS THEN MERIX.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;"),
              "");
    // The failed UPDATE leads to the handler, so 0 proves that it ran; the block's own enable call
    // would have left 1. RAISE is what makes the error text above non-empty.
    EXPECT_EQ(mode(*owner_), Value(0));
}

TEST_F(Packages, SoNumeroKeepsDigitsOnly) {
    struct Case {
        Value in;
        Value out;
    };
    // The result is text, so a leading zero stays: " 0 1a2 " gives "012". Input without a digit
    // gives Null, the same as Null input.
    for (const Case& c : {Case{"11.222.333/0001-81", "11222333000181"}, Case{" 0 1a2 ", "012"},
                          Case{"sem digitos", Value()}, Case{Value(), Value()}}) {
        ParamList p;
        p.add("T", c.in);
        auto cur = owner_->execute("select merix.so_numero(:T) from dual", &p);
        ASSERT_TRUE(cur->next());
        EXPECT_EQ(cur->value(0), c.out) << c.in.asString();
    }
    // As the state-registration lookup compares documents.
    ParamList p;
    // Punctuated unlike the usual form of the document: both sides reduce to 11222333000181, so
    // exactly one company matches.
    p.add("CNPJ", Value("11222333/0001.81"));
    EXPECT_EQ(rows(*owner_, "select 1 from merix_fis.empresa e where merix.so_numero(e.cgc) = merix.so_numero(:CNPJ)",
                   &p),
              1);
}

// raw and shown are Value rather than text so that the last case can bind a real Null and expect
// one back.
struct MessageCase {
    const char* name;
    Value raw;
    Value shown;
};

class ErrorText : public ErpDbTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ErrorText, MapsRawMessages) {
    // Stored without the schema name, so an error on MERIX_VEN.PK_PEDIDO can find it just by the
    // short name. The short-constraint cases depend on this row.
    owner_->exec("INSERT INTO MERIX.MENSAGEM_ERRO (ID_MENSAGEM_ERRO, NOME_CONSTRAINT, MENSAGEM) "
                 "VALUES (50, 'PK_PEDIDO', 'Pedido já cadastrado.')");
    ParamList p;
    p.add("1", GetParam().raw);
    auto cur = owner_->execute("select merix.pkg_erro.mensagem_erro(:1) mensagem from dual", &p);
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0), GetParam().shown);
}

// The lookup tries a row for the constraint, then one for the code, then gives the raw text back.
// UK_X has no row of its own, so the text for ORA-00001 is shown; ORA-01722 has neither and comes
// back as it went in. An ORA-20001 keeps its own message, without the code and the ORA-06512 line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorText,
    ::testing::Values(
        MessageCase{"full_constraint_name", "ORA-00001: unique constraint (MERIX_FIS.UK_EMPRESA_CGC) violated",
                    "Já existe empresa cadastrada com este CNPJ."},
        MessageCase{"short_constraint_name", "ORA-00001: unique constraint (MERIX_VEN.PK_PEDIDO) violated",
                    "Pedido já cadastrado."},
        MessageCase{"by_code_when_constraint_unknown", "ORA-00001: unique constraint (MERIX_VEN.UK_X) violated",
                    "Registro já cadastrado."},
        MessageCase{"child_records",
                    "ORA-02292: integrity constraint (MERIX_RH.FK_FUNCIONARIO_EMPRESA) violated - child record found",
                    "Registro possui dependentes e não pode ser excluído."},
        // A save's refusal in the clerk's words: the constraint's row wins, then the code's.
        MessageCase{"translated_with_constraint_row",
                    "O valor informado em CNPJ já existe em outro registro. (ORA-00001 MERIX_FIS.UK_EMPRESA_CGC)",
                    "Já existe empresa cadastrada com este CNPJ."},
        MessageCase{"translated_short_constraint_row",
                    "Já existe outro registro com estes dados. (ORA-00001 MERIX_VEN.PK_PEDIDO)", "Pedido já cadastrado."},
        MessageCase{"translated_by_code",
                    "O valor informado em Código já existe em outro registro. (ORA-00001 MERIX_VEN.UK_X)",
                    "Registro já cadastrado."},
        MessageCase{"nested_too_deep",
                    "ORA-03001: nesting deeper than 250 levels is not supported by the stand-in database",
                    "O critério tem parênteses ou operadores aninhados demais para o banco de dados; simplifique-o. (ORA-03001)"},
        MessageCase{"statement_too_large",
                    "ORA-03001: statement too large for the stand-in database (parser stack overflow)",
                    "O critério tem parênteses ou operadores aninhados demais para o banco de dados; simplifique-o. (ORA-03001)"},
        MessageCase{"other_unsupported", "ORA-03001: CONNECT BY is not supported by the stand-in database",
                    "ORA-03001: CONNECT BY is not supported by the stand-in database"},
        MessageCase{"application_error", "ORA-20001: Saldo insuficiente para o pedido\nORA-06512: at line 3",
                    "Saldo insuficiente para o pedido"},
        MessageCase{"unmapped_code", "ORA-01722: invalid number", "ORA-01722: invalid number"},
        MessageCase{"not_a_database_error", "Access violation at address 00000000", "Access violation at address 00000000"},
        MessageCase{"null", Value(), Value()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Packages, ErrorTextOfARealConstraintViolation) {
    std::string raw = errorOf(*owner_,
                              "INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) "
                              "VALUES (2, 'Outra', '11222333000181')");
    // An ASSERT, because the lookup below makes sense just for this exact text. It ties the
    // messages written out in the cases above to what the database really raises.
    ASSERT_EQ(raw, "ORA-00001: unique constraint (MERIX_FIS.UK_EMPRESA_CGC) violated");
    ParamList p;
    p.add("1", Value(raw));
    EXPECT_EQ(scalar(*owner_, "select merix.pkg_erro.mensagem_erro(:1) mensagem from dual", &p),
              "Já existe empresa cadastrada com este CNPJ.");
}

TEST_F(Packages, AccountingInconsistenciesAreRecordedListedAndCleared) {
    // Sorted by date, the entry of 04/03 precedes that of 05/03 although it is registered second.
    const std::string list =
        "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
        "  from merix_fis.inconsistencia_contabilizacao i\norder by i.data,\n         i.especie";
    owner_->exec(
        "BEGIN\n"
        "  MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, TO_DATE('05/03/2024','DD/MM/YYYY'),"
        " 'NS-10', 'NF', '10', 'Conta contábil não informada');\n"
        "  MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, TO_DATE('04/03/2024','DD/MM/YYYY'),"
        " 'NS-11', 'NF', '11', 'Centro de custo inativo');\n"
        "END;");
    // Nothing reaches the table before the error window records it.
    EXPECT_EQ(rows(*owner_, list), 0);
    // The registering calls and this one are separate blocks, so the pending entries must outlive
    // the block that made them.
    owner_->exec("BEGIN  MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(rows(*owner_, list), 2);
    // rownum is applied outside the sorted sub-select, so it takes the first row after sorting.
    EXPECT_EQ(scalar(*owner_, "select descricao from (" + list + ") where rownum = 1"), "Centro de custo inativo");
    // Recording again adds nothing: the session's list was emptied.
    owner_->exec("BEGIN  MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(rows(*owner_, list), 2);
    owner_->exec(
        "BEGIN  MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "MERIX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(rows(*owner_, list), 0);
}

}  // namespace
}  // namespace erpdb::testing
