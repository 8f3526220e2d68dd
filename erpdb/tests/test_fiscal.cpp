/*
 * Runs document and text functions through select statements and compares the results as text,
 * then checks that key list rows stay inside the session that inserted them. Both tests rest on
 * ErpDbTest, whose path_ names the database file that further sessions open.
 */
#include "ErpTestDb.h"

using erpdb::testing::ErpDbTest;

TEST_F(ErpDbTest, FiscalFunctionsInSql) {
    struct Case {
        const char* expr;
        const char* want;
    } cases[] = {
        {"merix.pos('NF123-2', '-')", "6"},
        {"merix.pos('abc', 'x')", "0"},
        {"merix.pos('abc', null)", ""},
        {"merix_fis.valor_ipi(-1)", "0"},
        {"merix.formata_rg_inscricao('110042490114', 'J', 'SP')", "110.042.490.114"},
        {"merix.formata_rg_inscricao('11.004.249-0114', 'F', 'SP')", "110042490114"},
        {"merix.formata_rg_inscricao('ISENTO', 'J', 'SP')", "ISENTO"},
        {"merix.formata_rg_inscricao('123/456', 'J', 'RS')", "123/456"},
        {"merix_fis.base_icms(-1)", ""},
        {"merix_ven.codigo_natureza(-1)", ""},
    };
    // A NULL result reads back as empty text, so the empty wants cover NULL. Positions count from
    // 1: the '-' in 'NF123-2' is at 6, and 0 means not found.
    for (const auto& c : cases) EXPECT_EQ(scalar(*owner_, std::string("select ") + c.expr + " from dual"), c.want) << c.expr;
}

TEST_F(ErpDbTest, KeyListRowsArePrivateToTheirSession) {
    auto a = erpdb::openAsOwner(path_);
    auto b = erpdb::openAsOwner(path_);
    a->exec("insert into merix.clausula_in (chave, numero) values (0, 101)");
    b->exec("insert into merix.clausula_in (chave, numero) values (0, 202)");
    b->exec("insert into merix.clausula_in (chave, numero) values (0, 203)");
    EXPECT_EQ(scalar(*a, "select count(*) from merix.clausula_in where chave = 0"), "1");
    EXPECT_EQ(scalar(*a, "select max(numero) from merix.clausula_in"), "101");
    EXPECT_EQ(scalar(*b, "select count(*) from merix.clausula_in where chave = 0"), "2");
    // A sub-select on the key list sees the session's own rows too.
    EXPECT_EQ(scalar(*b, "select count(*) from dual where 202 in (select numero from merix.clausula_in where chave = 0)"), "1");
    // The rows stay with the session across commits, and go with it.
    a.reset();
    // Session b is still open with its two rows, so the count of 0 covers rows of a live session
    // as well as those of the closed one.
    auto c = erpdb::openAsOwner(path_);
    EXPECT_EQ(scalar(*c, "select count(*) from merix.clausula_in"), "0");
}
