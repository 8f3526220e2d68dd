// Two workstations on one order: the header's save refuses to write over what the other saved
// since the list read the order, keeps the clerk's edit, and saves again once the order is read anew.
#include <gtest/gtest.h>

#include <string>

#include "orderpatch/orders/tests/CicloPedidoTest.h"
#include "platform/db/Locks.h"
#include "platform/db/OraError.h"
#include "tests/support/EsperaCurta.h"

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

namespace {

class EstadoPedidoTest : public ConflitoPedidoTest {};

// Another workstation closes the order this one has open: the header's save (a 40 % discount)
// writes nothing, says why, and the window reads the order again and shows it closed.
TEST_F(EstadoPedidoTest, AHeaderSavedOverAnotherWorkstationsCloseWritesNothing) {
    const std::string desconto = pedido("DESCONTO_CONCEDIDO");
    abre(51001);
    m().FieldByName("DESCONTO_CONCEDIDO").AsFloat(40);
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 51001");
    EXPECT_EQ(executa([this] { d->Grava(); }),
              "O pedido 51001 foi fechado em outra estação de trabalho. Nada foi gravado; o pedido foi lido novamente.");
    EXPECT_EQ(pedido("DESCONTO_CONCEDIDO"), desconto);
    EXPECT_EQ(pedido("FECHADO"), "1");
    EXPECT_FALSE(ana->inTransaction());
    EXPECT_EQ(m().FieldByName("FECHADO").AsInteger(), 1);
    EXPECT_EQ(m().FieldByName("DESCONTO_CONCEDIDO").AsString(), desconto);
    EXPECT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Reabrir"));
    // Read anew, the window saves on the closed order's state.
    EXPECT_EQ(executa([this] { d->Grava(); }), "");
}

// The check holds the order's row: while another workstation holds it (its close under way), this
// save waits for it, and gives up with the lock's message without writing anything.
TEST_F(EstadoPedidoTest, ASaveWaitsForTheOrderAnotherWorkstationHolds) {
    EsperaCurta espera;
    abre(51001);
    m().FieldByName("OBS_CONT").AsString("CONFERIR PESO");
    owner->exec("SELECT FECHADO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001 FOR UPDATE");
    const std::string r = executa([this] { d->Grava(); });
    EXPECT_NE(r.find("ORA-30006"), std::string::npos) << r;
    EXPECT_FALSE(ana->inTransaction());
    owner->exec("ROLLBACK");
    EXPECT_NE(pedido("OBS_CONT"), "CONFERIR PESO");
    // Once the other workstation let go, the same save goes through.
    EXPECT_EQ(executa([this] { d->Grava(); }), "");
    EXPECT_EQ(pedido("OBS_CONT"), "CONFERIR PESO");
}

// Close and reopen write the order's state at once: each checks, under the order's lock, the
// state its window read, so of two workstations on one order only the first one's step counts.
TEST_F(EstadoPedidoTest, CloseAndReopenRefuseAStateAnotherWorkstationChanged) {
    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'ANA'");
    struct Caso {
        const char* nome;
        int fechadoLido;     // the order as this window opens it
        const char* outra;   // what the other workstation writes meanwhile
        const char* recusa;  // this window's refusal
        const char* fica;    // FECHADO || SITUACAO || REVALIDAR_PEDIDO stored afterwards
    };
    const Caso casos[] = {
        {"closed twice", 0, "UPDATE MERIX_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 51001",
         "O pedido 51001 foi fechado em outra estação de trabalho. Nada foi gravado; o pedido foi lido novamente.", "1A0"},
        {"reopened twice", 1, "UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 51001",
         "O pedido 51001 foi reaberto em outra estação de trabalho. Nada foi gravado; o pedido foi lido novamente.", "0A0"},
        {"cancelled before the reopen", 1, "UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 51001",
         "O pedido 51001 passou de Aprovado para Cancelado em outra estação de trabalho. Nada foi gravado; o pedido foi "
         "lido novamente.",
         "1C0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'A', REVALIDAR_PEDIDO = 0, FECHADO = " +
                    std::to_string(c.fechadoLido) + " WHERE SEQUENCIAL_PEDIDO = 51001");
        abre(51001);
        owner->exec(c.outra);
        EXPECT_EQ(executa([this] { d->B_FecharPedidoClick(); }), c.recusa);
        EXPECT_EQ(pedido("FECHADO") + pedido("SITUACAO") + pedido("NVL(REVALIDAR_PEDIDO, 0)"), c.fica);
        EXPECT_FALSE(ana->inTransaction());
        // The window shows the order as the other workstation left it.
        EXPECT_EQ(m().FieldByName("FECHADO").AsString() + m().FieldByName("SITUACAO").AsString(),
                  std::string(c.fica).substr(0, 2));
        if (m().State() != db::dsBrowse) m().Cancel();
    }
}

}  // namespace

namespace {

class ObservacaoPedidoTest : public ConflitoPedidoTest {
protected:
    db::Query& obs() { return lista->Q_Observacoes; }
};

// The order's observations are written apart from its header (when the header row exists, or
// after an item's commit): their write checks the order's state as the header's does, so an
// observation typed here never lands on an order another workstation closed, nor past its lock.
TEST_F(ObservacaoPedidoTest, AnObservationIsNotWrittenOverAnotherWorkstationsStep) {
    EsperaCurta espera;
    struct Caso {
        const char* nome;
        const char* outra;  // what the other workstation does while the clerk types
        const char* recusa; // part of the refusal
    };
    const Caso casos[] = {
        {"closed meanwhile", "UPDATE MERIX_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 51001",
         "foi fechado em outra estação de trabalho"},
        {"held by its close", "SELECT FECHADO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001 FOR UPDATE", "ORA-30006"},
    };
    const std::string antes = pedido("OBSERVACAO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 51001");
        abre(51001);
        ASSERT_EQ(obs().State(), db::dsEdit);
        obs().FieldByName("OBSERVACAO").AsString("ENTREGAR PELA MANHA");
        owner->exec(c.outra);
        const std::string r = executa([this] { obs().Post(); });
        EXPECT_NE(r.find(c.recusa), std::string::npos) << r;
        owner->exec("ROLLBACK");
        EXPECT_EQ(pedido("OBSERVACAO"), antes);
        EXPECT_FALSE(ana->inTransaction());
        if (obs().State() != db::dsBrowse) obs().Cancel();
        obs().CancelUpdates();
    }
}

}  // namespace
