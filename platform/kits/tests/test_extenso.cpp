/*
 * Checks the wording of amounts through a table of values and expected texts, then currency names
 * other than the default and the limits of the accepted range. Each table row runs as a test of
 * its own, so one wrong text does not hide the others.
 */
#include "platform/kits/Extenso.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

namespace {

struct Case {
    double value;
    const char* text;
};

class ExtensoTable : public ::testing::TestWithParam<Case> {};

TEST_P(ExtensoTable, SpellsTheAmount) {
    kits::TExtenso e;
    e.Value = GetParam().value;
    EXPECT_EQ(e.Text(), GetParam().text) << "value " << GetParam().value;
}

// The rows sit where the wording changes: singular and plural, "cem" and "cento", "mil" without
// "um", "e" or a comma before the last group, and "de" after whole millions. The last two cover
// rounding: 0.005 is half a cent, which llround takes away from zero to one.
INSTANTIATE_TEST_SUITE_P(
    Reais, ExtensoTable,
    ::testing::Values(
        Case{0.0, "zero reais"},
        Case{0.01, "um centavo"},
        Case{0.5, "cinquenta centavos"},
        Case{1.00, "um real"},
        Case{1.01, "um real e um centavo"},
        Case{2.00, "dois reais"},
        Case{15.00, "quinze reais"},
        Case{21.00, "vinte e um reais"},
        Case{100.00, "cem reais"},
        Case{101.00, "cento e um reais"},
        Case{110.00, "cento e dez reais"},
        Case{999.99, "novecentos e noventa e nove reais e noventa e nove centavos"},
        Case{1000.00, "mil reais"},
        Case{1001.00, "mil e um reais"},
        Case{1100.00, "mil e cem reais"},
        Case{1234.00, "mil, duzentos e trinta e quatro reais"},
        Case{2000.00, "dois mil reais"},
        Case{21000.00, "vinte e um mil reais"},
        Case{100000.00, "cem mil reais"},
        Case{101000.00, "cento e um mil reais"},
        Case{1000000.00, "um milhão de reais"},
        Case{1000000.50, "um milhão de reais e cinquenta centavos"},
        Case{1000001.00, "um milhão e um reais"},
        Case{1001000.00, "um milhão e mil reais"},
        Case{1200000.00, "um milhão e duzentos mil reais"},
        Case{2000100.00, "dois milhões e cem reais"},
        Case{3000000.00, "três milhões de reais"},
        Case{1234567.89,
             "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove "
             "centavos"},
        Case{1000000000.00, "um bilhão de reais"},
        Case{2500000000.00, "dois bilhões e quinhentos milhões de reais"},
        Case{1000000001.00, "um bilhão e um reais"},
        // Rounded to cents before spelling.
        Case{0.005, "um centavo"},
        Case{19.999, "vinte reais"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest needs unique names made of letters, digits and underscores. The index keeps
        // them unique even if two values print alike, and the loop replaces the decimal point: the
        // second row becomes "n1_0_010000".
        std::string name = "n" + std::to_string(info.index) + "_" + std::to_string(info.param.value);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Extenso, CurrencyNamesComeFromCurrency) {
    kits::TExtenso e;
    // Filled by position, in the order singular, plural, cent singular, cent plural.
    e.Currency = {"dólar", "dólares", "cent", "cents"};
    struct {
        double v;
        const char* text;
    } cases[] = {{1, "um dólar"}, {2.01, "dois dólares e um cent"}, {1e6, "um milhão de dólares"}, {0.3, "trinta cents"}};
    for (auto& c : cases) {
        e.Value = c.v;
        EXPECT_EQ(e.Text(), c.text);
    }
}

TEST(Extenso, AmountsOutsideTheRangeGiveNoText) {
    kits::TExtenso e;
    // The limit applies to the magnitude, so -1e16 is refused like 1e15, while the ordinary
    // negative below is spelled with "menos".
    for (double v : {1e15, -1e16, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        e.Value = v;
        EXPECT_EQ(e.Text(), "") << v;
    }
    e.Value = -2.5;
    EXPECT_EQ(e.Text(), "menos dois reais e cinquenta centavos");
    e.Value = 999999999999999.0;
    // Searching backwards from position 0 can match only at the start, so this pins the opening
    // words and not the whole text.
    EXPECT_EQ(e.Text().rfind("novecentos e noventa e nove trilhões, ", 0), 0u) << e.Text();
}

}  // namespace
