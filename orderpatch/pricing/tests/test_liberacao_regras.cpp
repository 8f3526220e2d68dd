// The price release's rules without a database: discount measures, the band walk and the table
// price of a product with its quantity bands and the condition's increase and discount limit.
#include <gtest/gtest.h>

#include <cmath>

#include "orderpatch/pricing/LiberacaoPreco.h"

namespace {

using liberacao::Alcada;
using liberacao::Faixa;
using R = Alcada::Resultado;

// Each case runs ChecaAlcada on an old and a released price. Both ends of a band count as covered:
// 10 to 9.5 is exactly 5% of a 0 to 5 band, and a discount of 0.0001 on 10 is 0.001%, which rounds
// to 0.00 and meets the minimum.
TEST(LiberacaoRegras, BandWalkByPercentAndByValue) {
    const std::vector<Faixa> percentual{{0, 5, "P"}};
    // The "P" limits are compared with the percentage and the "V" limits with the amount. From 5
    // to 4.6 is 8%, above the percent band, but 0.40 lies within 0.10 to 0.50, so one matching
    // band of either type is enough.
    const std::vector<Faixa> percentualEValor{{0, 5, "P"}, {0.10, 0.50, "V"}};
    // The last band's type decides the refusal's wording: 100 to 90 fits neither band, and since
    // "V" comes last the message gives the price with four decimals instead of the percentage.
    const std::vector<Faixa> valorPorUltimo{{0, 2, "P"}, {1, 1.5, "V"}};
    const std::vector<Faixa> comLacuna{{0, 2, "P"}, {5, 8, "P"}};
    struct Caso {
        const char* nome;
        double anterior, liberado;
        const std::vector<Faixa>* faixas;
        bool direito;
        R esperado;
        const char* aviso;
    } casos[] = {
        {"price at the table", 10, 10, &percentual, false, R::SemDesconto, ""},
        {"price above the table", 10, 12, &percentual, false, R::SemDesconto, ""},
        {"discount at the band's maximum", 10, 9.5, &percentual, false, R::NaFaixa, ""},
        {"discount at the band's minimum", 10, 10 - 0.0001, &percentual, false, R::NaFaixa, ""},
        {"percent rounded before the comparison", 10, 8.999, &comLacuna, false, R::Recusada,
         "Usuário não tem permissão de liberação de preço de 10,01%"},
        {"4% of 30 is 1.20: the percent band covers it", 30, 28.8, &percentualEValor, false, R::NaFaixa, ""},
        {"the value band covers what the percent band does not", 5, 4.6, &percentualEValor, false, R::NaFaixa, ""},
        {"after a value band the refusal names the released price", 100, 90, &valorPorUltimo, false, R::Recusada,
         "Usuário não tem permissão de liberação de preço de R$ 90,0000"},
        {"between two bands of a type nothing covers", 100, 97, &comLacuna, false, R::Recusada,
         "Usuário não tem permissão de liberação de preço de 3%"},
        {"outside every band with the right", 100, 97, &comLacuna, true, R::ForaDaFaixa, ""},
        {"no band and no right", 10, 9, nullptr, false, R::Recusada, "Usuário não tem permissão para liberação de preço."},
        {"no band with the right", 10, 9, nullptr, true, R::ForaDaFaixa, ""},
    };
    // Cases with a null faixas pointer use this empty list, which has its own refusal text without
    // a number.
    const std::vector<Faixa> nenhuma;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Declared inside the loop so the count of calls to the callback starts at zero for each
        // case.
        int perguntas = 0;
        Alcada a = liberacao::ChecaAlcada(c.anterior, c.liberado, c.faixas ? *c.faixas : nenhuma, [&] {
            ++perguntas;
            return c.direito;
        });
        EXPECT_EQ(a.resultado, c.esperado);
        EXPECT_EQ(a.aviso, c.aviso);
        // The right is read only when no band covers the discount.
        EXPECT_EQ(perguntas > 0, c.esperado == R::ForaDaFaixa || c.esperado == R::Recusada);
    }
}

TEST(LiberacaoRegras, DiscountMeasuresRoundToTwoDecimals) {
    // The percentage comes from the unrounded difference: 10 to 8.999 is 1.001, giving 10.01%
    // although the amount rounds to 1.
    struct Caso {
        double anterior, liberado, percentual, valor;
    } casos[] = {{30, 28.8, 4, 1.2}, {10, 8.999, 10.01, 1}, {3, 2, 33.33, 1}, {7.777, 7.0, 9.99, 0.78}};
    for (const Caso& c : casos) {
        auto d = liberacao::MedeDesconto(c.anterior, c.liberado);
        // ASSERT stops the test here, because the next lines dereference the result.
        ASSERT_TRUE(d);
        EXPECT_DOUBLE_EQ(d->percentual, c.percentual);
        EXPECT_DOUBLE_EQ(d->valor, c.valor);
    }
    // An equal price gives an empty result, not a discount of zero.
    EXPECT_FALSE(liberacao::MedeDesconto(10, 10));
    EXPECT_FALSE(liberacao::MedeDesconto(0, 5));
}

