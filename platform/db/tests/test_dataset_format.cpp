// Display texts of the old platform: number masks, date masks, the locale's separators, and the
// texts fields show and parse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/db/DisplayFormat.h"
#include "platform/db/Value.h"

namespace db {
namespace {

TEST(DisplayFormat, NumberMasks) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"#,0.00;-#,0.00", 1234.5, "1.234,50"},
        {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
        {"#,0.00;-#,0.00", 0, "0,00"},
        {"#,0.00;-#,0.00", -0.001, "0,00"},  // rounds to zero: no minus sign
        {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
        {"#,0.00;-#,0.00", 0.005, "0,01"},
        {"#,0.000;-#,0.000", 12.3456, "12,346"},
        {"#,0.000;-#,0.000", -0.5, "-0,500"},
        {"###,###,##0.00", 1234.5, "1.234,50"},
        {"###,###,##0.00", 0.5, "0,50"},
        {"###,###,##0.00", -98765.4, "-98.765,40"},
        {"###,###,##0.000", 1.0, "1,000"},
        {"#,0.00;-#,0.00", 1000, "1.000,00"},  // whole numbers, zeros inside and at the end
        {"0", -1020, "-1020"},
        {"###,###,##0.00", 999999999999999, "999.999.999.999.999,00"},
        {"0.00", 2.675, "2,68"},  // half away from zero on the decimal digits, not the binary ones
        {"0.00", 1.005, "1,01"},
        {"0.00", -1.005, "-1,01"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 1e15, "1000000000000000,00"},
        {"#,##0", 999.6, "1.000"},
        {"0.0#", 1.5, "1,5"},
        {"0.0#", 1.234, "1,23"},
        {"00000", 42, "00042"},
        {"#.##", 0.5, ",5"},
        {"R$ #,0.00", 10, "R$ 10,00"},
        {"#,0.000 kg", 1500.25, "1.500,250 kg"},
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"", 3.5, "3,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        EXPECT_EQ(formatFloat(c.format, c.value), c.expected);
        EXPECT_EQ(formatFloat(NumberMask(c.format), c.value), c.expected);  // parsed once, by a layout
    }
}

// The print layouts' masks, each met again and again among the others: a mask is parsed once
// and kept, so every later use (and a use after more masks than are kept were met) gives the
// text the first one gave. Values where rounding, sign and zero meet.
TEST(DisplayFormat, LayoutMasksGiveTheSameTextEveryTime) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"###,###,##0.00", -1234567.895, "-1.234.567,90"},
        {"###,###,##0.00", 0.004999, "0,00"},
        {"###,###,##0.00", -0.005, "-0,01"},
        {"###,###,##0.00", 1e20, "100.000.000.000.000.000.000,00"},
        {"#,###,##0.00", 999999.995, "1.000.000,00"},
        {"##,###,##0.00", -0.0, "0,00"},
        {"00#.###", 7.0005, "007,001"},
        {"00#.###", -12.5, "-012,5"},
        {"#0.0", 0.05, "0,1"},
        {"#0.0", -0.04, "0,0"},  // rounds to zero: no minus sign
        {"###.000", 0.0005, ",001"},
        {"##0.00", 2.675, "2,68"},
        {"00", 7, "07"},
        {"00", 123, "123"},
        {"#####.00", 0.999, "1,00"},
        {"###.00", -1.005, "-1,01"},
        {"#0", -0.5, "-1"},
        {",0.00", 1234.5, "1.234,50"},
        {"#,##0.000", -1e15, "-1.000.000.000.000.000,000"},
        {"#######", 0, ""},
        {"#####", 0.4, ""},
        {"###,###,##0.0000", 1.00005, "1,0001"},
        {"#,###,###.000", 0, ",000"},
        {"##0.000#", 1.23456, "1,2346"},
        {"#,##0.00####", 1.5, "1,50"},
        {"0000", 2026, "2026"},
        {"##0.00%", 12.345, "12,35%"},
        {"0%", 17.5, "18%"},
        {"#,0.00;0", -3.25, "3"},
        {"000000", 42, "000042"},
        {"0.00", 5e-324, "0,00"},
        // values a power of ten makes whole, and the 15 digits a double carries
        {"0.################", 0.1 + 0.2, "0,3"},
        {"0.00", 99999999999999.99, "100000000000000,00"},
        {"0.00", 9999999999999.995, "9999999999999,99"},
        {"#,##0.000000", 0.0000015, "0,000002"},
        {"0.000000", 1.0000005, "1,000001"},
        {"#,##0.00####", 1234.123456, "1.234,123456"},
    };
    auto all = [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
            EXPECT_EQ(formatFloat(c.format, c.value), c.expected);
        }
    };
    all();
    all();
    // Masks made from data, more than are kept: the layouts' masks still give their texts.
    for (int i = 0; i < 2000; ++i)
        EXPECT_EQ(formatFloat("0\" " + std::to_string(i) + "\"", 1), "1 " + std::to_string(i));
    all();
    // A layout's mask parsed once past that bound (not kept) still gives its text.
    const NumberMask tarde("#,##0.00\" kg\"");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(formatFloat(tarde, -1234.565), "-1.234,57 kg");
}

