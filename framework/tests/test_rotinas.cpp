/*
 * Checks the text, number and date helpers of Rotinas by calling each with literal input and
 * comparing the result with a literal or a date built by the db helpers. The text cases sit in one
 * table, the rest in separate tests. The decimal separator is shared state, so the number test
 * sets it before it parses.
 */
#include <gtest/gtest.h>

#include "framework/Rotinas.h"
#include "platform/db/Value.h"

using namespace Rotinas;

TEST(Rotinas, TrimAndAlign) {
    // The calls run while the table is initialised, so a helper that throws ends the test before
    // the first comparison.
    struct Case { std::string got, want; } cases[] = {
        {TiraEspacos("   ab  "), "ab"},
        {TiraEspacos("\tab\n"), "\tab\n"},  // only the blank is trimmed
        {TiraEspacos("   "), ""},
        {TiraEspacosEsquerda("      x "), "x "},
        {TiraEspacosDireita(" x   "), " x"},
        {AlinhaDireita("ab", 5), "   ab"},
        {AlinhaDireita("abcdefg", 5), "abcdefg"},
        {AlinhaDireita(" ab", 5), "  ab"},  // padding measured before trimming
        {AlinhaEsquerda("ab", 5), "ab   "},
        {AlinhaEsquerda("ab ", 5), "ab  "},
        {AlinhaDireita("ção", 5), "  ção"},  // widths count characters, not bytes
        {PreencheEsquerda(" a", 4), "   a"},
        {PreencheEsquerda("abcde", 4), "abcde"},
        {Copia("abcdef", 2, 3), "bcd"},
        {Copia("abc", 0, 2), "ab"},  // a start before the first character counts from it
        {Copia("abc", 2, 99), "bc"},
        {Copia("abc", 4, 1), ""},
        {Copia("abc", 2, 0), ""},
        {Copia("ação", 2, 2), "çã"},  // characters, not bytes
        // Plain characters up to the cut: what comes after it does not change what is taken.
        {Copia("CORVELA SÃO", 1, 7), "CORVELA"},
        {Copia("PRODUTO CONGELADO DE PRIMEIRA QUALIDADE ÇÃ", 9, 9), "CONGELADO"},
        {Copia("abcdefghij\xE9", 3, 8), "cdefghij"},  // a Latin-1 byte just past the cut
        {Copia("abcdefghij\xE9", 3, 9), "cdefghij\xEF\xBF\xBD"},  // taken: as a character that is not one
        {Copia("abcdefghijklmnoã", 15, 2), "oã"},
        {Copia("ãbcdefghijklmnop", 2, 3), "bcd"},
        {std::to_string(Comprimento("ação")) + std::to_string(Comprimento("acao")), "44"},
        {RepeteCaracter("-", -1), ""},
        {RepeteCaracter("=", 3), "==="},
        {RepeteTexto("ab", 2), "abab"},
        {Espacos(0), ""},
        {SoNumeros("12.345-6/x"), "123456"},
        {SubstituiCaracter("a.b.c", ".", ","), "a,b,c"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Rotinas, AccentFolding) {
    EXPECT_EQ(RemoveAcentosSimbolos("ãç ü \"x\""), "ac ü  x ");
    // One character in gives one character out, blanks included, so a text keeps its length in
    // characters.
    EXPECT_EQ(RemoveAcentosSimbolos("ÀÉÎÕÚ ß ñ º ª ²"), "AEIOU b n o a 2");
    EXPECT_EQ(RemoveAcentosSimbolos("linha\r\n"), "linha\r\n");
    EXPECT_EQ(RemoveAcentosSimbolos(""), "");
    // This lighter variant folds ü but leaves å and æ as they are.
    EXPECT_EQ(RemoveAcentos("ÀÇÜüåæ São"), "ACUuåæ Sao");
}

TEST(Rotinas, TextoParaNumero) {
    SetDecimalSeparator(',');
    EXPECT_DOUBLE_EQ(TextoParaNumero("1.234,56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaNumero("abc", -1), -1);
    // The second argument is the result for text that is not a number, hence 7 for an empty text
    // and for hexadecimal.
    EXPECT_DOUBLE_EQ(TextoParaNumero("", 7), 7);
    EXPECT_DOUBLE_EQ(TextoParaNumero("0x10", 7), 7);
    SetDecimalSeparator('.');
    EXPECT_DOUBLE_EQ(TextoParaNumero("1.234,56", -1), -1);
    // Puts the comma back, since the separator outlives the test.
    SetDecimalSeparator(',');
}

TEST(Rotinas, Justifica) {
    // Five characters widened to nine leave four extra blanks for two gaps: the first gets one,
    // the last gets three.
    EXPECT_EQ(JustificaTexto("a b c", 9), "a  b    c");
    EXPECT_EQ(JustificaTexto("abc", 9), "abc");
    EXPECT_EQ(JustificaTexto("abcdef", 3), "abc");
    EXPECT_EQ(JustificaTexto("aa bb", 7), "aa   bb");
}

TEST(Rotinas, NumbersAndDates) {
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_DOUBLE_EQ(ArredondaDecimais(0, 2.5), 2);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(0, 3.5), 4);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 1.236), 1.24);
    double d = db::encodeDateTime(2024, 2, 29, 13, 45, 10);
    auto p = DecompoeDataHora(d);
    EXPECT_EQ(p.Ano, 2024);
    EXPECT_EQ(p.Mes, 2);
    EXPECT_EQ(p.Dia, 29);
    EXPECT_EQ(p.Hora, 13);
    EXPECT_EQ(p.Minuto, 45);
    EXPECT_EQ(p.Segundo, 10);
    // The time of day is dropped along with the day.
    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(d), db::encodeDate(2024, 2, 1));
    EXPECT_EQ(NomeMes(3), "Março");
    EXPECT_EQ(NomeMes(12), "Dezembro");
}
