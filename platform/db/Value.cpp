/*
 * Converts a held value between integer, float, text, date and blob, and maps calendar dates to
 * and from day numbers. The conversions pick their case by the variant's index, so the case
 * numbers must follow the order of the alternatives in the header: 0 is null, 5 is a blob. Text
 * goes through parsers that must consume the whole string, and a text they refuse ends as an
 * OraError. Dates enter through encodeDateTime and leave through decodeDateTime, which share the
 * 1899 epoch and the same sign rule for negative days. No state is kept between calls.
 */
#include "platform/db/Value.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/db/OraError.h"

namespace db {

namespace {

constexpr int64_t MsPerDay = 86400000;

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as months of the previous year, so a leap day is the last day of
    // its year and needs no special case.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to land in the
    // 400-year era below them.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
    // 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil: the same March-based years and 400-year eras, taken apart in the
// opposite order. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence 1970-01-01.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days gathered so far before dividing by 365; otherwise the last days of a
    // long era would fall into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // mp counts from March, so January and February move back into the following calendar year.
    y = int(yoe + era * 400 + (m <= 2));
}

// 1899-12-30 relative to 1970-01-01.
constexpr int64_t Epoch1899 = -25569;

bool parseDouble(const std::string& s, double& out) {
    const char* b = s.c_str();
    while (*b == ' ' || *b == '\t') ++b;
    // A text of blanks alone is no number. asInt and asFloat treat only the truly empty text as
    // zero, and they do so before getting here.
    if (!*b) return false;
    const char* e = s.c_str() + s.size();
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    // strtod accepts "inf", "nan" and hex; a database number never looks like that.
    for (const char* p = b; p < e; ++p) {
        char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    }
    // The copy ends before the trailing blanks, so strtod has to stop exactly at its terminator.
    // "1.2.3" passes the character filter but stops at the second dot and is refused.
    std::string t(b, e);
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return end && *end == 0 && end != t.c_str();
}

// Numbers as text: "." is the decimal point; a text with a single "," and no "." is read with
// "," as decimal (values typed under a Brazilian locale).
double textToNumber(const std::string& s) {
    double v;
    if (parseDouble(s, v)) return v;
    auto comma = s.find(',');
    // "1,5" reads as 1.5 and "1,234" as 1.234. "1.234,5" and "1,2,3" are ambiguous and raise the
    // error instead of being guessed.
    if (comma != std::string::npos && s.find(',', comma + 1) == std::string::npos &&
        s.find('.') == std::string::npos) {
        std::string t = s;
        t[comma] = '.';
        if (parseDouble(t, v)) return v;
    }
    throw OraError(ora::InvalidNumber, "invalid number");
}

// Reads at most maxDigits digits and leaves p on the first character not taken. Returns -1 when
// there is no digit, which callers either test at once or leave for validDate to refuse.
int readInt(const char*& p, int maxDigits) {
    int n = 0, k = 0;
    while (k < maxDigits && *p >= '0' && *p <= '9') {
        n = n * 10 + (*p - '0');
        ++p;
        ++k;
    }
    return k ? n : -1;
}

bool validDate(int y, int m, int d) {
    if (m < 1 || m > 12 || d < 1 || y < 1 || y > 9999) return false;
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The bool adds one day to February in leap years: 2000 gets 29 days, 1900 keeps 28.
    int last = dim[m - 1] + (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0));
    return d <= last;
}

