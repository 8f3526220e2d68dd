// Re-invoicing orders of a return report: the loading list they share, the link rows, what a
// failure leaves, and the undo of an order.
#include <gtest/gtest.h>

#include "OrdersTest.h"
#include "orderpatch/orders/detail/U_BoletimOcorrencia.h"

namespace {

// Runs the re-invoicing and undo functions against the test database, then reads the tables back
// to see what they wrote. The fixture opens three queries, on order 51001, loading list 600 and
// report 7, and hands their addresses over in `detalhe`, so the calls within a test share the same
// open datasets. Rows are arranged through `owner` and checked through `scalar`. The undo test
// first generates the lists it takes apart, so its steps depend on their order.
class Refaturamento : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        // The loading list's vehicle comes with the certificates' schema; until then the test adds it.
        try {
            // The condition matches no row, so the outcome depends on the column existing and not
            // on the data; a missing column throws and is added below.
            scalar("SELECT CODIGO_VEICULO FROM MERIX_VEN.ROMANEIO WHERE 1 = 0");
        } catch (const std::exception&) {
            owner->exec("ALTER TABLE MERIX_VEN.ROMANEIO ADD (CODIGO_VEICULO NUMBER(10))");
        }
        // Report 7 starts out pending, the state the undo is later expected to clear.
        owner->exec("INSERT INTO MERIX_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, REFATURAMENTO,"
                    " PENDENTE_REFATURAMENTO) VALUES (7, 1, 1)");
        // The returned order's loading list.
        owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, NUMERO_LACRE, PLACA_VEICULO, PLACA_CARRETA,"
                    " PLACA_CARRETA2, UF_PLACA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO)"
                    " VALUES (600, 'L-77', 'ABC1234', 'ABC-1234', NULL, 'SP', 12, 3)");
        pedido.SQL.setText("SELECT CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA FROM MERIX_VEN.PEDIDO"
                           " WHERE SEQUENCIAL_PEDIDO = 51001");
        pedido.Open();
        // List 600 has to be inserted before this opens, as the vehicle, seal and carrier checked
        // on a new list match its values.
        romaneio.SQL.setText("SELECT * FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 600");
        romaneio.Open();
        // The description is a literal with no table column behind it, so it reads "NÃO" until
        // something writes to the dataset itself.
        relatorio.SQL.setText("SELECT ID_BOLETIM_OCORRENCIA_DEV, PENDENTE_REFATURAMENTO, 'NÃO' DESC_RAFATURAMENTO"
                              " FROM MERIX_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 7");
        relatorio.CachedUpdates = true;
        relatorio.Open();
        detalhe = {&pedido, &romaneio, &relatorio, false};
    }
    double Romaneios() { return scalar("SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO").asFloat(); }
    double RomaneioDe(int pedidoNum) {
        // NVL makes an order without a loading list read as 0, which the tests use to mean "none".
        return scalar("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                      std::to_string(pedidoNum))
            .asFloat();
    }
    db::Query pedido{"Data_Base"}, romaneio{"Data_Base"}, relatorio{"Data_Base"};
    TDetalheBoletim detalhe;
};

}  // namespace

TEST(BoletimPlaca, SevenCharacterPlatesGetTheirSpace) {
    // Surrounding blanks go before the length counts: " ABC1234 " has nine characters, trims to
    // seven and is split after the third. "ABC-1234" has eight and "AB123" five, so both stay as
    // they are.
    const std::pair<const char*, const char*> casos[] = {
        {"ABC1234", "ABC 1234"}, {" ABC1234 ", "ABC 1234"}, {"ABC-1234", "ABC-1234"}, {"AB123", "AB123"}, {"", ""}};
    for (const auto& [placa, esperada] : casos) EXPECT_EQ(boletim::FormataPlaca(placa), esperada) << placa;
}

