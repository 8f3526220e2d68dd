// Day numbers (days since 1899-12-30, time as the fraction) and Oracle's DATE functions on them.
#include <cstdio>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OracleSql.h"
#include "platform/db/Functions.h"
#include "platform/db/OraError.h"
#include "platform/db/Value.h"

namespace {

using oracle_sql::runCases;
using oracle_sql::Sql;

// Each expression's result; day numbers ("R:...") compare within a nanosecond-sized tolerance.
void expectAll(const std::vector<std::pair<std::string, std::string>>& cases) {
    // One Sql object evaluates the whole table in order.
    Sql sql;
    for (auto& [expr, expected] : cases) {
        std::string got = sql.eval(expr);
        // The tolerance applies only when both texts carry the R: prefix. A NULL, an I: integer or
        // an E: error in place of a day number falls to the exact comparison, so a wrong kind of
        // result fails there and std::stod is not handed its text. The bound of 1e-9 day is about
        // 86 microseconds, far wider than the spacing of doubles near 45427 (about 7e-12).
        if (expected.rfind("R:", 0) == 0 && got.rfind("R:", 0) == 0)
            EXPECT_NEAR(std::stod(got.substr(2)), std::stod(expected.substr(2)), 1e-9) << expr;
        else
            EXPECT_EQ(got, expected) << expr;
    }
}

// Fixed points that tie the numbering to the calendar: day 0, its neighbours on both sides, leap
// days, and the two ends of the range from year 1 to 9999. In 1900, 28 February is 60 and 1 March
// is 61, with nothing between them, while 2000 does have its 29 February.
TEST(DayNumbers, KnownDatesOfTheCalendar) {
    struct C {
        int y, m, d;
        double days;
    };
    for (const C& c : std::vector<C>{{1899, 12, 30, 0},
                                     {1899, 12, 31, 1},
                                     {1900, 1, 1, 2},
                                     {1899, 12, 29, -1},
                                     {1900, 2, 28, 60},
                                     {1900, 3, 1, 61},  // 1900 is no leap year
                                     {2000, 2, 29, 36585},
                                     {2024, 2, 29, 45351},
                                     {2024, 5, 15, 45427},
                                     {1, 1, 1, -693593},
                                     {9999, 12, 31, 2958465}}) {
        // Exact equality is fine here, because whole numbers of this size have no rounding in a
        // double.
        EXPECT_EQ(db::encodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d, hh, mi, ss, ms;
        db::decodeDateTime(c.days, y, m, d, hh, mi, ss, ms);
        // A whole day number must decode to midnight, so all four time fields are compared with
        // zero, milliseconds included.
        EXPECT_EQ(std::vector<int>({y, m, d, hh, mi, ss, ms}), std::vector<int>({c.y, c.m, c.d, 0, 0, 0, 0}))
            << c.days;
    }
}

// Walks all 3,652,059 days. The round trip alone could hide a matching error in both directions,
// so the decoded dates must also follow each other as calendar days do.
TEST(DayNumbers, EveryDayFromYearOneToYear9999RoundTrips) {
    // The previous day starts as "0 January" of year 1, so that 1 January counts as its successor.
    int py = 1, pm = 1, pd = 0;
    for (int n = -693593; n <= 2958465; ++n) {
        int y, m, d, hh, mi, ss, ms;
        db::decodeDateTime(n, y, m, d, hh, mi, ss, ms);
        // ASSERT stops at the first bad day; EXPECT would go on and could print millions of
        // failures.
        ASSERT_EQ(db::encodeDate(y, m, d), n);
        // Consecutive day numbers are consecutive calendar days.
        bool next = (y == py && m == pm && d == pd + 1) || (y == py && m == pm + 1 && d == 1 && pd >= 28) ||
                    (y == py + 1 && m == 1 && d == 1 && pm == 12 && pd == 31);
        // A change of month only needs the old month to have reached day 28. Exact month lengths
        // are not checked here; the fixed dates in KnownDatesOfTheCalendar pin some of them.
        ASSERT_TRUE(next || n == -693593) << n << ": " << y << "-" << m << "-" << d;
        py = y, pm = m, pd = d;
    }
}

// Below zero the whole part picks the day and the size of the fraction gives the time, counted
// forward from midnight. So -1.25 is day -1 (29/12/1899) at 06:00, not 18:00 of the day before,
// and -0.5 names the same moment as 0.5. Code that sorts or subtracts such values has to allow for
// this, since the numbers do not run in time order within a negative day.
TEST(DayNumbers, TimeOfDayAndNegativeDays) {
    struct C {
        double days;
        int y, m, d, hh, mi, ss;
    };
    for (const C& c : std::vector<C>{{45351.5, 2024, 2, 29, 12, 0, 0},
                                     {45351.75, 2024, 2, 29, 18, 0, 0},
                                     {45351.999999999, 2024, 3, 1, 0, 0, 0},  // rounds to the next midnight
                                     {-1.25, 1899, 12, 29, 6, 0, 0},          // old platform: time from midnight
                                     {-0.5, 1899, 12, 30, 12, 0, 0},
                                     {0.25, 1899, 12, 30, 6, 0, 0}}) {
        int y, m, d, hh, mi, ss, ms;
        db::decodeDateTime(c.days, y, m, d, hh, mi, ss, ms);
        // Milliseconds are decoded but left out of the comparison. The value 45351.999999999 lies
        // about 86 microseconds before midnight, so rounding has to carry through hour and day,
        // and here into March.
        EXPECT_EQ(std::vector<int>({y, m, d, hh, mi, ss}), std::vector<int>({c.y, c.m, c.d, c.hh, c.mi, c.ss}))
            << c.days;
    }
    // Encoding follows the same rule for negative days: the time moves the number away from zero,
    // -1 - 6/24 = -1.25.
    EXPECT_DOUBLE_EQ(db::encodeDateTime(1899, 12, 29, 6, 0, 0), -1.25);
    EXPECT_DOUBLE_EQ(db::encodeDateTime(2024, 2, 29, 18, 0, 0), 45351.75);
    // The time 13:45:10 is 49510 seconds, a fraction with no exact binary form, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(db::encodeDateTime(2024, 5, 15, 13, 45, 10), 45427 + (13 * 3600 + 45 * 60 + 10) / 86400.0, 1e-9);
}

// Midnight cannot be told from "no time" in a day number, so a date at 00:00:00 prints without a
// time part. Once there is a time, each of its fields has two digits, as in 08:05:09.
TEST(DayNumbers, DateTextShowsTimeOnlyWhenThereIsOne) {
    EXPECT_EQ(db::Value::date(0).asString(), "30/12/1899");
    EXPECT_EQ(db::Value::date(45351).asString(), "29/02/2024");
    EXPECT_EQ(db::Value::date(45351.5).asString(), "29/02/2024 12:00:00");
    EXPECT_EQ(db::Value::date(db::encodeDateTime(2024, 5, 15, 8, 5, 9)).asString(), "15/05/2024 08:05:09");
    EXPECT_EQ(db::Value::date(-1).asString(), "29/12/1899");
}

// Dates are written digit by digit within years 0 to 9999 and by printf outside them: both give
// the same text at the edges of each field and of that range.
TEST(DayNumbers, DateTextMatchesPrintfAcrossTheRange) {
    // The values sit where the digit count of a field changes, such as year 999 to 1000, or where
    // the range 0 to 9999 is left on either side.
    const double days[] = {db::encodeDate(1, 1, 1),
                           db::encodeDateTime(9, 9, 9, 9, 9, 9),
                           db::encodeDateTime(999, 12, 31, 23, 59, 59),
                           db::encodeDateTime(1000, 1, 1, 0, 0, 1),
                           db::encodeDateTime(2024, 10, 10, 10, 10, 10),
                           db::encodeDateTime(9999, 12, 31, 23, 59, 59),
                           db::encodeDate(9999, 12, 31) + 1,  // year 10000
                           db::encodeDate(1, 1, 1) - 400,     // before year 1
                           -700000.75,                        // far before: a negative year
                           45351.999999999};
    for (double d : days) {
        int y, m, dd, hh, mi, ss, ms;
        // The expected text is built from decodeDateTime's own fields, so this test judges the
        // formatting alone; whether the fields are right is settled by the tests above.
        db::decodeDateTime(d, y, m, dd, hh, mi, ss, ms);
        char expected[64];
        // Milliseconds play no part in this choice: a time of less than one second prints as a
        // bare date.
        if (hh || mi || ss)
            std::snprintf(expected, sizeof expected, "%02d/%02d/%04d %02d:%02d:%02d", dd, m, y, hh, mi, ss);
        else
            std::snprintf(expected, sizeof expected, "%02d/%02d/%04d", dd, m, y);
        EXPECT_EQ(db::Value::date(d).asString(), expected) << d;
    }
}

// The clock is read twice, so the two readings may fall in different seconds, and std::time drops
// the fraction of a second. Two seconds of tolerance cover both.
TEST(DayNumbers, NowIsTheLocalClock) {
    double now = db::nowDays();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // In std::tm the year counts from 1900 and the month from 0, hence the two additions.
    double expected = db::encodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                         local.tm_min, local.tm_sec);
    EXPECT_NEAR(now, expected, 2.0 / 86400);
}

// 45427 is Wednesday 2024-05-15; the date expressions below use encodeDateTime's numbers.
std::string day(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0) {
    char buf[40];
    // Fifteen significant digits leave ten decimals for a five-digit day number, an error of at
    // most 5e-11 day, well inside the 1e-9 that expectAll allows.
    std::snprintf(buf, sizeof buf, "R:%.15g", db::encodeDateTime(y, m, d, hh, mi, ss));
    return buf;
}
// Kept as text because it is spliced into SQL expressions. 13:45 is 49500/86400 = 0.572916...,
// rounded here to ten decimals.
const std::string Wed = "45427.5729166667";  // 2024-05-15 13:45:00

// The last day of a month maps to the last day of the target month, so 28/02/2023 plus one month
// is 31/03. On 28/02/2024, which is not a month's end, the day number 28 is kept. The time of day
// survives add_months, last_day and next_day.
TEST(OracleDates, ArithmeticOfMonthsAndDays) {
    // months_between is whole when the days of the month agree or both are month ends; otherwise
    // each odd day counts 1/31, so 16/03 against 15/03 gives 0.032258. next_day looks strictly
    // after the given date: asked for 'quarta' on Wednesday the 15th, it answers the 22nd. Weekday
    // names are Portuguese, in upper or lower case, short or long.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"add_months(45322, 1)", day(2024, 2, 29)},             // 31/01/2024: end of month
        {"add_months(45351, 12)", day(2025, 2, 28)},            // 29/02/2024
        {"add_months(45350, 12)", day(2025, 2, 28)},            // 28/02/2024
        {"add_months(44985, 1)", day(2023, 3, 31)},             // 28/02/2023 is the last day
        {"add_months(45306, -1)", day(2023, 12, 15)},           // 15/01/2024
        {"add_months(45306, 1.9)", day(2024, 2, 15)},           // fraction truncated
        {"add_months(45306, -25)", day(2021, 12, 15)},
        {"add_months(" + Wed + ", 1)", day(2024, 6, 15, 13, 45)},  // time kept
        {"add_months(NULL, 1)", "NULL"},
        {"last_day(45332)", day(2024, 2, 29)},                  // 10/02/2024
        {"last_day(" + Wed + ")", day(2024, 5, 31, 13, 45)},
        {"months_between(45382, 45351)", "R:1"},                // 31/03 and 29/02: both last days
        {"months_between(45366, 45337)", "R:1"},                // 15/03 and 15/02
        {"months_between(45337, 45366)", "R:-1"},
        {"months_between(45367, 45366)", "R:0.0322580645161290"},
        {"next_day(45427, 'DOMINGO')", day(2024, 5, 19)},
        {"next_day(45427, 'quarta')", day(2024, 5, 22)},
        {"next_day(45427, 'Qui')", day(2024, 5, 16)},
        {"next_day(45427, 'sábado')", day(2024, 5, 18)},
        {"next_day(" + Wed + ", 'SEGUNDA-FEIRA')", day(2024, 5, 20, 13, 45)},
        {"next_day(45427, 'XYZ')", "E:ORA-01846: not a valid day of the week"},
        {"ora_extract('YEAR', " + Wed + ")", "I:2024"},
        {"ora_extract('month', " + Wed + ")", "I:5"},
        {"ora_extract('DAY', " + Wed + ")", "I:15"},
        {"ora_extract('HOUR', " + Wed + ")", "I:13"},
        {"ora_extract('MINUTE', " + Wed + ")", "I:45"},
        {"ora_extract('WEEK', 45427)", "E:ORA-30076: invalid extract field for extract source"},
    };
    expectAll(cases);
}