TEST(LiberacaoRegras, QuantityBandIsTheFirstLimitReachedOrTheLastOneSet) {
    // A default-constructed value marks a limit that is not set.
    const db::Value n;
    struct Caso {
        double quantidade;
        std::array<db::Value, 6> limites;
        // Bands count from 1 while the array counts from 0; with no limit set the answer is still
        // 1.
        int faixa;
    } casos[] = {
        {50, {100.0, 500.0, n, n, n, n}, 1},
        {100, {100.0, 500.0, n, n, n, n}, 1},  // the limit belongs to its band
        {100.5, {100.0, 500.0, n, n, n, n}, 2},
        {900, {100.0, 500.0, n, n, n, n}, 2},  // past the last limit: the last band with one
        {900, {100.0, 200.0, 300.0, 400.0, 500.0, 600.0}, 6},
        {550, {100.0, 200.0, 300.0, 400.0, 500.0, 600.0}, 6},
        {0, {n, n, n, n, n, n}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade);
        EXPECT_EQ(liberacao::FaixaQuantidade(c.quantidade, c.limites), c.faixa);
    }
}

TEST(LiberacaoRegras, TablePriceWithBandsIncreaseAndDiscountLimit) {
    auto item = [](bool varia, double desconto, bool permite, double acrescimo, double limite, double precisao) {
        liberacao::ItemTabela it;
        it.preco = 31;
        it.desconto = desconto;
        it.permiteDesconto = permite;
        // This flag switches on both the band values and the item discount: the first case allows
        // a 10% discount, yet its price stays at 31.
        it.variaUnidadeVendida = varia;
        it.faixa = {100.0, 500.0, db::Value(), db::Value(), db::Value(), db::Value()};
        // Amounts added to the price, matched by position with the limits above. The item discount
        // is taken from the full 31, so band two gives 31 - 3.1 - 1 = 26.9.
        it.valorFaixa = {0, -1, -2, 0, 0, 0};
        it.acrescimo = acrescimo;
        it.limiteDesconto = limite;
        // Decimals kept when the increase and the discount limit become amounts: 2.5% of 31 is
        // 0.775, which becomes 0.8 at one decimal. At zero decimals 3.1 becomes 3 and 1.55 becomes
        // 2, so the last case gives 32.
        it.precisao = precisao;
        return it;
    };
    struct Caso {
        const char* nome;
        liberacao::ItemTabela it;
        double quantidade, preco;
    } casos[] = {
        {"plain price ignores bands and item discount", item(false, 10, true, 0, 0, 2), 900, 31},
        {"first band", item(true, 0, false, 0, 0, 2), 50, 31},
        {"second band", item(true, 0, false, 0, 0, 2), 150, 30},
        {"past the last limit", item(true, 0, false, 0, 0, 2), 900, 30},
        {"item discount only where allowed", item(true, 10, false, 0, 0, 2), 50, 31},
        {"item discount", item(true, 10, true, 0, 0, 2), 150, 31 - 3.1 - 1},
        {"increase rounded to the precision", item(false, 0, false, 3.333, 0, 2), 0, 31 + 1.03},
        {"discount limit rounded to the precision", item(false, 0, false, 0, 2.5, 1), 0, 31 - 0.8},
        {"both", item(false, 0, false, 10, 5, 0), 0, 31 + 3 - 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The tolerance absorbs floating-point noise but still exposes a missed rounding, such as
        // 1.03323 in place of 1.03.
        EXPECT_NEAR(liberacao::PrecoTabela(c.it, c.quantidade), c.preco, 1e-9);
    }
}

TEST(LiberacaoRegras, NumbersWrittenIntoStatementsAreOnlyNumbers) {
    EXPECT_EQ(liberacao::NumeroSQL(501), "501");
    EXPECT_EQ(liberacao::NumeroSQL(-2.5), "-2.5");
    EXPECT_EQ(liberacao::NumeroSQL(0), "0");
    // NaN has no numeric literal in SQL, so it is written as 0 to keep the statement text numeric.
    EXPECT_EQ(liberacao::NumeroSQL(std::nan("")), "0");
}

}  // namespace