// The second order of the report shares the loading list while the first is not invoiced; once it
// is, the next order gets a new list.
TEST_F(Refaturamento, TheReportsLoadingListIsReusedUntilItsOrderIsInvoiced) {
    // Counts are compared with this start value because the table already holds at least list 600.
    const double antes = Romaneios();
    GeraRomaneioRefaturamento(detalhe, 51001, 7);
    ASSERT_EQ(Romaneios(), antes + 1);
    const double lista = RomaneioDe(51001);
    ASSERT_GT(lista, 0);
    EXPECT_EQ(RetornaRomaneioBoletim(nullptr, 7), lista);
    // One string compares twelve columns at once, with a null second trailer plate shown as "-".
    // The truck's plate gains its space while the hyphenated trailer plate is kept. Company 2 and
    // region 1 are not set on list 600, so they cannot come from it.
    EXPECT_EQ(scalar("SELECT PLACA_VEICULO || '|' || PLACA_CARRETA || '|' || NVL(PLACA_CARRETA2, '-') || '|' ||"
                     " NUMERO_LACRE || '|' || UF_PLACA || '|' || SEQUENCIAL_TRANSPORTADORA || '|' || CODIGO_VEICULO"
                     " || '|' || LIBERADO || '|' || EXPEDIDO || '|' || CODIGO_EMPRESA || '|' || SEQUENCIAL_REGIAO_VENDA"
                     " || '|' || USUARIO_VISTO FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                     std::to_string(int(lista)))
                  .asString(),
              "ABC 1234|ABC-1234|-|L-77|SP|12|3|1|1|2|1|ANA");
    // A null loading order would give "1|", so this also proves that a 0 was stored.
    EXPECT_EQ(scalar("SELECT FECHADO || '|' || ORDEM_CARREGAMENTO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001")
                  .asString(),
              "1|0");

    GeraRomaneioRefaturamento(detalhe, 51003, 7);
    EXPECT_EQ(Romaneios(), antes + 1);
    EXPECT_EQ(RomaneioDe(51003), lista);
    // Sharing a list still writes one link per order, hence two rows for one list.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO WHERE ID_BOLETIM_OCORRENCIA_DEV = 7"
                     " AND SEQUENCIAL_ROMANEIO = " + std::to_string(int(lista)))
                  .asFloat(),
              2);

    // Both orders on the list become invoiced, which leaves the report no list to share; the
    // lookup then answers 0.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO IN (51001, 51003)");
    EXPECT_EQ(RetornaRomaneioBoletim(nullptr, 7), 0);
    GeraRomaneioRefaturamento(detalhe, 51005, 7);
    EXPECT_EQ(Romaneios(), antes + 2);
    EXPECT_NE(RomaneioDe(51005), lista);
}

// A link that cannot be written takes the new loading list and the order change with it.
TEST_F(Refaturamento, AFailureAfterTheListLeavesNothing) {
    // This existing link for order 51001 is what gets the function's own link refused.
    owner->exec("INSERT INTO MERIX_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV,"
                " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (90, 7, 999, 51001)");
    // With the order invoiced, list 999 is not offered for reuse, so a new list must be created
    // before the link fails. Without that, the unchanged count below would prove nothing.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 51001");
    const double antes = Romaneios();
    try {
        GeraRomaneioRefaturamento(detalhe, 51001, 7);
        FAIL() << "the link should have been refused";
    } catch (const std::exception& e) {
        // Only the start of the message is compared, since rfind from position 0 matches nothing
        // further on; the text after it may vary.
        EXPECT_EQ(std::string(e.what()).rfind("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! \r", 0),
                  0u)
            << e.what();
    }
    EXPECT_EQ(Romaneios(), antes);
    EXPECT_EQ(RomaneioDe(51001), 0);
    EXPECT_EQ(scalar("SELECT NVL(FECHADO, 0) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asFloat(), 0);  // still open
}

// The undo removes the order, its shipped items and links, and the list it alone was on; the
// report's pending flag is cleared (the tested control hidden) and copied into the edited report.
TEST_F(Refaturamento, UndoRemovesTheOrderAndItsOwnLoadingList) {
    GeraRomaneioRefaturamento(detalhe, 51001, 7);
    GeraRomaneioRefaturamento(detalhe, 51003, 7);
    const double lista = RomaneioDe(51001);
    // Shipped items put the undo through its harder case, an order already loaded.
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 5, QUANTIDADE_PESO = 60"
                " WHERE SEQUENCIAL_PEDIDO = 51003");
    // The report must be in edit state before the undo, which writes the flag and its description
    // into this open row.
    relatorio.Edit();
    DesfazPedidoRefaturamento(detalhe, 51003);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51003").asFloat(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51003").asFloat(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 51003").asFloat(), 0);
    // 51001 still travels on it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(int(lista)))
                  .asFloat(),
              1);
    // These two read the open dataset, not the table: pending 0 goes with "SIM", pending 1 with
    // "NÃO".
    EXPECT_EQ(relatorio.FieldByName("PENDENTE_REFATURAMENTO").AsFloat(), 0);
    EXPECT_EQ(relatorio.FieldByName("DESC_RAFATURAMENTO").AsString(), "SIM");

    // Sets the flag again after the first undo, so the check below can tell whether the second one
    // leaves it alone.
    owner->exec("UPDATE MERIX_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1");
    detalhe.ControleVisivel = true;
    // Order 51001 is the last one on the list, so this time the list goes too. Its number was
    // saved in `lista` beforehand because the order's row no longer exists to ask.
    DesfazPedidoRefaturamento(detalhe, 51001);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(int(lista)))
                  .asFloat(),
              0);
    EXPECT_EQ(scalar("SELECT PENDENTE_REFATURAMENTO FROM MERIX_VEN.BOLETIM_OCORRENCIA_DEV").asFloat(), 1);
    EXPECT_EQ(relatorio.FieldByName("DESC_RAFATURAMENTO").AsString(), "NÃO");
}
