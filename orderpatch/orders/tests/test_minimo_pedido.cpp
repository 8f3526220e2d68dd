// The planned quantity and minimum prices of order 51001 (60 kg of beef at 30.00, 5 boxes of
// liver at 10.00, price table 1): the rest of the mix, "&Calcular", the "Preço Mínimo" texts and
// the colours of the item grid's rows.
#include <gtest/gtest.h>

#include "orderpatch/orders/tests/CicloPedidoTest.h"

class MinimoPedidoTest : public CicloPedidoTest {
protected:
    void SetUp() override {
        CicloPedidoTest::SetUp();
        // The table's minimum: 33.00 for the beef, none for the liver.
        owner->exec("UPDATE MERIX_VEN.ITEM_PRECO SET PRECO_MINIMO = DECODE(SEQUENCIAL_PRODUTO, 1, 33, 0)"
                    " WHERE SEQUENCIAL_TABELA_PRECO = 1");
    }
    void abreMix() {
        abre(51001);
        lista->vExibirQtdeNegociadaMixProduto = true;
        d->btnCalcular->setEnabled(true);
    }
    double preco(int produto) {
        return scalar("SELECT VALOR_UNITARIO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001"
                      " AND SEQUENCIAL_PRODUTO = " + std::to_string(produto))
            .asFloat();
    }
};

// Leaving the planned quantity: its rest to the items' total, whole, never below 0.
TEST_F(MinimoPedidoTest, PlannedQuantityLeavesItsRest) {
    abreMix();
    const double total = d->TotalQuantidadeItens();
    const std::pair<double, double> casos[] = {{total + 19.6, 20}, {total - 30, 0}, {total, 0}};
    for (const auto& [prevista, resta] : casos) {
        m().FieldByName("QUANTIDADE_PREVISTA").AsFloat(prevista);
        d->edtQuantidadePrevistaExit();
        EXPECT_DOUBLE_EQ(m().FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), resta) << prevista;
        EXPECT_TRUE(d->QuantidadePrevista_OK);
    }
}

// "&Calcular" with nothing left asks nothing and prices every item with a minimum at it; one
// without a minimum keeps its price. With a rest, No changes nothing, Yes takes the items' total
// as the planned quantity first.
TEST_F(MinimoPedidoTest, CalculateRepricesTheItemsWithAMinimum) {
    abreMix();
    m().FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(5);
    ui::Messages::answer(ui::mrNo);
    ui::Messages::clearLog();
    d->btnCalcularClick();
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log().back().text.rfind("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida.", 0), 0u);
    EXPECT_DOUBLE_EQ(preco(1), 30);

    ui::Messages::answer(ui::mrYes);
    ui::Messages::clearLog();
    d->btnCalcularClick();
    EXPECT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_DOUBLE_EQ(preco(1), 33);
    EXPECT_DOUBLE_EQ(preco(3), 10);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_UNITARIO_MINIMO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001"
                            " AND SEQUENCIAL_PRODUTO = 1").asFloat(),
                     33);
    EXPECT_DOUBLE_EQ(scalar("SELECT QUANTIDADE_PREVISTA FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asFloat(),
                     std::nearbyint(d->TotalQuantidadeItens()));

    // Nothing left: no question.
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 31 WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 1");
    abreMix();
    m().FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(0);
    ui::Messages::clearLog();
    d->btnCalcularClick();
    EXPECT_TRUE(ui::Messages::log().empty());
    EXPECT_DOUBLE_EQ(preco(1), 33);
}

// The grid's minimum texts, and the row colours: cancelled red (also when fully cut), fully cut
// green, a price below the minimum red only for a user who may release prices.
TEST_F(MinimoPedidoTest, MinimumTextsAndRowColours) {
    owner->exec("UPDATE MERIX_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1");
    abre(51001);
    db::Query& itens = d->Q_Item_Pedido;
    std::vector<std::string> textos;
    for (itens.First(); !itens.Eof(); itens.Next()) textos.push_back(itens.FieldByName("PRECO_MINIMO").DisplayText());
    EXPECT_EQ(textos, (std::vector<std::string>{"33,0000", "0,0000"}));

    auto cor = [&](bool direito) {
        d->vPERMITE_LIBERAR_PRECO_VENDA = direito;
        d->pnlMensagemGrid->setVisible(false);
        std::vector<QColor> r;
        for (int row = 0; row < 2; ++row) {
            QColor fundo, texto;
            d->cxGridItensDBTVCustomDrawCell(row, fundo, texto);
            r.push_back(texto);
        }
        return r;
    };
    // The beef (row 0) sells at 30 under its minimum of 33.
    EXPECT_EQ(cor(true), (std::vector<QColor>{Qt::red, Qt::black}));
    EXPECT_TRUE(d->pnlMensagemGrid->isVisibleTo(d));
    EXPECT_EQ(cor(false), (std::vector<QColor>{Qt::black, Qt::black}));
    EXPECT_FALSE(d->pnlMensagemGrid->isVisibleTo(d));

    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET ROTULO = 'CANCELADO', QUANTIDADE = 0, QUANTIDADE_CORTE = 60"
                " WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 1");
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE = 0, QUANTIDADE_CORTE = 5"
                " WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 3");
    abre(51001);
    EXPECT_EQ(cor(false), (std::vector<QColor>{Qt::red, QColor(Qt::darkGreen)}));
}