// Truncation goes back to the start of the unit. For -1.25 that is -1, midnight of the same day,
// and not -2 as a floor would give.
TEST(OracleDates, TruncAndRoundByUnit) {
    // 2024-05-15 13:45:10, a Wednesday
    const std::string t = "45427.573032407407";
    // Rounding goes up from a fixed midpoint: noon for days, the 16th for months whatever their
    // length, 1 July for years, the 16th of the second month for quarters. A week starting Sunday
    // 45424 has its middle at 45427.5, Wednesday noon. Rounding 45427.9999 (23:59:51) to the hour
    // must carry into the next day.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"ora_trunc_date(" + t + ")", day(2024, 5, 15)},
        {"ora_trunc_date(" + t + ", 'DD')", day(2024, 5, 15)},
        {"ora_trunc_date(" + t + ", 'MM')", day(2024, 5, 1)},
        {"ora_trunc_date(" + t + ", 'mon')", day(2024, 5, 1)},
        {"ora_trunc_date(" + t + ", 'YYYY')", day(2024, 1, 1)},
        {"ora_trunc_date(" + t + ", 'YEAR')", day(2024, 1, 1)},
        {"ora_trunc_date(" + t + ", 'Q')", day(2024, 4, 1)},
        {"ora_trunc_date(" + t + ", 'D')", day(2024, 5, 12)},  // Sunday starts the week
        {"ora_trunc_date(" + t + ", 'DAY')", day(2024, 5, 12)},
        {"ora_trunc_date(45424.5, 'D')", day(2024, 5, 12)},    // a Sunday stays
        {"ora_trunc_date(45423.5, 'D')", day(2024, 5, 5)},     // Saturday 11/05
        {"ora_trunc_date(" + t + ", 'IW')", day(2024, 5, 13)},  // ISO week: Monday
        {"ora_trunc_date(" + t + ", 'HH')", day(2024, 5, 15, 13)},
        {"ora_trunc_date(" + t + ", 'HH24')", day(2024, 5, 15, 13)},
        {"ora_trunc_date(" + t + ", 'MI')", day(2024, 5, 15, 13, 45)},
        {"ora_trunc_date(-1.25)", "R:-1"},
        {"ora_trunc_date(" + t + ", 'XX')", "E:ORA-01821: date format not recognized"},
        {"ora_trunc_date(NULL, 'MM')", "NULL"},
        {"ora_round_date(45427.5)", day(2024, 5, 16)},
        {"ora_round_date(45427.49)", day(2024, 5, 15)},
        {"ora_round_date(45427, 'MM')", day(2024, 5, 1)},
        {"ora_round_date(45428, 'MM')", day(2024, 6, 1)},      // the 16th rounds up
        {"ora_round_date(45427, 'YYYY')", day(2024, 1, 1)},
        {"ora_round_date(45474, 'YYYY')", day(2025, 1, 1)},    // 1 July rounds up
        {"ora_round_date(45427, 'Q')", day(2024, 4, 1)},
        {"ora_round_date(45428, 'Q')", day(2024, 7, 1)},       // 16th of the quarter's 2nd month
        {"ora_round_date(45427, 'D')", day(2024, 5, 12)},      // Wednesday 00:00
        {"ora_round_date(45427.5, 'D')", day(2024, 5, 19)},    // Wednesday noon and later
        {"ora_round_date(" + t + ", 'HH')", day(2024, 5, 15, 14)},
        {"ora_round_date(" + t + ", 'MI')", day(2024, 5, 15, 13, 45)},
        {"ora_round_date(45427.9999, 'HH')", day(2024, 5, 16)},
    };
    expectAll(cases);
}

