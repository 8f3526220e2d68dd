// Product cuts of an order: the cut's checks and what it writes, the pending and discarded lists,
// and recovery into the current order limited by the day's stock.
#include <gtest/gtest.h>

#include "OrdersTest.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoCorteProduto.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoListaCortesProdutos.h"

namespace {

// Test helpers address items by their ids, looked up with Item, and the tests read the stored
// columns back afterwards. A window must be opened after the rows are prepared, since FormShow is
// what makes it read them.
class Cortes : public OrdersTest {
protected:
    // The cut lists start empty: cuts the demo has elsewhere are not these tests' subject.
    void SetUp() override {
        OrdersTest::SetUp();
        // The WHERE leaves NULL cuts as they are, so tests that compare an uncut item's column
        // with a number read it through NVL.
        owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 0 WHERE QUANTIDADE_CORTE > 0");
    }
    // The items of the demo order: product 1 by weight (60 kg), product 3 in boxes (5).
    double Item(double pedido, int produto) {
        // Ids travel as doubles and are cast to int before they go into the SQL text, because
        // std::to_string of a double would write 51004.000000. The query expects the order to hold
        // the product once.
        return scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                      std::to_string(int(pedido)) + " AND SEQUENCIAL_PRODUTO = " + std::to_string(produto))
            .asFloat();
    }
    // The column name is pasted into the SELECT, so an expression such as NVL(QUANTIDADE_CORTE, 0)
    // works as well. The raw value is returned so that callers can also test for NULL.
    db::Value Coluna(double item, const std::string& coluna) {
        return scalar("SELECT " + coluna + " FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                      std::to_string(int(item)));
    }
    // Today's available stock of a product in company 2, boxes and kilograms: one movement of
    // yesterday that leaves exactly that much beside the orders' reservations.
    void Estoque(int produto, double caixas, double kg) {
        const std::string p = std::to_string(produto);
        // The old movements go first, so a second call within a test replaces the stock instead of
        // adding to it, and the fixed id 990000 + product does not repeat.
        owner->exec("DELETE FROM MERIX_MAT.MOVIMENTO_ESTOQUE WHERE CODIGO_EMPRESA = 2 AND SEQUENCIAL_PRODUTO = " + p);
        // The reservations of the company's orders in situation E or A due up to today are added
        // on top, so that subtracting them leaves the amount asked for. With 10 kg reserved,
        // Estoque(1, 3, 40) stores 50 kg. The inner NVL matters: SUM over no rows is NULL and
        // would make the whole quantity NULL. The product row supplies the material code, so an
        // unknown product inserts nothing.
        owner->exec("INSERT INTO MERIX_MAT.MOVIMENTO_ESTOQUE (ID_MOVIMENTO_ESTOQUE, CODIGO_MATERIAL, SEQUENCIAL_PRODUTO,"
                    " CODIGO_EMPRESA, DATA_MOVIMENTO, QUANTIDADE, PESO)"
                    " SELECT 990000 + " + p + ", PR.CODIGO_MATERIAL, " + p + ", 2, TRUNC(SYSDATE) - 1, " +
                    std::to_string(caixas) + " + NVL((SELECT SUM(R.QUANTIDADE_RESERVADA) FROM MERIX_VEN.ESTOQUE_RESERVADO R,"
                    " MERIX_VEN.PEDIDO PE WHERE R.SEQUENCIAL_PRODUTO_PRINCIPAL = " + p +
                    " AND PE.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO AND PE.CODIGO_EMPRESA = 2 AND PE.SITUACAO IN ('E', 'A')"
                    " AND NVL(PE.DATA_ENTREGA, PE.DATA_EMISSAO) < TRUNC(SYSDATE) + 1), 0), " +
                    std::to_string(kg) + " + NVL((SELECT SUM(R.QUANTIDADE_RESERVADA_PESO) FROM MERIX_VEN.ESTOQUE_RESERVADO R,"
                    " MERIX_VEN.PEDIDO PE WHERE R.SEQUENCIAL_PRODUTO_PRINCIPAL = " + p +
                    " AND PE.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO AND PE.CODIGO_EMPRESA = 2 AND PE.SITUACAO IN ('E', 'A')"
                    " AND NVL(PE.DATA_ENTREGA, PE.DATA_EMISSAO) < TRUNC(SYSDATE) + 1), 0)"
                    " FROM MERIX_VEN.PRODUTO PR WHERE PR.SEQUENCIAL_PRODUTO = " + p);
    }
    // Writes the cut columns directly and leaves QUANTIDADE alone: after Corta(item, 10) an item
    // of 60 kg still stores 60. Tests that need the reduced quantity must set it themselves or cut
    // through the dialog.
    void Corta(double item, double quantidade, double resgatada = 0) {
        owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = " + std::to_string(quantidade) +
                    ", QUANTIDADE_RESGATADA = " + std::to_string(resgatada) +
                    ", DATA_CORTE = SYSDATE, USUARIO_CORTE = 'ANA' WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                    std::to_string(int(item)));
    }
    // Returns the texts of the whole message log in order, so comparing with a one-element vector
    // also proves that no further message appeared.
    std::vector<std::string> Textos() {
        std::vector<std::string> v;
        for (const auto& m : ui::Messages::log()) v.push_back(m.text);
        return v;
    }
    // Order and client are set before FormShow, which fills the lists from them. The handler is
    // called directly, so no modal loop runs and the test keeps control.
    void Lista(TF_DigitacaoPedidoListaCortesProdutos& f, double pedido = 51004) {
        f.SequencialPedido = pedido;
        f.CodigoCliente = 501;
        f.FormShow();
    }
    // Finds the row by item id, so the tests do not depend on the grid's sort order. It searches
    // only the rows shown, and returns -1 for an item that is filtered out or not pending; check
    // that before using the result as a row.
    int Linha(TF_DigitacaoPedidoListaCortesProdutos& f, double item) {
        for (int r = 0; r < f.grdPendentes->rowCountShown(); ++r)
            if (f.grdPendentes->rowValue(r, "SEQUENCIAL_ITEM_PEDIDO").asFloat() == item) return r;
        return -1;
    }
};

// One attempt to cut: the item's state before, what the clerk enters, and what must be stored
// afterwards. For a refusal the values afterwards equal those before.
struct CasoCorte {
    const char* name;
    int produto;
    double quantidade;
    const char* justificativa;
    double corteAntes, resgatadaAntes;
    const char* mensagem;  // refusal, or null
    double quantidadeDepois, corteDepois;
    // 1 once the cut leaves nothing of the item to ship, otherwise 0.
    int expedido;
};

// WithParamInterface is used instead of TestWithParam because Cortes already brings the gtest Test
// base; a second one would make the class ambiguous.
class CorteProduto : public Cortes, public ::testing::WithParamInterface<CasoCorte> {};

}  // namespace

