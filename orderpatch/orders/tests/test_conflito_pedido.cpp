// Two workstations on one order: the header's save refuses to write over what the other saved
// since the list read the order, keeps the clerk's edit, and saves again once the order is read anew.
#include <gtest/gtest.h>

#include <string>

#include "orderpatch/orders/tests/CicloPedidoTest.h"
#include "platform/db/OraError.h"

namespace {

class ConflitoPedidoTest : public CicloPedidoTest {
protected:
    std::string pedido(const char* coluna) {
        db::Value v = scalar(std::string("SELECT ") + coluna + " FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001");
        return v.isNull() ? "<null>" : v.asString();
    }
};

TEST_F(ConflitoPedidoTest, ACustomerOrderNumberSavedAtAnotherWorkstationIsNotLost) {
    const std::string obs = pedido("OBS_CONT");
    abre(51001);
    m().FieldByName("OBS_CONT").AsString("CONFERIR PESO");
    // Meanwhile the other workstation gives the order its customer's number.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET PEDIDO_CLIENTE = 'PO-123 from A' WHERE SEQUENCIAL_PEDIDO = 51001");
    const std::string r = executa([this] { d->Grava(); });
    EXPECT_NE(r.find(db::kRecordChangedText), std::string::npos) << r;
    EXPECT_EQ(pedido("PEDIDO_CLIENTE"), "PO-123 from A");
    EXPECT_EQ(pedido("OBS_CONT"), obs);
    EXPECT_FALSE(ana->inTransaction());
    EXPECT_EQ(m().State(), db::dsEdit);
    EXPECT_EQ(m().FieldByName("OBS_CONT").AsString(), "CONFERIR PESO");

    // Read anew, the clerk's change saves beside the other's, and again after that.
    m().Cancel();
    m().CancelUpdates();
    abre(51001);
    EXPECT_EQ(m().FieldByName("PEDIDO_CLIENTE").AsString(), "PO-123 from A");
    m().FieldByName("OBS_CONT").AsString("CONFERIR PESO");
    EXPECT_EQ(executa([this] { d->Grava(); }), "");
    EXPECT_EQ(pedido("PEDIDO_CLIENTE") + "/" + pedido("OBS_CONT"), "PO-123 from A/CONFERIR PESO");
    m().Edit();
    m().FieldByName("OBS_CONT").AsString("PESO CONFERIDO");
    EXPECT_EQ(executa([this] { d->Grava(); }), "");
    EXPECT_EQ(pedido("PEDIDO_CLIENTE") + "/" + pedido("OBS_CONT"), "PO-123 from A/PESO CONFERIDO");
}

}  // namespace
