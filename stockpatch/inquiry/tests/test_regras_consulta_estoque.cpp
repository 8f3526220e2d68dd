/*
 * Checks the stock inquiry's display and input rules as plain function calls, with no form or
 * database behind them. Colours, warehouse codes and filter panels run through tables of cases,
 * where each failure prints the input that caused it. The band functions take the bands as they
 * stand and return the new ones, so those tests choose the starting bands with care and feed one
 * result into the next call to follow a change of base.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "stockpatch/inquiry/RegrasConsultaEstoque.h"

using namespace consulta_estoque;

// Field names match in either case. Zero is what separates the groups: black for stock, available
// and quota balance, white for orders and quota sales. A negative is red only in the first group
// (-5 in ESTOQUE_CAIXA) and black in the second (-1 in PEDIDO_PESO). No value, or a field outside
// both groups, gives no style.
TEST(RegrasConsultaEstoque, ColouringByFieldAndValue) {
    struct Caso {
        const char* campo;
        std::optional<double> valor;
        Estilo esperado;
    } casos[] = {
        {"ESTOQUE_CAIXA", -5, Estilo::Vermelho},
        {"estoque_peso", 0, Estilo::Preto},
        {"DISPONIVEL_PESO_PRODUCAO", 12.5, Estilo::Preto},
        {"DISPONIVEL_CAIXA", std::nullopt, Estilo::Nenhum},
        {"PEDIDO_CAIXA", 0, Estilo::Branco},
        {"PEDIDO_PESO", -1, Estilo::Preto},
        {"PEDIDO_PESO", 3, Estilo::Preto},
        {"cota_peso_disponivel", -0.5, Estilo::Vermelho},
        {"cota_caixa", 0, Estilo::Preto},
        {"cota_caixa_venda", 0, Estilo::Branco},
        {"cota_peso_venda", -2, Estilo::Preto},
        {"COTA_CAIXA_CAMPANHA", -2, Estilo::Nenhum},
        {"PRECO_MEDIO", -2, Estilo::Nenhum},
        {"PRODUCAO_DIA_PESO", 0, Estilo::Nenhum},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EstiloCelula(c.campo, c.valor), c.esperado) << c.campo << " " << c.valor.value_or(-999);
}

// A memo with no code in it means {0}, the same as a typed 0. Lines are trimmed, blank ones
// skipped, and a repeated code keeps its first place: 1, 2, 1 gives {1, 2}.
TEST(RegrasConsultaEstoque, WarehouseCodesFromTheMemo) {
    struct Caso {
        const char* memo;
        std::vector<double> esperado;
    } casos[] = {
        {"", {0}},
        {"  \n \r\n", {0}},
        {"0", {0}},
        {"1", {1}},
        {"1\n2\n1\n", {1, 2}},
        {" 2 \r\n\r\n 3", {2, 3}},
        {"99", {99}},  // an unknown code is dropped later, against the warehouse table
    };
    for (const Caso& c : casos) EXPECT_EQ(CodigosAlmoxarifado(c.memo), c.esperado) << c.memo;
}

// One bad line refuses the whole memo, even after good ones, and 3,5 with a comma is not a number
// here. The message must hold a quote mark.
TEST(RegrasConsultaEstoque, ANonNumericMemoLineStopsTheList) {
    for (const char* memo : {"1\nabc", "1x", "2\n3,5\n"}) {
        try {
            CodigosAlmoxarifado(memo);
            ADD_FAILURE() << memo;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find('\''), std::string::npos) << e.what();
        }
    }
}

TEST(RegrasConsultaEstoque, BandsOfEachBase) {
    std::array<bool, 12> todas;
    todas.fill(true);
    std::array<bool, 12> nenhuma{};

    // Physical: 0,1,2,4,6 shown, 5 and 7-10 hidden; band 3 keeps whatever it had.
    for (bool producao : {false, true}) {
        // Starting once from all hidden and once from all shown proves that the other bands
        // checked do not depend on what was there before.
        std::array<bool, 12> antes = producao ? todas : nenhuma;
        auto b = BandasProduto(Base::Fisico, antes);
        EXPECT_TRUE(b[0] && b[1] && b[2] && b[4] && b[6]);
        EXPECT_FALSE(b[5] || b[7] || b[8] || b[9] || b[10]);
        EXPECT_EQ(b[3], producao);
    }
    // Quota: 0 and 7-10 shown, 1-6 hidden.
    auto c = BandasProduto(Base::Cota, todas);
    EXPECT_TRUE(c[0] && c[7] && c[8] && c[9] && c[10]);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(c[i]) << i;

    // Back from quota to physical: the day's production stays hidden, band 6 shows.
    auto volta = BandasProduto(Base::Fisico, c);
    // Physical leaves band 3 as it finds it, and quota had just hidden it.
    EXPECT_FALSE(volta[3]);
    EXPECT_TRUE(volta[6]);
    EXPECT_FALSE(volta[5]);
}

// Bands 5 and 6 take turns in the physical base: the box ticked shows 5, unticked shows 6. Quota
// hides both, even with the box ticked and both shown before.
TEST(RegrasConsultaEstoque, ProductionCheckBoxBands) {
    std::array<bool, 12> b{};
    auto marcada = BandasDisponivel(Base::Fisico, true, b);
    EXPECT_TRUE(marcada[5]);
    EXPECT_FALSE(marcada[6]);
    auto livre = BandasDisponivel(Base::Fisico, false, b);
    EXPECT_FALSE(livre[5]);
    EXPECT_TRUE(livre[6]);
    b.fill(true);
    auto cota = BandasDisponivel(Base::Cota, true, b);
    EXPECT_FALSE(cota[5] || cota[6]);
}

// The campaign panel needs more than one campaign, and the region panel needs segmentation R or S.
// The group panel needs the quota base and at least one of those two, so the last case, physical
// with both, goes without it. Only R changes the label, and " R " counts as R.
TEST(RegrasConsultaEstoque, FilterPanels) {
    struct Caso {
        int campanhas;
        const char* segmentacao;
        Base base;
        bool campanha, regiao, grupo;
        const char* rotulo;
    } casos[] = {
        {1, "", Base::Cota, false, false, false, "Setor Venda"},
        {2, "", Base::Cota, true, false, true, "Setor Venda"},
        {1, "P", Base::Cota, false, false, false, "Setor Venda"},
        {1, " R ", Base::Cota, false, true, true, "Região Venda"},
        {1, "S", Base::Cota, false, true, true, "Setor Venda"},
        {3, "R", Base::Fisico, true, true, false, "Região Venda"},
    };
    for (const Caso& c : casos) {
        Filtros f = PaineisFiltro(c.campanhas, c.segmentacao, c.base);
        EXPECT_EQ(f.campanha, c.campanha) << c.segmentacao;
        EXPECT_EQ(f.regiao, c.regiao) << c.segmentacao;
        EXPECT_EQ(f.grupo, c.grupo) << c.segmentacao;
        EXPECT_EQ(f.rotulo, c.rotulo) << c.segmentacao;
    }
}