TEST_P(CorteProduto, CutsOnlyWhatTheChecksAllow) {
    const CasoCorte& c = GetParam();
    const double item = Item(51004, c.produto);
    // The earlier cut is stored before the window opens, so that FormShow finds it.
    Corta(item, c.corteAntes, c.resgatadaAntes);
    TF_DigitacaoPedidoCorteProduto f;
    f.SequencialItemPedido = item;
    f.FormShow();
    // Product 1 is sold by weight and takes three decimals; product 3 is counted in boxes and
    // takes whole numbers.
    EXPECT_EQ(f.nedtQtdeCortar->Decimals(), c.produto == 1 ? 3 : 0);
    f.nedtQtdeCortar->setValue(c.quantidade);
    f.mmJustificativa->setText(c.justificativa);
    f.btnCortarProdutoClick();
    if (c.mensagem) {
        EXPECT_EQ(Textos(), (std::vector<std::string>{c.mensagem}));
    } else {
        EXPECT_TRUE(Textos().empty());
        EXPECT_EQ(Coluna(item, "JUSTIFICATIVA_CORTE").asString(), c.justificativa);
        EXPECT_EQ(Coluna(item, "USUARIO_CORTE").asString(), "ANA");
        EXPECT_EQ(Coluna(item, "QUANTIDADE_RESGATADA").asFloat(), 0);  // a new cut starts unrecovered
    }
    EXPECT_DOUBLE_EQ(Coluna(item, "QUANTIDADE").asFloat(), c.quantidadeDepois);
    EXPECT_DOUBLE_EQ(Coluna(item, "NVL(QUANTIDADE_CORTE, 0)").asFloat(), c.corteDepois);
    EXPECT_EQ(Coluna(item, "NVL(EXPEDIDO, 0)").asFloat(), c.expedido);
    // A refusal must leave the recovered amount as it was; only an accepted cut resets it.
    EXPECT_EQ(Coluna(item, "NVL(QUANTIDADE_RESGATADA, 0)").asFloat(), c.mensagem ? c.resgatadaAntes : 0);
}

