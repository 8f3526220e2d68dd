// The price release of an item from the order detail window (order 51001, the beef item): the
// release made for this item is opened before a general one, another item's never; without one
// a new release starts with the order's and the item's data; a mix not reached refuses.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/tests/ModalHelpers.h"
#include "orderpatch/pricing/U_LiberacaoPreco.h"
#include "orderpatch/pricing/U_LiberacaoPrecoDetalhe.h"
#include "orderpatch/orders/tests/CicloPedidoTest.h"

class PedidoLiberacaoPrecoTest : public CicloPedidoTest {
protected:
    // A release of the order's client, agent, table and company for the beef, dated the order's day.
    void liberacao(int id, const std::string& item) {
        owner->exec("INSERT INTO MERIX_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
                    " CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO,"
                    " DATA_VENCIMENTO, SEQUENCIAL_ITEM_PEDIDO, USUARIO) VALUES (" + std::to_string(id) +
                    ", 2, 501, 7, 1, 1, 30, 28, TRUNC(SYSDATE), " + item + ", 'ANA')");
    }
    std::string itemCarne() { return itemDe(1); }
    std::string itemDe(int produto) {
        return scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001"
                      " AND SEQUENCIAL_PRODUTO = " + std::to_string(produto))
            .asString();
    }
    struct Aberta {
        bool abriu = false;
        db::DataSetState estado = db::dsInactive;
        double id = 0;
        TLiberacaoTelaPedido dados;
    };
    // Presses the button on the beef item; what the release window showed (it is left unsaved).
    Aberta libera() {
        Aberta r;
        abre(51001);
        db::Query& itens = d->Q_Item_Pedido;
        for (itens.First(); !itens.Eof(); itens.Next())
            if (itens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsString() == itemCarne()) break;
        modal::Watch w([&](QWidget*) {
            TF_LiberacaoPrecoDetalhe& janela = *d->F_LiberacaoPreco->Detalhe;
            r.abriu = true;
            r.estado = janela.MainTable->State();
            r.id = d->F_LiberacaoPreco->MainTable.FieldByName("ID_LIBERACAO_PRECO").AsFloat();
            if (!janela.vLiberacaoTelaPedido.empty()) r.dados = janela.vLiberacaoTelaPedido.front();
            janela.MainTable->Cancel();
            janela.B_Sair->Click();
        });
        ui::Messages::clearLog();
        d->btnLiberarPrecoVendaClick();
        QApplication::processEvents();
        EXPECT_TRUE(d->F_LiberacaoPreco->Detalhe->vLiberacaoTelaPedido.empty());
        return r;
    }
};

TEST_F(PedidoLiberacaoPrecoTest, ThisItemsReleaseBeforeAGeneralOneAndNeverAnotherItems) {
    liberacao(61901, "NULL");
    liberacao(61902, itemCarne());
    liberacao(61903, itemDe(3));  // the liver's, of the same product key on purpose below
    owner->exec("UPDATE MERIX_VEN.LIBERACAO_PRECO SET SEQUENCIAL_PRODUTO = 1 WHERE ID_LIBERACAO_PRECO = 61903");
    Aberta a = libera();
    ASSERT_TRUE(a.abriu);
    EXPECT_EQ(a.estado, db::dsEdit);
    EXPECT_EQ(a.id, 61902);
    EXPECT_DOUBLE_EQ(a.dados.PRECO_LIBERADO, 30);  // the item's unit price
    EXPECT_EQ(a.dados.CODIGO_EMPRESA, 0);           // only the price is handed to a change

    owner->exec("DELETE FROM MERIX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 61902");
    a = libera();
    EXPECT_EQ(a.id, 61901);

    // Without a matching release: a new one with the order's and the item's data.
    owner->exec("DELETE FROM MERIX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 61901");
    a = libera();
    ASSERT_TRUE(a.abriu);
    EXPECT_EQ(a.estado, db::dsInsert);
    EXPECT_EQ(a.dados.CODIGO_EMPRESA, 2);
    EXPECT_EQ(a.dados.CODIGO_CLIENTE, m().FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat());
    EXPECT_EQ(a.dados.CODIGO_REPRESENTANTE, m().FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat());
    EXPECT_EQ(a.dados.SEQUENCIAL_TABELA_PRECO, 1);
    EXPECT_DOUBLE_EQ(a.dados.PRECO_LIBERADO, 30);
    EXPECT_EQ(a.dados.PRECO_ANTERIOR, 0);
    EXPECT_EQ(a.dados.PESO_MINIMO_LIBERACAO, 0);  // neither a mix nor a quantity per item
    EXPECT_EQ(std::to_string(int64_t(a.dados.SEQUENCIAL_ITEM_PEDIDO)), itemCarne());
    EXPECT_EQ(a.dados.CODIGO_CONDICAO_PAGAMENTO, m().FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString());
}

TEST_F(PedidoLiberacaoPrecoTest, AMixNotReachedRefusesAndNoItemsDoNothing) {
    abre(51001);
    m().FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(1);
    ui::Messages::clearLog();
    d->btnLiberarPrecoVendaClick();
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero");
    m().Cancel();

    owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001");
    abre(51001);
    ui::Messages::clearLog();
    d->btnLiberarPrecoVendaClick();
    EXPECT_TRUE(ui::Messages::log().empty());
}
