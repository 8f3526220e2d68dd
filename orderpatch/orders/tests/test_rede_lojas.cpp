// The store-chain selection of an order: which stores it offers, what a check refuses, and which
// store column each chosen store takes in the order's distribution rows.
#include <gtest/gtest.h>

#include "OrdersTest.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/ui/Dispatch.h"

namespace {

// Order 51002 of the network's head office 503: stores 504, 5501 and the blocked 5502.
class RedeLojas : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        // The head office names itself as head office in the demo; these cases offer its stores only.
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET CGC_MATRIZ = NULL WHERE CODIGO_CLIENTE = 503");
    }
    int Linha(TF_DigitacaoPedidoDetalhesRedeLojas& f, double loja) {
        for (int r = 0; r < f.cxGridRedesLojasDBTV->rowCountShown(); ++r)
            if (f.cxGridRedesLojasDBTV->rowValue(r, "CODIGO_CLIENTE").asFloat() == loja) return r;
        ADD_FAILURE() << "store " << loja << " not listed";
        return -1;
    }
    // Checks or unchecks through the handler as the grid does; whether it was refused.
    bool Marca(TF_DigitacaoPedidoDetalhesRedeLojas& f, double loja, bool marcado) {
        try {
            f.cxGridRedesLojasDBTVSELECIONADOPropertiesChange(Linha(f, loja), marcado);
            return true;
        } catch (const ui::EAbort&) {
            return false;
        }
    }
    // Store code per column on every distribution row of the order: empty when rows disagree.
    std::map<int, double> Colunas() {
        std::map<int, double> m;
        db::Query q("Data_Base");
        q.SQL.setText(pedido::SqlLocalizaColuna());
        q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(51002);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int c = q.FieldByName("COLUNA").AsInteger();
            m[c] = q.FieldByName("CODIGO_CLIENTE").AsFloat();
            const std::string col = pedido::ColunaLojaDistribuicao(c);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D, MERIX_VEN.ITEM_PEDIDO I"
                             " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = 51002"
                             " AND D." + col + " = " + std::to_string(int(m[c])))
                          .asFloat(),
                      2)
                << col;
        }
        return m;
    }
    double Linhas() {
        return scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D, MERIX_VEN.ITEM_PEDIDO I"
                      " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = 51002")
            .asFloat();
    }
    std::vector<std::string> Erros() {
        std::vector<std::string> v;
        for (const auto& m : ui::Messages::log()) v.push_back(m.text);
        return v;
    }
};

}  // namespace

// Two stores checked at once take two columns; the blocked store is refused and stays unchecked.
TEST_F(RedeLojas, NewStoresTakeTheLowestFreeColumns) {
    TF_DigitacaoPedidoDetalhesRedeLojas f;
    f.SequencialPedido = 51002;
    f.FormShow();
    ASSERT_EQ(f.cxGridRedesLojasDBTV->rowCountShown(), 3);
    EXPECT_EQ(f.qtdeAdicionada, 0);
    EXPECT_EQ(f.cxGridRedesLojasDBTV->rowValue(Linha(f, 5502), "DESCRICAO_SIT_CLIENTE").asString(), "Bloqueado");
    EXPECT_EQ(f.cxGridRedesLojasDBTV->rowValue(Linha(f, 5501), "DESCRICAO_SIT_CLIENTE").asString(), "Desbloqueado");
    EXPECT_FALSE(Marca(f, 5502, true));
    EXPECT_EQ(Erros(), (std::vector<std::string>{"ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."}));
    EXPECT_EQ(f.cxGridRedesLojasDBTV->rowValue(Linha(f, 5502), "SELECIONADO").asFloat(), 0);
    EXPECT_TRUE(Marca(f, 504, true));
    EXPECT_TRUE(Marca(f, 5501, true));
    EXPECT_EQ(f.qtdeAdicionada, 2);
    f.B_AdicionarClick();
    EXPECT_EQ(Linhas(), 2);  // one distribution row per item
    EXPECT_EQ(Colunas(), (std::map<int, double>{{1, 504}, {2, 5501}}));
}

// Stores already assigned come first, checked; a deselected store frees its column for the next
// new one; unchecking every store removes the order's distribution rows.
TEST_F(RedeLojas, AssignedStoresComeFirstAndUncheckingAllRemovesTheRows) {
    owner->exec("INSERT INTO MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO,"
                " CODIGO_CLIENTE_1, CODIGO_CLIENTE_3) SELECT 900 + SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_ITEM_PEDIDO,"
                " 5502, 5501 FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51002");
    {
        TF_DigitacaoPedidoDetalhesRedeLojas f;
        f.SequencialPedido = 51002;
        f.FormShow();
        EXPECT_EQ(f.qtdeAdicionada, 2);
        std::vector<double> ordem;
        for (int r = 0; r < 3; ++r) ordem.push_back(f.cxGridRedesLojasDBTV->rowValue(r, "CODIGO_CLIENTE").asFloat());
        EXPECT_EQ(ordem, (std::vector<double>{5502, 5501, 504}));
        // The blocked store stays checked and can be unchecked, not checked again.
        EXPECT_TRUE(Marca(f, 5502, false));
        EXPECT_FALSE(Marca(f, 5502, true));
        EXPECT_TRUE(Marca(f, 504, true));
        f.B_AdicionarClick();
        EXPECT_EQ(Colunas(), (std::map<int, double>{{1, 504}, {3, 5501}}));
    }
    TF_DigitacaoPedidoDetalhesRedeLojas f;
    f.SequencialPedido = 51002;
    f.FormShow();
    EXPECT_TRUE(Marca(f, 504, false));
    EXPECT_TRUE(Marca(f, 5501, false));
    EXPECT_EQ(f.qtdeAdicionada, 0);
    f.B_AdicionarClick();
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(RedeLojas, TheFiftyFirstStoreIsRefused) {
    TF_DigitacaoPedidoDetalhesRedeLojas f;
    f.SequencialPedido = 51002;
    f.FormShow();
    f.qtdeAdicionada = 50;  // fifty stores already chosen
    EXPECT_FALSE(Marca(f, 504, true));
    EXPECT_EQ(Erros(), (std::vector<std::string>{
                           "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."}));
    EXPECT_EQ(f.qtdeAdicionada, 50);
    EXPECT_EQ(f.cxGridRedesLojasDBTV->rowValue(Linha(f, 504), "SELECIONADO").asFloat(), 0);
    f.qtdeAdicionada = 49;
    EXPECT_TRUE(Marca(f, 504, true));
    EXPECT_EQ(f.qtdeAdicionada, 50);
}