// The earlier cut counts towards the limit: in AcimaDoResto 50.5 kg alone would fit into 60, but
// with the 10 kg already cut it makes 60.5 and is refused. In SegundoCorte 20 kg leave 60 - 20 =
// 40 on the item and raise the cut to 10 + 20 = 30. A justification of blanks counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, CorteProduto,
    ::testing::Values(
        CasoCorte{"Zero", 1, 0, "FALTA", 0, 0, "A quantidade à cortar deve ser maior que zero!", 60, 0, 0},
        CasoCorte{"SemJustificativa", 1, 5, "  ", 0, 0, "A Justificativa deve ser preenchida!", 60, 0, 0},
        CasoCorte{"AcimaDoResto", 1, 50.5, "FALTA", 10, 0,
                  "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item "
                  "do pedido!",
                  60, 10, 0},
        CasoCorte{"ParteDoPeso", 1, 12.5, "FALTA DE TRASEIRO", 0, 0, nullptr, 47.5, 12.5, 0},
        // The whole rest: nothing left to ship.
        CasoCorte{"TodoOResto", 3, 5, "SEM ESTOQUE", 0, 0, nullptr, 0, 5, 1},
        // A second cut adds to the cut and starts its recovery over.
        CasoCorte{"SegundoCorte", 1, 20, "MAIS FALTA", 10, 3, nullptr, 40, 30, 0}),
    [](const ::testing::TestParamInfo<CasoCorte>& i) { return std::string(i.param.name); });

// The pending cut in both units: 12.5 kg at 2.5 kg a box is 5 boxes; without any weight a weight
// cut shows no box count; "Meu Pedido" lists only the current order's cuts.
TEST_F(Cortes, PendingListShowsTheCutInBothUnits) {
    const double peso = Item(51004, 1), caixas = Item(51004, 3), outro = Item(51001, 1);
    Corta(peso, 12.5);
    // The average weight is set on this item only, so the other cut of product 1 has none to
    // convert with.
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET PESO_MEDIO_ESTOQUE = 2.5 WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                std::to_string(int(peso)));
    Corta(caixas, 2);
    owner->exec("UPDATE MERIX_VEN.PRODUTO SET PESO_LIQUIDO = 12 WHERE SEQUENCIAL_PRODUTO = 3");
    Corta(outro, 7);
    // With the product's own weight gone too, the cut of order 51001 has no weight to divide by,
    // and its box count must be NULL rather than zero.
    owner->exec("UPDATE MERIX_VEN.PRODUTO SET PESO_LIQUIDO = NULL WHERE SEQUENCIAL_PRODUTO = 1");
    Estoque(1, 3, 40);
    TF_DigitacaoPedidoListaCortesProdutos f;
    Lista(f);
    ASSERT_EQ(f.grdPendentes->rowCountShown(), 3);
    auto valor = [&](double item, const char* campo) { return f.grdPendentes->rowValue(Linha(f, item), campo); };
    EXPECT_DOUBLE_EQ(valor(peso, "PESO_CORTE").asFloat(), 12.5);
    EXPECT_DOUBLE_EQ(valor(peso, "QTDE_CORTE").asFloat(), 5);
    EXPECT_DOUBLE_EQ(valor(peso, "VALOR_TOTAL_ITEM").asFloat(), 375);  // 12.5 kg at 30.00
    EXPECT_DOUBLE_EQ(valor(peso, "DISPONIVEL_PESO").asFloat(), 40);
    // 2 boxes at the product's 12 kg make 24 kg.
    EXPECT_DOUBLE_EQ(valor(caixas, "PESO_CORTE").asFloat(), 24);
    EXPECT_DOUBLE_EQ(valor(caixas, "QTDE_CORTE").asFloat(), 2);
    EXPECT_TRUE(valor(outro, "QTDE_CORTE").isNull());
    EXPECT_TRUE(f.btnRecuperar->isEnabled());

    // Changing the filter must refresh the grid by itself; FormShow is not called again.
    f.rdgTipoFiltro->setItemIndex(1);
    ASSERT_EQ(f.grdPendentes->rowCountShown(), 2);
    EXPECT_EQ(Linha(f, outro), -1);
}

