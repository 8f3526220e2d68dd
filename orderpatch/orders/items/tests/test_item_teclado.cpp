// The order item window at the keyboard: Tab reaches each control where it stands on its tab,
// the radio groups among them, as the clerk keys an item from the top down.
#include <QApplication>
#include <QRadioButton>

#include "framework/tests/Caminhada.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/tests/ListaPedidosTest.h"

namespace {

class ItemTecladoTest : public ListaPedidosTest {
protected:
    void SetUp() override {
        ListaPedidosTest::SetUp();
        CadastroPostal();
        lista->origem = "CA";
    }

    // The item window of a new row of the demo's open order 51001, up for `passo`.
    void noItemNovo(const std::function<void(TF_DigitacaoPedidoDetalheProduto*)>& passo) {
        ASSERT_TRUE(walk::escolhe(lista->ComboCampo, QStringLiteral("Número Pedido")));
        walk::digita(lista->Word_Search, QStringLiteral("51001"));
        walk::clica(lista->B_Localiza);
        ASSERT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 51001);
        walk::Modal detalhe([&](QWidget*) {
            TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
            walk::Modal item([&](QWidget*) {
                TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
                passo(j);
                walk::clica(j->B_Sair);
            });
            walk::clica(d->B_Adiciona);
            EXPECT_TRUE(item.viu());
            ui::Messages::answer(ui::mrNo);
            walk::clica(d->B_Sair);
        });
        walk::clica(lista->B_Altera);
        ASSERT_TRUE(detalhe.viu());
    }
};

// The group a control belongs to among the radio groups, else the control itself.
QWidget* lugar(QWidget* w, std::initializer_list<QWidget*> grupos) {
    for (QWidget* g : grupos)
        if (w && g->isAncestorOf(w)) return g;
    return w;
}

// From the quantity, Tab goes through the unit type and the shipping mode before the unit price,
// and Shift+Tab from the price comes back through them: the groups' buttons keep their place.
TEST_F(ItemTecladoTest, TabPassesTheRadioGroupsWhereTheyStand) {
    std::vector<QWidget*> frente, tras;
    noItemNovo([&](TF_DigitacaoPedidoDetalheProduto* j) {
        const std::initializer_list<QWidget*> grupos{j->dbRgTipoUnidadeMedida, j->VuzuzeDBRadioGroup2};
        walk::preenche(j->Codigo_Produto, QStringLiteral("60001"));
        walk::digita(j->DBEdit2, QStringLiteral("5"));
        for (int i = 0; i < 3; ++i) {
            walk::tab();
            frente.push_back(lugar(walk::foco(), grupos));
        }
        walk::clica(j->DBEdit3);
        for (int i = 0; i < 2; ++i) {
            walk::tecla(Qt::Key_Backtab, Qt::ShiftModifier);
            tras.push_back(lugar(walk::foco(), grupos));
        }
        const std::vector<QWidget*> esperado{j->dbRgTipoUnidadeMedida, j->VuzuzeDBRadioGroup2, j->DBEdit3};
        EXPECT_EQ(frente, esperado);
        EXPECT_EQ(tras, (std::vector<QWidget*>{j->VuzuzeDBRadioGroup2, j->dbRgTipoUnidadeMedida}));
    });
}

}  // namespace
