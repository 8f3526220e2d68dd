// Blocking a supplier's purchases with two desks at work: the button does what its caption says,
// and a block or unblock another workstation made meanwhile is not turned round under this
// clerk's reason.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/tests/Caminhada.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"

namespace {

class FornecedorBloqueio : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
    }
    void TearDown() override {
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
};

// The supplier's history as another workstation reads it, oldest first: type and reason.
std::string historico(const std::shared_ptr<db::Connection>& outra) {
    auto cur = outra->execute(
        "SELECT TIPO || ':' || MOTIVO FROM MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 2 "
        "ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO");
    std::string r;
    while (cur->next()) r += cur->value(0).asString() + " ";
    return r;
}

TEST_F(FornecedorBloqueio, ABlockMadeAtAnotherWorkstationMeanwhileIsNotUndoneUnderThisClerksReason) {
    Detalhe e(1005, false);  // supplier 2, never blocked
    auto* w = new TF_Entidade2_Fornecedor();
    w->Show();
    QApplication::processEvents();
    auto outra = walk::outraEstacao(path());
    ASSERT_TRUE(walk::abreAba(w->PageControl1, QStringLiteral("Histórico de bloqueio")));
    ASSERT_EQ(w->b_bloquear->text(), "&Bloquear Compra");

    // The other desk blocks while this window still offers to block.
    outra->exec("INSERT INTO MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, "
                "CODIGO_FORNECEDOR, USUARIO) VALUES (MERIX_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, SYSDATE, "
                "'LAUDO VENCIDO', 'B', 2, 'BRUNO')");
    ui::Messages::clearLog();
    ui::Messages::input(std::string("CARGA QUENTE"));
    walk::clica(w->b_bloquear);
    EXPECT_EQ(historico(outra), "B:LAUDO VENCIDO ");
    EXPECT_EQ(ultimaMensagem(),
              "As compras deste fornecedor já foram bloqueadas em outra estação. Verifique o histórico de bloqueio.");
    EXPECT_EQ(w->b_bloquear->text(), "Des&bloquear Compra");
    EXPECT_EQ(w->qryBloqueio.RecordCount(), 1);

    // Now the caption says unblock, and the press unblocks.
    ui::Messages::clearLog();
    ui::Messages::input(std::string("LAUDO RENOVADO"));
    walk::clica(w->b_bloquear);
    EXPECT_EQ(historico(outra), "B:LAUDO VENCIDO D:LAUDO RENOVADO ");
    EXPECT_EQ(w->b_bloquear->text(), "&Bloquear Compra");
    EXPECT_EQ(w->qryBloqueio.RecordCount(), 2);

    // Nothing changed elsewhere: the press blocks.
    ui::Messages::input(std::string("NOVA CARGA QUENTE"));
    walk::clica(w->b_bloquear);
    EXPECT_EQ(historico(outra), "B:LAUDO VENCIDO D:LAUDO RENOVADO B:NOVA CARGA QUENTE ");
    w->Free();
}

}  // namespace