// A cut of order 51001 recovered into order 51004: into its item of the product, limited by the
// stock, the rest in a second step once the stock grew; a product the order lacks gets a new item.
TEST_F(Cortes, RecoveryTakesWhatTheStockCoversIntoTheCurrentOrder) {
    const double origem = Item(51001, 1), destino = Item(51004, 1);
    Corta(origem, 20);
    // An item cut entirely: quantity 0 of an original 4. Its unit, prices and shipping mode are
    // distinctive so that the copy in the other order can be recognised.
    owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                " TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA,"
                " MODO_EMBARQUE) VALUES (95001, 51001, 2, 'U', 0, 4, 20, 21, 'B')");
    Corta(95001, 4);
    // Less than the 20 kg cut, so the stock is the limit for product 1; product 2 has 10 boxes for
    // a cut of 4.
    Estoque(1, 3, 12);
    Estoque(2, 10, 100);
    // Each recovery uses a fresh window, which reads the stock and the cuts as they are by then. A
    // failed ASSERT leaves only this lambda, and the test goes on after it.
    auto recupera = [&](std::initializer_list<double> itens) {
        TF_DigitacaoPedidoListaCortesProdutos f;
        Lista(f);
        for (double i : itens) {
            ASSERT_GE(Linha(f, i), 0) << i;
            f.Marca(Linha(f, i), true);
        }
        f.btnRecuperarClick();
    };
    recupera({origem, 95001});
    EXPECT_TRUE(Textos().empty());
    EXPECT_DOUBLE_EQ(Coluna(destino, "QUANTIDADE").asFloat(), 72);  // 60 + the 12 kg in stock
    EXPECT_DOUBLE_EQ(Coluna(origem, "QUANTIDADE_RESGATADA").asFloat(), 12);
    // Products 1 and 3 were there already; only product 2 added a row, as product 1 went into its
    // existing item.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").asFloat(), 3);
    EXPECT_EQ(scalar("SELECT QUANTIDADE || ' ' || TIPO_UNIDADE_MEDIDA || ' ' || VALOR_UNITARIO || ' ' ||"
                     " VALOR_UNITARIO_TABELA || ' ' || MODO_EMBARQUE FROM MERIX_VEN.ITEM_PEDIDO"
                     " WHERE SEQUENCIAL_PEDIDO = 51004 AND SEQUENCIAL_PRODUTO = 2")
                  .asString(),
              "4 U 20 21 B");
    EXPECT_DOUBLE_EQ(Coluna(95001, "QUANTIDADE_RESGATADA").asFloat(), 4);

    // The rest: 8 kg still pending, recovered once the stock covers it.
    Estoque(1, 5, 100);
    {
        TF_DigitacaoPedidoListaCortesProdutos f;
        Lista(f);
        // Item 95001 was recovered in full and has left the list; the other cut has 20 - 12 = 8 kg
        // to go.
        ASSERT_EQ(f.grdPendentes->rowCountShown(), 1);
        EXPECT_DOUBLE_EQ(f.grdPendentes->rowValue(0, "PESO_CORTE").asFloat(), 8);
    }
    recupera({origem});
    // 72 + 8: this time the rest of the cut is the limit, not the 100 kg in stock.
    EXPECT_DOUBLE_EQ(Coluna(destino, "QUANTIDADE").asFloat(), 80);
    EXPECT_DOUBLE_EQ(Coluna(origem, "QUANTIDADE_RESGATADA").asFloat(), 20);
    TF_DigitacaoPedidoListaCortesProdutos f;
    Lista(f);
    EXPECT_EQ(f.grdPendentes->rowCountShown(), 0);
    EXPECT_FALSE(f.btnRecuperar->isEnabled());
}

// Selected without stock: counted (no empty-selection warning) and left pending; nothing selected:
// the warning. Discarding moves the selected cuts to the discarded list after Yes only.
TEST_F(Cortes, RecoveryWithoutStockAndDiscard) {
    const double origem = Item(51001, 1);
    Corta(origem, 20);
    Estoque(1, 0, 0);
    {
        TF_DigitacaoPedidoListaCortesProdutos f;
        Lista(f);
        f.btnRecuperarClick();
        EXPECT_EQ(Textos(), (std::vector<std::string>{"Não há itens selecionados para recuperar!"}));
        // Cleared so that the check after the second attempt does not see the first one's warning.
        ui::Messages::clearLog();
        f.btnSelecionarTodosClick();
        f.btnRecuperarClick();
        EXPECT_TRUE(Textos().empty());
    }
    EXPECT_EQ(Coluna(origem, "NVL(QUANTIDADE_RESGATADA, 0)").asFloat(), 0);

    // No comes first because it leaves the cut pending for the second round; after Yes there would
    // be nothing left to discard.
    for (auto resposta : {ui::mrNo, ui::mrYes}) {
        ui::Messages::clearLog();
        TF_DigitacaoPedidoListaCortesProdutos f;
        Lista(f);
        // Nothing is selected in a newly opened list, so inverting the selection selects its
        // single row.
        f.btnInverterSelecaoClick();
        // The answer is queued before the click, because the question is asked and answered inside
        // the handler.
        ui::Messages::answer(resposta);
        f.btnDescartarClick();
        EXPECT_EQ(Coluna(origem, "USUARIO_DESCARTE").isNull(), resposta == ui::mrNo);
        EXPECT_EQ(f.grdPendentes->rowCountShown(), resposta == ui::mrNo ? 1 : 0);
        EXPECT_EQ(f.grdDescartados->rowCountShown(), resposta == ui::mrNo ? 0 : 1);
    }
}