// The letter case of the mask sets the case of the name: DAY, Day and dy give QUARTA-FEIRA,
// Quarta-Feira and qua. Names are padded to the longest one, 13 characters for weekdays
// (SEGUNDA-FEIRA) and 9 for months (FEVEREIRO), counted in characters, so the accented MARÇO still
// gets four blanks. FM drops padding and leading zeros, and a second FM turns them on again:
// FMDD/FMMM gives 5/01.
TEST(OracleDates, ToCharWithDateMasks) {
    const std::string t = "45427.573032407407";  // Wednesday 15/05/2024 13:45:10
    // The c_str() pointers refer to temporary strings that live until the end of this whole call.
    // Moving the table into a variable would leave those pointers dangling.
    runCases({
        {("ora_to_char_date(" + t + ", 'DD/MM/YYYY HH24:MI:SS')").c_str(), "T:15/05/2024 13:45:10"},
        {("ora_to_char_date(" + t + ")").c_str(), "T:15/05/24"},  // DD/MM/RR without a session
        {("ora_to_char_date(" + t + ", 'DD-MM-YY')").c_str(), "T:15-05-24"},
        {("ora_to_char_date(" + t + ", 'RRRR/RR')").c_str(), "T:2024/24"},
        {("ora_to_char_date(" + t + ", 'HH:MI AM')").c_str(), "T:01:45 PM"},
        {("ora_to_char_date(" + t + ", 'hh12:mi p.m.')").c_str(), "T:01:45 p.m."},
        {("ora_to_char_date(" + t + ", 'HH24:MI')").c_str(), "T:13:45"},
        {("ora_to_char_date(" + t + ", 'SSSSS')").c_str(), "T:49510"},
        {("ora_to_char_date(" + t + ", 'DAY')").c_str(), "T:QUARTA-FEIRA "},
        {("ora_to_char_date(" + t + ", 'Day')").c_str(), "T:Quarta-Feira "},
        {("ora_to_char_date(" + t + ", 'FMDay')").c_str(), "T:Quarta-Feira"},
        {("ora_to_char_date(" + t + ", 'dy')").c_str(), "T:qua"},
        {("ora_to_char_date(" + t + ", 'MON')").c_str(), "T:MAI"},
        {("ora_to_char_date(" + t + ", 'Month')").c_str(), "T:Maio     "},
        {("ora_to_char_date(" + t + ", 'FMMonth')").c_str(), "T:Maio"},
        {"ora_to_char_date(45352, 'FMmonth')", "T:março"},
        {"ora_to_char_date(45352, 'MONTH')", "T:MARÇO    "},
        {"ora_to_char_date(45423, 'Dy')", "T:Sáb"},
        {"ora_to_char_date(45423, 'DAY')", "T:SÁBADO       "},
        {("ora_to_char_date(" + t + ", 'D')").c_str(), "T:4"},
        {"ora_to_char_date(45424, 'D')", "T:1"},  // Sunday
        {("ora_to_char_date(" + t + ", 'Q')").c_str(), "T:2"},
        {("ora_to_char_date(" + t + ", 'WW')").c_str(), "T:20"},
        {("ora_to_char_date(" + t + ", 'IW')").c_str(), "T:20"},
        {("ora_to_char_date(" + t + ", 'DDD')").c_str(), "T:136"},
        {("ora_to_char_date(" + t + ", 'J')").c_str(), "T:2460446"},
        {("ora_to_char_date(" + t + ", '\"Data:\" DD \"de\" fmMonth')").c_str(), "T:Data: 15 de Maio"},
        {"ora_to_char_date(45296, 'FMDD/MM/YYYY')", "T:5/1/2024"},
        {"ora_to_char_date(45296, 'FMDD/FMMM/YYYY')", "T:5/01/2024"},
        {"ora_to_char_date(45296, 'YYYYMMDD')", "T:20240105"},
        {"ora_to_char_date(NULL, 'DD')", "NULL"},
        {"ora_to_char_date(45296, NULL)", "NULL"},
        {"ora_to_char_date(45296, 'DD/XX')", "E:ORA-01821: date format not recognized"},
    });
}

