#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <QPointer>

#include "framework/LibraryFrame.h"
#include "orderpatch/orders/tests/OrdersTest.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"

// The inquiry over the demo stock, as the demo's sales user ANA.
class ConsultaEstoqueTest : public OrdersTest {
protected:
    void TearDown() override {
        if (janela) janela->Free();
        janela = nullptr;
        OrdersTest::TearDown();
    }
    TF_ConsultaEstoqueVendas* abre() {
        janela = new TF_ConsultaEstoqueVendas();
        janela->Show();
        return janela;
    }
    std::set<double> produtos() {
        std::set<double> s;
        for (janela->Q_Consulta.First(); !janela->Q_Consulta.Eof(); janela->Q_Consulta.Next())
            s.insert(janela->Q_Consulta.FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
        return s;
    }
    TF_ConsultaEstoqueVendas* janela = nullptr;
};

TEST_F(ConsultaEstoqueTest, OpensInPhysicalModeWithTheCompanysWarehouses) {
    exec("update merix_rh.funcionario set base_estoque_comercial = null where username = 'ANA'");
    abre();
    EXPECT_EQ(janela->RG_BaseEstoque->ItemIndex(), 0);
    EXPECT_EQ(janela->Memo1->Text(), "1\n2");
    EXPECT_EQ(produtos().size(), 40u);
    // Liver: 5 boxes below zero, 10 reserved by the waiting and the approved order (the cancelled
    // one's reservation does not count).
    ASSERT_TRUE(janela->Q_Consulta.Locate("SEQUENCIAL_PRODUTO", db::Value(3.0)));
    EXPECT_DOUBLE_EQ(janela->Q_Consulta.FieldByName("ESTOQUE_CAIXA").AsFloat(), -5);
    EXPECT_DOUBLE_EQ(janela->Q_Consulta.FieldByName("PEDIDO_CAIXA").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(janela->Q_Consulta.FieldByName("DISPONIVEL_CAIXA").AsFloat(), -15);
    // The campaign of the demo is in force: its panel shows, the filter group not in physical mode.
    EXPECT_TRUE(janela->Pnl_Campanha->isVisibleTo(janela->Pn_Filtro));
    EXPECT_FALSE(janela->Pn_Filtro->isVisibleTo(janela));
    EXPECT_TRUE(janela->grdFamiliaGrupo->Bands()[8].Visible);
}

TEST_F(ConsultaEstoqueTest, WarehouseMemoNarrowsTheProductsAndDropsUnknownCodes) {
    abre();
    // Products reserved by orders due up to the delivery date show whatever the warehouses; the
    // others only from the listed warehouses (101 is in warehouse 1, 103 in warehouse 2).
    const std::set<double> reservados{1, 3, 105, 107};
    struct Caso {
        const char* memo;
        bool com101, com103;
    } casos[] = {
        {"2", false, true},
        {"1\n1", true, false},
        {"0", false, false},
        {"77", false, false},
        {"2\n77", false, true},
    };
    for (const Caso& c : casos) {
        janela->Memo1->setText(c.memo);
        janela->B_LocalizaClick();
        const std::set<double> p = produtos();
        for (double r : reservados) EXPECT_TRUE(p.count(r)) << c.memo << " " << r;
        EXPECT_EQ(p.count(101) > 0, c.com101) << c.memo;
        EXPECT_EQ(p.count(103) > 0, c.com103) << c.memo;
        if (!c.com101 && !c.com103) {
            EXPECT_EQ(p, reservados) << c.memo;
        }
    }
}

TEST_F(ConsultaEstoqueTest, ANonNumericMemoLineStopsTheSearchBeforeAnyQuery) {
    abre();
    ASSERT_FALSE(janela->Q_Consulta.IsEmpty());
    janela->Memo1->setText("1\nabc");
    EXPECT_THROW(janela->B_LocalizaClick(), std::invalid_argument);
    // The previous rows are still there: nothing was closed or re-run.
    EXPECT_TRUE(janela->Q_Consulta.Active());
    EXPECT_EQ(produtos().size(), 40u);
}

TEST_F(ConsultaEstoqueTest, TheModeIsSavedAndTheNextWindowStartsInIt) {
    abre();
    janela->RG_BaseEstoque->setItemIndex(1);
    EXPECT_EQ(scalar("select base_estoque_comercial from merix_rh.funcionario where username = 'ANA'").asString(), "C");
    auto& b = janela->grdFamiliaGrupo->Bands();
    EXPECT_FALSE(b[1].Visible);
    EXPECT_TRUE(b[7].Visible);
    EXPECT_FALSE(janela->PnlDataEntrega->isVisibleTo(janela));
    EXPECT_TRUE(janela->Pn_Filtro->isVisibleTo(janela));
    janela->Free();
    janela = nullptr;

    abre();
    EXPECT_EQ(janela->RG_BaseEstoque->ItemIndex(), 1);
    EXPECT_FALSE(janela->grdFamiliaGrupo->Bands()[1].Visible);
    janela->RG_BaseEstoque->setItemIndex(0);
    EXPECT_EQ(scalar("select base_estoque_comercial from merix_rh.funcionario where username = 'ANA'").asString(), "F");
    EXPECT_TRUE(janela->grdFamiliaGrupo->Bands()[1].Visible);
    EXPECT_FALSE(janela->Pn_Filtro->isVisibleTo(janela));
}

TEST_F(ConsultaEstoqueTest, LibExitStopsAndFreesAWindowLeftOpen) {
    F_ConsultaEstoqueVendas = new TF_ConsultaEstoqueVendas();
    fw::ExibeJanela(F_ConsultaEstoqueVendas, false);
    ASSERT_NE(F_ConsultaEstoqueVendas, nullptr);
    QPointer<TF_ConsultaEstoqueVendas> aberta(F_ConsultaEstoqueVendas);
    aberta->B_LigaTimer->setChecked(true);
    ASSERT_TRUE(aberta->TimerAtualiacaoAuto->isActive());
    fw::LibExit(false);
    EXPECT_TRUE(aberta.isNull());
    EXPECT_EQ(F_ConsultaEstoqueVendas, nullptr);
}