// ---------------------------------------------------------------------------------------------
// From the order detail window

#include "ListaPedidosTest.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"

namespace {

class CortesDoDetalhe : public ListaPedidosTest {
protected:
    void SetUp() override {
        ListaPedidosTest::SetUp();
        // The setting has to be stored before AbreParametros reads the parameters; the cut buttons
        // depend on it.
        owner->exec("UPDATE MERIX_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 2");
        lista->AbreParametros(2);
        lista->origem = "CA";
        // The open order: its item buttons are enabled.
        ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(51001.0)));
        d = new TF_DigitacaoPedidoDetalhe(lista);
        F_DigitacaoPedidoDetalhe = d;
        d->MainTable = &lista->MainTable;
        // The row is put in edit before FormShow, which sets up the controls according to the
        // table's state.
        lista->MainTable.Edit();
        d->FormShow();
    }
    void TearDown() override {
        // The window points into the list's MainTable, so it is freed before the base class takes
        // the list down. The check covers a SetUp that stopped at its ASSERT before creating the
        // window.
        if (d) d->Free();
        F_DigitacaoPedidoDetalhe = nullptr;
        ListaPedidosTest::TearDown();
    }
    TF_DigitacaoPedidoDetalhe* d = nullptr;
};

}  // namespace

// An item with lots is in shipment and cannot be cut; the message names the product.
TEST_F(CortesDoDetalhe, ItemsWithLotsCannotBeCut) {
    // These items belong to order 51004 while the window shows 51001: the check goes by the item
    // id it is given, not by the window's current row.
    const double peso = scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004"
                               " AND SEQUENCIAL_PRODUTO = 1").asFloat();
    const double caixa = scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004"
                                " AND SEQUENCIAL_PRODUTO = 3").asFloat();
    // Lots of both items are removed first, so the single row inserted next is the only difference
    // between them.
    owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (" +
                std::to_string(int(peso)) + ", " + std::to_string(int(caixa)) + ")");
    owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (9901, " +
                std::to_string(int(peso)) + ")");
    ui::Messages::clearLog();
    // The product name passed in is a dummy; the expected message carries the code and description
    // of the item's real product.
    EXPECT_FALSE(d->ValidaCorteProduto("qualquer", peso));
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log()[0].text, "ATENÇÃO: O produto 1010 - CARNE BOVINA TRASEIRO RESFRIADO encontra-se em "
                                           "expedição! Não será possível realizar o corte de produtos.");
    EXPECT_TRUE(d->ValidaCorteProduto("qualquer", caixa));
}

// The buttons open their dialogs; closing the cut list still reloads the items, and the payment
// button shows the order's history.
TEST_F(CortesDoDetalhe, ButtonsOpenTheirDialogs) {
    std::string aberta;
    // The dialogs are modal, so a click returns only once the dialog is closed. The watch must
    // therefore exist before the click; it notes the window's name and then closes it.
    auto fecha = [&aberta](QWidget* w) {
        aberta = w->objectName().toStdString();
        w->close();
    };
    ASSERT_TRUE(d->btnListaCortesProdutos->isEnabled());
    {
        modal::Watch w(fecha);
        d->btnListaCortesProdutos->Click();
        EXPECT_TRUE(w.fired());
    }
    EXPECT_EQ(aberta, "F_DigitacaoPedidoListaCortesProdutos");
    // The global pointer must be cleared once the dialog is gone, or later code would find a
    // window that no longer exists.
    EXPECT_EQ(F_DigitacaoPedidoListaCortesProdutos, nullptr);
    EXPECT_TRUE(d->Q_Item_Pedido.Active());
    {
        modal::Watch w(fecha);
        d->btnCortarProdutoPedido->Click();
        EXPECT_TRUE(w.fired());
    }
    EXPECT_EQ(aberta, "F_DigitacaoPedidoCorteProduto");
    {
        modal::Watch w(fecha);
        d->btnSituacaoPagamento->Click();
        EXPECT_TRUE(w.fired());
    }
    EXPECT_EQ(aberta, "F_HistoricoTransacaoPagamento");
}
