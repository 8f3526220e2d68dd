// The employee save against a second workstation that holds what the save must lock: the
// employment's company row is held to the save's commit, so a company closed or removed at
// another workstation meanwhile cannot take an employment on its way.
#include <gtest/gtest.h>

#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/tests/FuncionarioFixture.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/db/Locks.h"
#include "platform/ui/Dispatch.h"
#include "tests/support/EsperaCurta.h"

namespace {

class FuncionarioTravas : public FuncionarioTest {};

// The save holds the employment's company row and the entity's row (the code draw of two
// workstations on one entity): while another workstation holds either, it waits and gives up with
// the lock's message, writing nothing; once that one lets go, the same save goes through.
TEST_F(FuncionarioTravas, ASaveWaitsForTheRowsAnotherWorkstationHolds) {
    EsperaCurta espera;
    struct Caso {
        const char* nome;
        const char* trava;  // the row the other workstation holds; EMPRESA stands for the company's code
        const char* custo;  // the clerk's change
    };
    const Caso casos[] = {
        {"the company's row", "SELECT CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = EMPRESA FOR UPDATE", "61.5"},
        {"the entity's row", "SELECT ID_ENTIDADE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1007 FOR UPDATE", "62.5"},
    };
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        JanelaFuncionario j(1007);
        const std::string empresa = j.f("CODIGO_EMPRESA").AsString();
        ASSERT_FALSE(empresa.empty());
        const std::string antes = valor("SELECT CUSTO_HORA_EXTRA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200");
        j.f("CUSTO_HORA_EXTRA").AsFloat(std::stod(c.custo));
        std::string trava = c.trava;
        if (auto i = trava.find("= EMPRESA"); i != std::string::npos) trava.replace(i + 2, 7, empresa);
        outra->exec(trava);
        std::string erro;
        fechaErro(erro);
        EXPECT_FALSE(j.grava());
        EXPECT_NE(erro.find("ORA-30006"), std::string::npos) << erro;
        EXPECT_EQ(valor("SELECT CUSTO_HORA_EXTRA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), antes);
        EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);
        outra->exec("ROLLBACK");
        ui::Messages::clearLog();
        EXPECT_TRUE(j.grava()) << ultimaMensagem();
        EXPECT_EQ(valor("SELECT CUSTO_HORA_EXTRA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), c.custo);
    }
}

// A readmission draws the new employee code under the company's row: while another workstation
// holds it the readmission waits, gives up with the window's refusal and writes no employment.
TEST_F(FuncionarioTravas, AReadmissionWaitsForTheCompanyRowAnotherWorkstationHolds) {
    EsperaCurta espera;
    conn->exec("DELETE FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = 6 AND ID_ENTIDADE = 1007 AND DATA_DEMISSAO IS NULL");
    const std::string vinculos = "SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1007";
    const std::string antes = valor(vinculos);
    JanelaFuncionario j(1007);
    j.w->qryFuncionario.Cancel();
    j.w->AbreQuery(1007, 0, 6);
    j.w->AtualizaParametros();
    ASSERT_TRUE(j.w->sbReadimitirFuncionario->isEnabled());
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("SELECT CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 6 FOR UPDATE");
    ui::Messages::clearLog();
    ui::dispatch([&] { j.w->sbReadimitirFuncionario->Click(); }, j.w);
    EXPECT_EQ(ultimaMensagem(), "Não foi possível readimitir o funcionário!");
    EXPECT_EQ(valor(vinculos), antes);
    outra->exec("ROLLBACK");
    ui::dispatch([&] { j.w->sbReadimitirFuncionario->Click(); }, j.w);
    EXPECT_EQ(valor(vinculos), std::to_string(std::stoi(antes) + 1));
}

}  // namespace
