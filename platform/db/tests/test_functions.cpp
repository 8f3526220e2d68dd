// Oracle's built-in functions as SQLite sees them: each case runs one expression in a SELECT on a
// bare SQLite handle with the functions registered, so the function alone is under test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OracleSql.h"
#include "platform/db/OraError.h"
#include "platform/db/Value.h"

namespace {

using oracle_sql::runCases;
using oracle_sql::Sql;

TEST(OracleNulls, NvlDecodeCoalesceGreatestTreatEmptyAsNull) {
    runCases({
        {"nvl(NULL, 'x')", "T:x"},
        {"nvl('', 'x')", "T:x"},
        {"nvl('a', 'x')", "T:a"},
        {"nvl(0, 1)", "I:0"},
        {"nvl(NULL, '')", "NULL"},
        {"nvl2(NULL, 'a', 'b')", "T:b"},
        {"nvl2('', 'a', 'b')", "T:b"},
        {"nvl2(5, 'a', 'b')", "T:a"},
        {"decode(NULL, NULL, 'null', 'other')", "T:null"},
        {"decode('', NULL, 'empty is null')", "T:empty is null"},
        {"decode(1, 1, 'one', 2, 'two')", "T:one"},
        {"decode(2, 1, 'one', 2, 'two')", "T:two"},
        {"decode(3, 1, 'one', 2, 'two')", "NULL"},
        {"decode(3, 1, 'one', 'default')", "T:default"},
        {"decode(NULL, 1, 'one', 'default')", "T:default"},
        {"decode('1', 1, 'text meets number')", "T:text meets number"},
        {"decode(1.0, 1, 'float meets integer')", "T:float meets integer"},
        {"decode('A', 'a', 'x', 'case matters')", "T:case matters"},
        {"decode('X', 1, 'one', 'no number')", "T:no number"},
        {"coalesce(NULL, '', 'z')", "T:z"},
        {"coalesce(NULL, NULL)", "NULL"},
        {"greatest(1, NULL, 3)", "NULL"},
        {"least(NULL, 1)", "NULL"},
        {"greatest(1, 5, 3)", "I:5"},
        {"least(2.5, 1, 3)", "I:1"},
        {"greatest('abc', 'abd')", "T:abd"},
        {"greatest('10', '9')", "T:9"},
        {"greatest(10, '9')", "I:10"},
        {"greatest(10, 'x')", "E:ORA-01722: invalid number"},
        {"length('')", "NULL"},
        {"length(NULL)", "NULL"},
        {"length('ação')", "I:4"},
        {"length(12.5)", "I:4"},
        {"ora_concat('a', NULL, 'b')", "T:ab"},
        {"ora_concat(NULL, NULL)", "NULL"},
        {"ora_concat('', '')", "NULL"},
        {"ora_concat(NULL, 'only')", "T:only"},
        {"ora_concat('x', 0.5)", "T:x.5"},
        {"ora_concat('n', 3, '-', 2.50)", "T:n3-2.5"},
    });
}

// Start 0 reads as 1 and a negative start counts from the end: -2 in 'abcdef' is the e. A start
// outside the text on either side (-7 or 7 for six characters) gives NULL, as does a length below
// 1, since Oracle has no empty text apart from NULL. Fractions are cut, not rounded: 1.9, 1.9 is
// one character from position 1. Positions count characters, so ç never gets split into its UTF-8
// bytes.
TEST(OracleText, SubstrCountsCharactersAndTakesOracleStarts) {
    runCases({
        {"substr('abcdef', 0, 2)", "T:ab"},
        {"substr('abcdef', 1, 2)", "T:ab"},
        {"substr('abcdef', 3)", "T:cdef"},
        {"substr('abcdef', -2)", "T:ef"},
        {"substr('abcdef', -3, 2)", "T:de"},
        {"substr('abcdef', -6)", "T:abcdef"},
        {"substr('abcdef', -7)", "NULL"},
        {"substr('abcdef', 7)", "NULL"},
        {"substr('abcdef', 2, 0)", "NULL"},
        {"substr('abcdef', 2, -1)", "NULL"},
        {"substr('abcdef', 2, 100)", "T:bcdef"},
        {"substr('abc', 1.9, 1.9)", "T:a"},
        {"substr('açúcar', 2, 3)", "T:çúc"},
        {"substr('açúcar', -3)", "T:car"},
        {"substr(12345, 2, 2)", "T:23"},
        {"substr(NULL, 1)", "NULL"},
        {"substr('abc', NULL)", "NULL"},
        {"substr('abc', 'x')", "E:ORA-01722: invalid number"},
    });
}

// A negative start both sets the place from the end and turns the search backward, yet the
// position returned still counts from the left. In 'banana', -3 is position 4, where an 'an'
// begins, so the answer is 4; -4 is position 3, and going back the next 'an' is at 2. Occurrences
// may overlap: the second 'aa' of 'aaa' is at 2. Not found is 0, while an empty or NULL operand
// gives NULL.
TEST(OracleText, InstrSearchesForwardBackwardAndByOccurrence) {
    runCases({
        {"instr('banana', 'an')", "I:2"},
        {"instr('banana', 'an', 3)", "I:4"},
        {"instr('banana', 'an', 1, 2)", "I:4"},
        {"instr('banana', 'an', 1, 3)", "I:0"},
        {"instr('banana', 'a', -1)", "I:6"},
        {"instr('banana', 'a', -1, 2)", "I:4"},
        {"instr('banana', 'a', -1, 4)", "I:0"},
        {"instr('banana', 'an', -3)", "I:4"},
        {"instr('banana', 'an', -4)", "I:2"},
        {"instr('banana', 'b', -6)", "I:1"},
        {"instr('banana', 'b', -7)", "I:0"},
        {"instr('aaa', 'aa', 1, 2)", "I:2"},
        {"instr('ação/são', 'ão')", "I:3"},
        {"instr('ação/são', 'ão', -1)", "I:7"},
        {"instr('abc', 'z')", "I:0"},
        {"instr('abc', 'b', 0)", "I:0"},
        {"instr('abc', '')", "NULL"},
        {"instr(NULL, 'a')", "NULL"},
        {"instr('abc', 'b', 1, 0)", "E:ORA-01428: argument '0' is out of range"},
    });
}

// Each letter maps to one letter, so ß stays as it is rather than growing into SS, and the text
// keeps its length. For initcap a word ends at any character that is neither letter nor digit: the
// apostrophe makes O'Neil, and the x of 2x stays small because the digit already began the word.
TEST(OracleText, CaseMappingKnowsAccentedLetters) {
    runCases({
        {"upper('ação é ótima, àçõü')", "T:AÇÃO É ÓTIMA, ÀÇÕÜ"},
        {"lower('ÁÉÍÓÚ ÇÃÕ ÑÂ')", "T:áéíóú çãõ ñâ"},
        {"upper('straße ÿ')", "T:STRAßE Ÿ"},
        {"initcap('joão da silva')", "T:João Da Silva"},
        {"initcap('JOSÉ-MARIA o''neil 2x')", "T:José-Maria O'Neil 2x"},
        {"initcap('ÁGUA')", "T:Água"},
        {"upper(NULL)", "NULL"},
        {"lower(12.5)", "T:12.5"},
    });
}

// Both pads also cut: a text longer than the width keeps its left part, even with lpad. The width
// is capped, so 1e12 builds 32767 characters rather than exhausting memory. The second argument of
// ltrim and rtrim is a set of characters, not a prefix or suffix. In translate, characters of the
// first list with no partner in the second are dropped, which is how '.', '-' and '/' leave the
// document number. chr and ascii work on Unicode code points: 231 is ç.
TEST(OracleText, PaddingTrimmingAndReplacing) {
    runCases({
        {"lpad('7', 3, '0')", "T:007"},
        {"lpad(5, 3, 0)", "T:005"},
        {"lpad('abc', 5)", "T:  abc"},
        {"lpad('abc', 2)", "T:ab"},
        {"rpad('abc', 2)", "T:ab"},
        {"rpad('ab', 5, 'xy')", "T:abxyx"},
        {"lpad('ç', 3, 'á')", "T:ááç"},
        {"rpad('ção', 4, '.')", "T:ção."},
        {"rpad('abc', 0)", "NULL"},
        {"lpad(NULL, 3)", "NULL"},
        {"lpad('a', 3, NULL)", "NULL"},
        {"length(lpad('a', 1e12))", "I:32767"},
        {"ltrim('  x  ')", "T:x  "},
        {"rtrim('  x  ')", "T:  x"},
        {"trim('  x  ')", "T:x"},
        {"trim('   ')", "NULL"},
        {"rtrim('   ') IS NULL", "I:1"},
        {"rtrim('xaa', 'a')", "T:x"},
        {"ltrim('0012', '0')", "T:12"},
        {"rtrim('açãã', 'ã')", "T:aç"},
        {"ltrim('xyxzab', 'xyz')", "T:ab"},
        {"replace('a' || char(13) || 'b', chr(13), '')", "T:ab"},
        {"replace('abab', 'b')", "T:aa"},
        {"replace('abc', NULL, 'x')", "T:abc"},
        {"replace('aaa', 'a', '')", "NULL"},
        {"replace('abc', 'b', 'ç')", "T:açc"},
        {"translate('12.345.678/0001-90', '0123456789.-/', '0123456789')", "T:12345678000190"},
        {"translate('abc', 'abc', 'x')", "T:x"},
        {"translate('ação', 'çã', 'ca')", "T:acao"},
        {"translate('abc', '', 'x')", "NULL"},
        {"chr(65)", "T:A"},
        {"length(chr(13))", "I:1"},
        {"chr(231)", "T:ç"},
        {"ascii('A')", "I:65"},
        {"ascii('ção')", "I:231"},
        {"ascii(NULL)", "NULL"},
    });
}

// Rounding has to work on the decimal digits, not the binary value. As a double 2.675 lies just
// under its decimal form and would round to 2.67, and 0.29 * 100 is 28.999999999999996, which a
// plain cut would make 28. Halves go away from zero on both sides. An integer argument stays an
// integer (1250 to hundreds is I:1300) and a real stays real even when whole; -0.4 must give 0,
// not a negative zero.
TEST(OracleNumbers, RoundAndTruncAreDecimalAndHalfAwayFromZero) {
    runCases({
        {"round(2.675, 2)", "R:2.68"},
        {"round(1.005, 2)", "R:1.01"},
        {"round(0.285, 2)", "R:0.29"},
        {"round(1.45, 1)", "R:1.5"},
        {"round(2.5)", "R:3"},
        {"round(-2.5)", "R:-3"},
        {"round(-0.4)", "R:0"},
        {"round(2.4999)", "R:2"},
        {"round(1234.5678, -2)", "R:1200"},
        {"round(1250, -2)", "I:1300"},
        {"round(-1250, -2)", "I:-1300"},
        {"round(1249, -2)", "I:1200"},
        {"round(5)", "I:5"},
        {"round(5, 2)", "I:5"},
        {"round(NULL)", "NULL"},
        {"round(2.5, NULL)", "NULL"},
        {"round('2.5')", "R:3"},
        // Quantities rounded up as the shipping screens write it.
        {"round(round(2.3) + 0.499)", "R:2"},
        {"round(round(2.5) + 0.499)", "R:3"},
        {"trunc(1.23456, 4)", "R:1.2345"},
        {"trunc(4.35, 2)", "R:4.35"},
        {"trunc(0.29 * 100)", "R:29"},
        {"trunc(-2.7)", "R:-2"},
        {"trunc(1234.5, -2)", "R:1200"},
        {"trunc(1299, -2)", "I:1200"},
        {"trunc(5)", "I:5"},
        {"trunc(123456789012.345678, 2)", "R:123456789012.34"},
    });
}

// The result of mod takes the sign of the dividend, and a zero divisor gives the dividend back
// instead of an error. mod(0.3, 0.1) must be 0, although the remainder of the two doubles is about
// 0.1. Domain errors quote the offending argument in Oracle's number style, so 0.5 appears as
// '.5'; for power with a negative base that argument is the exponent.
TEST(OracleNumbers, ArithmeticFunctionsFollowOracleSignsAndDomains) {
    runCases({
        {"mod(11, 4)", "I:3"},
        {"mod(-11, 4)", "I:-3"},
        {"mod(11, -4)", "I:3"},
        {"mod(11, 0)", "I:11"},
        {"mod(7.5, 2)", "R:1.5"},
        {"mod(-7.5, 2)", "R:-1.5"},
        {"mod(0.3, 0.1)", "R:0"},
        {"mod(NULL, 2)", "NULL"},
        {"ceil(2.1)", "R:3"},
        {"ceil(-2.1)", "R:-2"},
        {"floor(-2.1)", "R:-3"},
        {"floor(7)", "I:7"},
        {"sign(-5)", "I:-1"},
        {"sign(0.0)", "I:0"},
        {"sign(2.5)", "I:1"},
        {"abs(-3)", "I:3"},
        {"abs(-3.5)", "R:3.5"},
        {"power(2, 10)", "I:1024"},
        {"power(2, -1)", "R:0.5"},
        {"power(-8, 0.5)", "E:ORA-01428: argument '.5' is out of range"},
        {"sqrt(16)", "R:4"},
        {"sqrt(-1)", "E:ORA-01428: argument '-1' is out of range"},
        {"ln(0)", "E:ORA-01428: argument '0' is out of range"},
        {"log(10, 100)", "R:2"},
        {"exp(0)", "R:1"},
    });
}

// Without a mask, to_number takes blanks around the number, a sign and an exponent, but only the
// point as decimal mark. A whole result comes back as an integer, even from '1e3'. In the other
// direction the zero before the point is dropped, at most 15 significant digits are kept (so 0.1 +
// 0.2 shows .3) and large or small values are written out without an exponent.
TEST(OracleNumbers, ToNumberAndToCharWithoutMask) {
    runCases({
        {"to_number('12.5')", "R:12.5"},
        {"to_number(' 42 ')", "I:42"},
        {"to_number('-3')", "I:-3"},
        {"to_number('+.5')", "R:0.5"},
        {"to_number('1e3')", "I:1000"},
        {"to_number(7)", "I:7"},
        {"to_number('')", "NULL"},
        {"to_number('abc')", "E:ORA-01722: invalid number"},
        {"to_number('1,5')", "E:ORA-01722: invalid number"},
        {"to_number('12a')", "E:ORA-01722: invalid number"},
        {"to_number('-')", "E:ORA-01722: invalid number"},
        {"ora_to_char(0.5)", "T:.5"},
        {"ora_to_char(-0.5)", "T:-.5"},
        {"ora_to_char(3)", "T:3"},
        {"ora_to_char(3.0)", "T:3"},
        {"ora_to_char(1234567.891)", "T:1234567.891"},
        {"ora_to_char(1e20)", "T:100000000000000000000"},
        {"ora_to_char(0.000012)", "T:.000012"},
        {"ora_to_char(1 / 3.0)", "T:.333333333333333"},
        {"ora_to_char(0.1 + 0.2)", "T:.3"},
        {"ora_to_char('text')", "T:text"},
        {"ora_to_char(NULL)", "NULL"},
    });
}

// Blanks matter here: the result has a fixed width, the mask's places plus one for the sign.
// '990.00' has six, so 12.5 fills seven characters with two blanks in front. A value with too many
// whole digits fills that width with #, and rounding comes first: 999.996 becomes 1000.00, which
// '999.99' cannot hold. A 0 in the mask forces digits from its place on. FM drops the padding and
// trailing optional zeros but keeps the point, hence '1.'.
TEST(OracleNumbers, ToCharWithNumberMasks) {
    runCases({
        {"ora_to_char(12.5, '990.00')", "T:  12.50"},
        {"ora_to_char(0, '990.00')", "T:   0.00"},
        {"ora_to_char(1234567, '9999999')", "T: 1234567"},
        {"ora_to_char(12345678, '9999999')", "T:########"},
        {"ora_to_char(999.996, '999.99')", "T:#######"},
        {"ora_to_char(-5, '999')", "T:  -5"},
        {"ora_to_char(0, '999')", "T:   0"},
        {"ora_to_char(0.5, '9.99')", "T:  .50"},
        {"ora_to_char(0, '99.99')", "T:   .00"},
        {"ora_to_char(2.675, '9.99')", "T: 2.68"},
        {"ora_to_char(42, '0000')", "T: 0042"},
        {"ora_to_char(42, '9099')", "T:  042"},
        {"ora_to_char(5, 'S999')", "T:  +5"},
        {"ora_to_char(-5, 'S999')", "T:  -5"},
        {"ora_to_char(5, '999S')", "T:  5+"},
        {"ora_to_char(-5, '999MI')", "T:  5-"},
        {"ora_to_char(5, '999MI')", "T:  5 "},
        {"ora_to_char(-5, '999PR')", "T:  <5>"},
        {"ora_to_char(5, '999PR')", "T:   5 "},
        {"ora_to_char(5, '$999')", "T:   $5"},
        {"ora_to_char(-5, '$999')", "T:  -$5"},
        {"ora_to_char(1234.5, '9,999.00')", "T: 1,234.50"},
        {"ora_to_char(34.5, '9,999.00')", "T:    34.50"},
        {"ora_to_char(1234.5, 'FM9,999.00')", "T:1,234.50"},
        {"ora_to_char(-1234.5, 'FM9G999G990D00')", "T:-1,234.50"},
        {"ora_to_char(0.5, 'FM9G999G990D00')", "T:0.50"},
        {"ora_to_char(1.5, 'FM9.99')", "T:1.5"},
        {"ora_to_char(1, 'FM9.99')", "T:1."},
        {"ora_to_char(5, 'FM999MI')", "T:5"},
        {"ora_to_char(-5, 'FM999PR')", "T:<5>"},
        {"ora_to_char('12', '999')", "T:  12"},
        {"ora_to_char('x', '999')", "E:ORA-01722: invalid number"},
        {"ora_to_char(12, NULL)", "NULL"},
        {"ora_to_char(12, 'ABC')", "E:ORA-01481: invalid number format model"},
        {"trim(ora_to_char(12.5, '990.00')) || '%'", "T:12.50%"},
    });
}

// Two errors are told apart: ORA-01722 when the text does not fit a valid mask, ORA-01481 when the
// mask itself is wrong. The mask is an upper limit, so two digits fit '999', but three do not fit
// '99', nor do three decimals fit '99D99'; nothing is rounded to fit.
TEST(OracleNumbers, ToNumberWithNumberMasks) {
    runCases({
        {"to_number('1,234.50', '9G999D99')", "R:1234.5"},
        {"to_number('1234', '9999')", "I:1234"},
        {"to_number(' 12 ', '999')", "I:12"},
        {"to_number('-12', '999')", "I:-12"},
        {"to_number('<5>', '9PR')", "I:-5"},
        {"to_number('5-', '9MI')", "I:-5"},
        {"to_number('5+', '9S')", "I:5"},
        {"to_number('$12', '$99')", "I:12"},
        {"to_number('123', '99')", "E:ORA-01722: invalid number"},
        {"to_number('12.345', '99D99')", "E:ORA-01722: invalid number"},
        {"to_number('1x', '99')", "E:ORA-01722: invalid number"},
        {"to_number('12', 'Q9')", "E:ORA-01481: invalid number format model"},
        {"to_number('12', NULL)", "NULL"},
    });
}

// A day number whose type the statement cannot tell (a bound date) still formats with a date mask.
TEST(OracleNumbers, ToCharOfDayNumberWithDateMask) {
    // Day 0 is 30/12/1899 and the fraction is the time of day, so 45427 is 15/05/2024 and .5 is
    // noon.
    runCases({
        {"ora_to_char(45427.5, 'DD/MM/YYYY HH24:MI')", "T:15/05/2024 12:00"},
    });
}

// The refusal must come when the statement is prepared, before any row is read. rfind from
// position 0 finds the prefix only at the very start, so the rest of the message is left open.
TEST(OracleFunctions, WrongArgumentCountsAreRefused) {
    Sql sql;
    for (const char* expr : {"nvl(1)", "substr('a')", "instr('a')", "translate('a', 'b')", "lpad('a')"})
        EXPECT_EQ(sql.eval(expr).rfind("PREPARE:", 0), 0u) << expr;
}

// ---------------------------------------------------------------------------------------------
// Value conversions

TEST(ValueConversions, NumbersAsTextAndBack) {
    struct C {
        db::Value v;
        const char* text;
    };
    // This text form differs from ora_to_char: it keeps the zero before the point and may use an
    // exponent. Negative zero loses its sign, and Null reads as empty text.
    for (const C& c : std::vector<C>{{3, "3"},
                                     {3.5, "3.5"},
                                     {0.1, "0.1"},
                                     {-12.25, "-12.25"},
                                     {0.1 + 0.2, "0.3"},
                                     {1e20, "1e+20"},
                                     {-0.0, "0"},
                                     {123456789012345.0, "123456789012345"},
                                     {db::Value(), ""},
                                     {"abc", "abc"}})
        EXPECT_EQ(c.v.asString(), c.text);
    EXPECT_EQ(db::formatNumber(2.0 / 3.0), "0.666666666666667");
}

TEST(ValueConversions, AsIntRoundsHalfAwayFromZero) {
    struct C {
        db::Value v;
        int64_t expected;
    };
    // "9007199254740993" is 2^53 + 1, which no double can hold, so text of whole digits must not
    // pass through one. A date drops its time instead of rounding: 45427.75 stays on day 45427.
    for (const C& c : std::vector<C>{{2.5, 3},
                                     {-2.5, -3},
                                     {2.4999, 2},
                                     {2.9999999, 3},
                                     {"42", 42},
                                     {" 7 ", 7},
                                     {"9007199254740993", 9007199254740993LL},
                                     {"2.5", 3},
                                     {db::Value(), 0},
                                     {db::Value::date(45427.75), 45427}})
        EXPECT_EQ(c.v.asInt(), c.expected) << c.v.asString();
}

TEST(ValueConversions, BadTextRaisesOracleCodes) {
    auto code = [](auto f) {
        try {
            f();
        } catch (const db::OraError& e) {
            return e.code();
        }
        // Reached when nothing was thrown; 0 matches none of the expected codes, so a conversion
        // that wrongly succeeds fails the test.
        return 0;
    };
    EXPECT_EQ(code([] { db::Value("abc").asInt(); }), 1722);
    EXPECT_EQ(code([] { db::Value("1.2.3").asFloat(); }), 1722);
    EXPECT_EQ(code([] { db::Value("x").asBool(); }), 1722);
    // Well formed, but February has no 31st: the calendar is checked, not just the pattern.
    EXPECT_EQ(code([] { db::Value("31/02/2024").asDate(); }), 1861);
    EXPECT_EQ(code([] { db::Value("ontem").asDate(); }), 1861);
    EXPECT_EQ(code([] { db::Value("29/02/2024 25:00").asDate(); }), 1861);
}

TEST(ValueConversions, FloatsDatesAndBooleans) {
    // The comma counts as a decimal mark here, while SQL's to_number refuses it.
    EXPECT_DOUBLE_EQ(db::Value("3,5").asFloat(), 3.5);
    EXPECT_DOUBLE_EQ(db::Value(" -1.25 ").asFloat(), -1.25);
    EXPECT_DOUBLE_EQ(db::Value(7).asFloat(), 7.0);
    EXPECT_DOUBLE_EQ(db::Value("29/02/2024").asDate().days, 45351);
    EXPECT_DOUBLE_EQ(db::Value("29/02/2024 12:00:00").asDate().days, 45351.5);
    EXPECT_DOUBLE_EQ(db::Value("2024-02-29 18:00:00").asDate().days, 45351.75);
    EXPECT_DOUBLE_EQ(db::Value(45351.25).asDate().days, 45351.25);
    EXPECT_TRUE(db::Value("T").asBool());
    EXPECT_TRUE(db::Value("Y").asBool());
    EXPECT_FALSE(db::Value("N").asBool());
    EXPECT_FALSE(db::Value("F").asBool());
    EXPECT_TRUE(db::Value(2).asBool());
    EXPECT_FALSE(db::Value().asBool());
    // The same number is a Float or a DateTime depending on how the value was made; reading it
    // with asDate does not need the date type.
    EXPECT_EQ(db::Value(45351.0).type(), db::FieldType::Float);
    EXPECT_EQ(db::Value::date(1).type(), db::FieldType::DateTime);
    EXPECT_TRUE(db::Value("").oracleNormalized().isNull());
}

}  // namespace