// "dd/mm/yyyy[ hh:nn[:ss]]" or "yyyy-mm-dd[ hh:nn[:ss]]" (ISO, also with "T").
bool textToDate(const std::string& s, double& out) {
    const char* p = s.c_str();
    while (*p == ' ') ++p;
    // Up to four digits are read before the form is known; the separator that follows decides
    // whether they were a year or a day.
    int a = readInt(p, 4);
    if (a < 0) return false;
    int y, m, d;
    if (*p == '-') {
        ++p;
        y = a;
        m = readInt(p, 2);
        if (*p++ != '-') return false;
        d = readInt(p, 2);
    } else if (*p == '/' || *p == '.') {
        // Both separators must be the same: "01/02.2024" is refused.
        char sep = *p++;
        d = a;
        m = readInt(p, 2);
        if (*p++ != sep) return false;
        const char* ys = p;
        y = readInt(p, 4);
        // Only years typed with one or two digits get a century: 49 becomes 2049, 50 becomes 1950,
        // while "0049" stays year 49. The ISO form gets none.
        if (y >= 0 && p - ys <= 2) y += y < 50 ? 2000 : 1900;
    } else {
        return false;
    }
    // Also catches the -1 of a missing month, day or year, so those reads need no check of their
    // own.
    if (!validDate(y, m, d)) return false;
    int hh = 0, mi = 0, ss = 0;
    if (*p == ' ' || *p == 'T') {
        ++p;
        while (*p == ' ') ++p;
        // Blanks after the date with no time behind them are accepted and mean midnight.
        if (*p) {
            hh = readInt(p, 2);
            if (hh < 0 || *p++ != ':') return false;
            mi = readInt(p, 2);
            if (mi < 0) return false;
            if (*p == ':') {
                ++p;
                ss = readInt(p, 2);
                if (ss < 0) return false;
                if (*p == '.') {  // fraction of a second: ignored, Oracle dates keep whole seconds
                    ++p;
                    while (*p >= '0' && *p <= '9') ++p;
                }
            }
            if (hh > 23 || mi > 59 || ss > 59) return false;
        }
    }
    while (*p == ' ') ++p;
    // Leftover characters refuse the whole text, so a day with extra digits, as in "2024-01-023",
    // is not silently cut.
    if (*p) return false;
    out = encodeDateTime(y, m, d, hh, mi, ss);
    return true;
}

}  // namespace

// Boolean is never returned: the bool constructor stores 0 or 1 as an integer, so such a value
// reports Integer.
FieldType Value::type() const {
    switch (v_.index()) {
        case 1: return FieldType::Integer;
        case 2: return FieldType::Float;
        case 3: return FieldType::String;
        case 4: return FieldType::DateTime;
        case 5: return FieldType::Blob;
        default: return FieldType::Unknown;
    }
}

// A float read as an integer rounds to the nearest integer, halves away from zero: an amount
// such as 2.9999999 that came through arithmetic must read as 3, never 2.
int64_t Value::asInt() const {
    switch (v_.index()) {
        case 0: return 0;
        case 1: return std::get<1>(v_);
        case 2: {
            double d = std::get<2>(v_);
            // llround has no defined result for NaN or infinity, so they raise the error first.
            if (!std::isfinite(d)) throw OraError(ora::InvalidNumber, "invalid number");
            return int64_t(std::llround(d));
        }
        case 3: {
            const std::string& s = std::get<3>(v_);
            if (s.empty()) return 0;
            // Plain integers skip the float path so large ids keep every digit.
            const char* b = s.c_str();
            char* end = nullptr;
            long long n = std::strtoll(b, &end, 10);
            // strtoll skips leading blanks by itself, so any blank sends the text to textToNumber.
            // So do "2.5" and "2,5", which then round to 3. A double holds integers exactly only
            // up to 2^53, hence this direct path.
            if (end != b && *end == 0 && s.find_first_of(" \t") == std::string::npos) return n;
            double d = textToNumber(s);
            return int64_t(std::llround(d));
        }
        // Drops the time of day toward zero, as decodeDateTime does: -1.25 gives -1.
        case 4: return int64_t(std::trunc(std::get<4>(v_).days));
        default: throw OraError(ora::InvalidNumber, "invalid number");
    }
}

double Value::asFloat() const {
    switch (v_.index()) {
        case 0: return 0;
        case 1: return double(std::get<1>(v_));
        case 2: return std::get<2>(v_);
        case 3: {
            const std::string& s = std::get<3>(v_);
            return s.empty() ? 0 : textToNumber(s);
        }
        case 4: return std::get<4>(v_).days;
        default: throw OraError(ora::InvalidNumber, "invalid number");
    }
}

std::string Value::asString() const {
    switch (v_.index()) {
        case 0: return {};
        case 1: return std::to_string(std::get<1>(v_));
        case 2: return formatNumber(std::get<2>(v_));
        case 3: return std::get<3>(v_);
        case 4: {
            int y, m, d, hh, mi, ss, ms;
            decodeDateTime(std::get<4>(v_).days, y, m, d, hh, mi, ss, ms);
            // Milliseconds do not count: half a second past midnight still prints as the date
            // alone.
            const bool hora = hh || mi || ss;
            // Forms print dates field after field: the usual ones are written digit by digit,
            // printf kept for years outside 0..9999.
            if (y >= 0 && y <= 9999) {
                // Exactly "dd/mm/yyyy hh:nn:ss" with no terminator, so the strings below are built
                // with explicit lengths.
                char buf[19];
                auto dois = [](char* p, int v) {
                    p[0] = char('0' + v / 10);
                    p[1] = char('0' + v % 10);
                };
                dois(buf, d);
                buf[2] = '/';
                dois(buf + 3, m);
                buf[5] = '/';
                dois(buf + 6, y / 100);
                dois(buf + 8, y % 100);
                if (!hora) return std::string(buf, 10);
                buf[10] = ' ';
                dois(buf + 11, hh);
                buf[13] = ':';
                dois(buf + 14, mi);
                buf[16] = ':';
                dois(buf + 17, ss);
                return std::string(buf, 19);
            }
            char buf[48];
            if (hora)
                std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d, m, y, hh, mi, ss);
            else
                std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
            return buf;
        }
        default: {
            const Blob& b = std::get<5>(v_);
            return std::string(b.begin(), b.end());
        }
    }
}