// Reading is looser than writing: punctuation may differ, leading zeros may be missing, and a
// month name is accepted where the mask says MM. Text left over after the mask is an error, as is
// a mask element that only makes sense for output, such as Q.
TEST(OracleDates, ToDateReadsMasksLikeOracle) {
    const double t = db::encodeDateTime(2024, 5, 15, 13, 45, 10);
    // The RR rows expect 00 to 49 in the 2000s and 50 to 99 in the 1900s, which holds while the
    // current year is between 2000 and 2049. With 12 AM the hour becomes 0, so 12:10 AM is 00:10.
    // For 00/00/0000 the year is the field reported, although day and month are out of range too.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"to_date('15/05/2024', 'DD-MM-YYYY')", day(2024, 5, 15)},  // any punctuation matches
        {"to_date('15/05/2024', 'DD/MM/YYYY')", day(2024, 5, 15)},
        {"to_date('15/05/2024')", day(2024, 5, 15)},                // session format DD/MM/RR
        {"to_date('1/5/2024', 'DD/MM/YYYY')", day(2024, 5, 1)},
        {"to_date('15052024', 'DDMMYYYY')", day(2024, 5, 15)},
        {"to_date('15/05/2024 13:45:10', 'DD/MM/YYYY HH24:MI:SS')", day(2024, 5, 15, 13, 45, 10)},
        {"to_date('  15/05/2024  ', 'DD/MM/YYYY')", day(2024, 5, 15)},
        {"to_date('15/05/24', 'DD/MM/RR')", day(2024, 5, 15)},
        {"to_date('15/05/99', 'DD/MM/RR')", day(1999, 5, 15)},
        {"to_date('15/05/49', 'DD/MM/RR')", day(2049, 5, 15)},
        {"to_date('15/05/50', 'DD/MM/RR')", day(1950, 5, 15)},
        {"to_date('15/05/1949', 'DD/MM/RRRR')", day(1949, 5, 15)},
        {"to_date('15/05/24', 'DD/MM/YYYY')", day(24, 5, 15)},  // YYYY takes the digits as they are
        {"to_date('15-MAI-2024', 'DD-MON-YYYY')", day(2024, 5, 15)},
        {"to_date('15-mar-2024', 'DD-MON-YYYY')", day(2024, 3, 15)},
        {"to_date('15 de março de 2024', 'DD \"de\" MONTH \"de\" YYYY')", day(2024, 3, 15)},
        {"to_date('15/MAIO/2024', 'DD/MM/YYYY')", day(2024, 5, 15)},
        {"to_date('15/05/2024 01:45 PM', 'DD/MM/YYYY HH:MI AM')", day(2024, 5, 15, 13, 45)},
        {"to_date('15/05/2024 12:10 AM', 'DD/MM/YYYY HH:MI AM')", day(2024, 5, 15, 0, 10)},
        {"to_date('2460446', 'J')", day(2024, 5, 15)},
        {"to_date('2024 136', 'YYYY DDD')", day(2024, 5, 15)},
        {"to_date('20240515', 'YYYYMMDD')", day(2024, 5, 15)},
        {"to_date(20240515, 'YYYYMMDD')", day(2024, 5, 15)},
        {"to_date('', 'DD/MM/YYYY')", "NULL"},
        {"to_date('15/05/2024', NULL)", "NULL"},
        {"to_date('32/01/2024', 'DD/MM/YYYY')", "E:ORA-01847: day of month must be between 1 and last day of month"},
        {"to_date('29/02/2023', 'DD/MM/YYYY')", "E:ORA-01847: day of month must be between 1 and last day of month"},
        {"to_date('15/13/2024', 'DD/MM/YYYY')", "E:ORA-01843: not a valid month"},
        {"to_date('15/XYZ/2024', 'DD/MON/YYYY')", "E:ORA-01843: not a valid month"},
        {"to_date('ab/01/2024', 'DD/MM/YYYY')",
         "E:ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"to_date('15/05/2024 10', 'DD/MM/YYYY')",
         "E:ORA-01830: date format picture ends before converting entire input string"},
        {"to_date('15/05/2024 em', 'DD/MM/YYYY \"as\"')", "E:ORA-01861: literal does not match format string"},
        {"to_date('15/05/2024 25:00', 'DD/MM/YYYY HH24:MI')", "E:ORA-01850: hour must be between 0 and 23"},
        {"to_date('15/05/2024 13:00', 'DD/MM/YYYY HH:MI')", "E:ORA-01849: hour must be between 1 and 12"},
        {"to_date('15/05/2024 10:60', 'DD/MM/YYYY HH24:MI')", "E:ORA-01851: minutes must be between 0 and 59"},
        {"to_date('00/00/0000', 'DD/MM/YYYY')",
         "E:ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"to_date('15/05/2024', 'DD/MM/YYYY/Q')", "E:ORA-01820: format code cannot appear in date input format"},
        {"to_date('15/05/2024', 'DD/ZZ')", "E:ORA-01821: date format not recognized"},
    };
    expectAll(cases);
    // The last argument supplies fields that the mask lacks. This mask names them all, so 0 has no
    // effect on the result.
    EXPECT_NEAR(db::oraToDate("15/05/2024 13:45:10", "DD/MM/YYYY HH24:MI:SS", 0), t, 1e-9);
    EXPECT_EQ(db::oraDateToChar(t, "DD/MM/YYYY HH24:MI:SS"), "15/05/2024 13:45:10");
}

