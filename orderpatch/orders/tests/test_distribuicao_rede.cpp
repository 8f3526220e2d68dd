// The store distribution of order 51001 (60 kg of beef, 5 boxes of liver) over the stores of the
// network head office 503: the rows and columns the grid builds, the distributed total with a
// typed value, the check of each cell against the item's quantity, and the row save.
#include <gtest/gtest.h>

#include "framework/PaginasSobDemanda.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orderpatch/orders/tests/CicloPedidoTest.h"

class DistribuicaoRedeTest : public CicloPedidoTest {
protected:
    void SetUp() override {
        CicloPedidoTest::SetUp();
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1, CODIGO_CLIENTE = 503 WHERE SEQUENCIAL_PEDIDO = 51001");
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET NOME_FANTAZIA = 'LOJA CENTRO DA CIDADE' WHERE CODIGO_CLIENTE = 5501");
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET NOME_FANTAZIA = 'FILIAL' WHERE CODIGO_CLIENTE = 504");
    }
    // The beef item's row with stores 5501 in column 3 and 504 in column 7 (10 and 20 kg); the
    // liver item has no row yet.
    void lojasNasColunas3e7() {
        owner->exec("INSERT INTO MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO,"
                    " CODIGO_CLIENTE_3, QUANTIDADE_3, CODIGO_CLIENTE_7, QUANTIDADE_7)"
                    " SELECT 61901, SEQUENCIAL_ITEM_PEDIDO, 5501, 10, 504, 20 FROM MERIX_VEN.ITEM_PEDIDO"
                    " WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 1");
    }
    std::vector<std::pair<std::string, QString>> colunasVisiveis() {
        std::vector<std::pair<std::string, QString>> r;
        for (const auto& c : d->gridDistribuicaoRede->Columns())
            if (c.Band == 1 && c.Visible) r.emplace_back(c.FieldName, c.Title);
        return r;
    }
    // The beef item's row of the grid.
    db::Query& linhaCarne() {
        db::Query& q = d->Q_ItemDistribuicaoRede;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "KG") break;
        return q;
    }
};

TEST_F(DistribuicaoRedeTest, GridShowsOneColumnPerChosenStore) {
    abre(51001);
    d->MontaGradeDistribuicaoRede();
    EXPECT_TRUE(colunasVisiveis().empty());
    EXPECT_FALSE(d->gridDistribuicaoRede->Bands()[1].Visible);
    // Every item got its row.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D, MERIX_VEN.ITEM_PEDIDO I"
                     " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = 51001")
                  .asInt(),
              2);

    owner->exec("DELETE FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN"
                " (SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001)");
    lojasNasColunas3e7();
    d->MontaGradeDistribuicaoRede();
    const std::vector<std::pair<std::string, QString>> esperadas = {
        {"QUANTIDADE_3", QStringLiteral("5501\rLOJA CENTRO")}, {"QUANTIDADE_7", QStringLiteral("504\rFILIAL")}};
    EXPECT_EQ(colunasVisiveis(), esperadas);
    EXPECT_TRUE(d->gridDistribuicaoRede->Bands()[1].Visible);
    EXPECT_EQ(d->larguraBandaDistribuicao, 160);
    // The liver item's new row carries the same stores, committed for every connection.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_3 = 5501"
                     " AND CODIGO_CLIENTE_7 = 504").asInt(),
              2);
}

// The store cells are typed only while the order is open, however late the grid's page is made;
// the item's own quantity is never typed there (the row's save writes only the store columns).
TEST_F(DistribuicaoRedeTest, StoreCellsEditableOnlyWhileTheOrderIsOpen) {
    lojasNasColunas3e7();
    for (int fechado : {0, 1}) {
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = " + std::to_string(fechado) + " WHERE SEQUENCIAL_PEDIDO = 51001");
        abre(51001);
        ASSERT_EQ(d->gridDistribuicaoRede, nullptr) << "the page waits to be shown";
        d->MontaGradeDistribuicaoRede();
        for (const auto& c : d->gridDistribuicaoRede->Columns()) {
            if (c.FieldName == "QUANTIDADE_ITEM") {
                EXPECT_TRUE(c.ReadOnly) << fechado;
            }
            if (c.FieldName == "QUANTIDADE_3") {
                EXPECT_EQ(c.ReadOnly, fechado == 1) << fechado;
            }
        }
    }
}