DateTime Value::asDate() const {
    switch (v_.index()) {
        case 0: return {};
        // A number is taken as a day number, so 45292 is 2024-01-01.
        case 1: return DateTime{double(std::get<1>(v_))};
        case 2: return DateTime{std::get<2>(v_)};
        case 3: {
            const std::string& s = std::get<3>(v_);
            if (s.empty()) return {};
            double d;
            if (!textToDate(s, d)) throw OraError(ora::LiteralFormat, "literal does not match format string");
            return DateTime{d};
        }
        case 4: return std::get<4>(v_);
        default: throw OraError(ora::LiteralFormat, "literal does not match format string");
    }
}

// As the old engine's fields: "T"/"Y" are true, "F"/"N" false, numbers by zero.
bool Value::asBool() const {
    switch (v_.index()) {
        case 0: return false;
        case 1: return std::get<1>(v_) != 0;
        case 2: return std::get<2>(v_) != 0;
        case 3: {
            const std::string& s = std::get<3>(v_);
            if (s.empty()) return false;
            // Only the first letter decides, so "True" and "T" are alike. Other text must be a
            // number: "0" is false, and text that is neither raises 1722.
            char c = s[0];
            if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return true;
            if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return false;
            return textToNumber(s) != 0;
        }
        case 4: return std::get<4>(v_).days != 0;
        default: return !std::get<5>(v_).empty();
    }
}

Blob Value::asBlob() const {
    if (v_.index() == 5) return std::get<5>(v_);
    if (v_.index() == 0) return {};
    // Other kinds become the bytes of their text: the integer 5 is the single byte '5', and a date
    // gives its "dd/mm/yyyy" form.
    std::string s = asString();
    return Blob(s.begin(), s.end());
}

// Does not check the date itself; textToDate calls validDate before it encodes.
double encodeDate(int year, int month, int day) {
    return double(daysFromCivil(year, month, day) - Epoch1899);
}

// As the old platform: before 1899-12-30 the day number is negative and the time is subtracted,
// so the fraction still reads as the time from midnight.
double encodeDateTime(int year, int month, int day, int hour, int minute, double second) {
    double date = encodeDate(year, month, day);
    double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // 1899-12-29 06:00 has date -1 and time 0.25, giving -1.25; adding would give -0.75, which
    // decodes as 18:00 on the 30th.
    return date >= 0 ? date + time : date - time;
}

void decodeDateTime(double days, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& msec) {
    // Far outside the calendar a day number is garbage; keep the arithmetic defined.
    if (!std::isfinite(days) || days > 1e9 || days < -1e9) days = 0;
    // Rounded to the millisecond first, so 0.99999999 of a day is the next midnight, not 23:59:59.
    int64_t total = std::llround(days * double(MsPerDay));
    int64_t date = total / MsPerDay;  // toward zero: the date part of a negative day number
    int64_t time = total % MsPerDay;
    // The remainder takes the sign of the total. For -1.25 days the date is -1 and the remainder
    // -21600000 ms, which reads as 06:00.
    if (time < 0) time = -time;
    civilFromDays(date + Epoch1899, year, month, day);
    hour = int(time / 3600000);
    minute = int(time / 60000 % 60);
    second = int(time / 1000 % 60);
    msec = int(time % 1000);
}

double nowDays() {
    using namespace std::chrono;
    auto now = system_clock::now();
    int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    std::time_t secs = std::time_t(ms / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    double date = encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // std::tm holds whole seconds only, so the milliseconds are added back from the clock reading.
    double time = (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + double(ms % 1000) / 1000.0) / 86400.0;
    return date + time;
}

std::string formatNumber(double v) {
    if (v == 0) return "0";  // also -0
    if (std::isnan(v)) return "NaN";
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%.15g", v);
    // "%.15g" needs far fewer than 40 characters even with sign and exponent, so n is always the
    // full length written.
    return std::string(buf, size_t(n));
}

}  // namespace db