TEST(OracleDates, ToDateTakesMissingFieldsFromToday) {
    // Oracle's defaults: the current year and month, the first day, midnight.
    double now = db::encodeDate(2031, 7, 20);
    // The month comes from now but the day does not: 20 July 2031 gives 1 July 2024, not the 20th.
    EXPECT_DOUBLE_EQ(db::oraToDate("2024", "YYYY", now), db::encodeDate(2024, 7, 1));
    // A time alone lands on the first of the current month, not on today.
    EXPECT_DOUBLE_EQ(db::oraToDate("13:30", "HH24:MI", now), db::encodeDateTime(2031, 7, 1, 13, 30, 0));
    // The text may end before the mask does; the unread YYYY is then filled from now.
    EXPECT_DOUBLE_EQ(db::oraToDate("15/03", "DD/MM/YYYY", now), db::encodeDate(2031, 3, 15));
    // RR follows the current year: in 2060, "49" is 2149 and "70" is 2070.
    EXPECT_DOUBLE_EQ(db::oraToDate("01/01/49", "DD/MM/RR", db::encodeDate(2060, 1, 1)), db::encodeDate(2149, 1, 1));
    // In the second half of a century, 50 to 99 stay in it and 00 to 49 move to the next one, the
    // reverse of the shift seen from a year such as 2024.
    EXPECT_DOUBLE_EQ(db::oraToDate("01/01/70", "DD/MM/RR", db::encodeDate(2060, 1, 1)), db::encodeDate(2070, 1, 1));
}

