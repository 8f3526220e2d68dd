// The supplier's bank as a clerk types it: a code no bank has leaves no name and keeps the agency
// locked, without a message; a known bank shows its name and opens the agency; the save is read
// back by another workstation.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/tests/Caminhada.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"

namespace {

class FornecedorBanco : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET VALIDAR_INSCRICAO_ESTADUAL = 0, UTILIZA_WEBSERVICE_CEP = 0");
    }
    void TearDown() override {
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
};

TEST_F(FornecedorBanco, AnUnknownBankLeavesNoNameAndTheAgencyLockedAKnownOneOpensIt) {
    Detalhe e(1004, false);
    auto* w = new TF_Entidade2_Fornecedor();
    w->Show();
    QApplication::processEvents();
    ASSERT_TRUE(walk::abreAba(w->PageControl1, QStringLiteral("Informações")));
    struct Caso {
        const char* codigo;
        const char* nome;  // "" for none
        bool agencia;
    };
    const Caso casos[] = {{"999", "", false}, {"237", "BRADESCO", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ui::Messages::clearLog();
        walk::preenche(w->dbeBanco, c.codigo);
        EXPECT_TRUE(ui::Messages::log().empty()) << ultimaMensagem();
        EXPECT_EQ(w->qryFornecedor.FieldByName("DESCRICAO_BANCO").AsString(), c.nome);
        EXPECT_EQ(w->dbeAgencia->isEnabled(), c.agencia);
    }
    walk::preenche(w->dbeAgencia, "3001");
    ui::Messages::clearLog();
    walk::clica(w->B_Grava);
    std::string mensagens;
    for (const auto& m : ui::Messages::log()) mensagens += m.text + " | ";
    EXPECT_EQ(walk::le(walk::outraEstacao(path()),
                       "SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1004")
                  .asString(),
              "237/3001")
        << mensagens;
    if (w->EditandoFornecedor()) w->qryFornecedor.Cancel();
    w->Free();
}

}  // namespace