// Whole numbers (zero among them) are written straight from their value; any other value from its
// digits. Nudged by far less than the mask's last decimal, a whole number must show the same text
// the digits give: every part of a mask (literals, groups, minimum digits, decimals, sections).
TEST(DisplayFormat, WholeNumbersReadAsTheirNeighbours) {
    const char* masks[] = {"0", "#", "#######", "00000", "#,##0", "###,###,##0.00", "#,0.00;-#,0.00", "00#.###",
                           "#####.00", "#,###,###.000", "##0.00%", "R$ #,0.00", "#,0.000 kg", "0.00;(0.00)",
                           "0.00;(0.00);\"zero\"", "#0;;'nada'", ",0", "0000000000000000000000000.0", "\"n. \"000000"};
    const double values[] = {0, 1, 7, 10, 12, 100, 999, 1000, 1010, 4711, 123456, 1000000, 987654321, -1, -10, -1000, -987654321};
    for (const char* mask : masks)
        for (const double v : values) {
            SCOPED_TRACE(std::string(mask) + " " + std::to_string(v));
            const std::string whole = formatFloat(mask, v);
            EXPECT_EQ(whole, formatFloat(mask, v + 1e-6));
            EXPECT_EQ(whole, formatFloat(mask, v - 1e-6));
        }
    EXPECT_EQ(formatFloat("###,###,##0.00", 999999999999999), "999.999.999.999.999,00");
    EXPECT_EQ(formatFloat("#,##0", -0.0), "0");
}

// A mask of 15 significant digits shows exactly the digits printf's %.14E gives, for values of
// every magnitude: money with cents, values on or next to a half, next to powers of ten, tiny
// fractions and ones near the 15 digits a double carries.
TEST(DisplayFormat, SignificantDigitsMatchPrintf) {
    std::vector<double> values = {0.1,     0.5,       0.05,        0.15,   2.675, 1.005, 0.3,
                                  1e-7,    9.9999999e-8, 0.0999999999999999, 0.1000000000000001,
                                  0.999999999999999949, 9.99999999999999e13, 99999999999999.99,
                                  123456789012345.6, 1e15 - 0.5, 0.1 + 0.2, 1.0 / 3, 2.0 / 3};
    std::mt19937_64 rng(20261229);
    std::uniform_int_distribution<long long> cents(-100000000000LL, 100000000000LL);
    std::uniform_real_distribution<double> exponent(-9, 16);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(double(cents(rng)) / 100);
        values.push_back(double(cents(rng)) / 1000 + 0.0005);
        values.push_back(std::pow(10.0, exponent(rng)));
        values.push_back(std::nextafter(std::pow(10.0, double(int(exponent(rng)))), 0.0));
    }
    for (const double v : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.14E", v);
        for (char& c : expected)
            if (c == '.') c = ',';
        const std::string got = formatFloat("0.00000000000000E+00", std::fabs(v));
        std::string want = expected;
        if (want[0] == '-') want.erase(0, 1);
        if (got != want) {
            ADD_FAILURE() << std::hexfloat << v << ": " << got << " instead of " << want;
            break;
        }
    }
}

