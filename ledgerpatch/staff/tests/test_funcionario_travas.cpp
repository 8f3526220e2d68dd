// The employee save against a second workstation that holds what the save must lock: the
// employment's company row is held to the save's commit, so a company closed or removed at
// another workstation meanwhile cannot take an employment on its way.
#include <gtest/gtest.h>

#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/tests/FuncionarioFixture.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/db/Locks.h"

namespace {

using D = TF_Entidade2_Detalhe;

class FuncionarioTravas : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        D::RegistraJanelaTipo(D::Funcionario, staff::AbreJanelaFuncionario);
    }
    void TearDown() override {
        D::RegistraJanelaTipo(D::Funcionario, {});
        EntidadesBase::TearDown();
    }
};

TEST_F(FuncionarioTravas, ASaveWaitsForTheCompanyRowAnotherWorkstationHolds) {
    const int espera = db::locks::defaultWaitMs();
    db::locks::setDefaultWaitMs(200);
    struct Volta {
        int ms;
        ~Volta() { db::locks::setDefaultWaitMs(ms); }
    } volta{espera};
    JanelaFuncionario j(1007);
    const std::string empresa = j.f("CODIGO_EMPRESA").AsString();
    ASSERT_FALSE(empresa.empty());
    const std::string antes = valor("SELECT CUSTO_HORA_EXTRA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200");
    j.f("CUSTO_HORA_EXTRA").AsFloat(61.5);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("SELECT CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = " + empresa + " FOR UPDATE");
    std::string erro;
    fechaErro(erro);
    EXPECT_FALSE(j.grava());
    EXPECT_NE(erro.find("ORA-30006"), std::string::npos) << erro;
    EXPECT_EQ(valor("SELECT CUSTO_HORA_EXTRA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), antes);
    EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);
    // The other workstation let go: the same save goes through.
    outra->exec("ROLLBACK");
    ui::Messages::clearLog();
    EXPECT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT CUSTO_HORA_EXTRA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), "61.5");
}

}  // namespace