// A cancelled order still gets its missing rows, committed, but the stores are not spread.
TEST_F(DistribuicaoRedeTest, CancelledOrderGetsItsRowsWithoutTheStores) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 51001");
    lojasNasColunas3e7();
    abre(51001);
    d->PreparaDistribuicaoRede();
    auto c = owner->execute("SELECT COUNT(*), COUNT(D.CODIGO_CLIENTE_3) FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D,"
                            " MERIX_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO"
                            " AND I.SEQUENCIAL_PEDIDO = 51001");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asInt(), 2);
    EXPECT_EQ(c->value(1).asInt(), 1);
}

// The distributed total with a typed value in its own column (empty counts 0).
TEST_F(DistribuicaoRedeTest, TotalWithTheTypedValue) {
    lojasNasColunas3e7();
    abre(51001);
    d->Q_ItemDistribuicaoRede.Close();
    EXPECT_EQ(d->calculaTotalDistribuido(db::Value(std::string("5")), 3), 0);  // closed dataset
    d->MontaGradeDistribuicaoRede();
    linhaCarne();
    const std::tuple<db::Value, int, double> casos[] = {
        {db::Value(std::string("")), 3, 20}, {db::Value(5.0), 3, 25}, {db::Value(5.0), 7, 15},
        {db::Value(), 1, 30},                {db::Value(2.5), 50, 32.5},
    };
    for (const auto& [valor, coluna, total] : casos)
        EXPECT_DOUBLE_EQ(d->calculaTotalDistribuido(valor, coluna), total) << coluna;
}

// Each cell checks the row's total with its own column's typed value against the item quantity
// (equal passes); a row already above a lowered quantity takes changes that lower its total.
TEST_F(DistribuicaoRedeTest, CellsCheckTheTotalAgainstTheItemQuantity) {
    lojasNasColunas3e7();
    abre(51001);
    d->MontaGradeDistribuicaoRede();
    const std::string excedido =
        "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
        "verifique.";
    auto digita = [&](int coluna, double valor) {
        db::Query& q = linhaCarne();
        return executa([&] {
            q.Edit();
            q.FieldByName("QUANTIDADE_" + std::to_string(coluna)).AsFloat(valor);
            q.Post();
        });
    };
    EXPECT_EQ(digita(3, 45), excedido);  // 45 + 20 > 60
    d->Q_ItemDistribuicaoRede.Cancel();
    EXPECT_EQ(digita(3, 40), "");  // 40 + 20 = 60
    EXPECT_EQ(scalar("SELECT QUANTIDADE_3 FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE ID_PEDIDO_DISTRIBUICAO_REDE = 61901")
                  .asFloat(),
              40);

    // The item lowered to 50 kg: the row's 60 may only go down.
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE = 50 WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 1");
    d->MontaGradeDistribuicaoRede();
    EXPECT_EQ(digita(7, 25), excedido);
    d->Q_ItemDistribuicaoRede.Cancel();
    EXPECT_EQ(digita(7, 15), "");  // 55: still above 50, but lower
    EXPECT_EQ(digita(3, 35), "");  // 50
    EXPECT_EQ(scalar("SELECT QUANTIDADE_3 || '/' || QUANTIDADE_7 FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE"
                     " WHERE ID_PEDIDO_DISTRIBUICAO_REDE = 61901").asString(),
              "35/15");
}

// "Destinos" saves the header, opens the store-chain window on the order and rebuilds the grid
// with the stores it left.
TEST_F(DistribuicaoRedeTest, DestinationsOpenTheStoreChainAndRebuildTheGrid) {
    abre(51001);
    double pedidoDaJanela = 0;
    modal::Watch w([&](QWidget*) {
        ASSERT_NE(F_DigitacaoPedidoDetalhesRedeLojas, nullptr);
        pedidoDaJanela = F_DigitacaoPedidoDetalhesRedeLojas->SequencialPedido;
        // As the window's save would: store 5501 in column 3.
        owner->exec("UPDATE MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_3 = 5501 WHERE SEQUENCIAL_ITEM_PEDIDO IN"
                    " (SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001)");
        F_DigitacaoPedidoDetalhesRedeLojas->B_Sair->Click();
    });
    d->PreparaDistribuicaoRede();
    fw::Controle<ui::TButton>(d, "btnDestinos")->click();  // its page is made on demand
    EXPECT_TRUE(w.fired());
    EXPECT_EQ(pedidoDaJanela, 51001);
    EXPECT_EQ(F_DigitacaoPedidoDetalhesRedeLojas, nullptr);
    EXPECT_EQ(colunasVisiveis(), (std::vector<std::pair<std::string, QString>>{{"QUANTIDADE_3", QStringLiteral("5501\rLOJA CENTRO")}}));
}
