#include "ErpTestDb.h"

using erpdb::testing::ErpDbTest;

TEST_F(ErpDbTest, FiscalFunctionsInSql) {
    struct Case {
        const char* expr;
        const char* want;
    } cases[] = {
        {"merix.pos('-', 'NF123-2')", "6"},
        {"merix.pos('x', 'abc')", "0"},
        {"merix.pos(null, 'abc')", ""},
        {"merix.formata_rg_inscricao('110042490114', 'J', 'SP')", "110.042.490.114"},
        {"merix.formata_rg_inscricao('11.004.249-0114', 'F', 'SP')", "110042490114"},
        {"merix.formata_rg_inscricao('ISENTO', 'J', 'SP')", "ISENTO"},
        {"merix.formata_rg_inscricao('123/456', 'J', 'RS')", "123/456"},
        {"merix_fis.base_icms(-1)", ""},
        {"merix_ven.codigo_natureza(-1)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(scalar(*owner_, std::string("select ") + c.expr + " from dual"), c.want) << c.expr;
}