// Values whose text the masks of the print layouts write straight from a scaled whole number
// (their 15 significant digits rounded to the mask's decimals), and the values that still go the
// long way (halves, beyond the digits a double carries, tiny, not finite): each column one value
// through every mask.
TEST(DisplayFormat, LayoutMasksOnEdgeValues) {
    const double values[] = {0, -0.0, 0.004999, 0.005, -0.005, 0.015, 0.125, 2.675, 1.005, -1.005, 0.45, 0.55, -0.45,
                             2.5, -2.5, 10.5, 1234.5, -1234.565, 999999.995, 12345678.9, 123456789012.345,
                             99999999999999.99, 9999999999999.995, 100000000000000.5, 0.1 + 0.2, 7.0005, -12.5, 0.0005,
                             1.5e-7, 1e-8, 5e-324, 1.0 / 3, -2.0 / 3, 1e15 - 0.5, 3.0e16,
                             std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
    constexpr std::size_t kValores = std::size(values);
    struct Row {
        const char* format;
        std::vector<const char*> expected;
    };
    const Row rows[] = {
        {"###,###,##0.00",
         {"0,00", "0,00", "0,00", "0,01", "-0,01", "0,02", "0,13", "2,68", "1,01", "-1,01", "0,45", "0,55",
          "-0,45", "2,50", "-2,50", "10,50", "1.234,50", "-1.234,57", "1.000.000,00", "12.345.678,90",
          "123.456.789.012,35", "100.000.000.000.000,00", "9.999.999.999.999,99", "100.000.000.000.000,00",
          "0,30", "7,00", "-12,50", "0,00", "0,00", "0,00", "0,00", "0,33", "-0,67",
          "1.000.000.000.000.000,00", "30.000.000.000.000.000,00", "NAN", "-INF"}},
        {"###,##0.00",
         {"0,00", "0,00", "0,00", "0,01", "-0,01", "0,02", "0,13", "2,68", "1,01", "-1,01", "0,45", "0,55",
          "-0,45", "2,50", "-2,50", "10,50", "1.234,50", "-1.234,57", "1.000.000,00", "12.345.678,90",
          "123.456.789.012,35", "100.000.000.000.000,00", "9.999.999.999.999,99", "100.000.000.000.000,00",
          "0,30", "7,00", "-12,50", "0,00", "0,00", "0,00", "0,00", "0,33", "-0,67",
          "1.000.000.000.000.000,00", "30.000.000.000.000.000,00", "NAN", "-INF"}},
        {"00#.###",
         {"000", "000", "000,005", "000,005", "-000,005", "000,015", "000,125", "002,675", "001,005",
          "-001,005", "000,45", "000,55", "-000,45", "002,5", "-002,5", "010,5", "1234,5", "-1234,565",
          "999999,995", "12345678,9", "123456789012,345", "100000000000000", "9999999999999,99",
          "100000000000000", "000,3", "007,001", "-012,5", "000,001", "000", "000", "000", "000,333",
          "-000,667", "1000000000000000", "30000000000000000", "NAN", "-INF"}},
        {"#####.00",
         {",00", ",00", ",00", ",01", "-,01", ",02", ",13", "2,68", "1,01", "-1,01", ",45", ",55", "-,45",
          "2,50", "-2,50", "10,50", "1234,50", "-1234,57", "1000000,00", "12345678,90", "123456789012,35",
          "100000000000000,00", "9999999999999,99", "100000000000000,00", ",30", "7,00", "-12,50", ",00",
          ",00", ",00", ",00", ",33", "-,67", "1000000000000000,00", "30000000000000000,00", "NAN", "-INF"}},
        {"#0",
         {"0", "0", "0", "0", "0", "0", "0", "3", "1", "-1", "0", "1", "0", "3", "-3", "11", "1235",
          "-1235", "1000000", "12345679", "123456789012", "100000000000000", "10000000000000",
          "100000000000000", "0", "7", "-13", "0", "0", "0", "0", "0", "-1", "1000000000000000",
          "30000000000000000", "NAN", "-INF"}},
        {"###.000",
         {",000", ",000", ",005", ",005", "-,005", ",015", ",125", "2,675", "1,005", "-1,005", ",450",
          ",550", "-,450", "2,500", "-2,500", "10,500", "1234,500", "-1234,565", "999999,995",
          "12345678,900", "123456789012,345", "100000000000000,000", "9999999999999,990",
          "100000000000000,000", ",300", "7,001", "-12,500", ",001", ",000", ",000", ",000", ",333",
          "-,667", "1000000000000000,000", "30000000000000000,000", "NAN", "-INF"}},
        {"#,0.00;-#,0.00",
         {"0,00", "0,00", "0,00", "0,01", "-0,01", "0,02", "0,13", "2,68", "1,01", "-1,01", "0,45", "0,55",
          "-0,45", "2,50", "-2,50", "10,50", "1.234,50", "-1.234,57", "1.000.000,00", "12.345.678,90",
          "123.456.789.012,35", "100.000.000.000.000,00", "9.999.999.999.999,99", "100.000.000.000.000,00",
          "0,30", "7,00", "-12,50", "0,00", "0,00", "0,00", "0,00", "0,33", "-0,67",
          "1.000.000.000.000.000,00", "30.000.000.000.000.000,00", "NAN", "-INF"}},
        {"R$ #,0.00",
         {"R$ 0,00", "R$ 0,00", "R$ 0,00", "R$ 0,01", "-R$ 0,01", "R$ 0,02", "R$ 0,13", "R$ 2,68",
          "R$ 1,01", "-R$ 1,01", "R$ 0,45", "R$ 0,55", "-R$ 0,45", "R$ 2,50", "-R$ 2,50", "R$ 10,50",
          "R$ 1.234,50", "-R$ 1.234,57", "R$ 1.000.000,00", "R$ 12.345.678,90", "R$ 123.456.789.012,35",
          "R$ 100.000.000.000.000,00", "R$ 9.999.999.999.999,99", "R$ 100.000.000.000.000,00", "R$ 0,30",
          "R$ 7,00", "-R$ 12,50", "R$ 0,00", "R$ 0,00", "R$ 0,00", "R$ 0,00", "R$ 0,33", "-R$ 0,67",
          "R$ 1.000.000.000.000.000,00", "R$ 30.000.000.000.000.000,00", "NAN", "-INF"}},
        {"0.00;(0.00);\"zero\"",
         {"zero", "zero", "zero", "0,01", "(0,01)", "0,02", "0,13", "2,68", "1,01", "(1,01)", "0,45",
          "0,55", "(0,45)", "2,50", "(2,50)", "10,50", "1234,50", "(1234,57)", "1000000,00", "12345678,90",
          "123456789012,35", "100000000000000,00", "9999999999999,99", "100000000000000,00", "0,30",
          "7,00", "(12,50)", "zero", "zero", "zero", "zero", "0,33", "(0,67)", "1000000000000000,00",
          "30000000000000000,00", "NAN", "-INF"}},
        {"#.##",
         {"", "", "", ",01", "-,01", ",02", ",13", "2,68", "1,01", "-1,01", ",45", ",55", "-,45", "2,5",
          "-2,5", "10,5", "1234,5", "-1234,57", "1000000", "12345678,9", "123456789012,35",
          "100000000000000", "9999999999999,99", "100000000000000", ",3", "7", "-12,5", "", "", "", "",
          ",33", "-,67", "1000000000000000", "30000000000000000", "NAN", "-INF"}},
        {"0.0#",
         {"0,0", "0,0", "0,0", "0,01", "-0,01", "0,02", "0,13", "2,68", "1,01", "-1,01", "0,45", "0,55",
          "-0,45", "2,5", "-2,5", "10,5", "1234,5", "-1234,57", "1000000,0", "12345678,9",
          "123456789012,35", "100000000000000,0", "9999999999999,99", "100000000000000,0", "0,3", "7,0",
          "-12,5", "0,0", "0,0", "0,0", "0,0", "0,33", "-0,67", "1000000000000000,0",
          "30000000000000000,0", "NAN", "-INF"}},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(r.expected.size(), kValores) << r.format;
        const NumberMask parsed(r.format);  // as a layout holds it for its column
        for (std::size_t i = 0; i < kValores; ++i) {
            SCOPED_TRACE(std::string(r.format) + " " + std::to_string(values[i]));
            EXPECT_EQ(formatFloat(r.format, values[i]), r.expected[i]);
            // The same mask again, now kept: the same text.
            EXPECT_EQ(formatFloat(r.format, values[i]), r.expected[i]);
            EXPECT_EQ(formatFloat(parsed, values[i]), r.expected[i]);
        }
    }
}

TEST(DisplayFormat, SeparatorsAreASetting) {
    FormatSettings us;
    us.decimalSeparator = '.';
    us.thousandSeparator = ',';
    EXPECT_EQ(formatFloat("#,0.00;-#,0.00", -1234.5, us), "-1,234.50");
    EXPECT_EQ(formatFloat("#,0.00;-#,0.00", -1234.5), "-1.234,50");
    double v = 0;
    EXPECT_TRUE(parseNumberLocale("1,234.5", v, us));
    EXPECT_DOUBLE_EQ(v, 1234.5);
}

TEST(DisplayFormat, ParsesNumbersTypedInTheLocale) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {{"1.234,56", true, 1234.56}, {"-3,5", true, -3.5}, {"12", true, 12},
                          {" 7,25 ", true, 7.25},      {"abc", false, 0},    {"", false, 0},
                          {"1,2,3", false, 0},         {"inf", false, 0},    {"0x10", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -99;
        EXPECT_EQ(parseNumberLocale(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

TEST(DisplayFormat, DateMasks) {
    double t = encodeDateTime(2024, 3, 5, 14, 7, 9);
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
        {"hh:mm", "14:07"},  // mm after hh is minutes
        {"d/m/yy", "5/3/24"},
        {"yyyymmdd", "20240305"},
        {"dddd", "terça-feira"},
        {"mmmm/yyyy", "março/2024"},
        {"'Data:' dd", "Data: 05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatDateTime(c.format, t), c.expected);
    }
}

TEST(DisplayFormat, ParsesDatesTypedInTheLocale) {
    struct Case {
        const char* text;
        bool ok;
        int y, m, d, hh, nn;
    };
    const Case cases[] = {
        {"05/03/2024", true, 2024, 3, 5, 0, 0},   {"5/3/24", true, 2024, 3, 5, 0, 0},
        {"29/02/2024", true, 2024, 2, 29, 0, 0},  {"29/02/2023", false, 0, 0, 0, 0, 0},
        {"31/04/2024", false, 0, 0, 0, 0, 0},     {"01/13/2024", false, 0, 0, 0, 0, 0},
        {"05/03/2024 14:07", true, 2024, 3, 5, 14, 7}, {"05/03/2024 25:00", false, 0, 0, 0, 0, 0},
        {"2024-03-05", false, 0, 0, 0, 0, 0},     {"", false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double days = 0;
        EXPECT_EQ(parseDateTimeLocale(c.text, days), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(days, encodeDateTime(c.y, c.m, c.d, c.hh, c.nn, 0));
        }
    }
}

}  // namespace
}  // namespace db