TEST(OracleDates, FormatAndParseRoundTripOverYears) {
    // Every 37th day over four centuries, through the masks the windows use.
    for (double d = db::encodeDate(1900, 1, 1); d < db::encodeDate(2300, 1, 1); d += 37) {
        // The day number is reused as a count of seconds, so each sample has a different time from
        // its neighbours and falls on a whole second, the finest step these masks can write. Day
        // 2, the first sample, becomes 00:00:02; by day 43200 the times reach the afternoon, which
        // exercises both AM and PM.
        double t = d + (int(d) % 86400) / 86400.0;
        // Each mask carries a complete date and time, otherwise the parse would fill gaps from the
        // 0 passed as today. "J SSSSS" does it with a day count and the seconds since midnight.
        for (const char* mask : {"DD/MM/YYYY HH24:MI:SS", "YYYYMMDD HH24MISS", "DD-MON-YYYY HH:MI:SS AM", "J SSSSS"}) {
            std::string text = db::oraDateToChar(t, mask);
            // 1e-8 day is just under a millisecond, so an error of one second in either direction
            // fails.
            ASSERT_NEAR(db::oraToDate(text, mask, 0), t, 1e-8) << mask << " " << text;
        }
    }
}

TEST(OracleDates, SysdateIsTheClockInWholeSeconds) {
    Sql sql;
    std::string got = sql.eval("ora_sysdate()");
    // Checked with ASSERT because std::stod below would throw on an error text.
    ASSERT_EQ(got.rfind("R:", 0), 0u) << got;
    double v = std::stod(got.substr(2));
    EXPECT_NEAR(v, db::nowDays(), 2.0 / 86400);
    double secs = v * 86400;
    // Multiplying by 86400 magnifies the rounding of the day number and of its text form, so the
    // seconds are only required to be within a millisecond of a whole number.
    EXPECT_NEAR(secs, std::round(secs), 1e-3);
    // Subtracting today's midnight leaves the time of day, which is less than one day; the
    // comparison comes back as the integer 1.
    EXPECT_EQ(sql.eval("ora_sysdate() - ora_trunc_date(ora_sysdate()) < 1"), "I:1");
}

}  // namespace
