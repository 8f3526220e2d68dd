// Oracle's DATE functions over day numbers (days since 1899-12-30, time as the fraction), with
// Brazilian Portuguese names and a week that starts on Sunday.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Functions.h"
#include "platform/db/FunctionsInternal.h"
#include "platform/db/Value.h"

namespace db {
namespace fn {

namespace {
// Both datePart and timePart round to this millisecond grid before they split a day number, so a
// value a hair below midnight falls on one consistent day instead of giving the old date with a
// time of zero.
constexpr double MsPerDay = 86400000.0;
constexpr int64_t JulianOf1899 = 2415019;  // Julian day number of day 0

// Kept in upper case, accents included, because matchName compares them byte for byte with
// upper-cased input and appendCased writes them unchanged in case mode 0.
const char* const MonthNames[12] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                    "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const MonthAbbr[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Index 0 is Sunday, so an entry is found with dayOfWeek(date) - 1. The order here and the
// numbering in dayOfWeek must change together.
const char* const DayNames[7] = {"DOMINGO",     "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                 "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* const DayAbbr[7] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
constexpr size_t MonthWidth = 9;  // FEVEREIRO
constexpr size_t DayWidth = 13;   // SEGUNDA-FEIRA

// Turns an Oracle error number into the exception to throw. A number without its own case, such as
// the 1861 that parseDate uses for quoted text that differs, comes out as the literal mismatch
// error.
OraError dateError(int code) {
    switch (code) {
        case 1821: return OraError(1821, "date format not recognized");
        case 1830: return OraError(1830, "date format picture ends before converting entire input string");
        case 1841: return OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
        case 1843: return OraError(1843, "not a valid month");
        case 1846: return OraError(1846, "not a valid day of the week");
        case 1847: return OraError(1847, "day of month must be between 1 and last day of month");
        case 1848: return OraError(1848, "day of year must be between 1 and 365 (366 for leap year)");
        case 1849: return OraError(1849, "hour must be between 1 and 12");
        case 1850: return OraError(1850, "hour must be between 0 and 23");
        case 1851: return OraError(1851, "minutes must be between 0 and 59");
        case 1852: return OraError(1852, "seconds must be between 0 and 59");
        case 1853: return OraError(1853, "seconds in day must be between 0 and 86399");
        case 1855: return OraError(1855, "AM/A.M. or PM/P.M. required");
        case 1858: return OraError(1858, "a non-numeric character was found where a numeric was expected");
        case 1820: return OraError(1820, "format code cannot appear in date input format");
        default: return OraError(ora::LiteralFormat, "literal does not match format string");
    }
}
}  // namespace

// Whole-day part, cut toward zero, so -1.25 gives -1. Rounding to milliseconds comes first:
// 0.9999999999 becomes 86400000 ms and yields day 1, where timePart of the same value yields 0.
double datePart(double days) {
    double total = std::round(days * MsPerDay);
    return std::trunc(total / MsPerDay);
}

// Time of day as a positive fraction, also for days before day 0: -1.25 means day -1 at 06:00 and
// gives 0.25, not -0.25.
double timePart(double days) {
    double total = std::round(days * MsPerDay);
    double t = std::fabs(std::fmod(total, MsPerDay));
    return t / MsPerDay;
}

// Inverse of datePart and timePart. Before day 0 the time is subtracted, since the fraction there
// grows away from zero: day -2 at 06:00 is -2.25. A plain sum would give -1.75, which reads as day
// -1 at 18:00.
double compose(double date, double time) { return date >= 0 ? date + time : date - time; }

void civil(double date, int& y, int& m, int& d) {
    int hh, mi, ss, ms;
    decodeDateTime(date, y, m, d, hh, mi, ss, ms);
}

// Gives 1 for Sunday to 7 for Saturday. Day 0 was a Saturday: (0 + 13) % 7 + 1 = 7. The remainder
// of a negative day number can be as low as -6, and adding 13 keeps the sum positive: day -1 gives
// 12 % 7 + 1 = 6, Friday.
int dayOfWeek(double date) {
    int64_t dn = int64_t(date);
    return int(((dn % 7) + 13) % 7) + 1;
}

// A month outside 1 to 12 gets 31 instead of an error, so callers that take the month from input
// have to check it themselves, as parseDate does before it checks the day.
int daysInMonth(int y, int m) {
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 31;
    return dim[m - 1] + (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0));
}

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int dayOfYear(int y, int m, int d) {
    int n = d;
    for (int k = 1; k < m; ++k) n += daysInMonth(y, k);
    return n;
}

// An ISO week belongs to the year that holds its Thursday, so the Thursday is found first and its
// day of the year is counted in sevens. For Friday 2021-01-01, dow is 4 and the Thursday is
// 2020-12-31, day 366, which gives week 365 / 7 + 1 = 53 of 2020.
void isoWeek(double date, int& week, int& isoYear) {
    int dow = (dayOfWeek(date) + 5) % 7;  // Monday 0 ... Sunday 6
    double thursday = date - dow + 3;
    int y, m, d;
    civil(thursday, y, m, d);
    isoYear = y;
    week = (dayOfYear(y, m, d) - 1) / 7 + 1;
}

// ---------------------------------------------------------------------------------------------
// Date format masks.

enum class E {
    Lit, YYYY, SYYYY, YYY, YY, Y, RRRR, RR, MONTH, MON, MM, DAY, DDD, DD, DY, D, HH24, HH12, HH, MI,
    SSSSS, SS, AM, PM, AMDOT, PMDOT, Q, WW, IW, W, J, FM, FX, CC
};

// One piece of a mask. The quoted flag makes no difference to formatDate, which writes lit either
// way; parseDate demands quoted text in the input but treats an unquoted character as a loose
// separator.
struct Elem {
    E kind;
    int caseMode = 0;  // 0 upper, 1 capitalised, 2 lower (names and AM/PM)
    std::string lit;
    bool quoted = false;
};

struct DateMask {
    std::vector<Elem> elems;
};

struct Token {
    const char* text;
    E kind;
};
// The first entry that matches wins, so a longer code has to stand before any code that is its
// prefix: SSSSS before SS, MONTH before MON, DDD before DD before D. With D first, DD would be
// read as two weekday numbers.
const Token Tokens[] = {
    {"SSSSS", E::SSSSS}, {"SYYYY", E::SYYYY}, {"YYYY", E::YYYY}, {"YYY", E::YYY}, {"YY", E::YY},
    {"Y", E::Y},         {"RRRR", E::RRRR},   {"RR", E::RR},     {"MONTH", E::MONTH}, {"MON", E::MON},
    {"MM", E::MM},       {"MI", E::MI},       {"DAY", E::DAY},   {"DDD", E::DDD}, {"DD", E::DD},
    {"DY", E::DY},       {"D", E::D},         {"HH24", E::HH24}, {"HH12", E::HH12}, {"HH", E::HH},
    {"SS", E::SS},       {"A.M.", E::AMDOT},  {"P.M.", E::PMDOT}, {"AM", E::AM},  {"PM", E::PM},
    {"Q", E::Q},         {"WW", E::WW},       {"IW", E::IW},     {"W", E::W},     {"J", E::J},
    {"FM", E::FM},       {"FX", E::FX},       {"CC", E::CC},
};

// Tests whether word stands at position i, ignoring the case of ASCII letters in f. Only f is
// upper-cased, so word must be given in capitals. Text that ends inside the word is no match.
bool matchAt(std::string_view f, size_t i, const char* word) {
    for (size_t k = 0; word[k]; ++k) {
        if (i + k >= f.size()) return false;
        char c = f[i + k];
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (c != word[k]) return false;
    }
    return true;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the mask from left to right into m, which should start empty because elements are
// appended. Returns false for an unknown letter sequence, a digit outside a code or an unclosed
// quote, and m may then hold the elements read so far. An empty mask is accepted and gives no
// elements.
bool parseDateMask(std::string_view f, DateMask& m) {
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (c == '"') {
            size_t end = f.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            m.elems.push_back({E::Lit, 0, std::string(f.substr(i + 1, end - i - 1)), true});
            i = end + 1;
            continue;
        }
        // Other characters become one-byte literals. An accented character outside quotes is
        // therefore split into several elements, which formatDate writes back in the same order,
        // leaving the UTF-8 intact.
        if (!isLetter(c) && !isDigit(c)) {
            m.elems.push_back({E::Lit, 0, std::string(1, c), false});
            ++i;
            continue;
        }
        bool found = false;
        for (const Token& t : Tokens) {
            if (matchAt(f, i, t.text)) {
                // The case of the first two characters sets the case of the output: MONTH gives 0,
                // Month gives 1 and month gives 2. Letters after the second do not count.
                int mode = 0;
                if (c >= 'a' && c <= 'z')
                    mode = 2;
                else if (i + 1 < f.size() && f[i + 1] >= 'a' && f[i + 1] <= 'z')
                    mode = 1;
                m.elems.push_back({t.kind, mode, {}, false});
                i += std::strlen(t.text);
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

// Parses a mask argument once and keeps the result as SQLite auxiliary data on that argument,
// which SQLite retains between calls when the argument is constant. The reference returned points
// to the cached mask or to local, so local must outlive its use. A null ctx or a negative arg
// bypasses the cache.
const DateMask& dateMaskFor(sqlite3_context* ctx, int arg, std::string_view fmt, DateMask& local) {
    if (ctx && arg >= 0)
        if (auto* cached = static_cast<DateMask*>(sqlite3_get_auxdata(ctx, arg))) return *cached;
    if (!parseDateMask(fmt, local)) throw dateError(1821);
    if (ctx && arg >= 0)
        sqlite3_set_auxdata(ctx, arg, new DateMask(local), [](void* p) { delete static_cast<DateMask*>(p); });
    // The caller gets local and not the copy just stored, because SQLite may discard auxiliary
    // data at once, even during sqlite3_set_auxdata.
    return local;
}

// Appends a name in the wanted case and pads it with blanks. Padding counts characters, not bytes:
// MARÇO has five characters in six bytes and gets four blanks to reach nine. In mode 1 a capital
// follows each character that is not alphanumeric, hence Segunda-Feira.
void appendCased(std::string& out, const char* name, int mode, size_t padTo) {
    std::string_view s(name);
    auto* b = reinterpret_cast<const unsigned char*>(s.data());
    auto* e = b + s.size();
    bool inWord = false;
    size_t chars = 0;
    while (b < e) {
        uint32_t cp = nextCp(b, e);
        bool alnum = isAlnumCp(cp);
        uint32_t r = mode == 0 ? cp : mode == 2 ? lowerCp(cp) : (inWord ? lowerCp(cp) : upperCp(cp));
        appendCp(out, r);
        inWord = alnum;
        ++chars;
    }
    while (chars < padTo) out.push_back(' '), ++chars;
}

// Builds the digits from the last to the first in buf and then writes them reversed. The width is
// a minimum: 7 at width 2 gives 07, or 7 under fm, and longer numbers are not cut. The minus sign
// stands outside the width, so -44 at width 4 gives -0044.
void appendNum(std::string& out, int64_t v, int width, bool fm) {
    char buf[24];
    int n = 0;
    bool neg = v < 0;
    uint64_t u = neg ? uint64_t(-v) : uint64_t(v);
    // The loop runs at least once, so that zero still produces a digit.
    do buf[n++] = char('0' + u % 10), u /= 10;
    while (u);
    if (!fm)
        while (n < width) buf[n++] = '0';
    if (neg) out.push_back('-');
    while (n) out.push_back(buf[--n]);
}

// Appends to out without clearing it. One decoding of the day number serves all elements, while
// the weekday, ISO week and Julian elements work from the whole-day part.
void formatDate(std::string& out, double days, const DateMask& m) {
    int y, mo, d, hh, mi, ss, ms;
    decodeDateTime(days, y, mo, d, hh, mi, ss, ms);
    double date = datePart(days);
    bool fm = false;
    for (const Elem& el : m.elems) {
        switch (el.kind) {
            case E::Lit: out += el.lit; break;
            // FM is a switch, not a setting: it turns padding off for the elements after it, and a
            // second FM turns it on again. FMDD/FMMM writes 5/03 for 5 March.
            case E::FM: fm = !fm; break;
            case E::FX: break;
            case E::YYYY: case E::RRRR: appendNum(out, y, 4, fm); break;
            // The sign takes a column of its own, blank for positive years, and the magnitude
            // follows, so that years of either sign line up.
            case E::SYYYY: out.push_back(y < 0 ? '-' : ' '); appendNum(out, y < 0 ? -y : y, 4, fm); break;
            case E::YYY: appendNum(out, y % 1000, 3, fm); break;
            case E::YY: case E::RR: appendNum(out, y % 100, 2, fm); break;
            case E::Y: appendNum(out, y % 10, 1, fm); break;
            case E::MM: appendNum(out, mo, 2, fm); break;
            case E::MON: appendCased(out, MonthAbbr[mo - 1], el.caseMode, 0); break;
            case E::MONTH: appendCased(out, MonthNames[mo - 1], el.caseMode, fm ? 0 : MonthWidth); break;
            case E::DD: appendNum(out, d, 2, fm); break;
            case E::DDD: appendNum(out, dayOfYear(y, mo, d), 3, fm); break;
            case E::D: appendNum(out, dayOfWeek(date), 1, fm); break;
            case E::DAY: appendCased(out, DayNames[dayOfWeek(date) - 1], el.caseMode, fm ? 0 : DayWidth); break;
            case E::DY: appendCased(out, DayAbbr[dayOfWeek(date) - 1], el.caseMode, 0); break;
            case E::HH24: appendNum(out, hh, 2, fm); break;
            // Hours 0 and 12 both show as 12, and 13 shows as 01.
            case E::HH: case E::HH12: appendNum(out, hh % 12 == 0 ? 12 : hh % 12, 2, fm); break;
            case E::MI: appendNum(out, mi, 2, fm); break;
            case E::SS: appendNum(out, ss, 2, fm); break;
            case E::SSSSS: appendNum(out, hh * 3600 + mi * 60 + ss, 5, fm); break;
            // The hour decides between AM and PM, whichever of the two the mask names. A
            // capitalised mask such as Am prints in full capitals, since mode 1 is turned into
            // mode 0.
            case E::AM: case E::PM:
                appendCased(out, hh < 12 ? "AM" : "PM", el.caseMode == 1 ? 0 : el.caseMode, 0);
                break;
            case E::AMDOT: case E::PMDOT:
                appendCased(out, hh < 12 ? "A.M." : "P.M.", el.caseMode == 1 ? 0 : el.caseMode, 0);
                break;
            case E::Q: appendNum(out, (mo - 1) / 3 + 1, 1, fm); break;
            // These weeks start on the weekday of 1 January, not on a fixed one: 1 to 7 January
            // are week 1 and 8 January opens week 2. W counts the same way from the first of the
            // month.
            case E::WW: appendNum(out, (dayOfYear(y, mo, d) - 1) / 7 + 1, 2, fm); break;
            case E::W: appendNum(out, (d - 1) / 7 + 1, 1, fm); break;
            case E::IW: {
                int w, iy;
                isoWeek(date, w, iy);
                appendNum(out, w, 2, fm);
                break;
            }
            case E::J: appendNum(out, int64_t(date) + JulianOf1899, 7, fm); break;
            // Centuries start in the year ending in 01: 2000 gives 1999 / 100 + 1 = 20 and 2001
            // gives 21.
            case E::CC: appendNum(out, y > 0 ? (y - 1) / 100 + 1 : -((-y - 1) / 100 + 1), 2, fm); break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TO_DATE

struct Reader {
    // A view into the caller's text, which must stay alive while the reader is used.
    std::string_view s;
    size_t i = 0;
    bool atEnd() const { return i >= s.size(); }
    void skipSpaces() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    // Up to `max` digits; -1 when the next character is no digit.
    int64_t digits(int max, int* count = nullptr) {
        int64_t v = 0;
        int k = 0;
        while (k < max && i < s.size() && isDigit(s[i])) v = v * 10 + (s[i++] - '0'), ++k;
        // The count lets a caller tell 05 from 0005, which have the same value; the RR element
        // depends on it.
        if (count) *count = k;
        return k ? v : -1;
    }
    // A run of letters (accented too) and hyphens, upper-cased.
    std::string word() {
        size_t b = i;
        while (i < s.size()) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            // A hyphen belongs to the word only between its first character and another letter.
            // TERÇA-FEIRA is read whole, while in 10-JAN-2024 the word ends at JAN because a digit
            // follows the hyphen.
            bool hyphen = c == '-' && i > b && i + 1 < s.size() &&
                          (isLetter(s[i + 1]) || static_cast<unsigned char>(s[i + 1]) >= 0x80);
            if (isLetter(char(c)) || c >= 0x80 || hyphen) ++i;
            else break;
        }
        return upperText(s.substr(b, i - b));
    }
};

// Picks the century for a two-digit year, with 50 as the dividing point in both numbers. In 2024,
// 49 gives 2049 and 50 gives 1950; in 1998, 05 gives 2005.
int rrYear(int yy, int currentYear) {
    int cy = currentYear % 100, century = currentYear - cy;
    if (yy < 50 && cy >= 50) return century + 100 + yy;
    if (yy >= 50 && cy < 50) return century - 100 + yy;
    return century + yy;
}

// Expects w already in upper case and returns a position from 0, or -1. The whole word must equal
// the full name or the abbreviation; partial names are taken by dayByName, not here.
int matchName(const std::string& w, const char* const* full, const char* const* abbr, int n) {
    for (int k = 0; k < n; ++k)
        if (w == full[k] || w == abbr[k]) return k;
    return -1;
}

// Reads text in two stages: the mask loop collects raw fields, then the date and the time are
// checked and assembled. Most range checks wait for the second stage because elements may come in
// any order, for example an AM/PM mark before the hour it changes. The argument now supplies the
// year and month the text leaves out.
double parseDate(std::string_view text, const DateMask& m, double now) {
    int curY, curM, curD;
    civil(now, curY, curM, curD);
    int64_t year = -1, month = -1, day = -1, hour = -1, minute = 0, second = 0, sssss = -1, doy = -1, julian = -1;
    bool hour12 = false, meridian = false, pm = false;
    // Elements that can only be printed are refused before any text is read, so such a mask fails
    // even when the text is short and the loop would have stopped before reaching them.
    for (const Elem& el : m.elems)
        if (el.kind == E::Q || el.kind == E::WW || el.kind == E::IW || el.kind == E::W || el.kind == E::CC)
            throw dateError(1820);
    Reader r{text};
    // Set when the text runs out before the mask, which is allowed: the remaining elements are
    // skipped and keep their defaults. With mask YYYY-MM-DD, the text 2024-03 stops at the second
    // hyphen and gives 1 March 2024.
    bool stopped = false;
    // Reads at most max digits, so 20240315 can be split by YYYYMMDD without separators. At the
    // end of the text it sets stopped and returns -1, which callers must not take for a value; any
    // other character than a digit is an error.
    auto needDigits = [&](int max) -> int64_t {
        r.skipSpaces();
        if (r.atEnd()) {
            stopped = true;
            return -1;
        }
        int64_t v = r.digits(max);
        if (v < 0) throw dateError(1858);
        return v;
    };
    for (const Elem& el : m.elems) {
        if (stopped) break;
        switch (el.kind) {
            case E::Lit:
                // Quoted text has to be present, apart from case. If the text ends right where the
                // quoted part should begin, this is a mismatch and not an early stop.
                if (el.quoted) {
                    r.skipSpaces();
                    std::string want = upperText(el.lit);
                    std::string got = upperText(r.s.substr(r.i, el.lit.size()));
                    if (want != got) throw dateError(1861);
                    r.i += el.lit.size();
                } else {
                    // Any run of punctuation or blanks stands for a separator of the mask.
                    while (!r.atEnd() && !isLetter(r.s[r.i]) && !isDigit(r.s[r.i]) &&
                           static_cast<unsigned char>(r.s[r.i]) < 0x80)
                        ++r.i;
                }
                if (r.atEnd()) stopped = true;
                break;
            case E::FM: case E::FX: break;
            case E::YYYY: case E::SYYYY: {
                r.skipSpaces();
                bool neg = el.kind == E::SYYYY && !r.atEnd() && r.s[r.i] == '-';
                if (neg || (el.kind == E::SYYYY && !r.atEnd() && r.s[r.i] == '+')) ++r.i;
                int64_t v = needDigits(4);
                if (v >= 0) year = neg ? -v : v;
                break;
            }
            // The missing leading digits come from the current year without any choice of century:
            // in 2024, 98 under YY gives 2024 - 24 + 98 = 2098, where RR would give 1998.
            case E::YYY: case E::YY: case E::Y: {
                int w = el.kind == E::YYY ? 3 : el.kind == E::YY ? 2 : 1;
                int64_t v = needDigits(w);
                if (v >= 0) {
                    int64_t p = w == 3 ? 1000 : w == 2 ? 100 : 10;
                    year = curY - curY % p + v;
                }
                break;
            }
            case E::RR: case E::RRRR: {
                r.skipSpaces();
                if (r.atEnd()) { stopped = true; break; }
                int n = 0;
                int64_t v = r.digits(4, &n);
                if (v < 0) throw dateError(1858);
                // The number of digits typed, not the value, decides whether a century is added:
                // 98 goes through rrYear, but 0098 is taken as the year 98.
                year = n <= 2 ? rrYear(int(v), curY) : v;
                break;
            }
            case E::MM: {
                r.skipSpaces();
                if (!r.atEnd() && !isDigit(r.s[r.i])) {
                    // Oracle also takes a month name where MM stands.
                    int k = matchName(r.word(), MonthNames, MonthAbbr, 12);
                    if (k < 0) throw dateError(1843);
                    month = k + 1;
                    break;
                }
                month = needDigits(2);
                if (month < 0 && stopped) month = -1;
                break;
            }
            case E::MON: case E::MONTH: {
                r.skipSpaces();
                if (r.atEnd()) { stopped = true; break; }
                // A month number is accepted in place of a name, the mirror of what MM does.
                if (isDigit(r.s[r.i])) {
                    month = r.digits(2);
                    break;
                }
                int k = matchName(r.word(), MonthNames, MonthAbbr, 12);
                if (k < 0) throw dateError(1843);
                month = k + 1;
                break;
            }
            case E::DD: day = needDigits(2); break;
            case E::DDD: doy = needDigits(3); break;
            // The weekday number is checked for range and then dropped. It neither affects the
            // date nor is compared with it, and the same goes for weekday names under DAY and DY.
            case E::D: {
                int64_t v = needDigits(1);
                if (v >= 0 && (v < 1 || v > 7)) throw dateError(1846);
                break;
            }
            case E::DAY: case E::DY: {
                r.skipSpaces();
                if (r.atEnd()) { stopped = true; break; }
                if (matchName(r.word(), DayNames, DayAbbr, 7) < 0) throw dateError(1846);
                break;
            }
            case E::HH24: hour = needDigits(2); break;
            case E::HH: case E::HH12: hour = needDigits(2), hour12 = true; break;
            case E::MI: { int64_t v = needDigits(2); if (v >= 0) minute = v; break; }
            case E::SS: { int64_t v = needDigits(2); if (v >= 0) second = v; break; }
            case E::SSSSS: sssss = needDigits(5); break;
            // Any of the four spellings is accepted whichever one the mask uses, so a mask with AM
            // reads p.m. as well.
            case E::AM: case E::PM: case E::AMDOT: case E::PMDOT: {
                r.skipSpaces();
                if (r.atEnd()) { stopped = true; break; }
                std::string_view rest = r.s.substr(r.i);
                if (matchAt(rest, 0, "A.M.") || matchAt(rest, 0, "P.M.")) {
                    pm = matchAt(rest, 0, "P.M.");
                    r.i += 4;
                } else if (matchAt(rest, 0, "AM") || matchAt(rest, 0, "PM")) {
                    pm = matchAt(rest, 0, "PM");
                    r.i += 2;
                } else {
                    throw dateError(1855);
                }
                meridian = true;
                break;
            }
            case E::J: julian = needDigits(7); break;
            case E::Q: case E::WW: case E::IW: case E::W: case E::CC: throw dateError(1820);
        }
    }
    // Trailing blanks are tolerated; anything else left over means the mask was too short for the
    // text.
    r.skipSpaces();
    if (!r.atEnd()) throw dateError(1830);

    double date;
    // A Julian day settles the date alone and overrides year, month and day fields: 2415020 gives
    // day 1.
    if (julian >= 0) {
        date = double(julian - JulianOf1899);
    } else {
        if (year < 0) year = curY;
        if (year == 0 || year > 9999 || year < -4713) throw dateError(1841);
        // A day of the year takes precedence over month and day. Day 60 of 2024 is 1 January plus
        // 59 days, 29 February. Zero counts as given here and is refused by the range check.
        if (doy >= 0) {
            if (doy < 1 || doy > (isLeap(int(year)) ? 366 : 365)) throw dateError(1848);
            date = encodeDate(int(year), 1, 1) + double(doy - 1);
        } else {
            // A missing month is the current one but a missing day is the 1st, so a mask with only
            // a time, such as HH24:MI, lands on the first of the current month.
            if (month < 0) month = curM;
            if (day < 0) day = 1;
            // Has to precede the day check: daysInMonth answers 31 for an impossible month, which
            // would let a wrong month pass or blame the day.
            if (month < 1 || month > 12) throw dateError(1843);
            if (day < 1 || day > daysInMonth(int(year), int(month))) throw dateError(1847);
            date = encodeDate(int(year), int(month), int(day));
        }
    }
    int64_t h = 0;
    // Seconds since midnight replace hour, minute and second fields: 45296 gives hour 12, minute
    // 754 % 60 = 34 and second 56.
    if (sssss >= 0) {
        if (sssss > 86399) throw dateError(1853);
        h = sssss / 3600, minute = sssss / 60 % 60, second = sssss % 60;
    } else if (hour >= 0) {
        // An AM/PM mark imposes the 12-hour range even on HH24. The remainder turns 12 into 0
        // before the afternoon's 12 is added, so 12 AM is hour 0 and 12 PM is hour 12; without a
        // mark the hour is taken as morning.
        if (hour12 || meridian) {
            if (hour < 1 || hour > 12) throw dateError(1849);
            h = hour % 12 + (pm ? 12 : 0);
        } else {
            if (hour > 23) throw dateError(1850);
            h = hour;
        }
    }
    if (minute > 59) throw dateError(1851);
    if (second > 59) throw dateError(1852);
    return compose(date, double(h * 3600 + minute * 60 + second) / 86400.0);
}

// ---------------------------------------------------------------------------------------------

// A date argument: a day number, or a text read with the session's date format.
bool dateArg(sqlite3_context* ctx, sqlite3_value* v, double& out) {
    // False tells the caller to return NULL, and out is then left unset.
    if (isNull(v)) return false;
    if (isNumeric(v)) {
        out = sqlite3_value_double(v);
        // Day numbers of Oracle's years only (a written date was checked when it was written)
        static const double first = encodeDate(-4712, 1, 1), end = encodeDate(10000, 1, 1);
        // Written as a negated range so that a NaN, for which each comparison is false, is refused
        // too.
        if (!(out >= first && out < end)) throw dateError(1841);
        return true;
    }
    Nls nls = nlsOf(ctx);
    TextArg t(v, nls.dec);
    DateMask m;
    if (!parseDateMask(nls.dateFormat, m)) throw dateError(1821);
    // Fields missing from the text are filled from the session's shifted clock, the same one
    // fSysdate reports.
    out = parseDate(t.view(), m, nowDays() + nls.clockOffsetDays);
    return true;
}

void fSysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    // Only the session's clock offset matters here: the rest of its NLS settings (texts and a
    // map look-up) is not worth copying on every call.
    auto* conn = static_cast<Connection*>(sqlite3_user_data(ctx));
    // Relies on the function's user data being a Connection or null; with null the plain clock is
    // used.
    double now = nowDays() + (conn ? conn->session().clockOffsetDays : 0.0);
    // Oracle's DATE keeps whole seconds.
    double secs = std::floor(now * 86400.0 + 1e-7);
    sqlite3_result_double(ctx, secs / 86400.0);
}

enum class Unit { Day, Month, Year, Quarter, Week, IsoWeek, YearWeek, MonthWeek, Hour, Minute, Century };

// Without a second argument the unit is the day. Callers test that argument for NULL first. The
// whole text, trimmed of blanks and in any case, must equal one name: unlike a date mask, a
// combination such as MM/YYYY is refused.
Unit unitOf(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (argc < 2) return Unit::Day;
    TextArg t(a[1], ctx);
    std::string u = upperText(t.view());
    while (!u.empty() && u.back() == ' ') u.pop_back();
    while (!u.empty() && u.front() == ' ') u.erase(0, 1);
    static const struct {
        const char* name;
        Unit unit;
    } units[] = {
        {"DD", Unit::Day},       {"DDD", Unit::Day},      {"J", Unit::Day},         {"MM", Unit::Month},
        {"MON", Unit::Month},    {"MONTH", Unit::Month},  {"RM", Unit::Month},      {"YYYY", Unit::Year},
        {"YEAR", Unit::Year},    {"SYYYY", Unit::Year},   {"SYEAR", Unit::Year},    {"YYY", Unit::Year},
        {"YY", Unit::Year},      {"Y", Unit::Year},       {"RR", Unit::Year},       {"RRRR", Unit::Year},
        {"Q", Unit::Quarter},    {"D", Unit::Week},       {"DAY", Unit::Week},      {"DY", Unit::Week},
        {"IW", Unit::IsoWeek},   {"WW", Unit::YearWeek},  {"W", Unit::MonthWeek},   {"HH", Unit::Hour},
        {"HH12", Unit::Hour},    {"HH24", Unit::Hour},    {"MI", Unit::Minute},     {"CC", Unit::Century},
        {"SCC", Unit::Century},
    };
    for (const auto& e : units)
        if (u == e.name) return e.unit;
    throw dateError(1821);
}

// Start of the period of `days` that `unit` names.
double periodStart(double days, Unit unit) {
    double date = datePart(days);
    int y, m, d;
    civil(date, y, m, d);
    double secs = std::round(timePart(days) * 86400.0);
    switch (unit) {
        case Unit::Day: return date;
        case Unit::Month: return encodeDate(y, m, 1);
        case Unit::Year: return encodeDate(y, 1, 1);
        // Integer division drops to the quarter's first month: August gives 7 / 3 * 3 + 1 = 7,
        // July.
        case Unit::Quarter: return encodeDate(y, (m - 1) / 3 * 3 + 1, 1);
        // The two weekday-based weeks differ in their first day: this one goes back to Sunday, the
        // IsoWeek one to Monday.
        case Unit::Week: return date - (dayOfWeek(date) - 1);
        case Unit::IsoWeek: return date - (dayOfWeek(date) + 5) % 7;
        // Goes back to a multiple of seven days from 1 January: day 10 of the year gives 9 / 7 * 7
        // = 7, so 8 January.
        case Unit::YearWeek: return encodeDate(y, 1, 1) + (dayOfYear(y, m, d) - 1) / 7 * 7;
        case Unit::MonthWeek: return encodeDate(y, m, 1) + (d - 1) / 7 * 7;
        case Unit::Hour: return compose(date, std::floor(secs / 3600) * 3600 / 86400.0);
        case Unit::Minute: return compose(date, std::floor(secs / 60) * 60 / 86400.0);
        // 2024 gives 2001, and 2000 still belongs to the century begun in 1901.
        case Unit::Century: return encodeDate(y > 0 ? (y - 1) / 100 * 100 + 1 : y, 1, 1);
    }
    return date;
}

void fTruncDate(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    double d;
    if (!dateArg(ctx, a[0], d) || (argc > 1 && isNull(a[1]))) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, periodStart(d, unitOf(ctx, argc, a)));
}

// Takes the start of the period as the result and moves it to the next period once the midpoint is
// reached. The midpoints are calendar conventions rather than half the actual length, such as the
// 16th for a month of any length.
void fRoundDate(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    double days;
    if (!dateArg(ctx, a[0], days) || (argc > 1 && isNull(a[1]))) return sqlite3_result_null(ctx);
    Unit unit = unitOf(ctx, argc, a);
    double start = periodStart(days, unit);
    double date = datePart(days);
    int y, m, d;
    civil(date, y, m, d);
    double secs = std::round(timePart(days) * 86400.0);
    double r = start;
    switch (unit) {
        case Unit::Day: if (secs >= 43200) r = date + 1; break;
        case Unit::Month: if (d >= 16) r = m == 12 ? encodeDate(y + 1, 1, 1) : encodeDate(y, m + 1, 1); break;
        case Unit::Year: if (m >= 7) r = encodeDate(y + 1, 1, 1); break;
        case Unit::Quarter: {
            int qm = (m - 1) / 3 * 3 + 1;
            // The turning point is the 16th of the quarter's second month: 15 May goes back to 1
            // April and 16 May on to 1 July. From the last quarter the next start lies in the
            // following year.
            if (m > qm + 1 || (m == qm + 1 && d >= 16)) r = qm == 10 ? encodeDate(y + 1, 1, 1) : encodeDate(y, qm + 3, 1);
            break;
        }
        case Unit::Week: case Unit::IsoWeek: case Unit::YearWeek: case Unit::MonthWeek:
            // The time is added and not composed, because elapsed days since the start are wanted,
            // also before day 0. Wednesday at noon is 3.5 days after Sunday and so moves to the
            // next Sunday.
            if (date + secs / 86400.0 - start >= 3.5) r = start + 7;
            break;
        case Unit::Hour:
            if (std::fmod(secs, 3600) >= 1800) r = compose(date, (std::floor(secs / 3600) + 1) * 3600 / 86400.0);
            // From 23:30 the next hour is hour 24, which compose would subtract on a negative
            // date, turning day -5 into -6 instead of -4. The next day is therefore set directly,
            // and the minute case does the same from 23:59:30.
            if (secs >= 23 * 3600 + 1800) r = date + 1;
            break;
        case Unit::Minute:
            if (std::fmod(secs, 60) >= 30) r = compose(date, (std::floor(secs / 60) + 1) * 60 / 86400.0);
            if (secs >= 86370) r = date + 1;
            break;
        case Unit::Century: {
            int first = y > 0 ? (y - 1) / 100 * 100 + 1 : y;
            // Counted from the year ending in 01: 2050 is 49 years in and stays at 2001, 2051
            // moves to 2101.
            if (y - first >= 50) r = encodeDate(first + 100, 1, 1);
            break;
        }
    }
    sqlite3_result_double(ctx, r);
}

// Counts months from year 0 as one number, shifts it and splits it again: November 2023 plus 3 is
// 2023 * 12 + 10 + 3 = 24289, which gives year 2024 and month 2. The time of day is kept.
double addMonths(double days, int64_t n) {
    double date = datePart(days), time = timePart(days);
    int y, m, d;
    civil(date, y, m, d);
    int64_t total = int64_t(y) * 12 + (m - 1) + n;
    // Rounds down for negative totals too, which keeps nm between 1 and 12; plain division would
    // round toward zero.
    int64_t ny = total >= 0 ? total / 12 : -((-total + 11) / 12);
    int nm = int(total - ny * 12) + 1;
    if (ny < 1 || ny > 9999) throw dateError(1841);
    int last = daysInMonth(int(ny), nm);
    // The last day of a month stays the last day: 28 February 2023 plus one month is 31 March.
    // Another day is cut only if the new month is too short, so 30 January becomes the end of
    // February.
    int nd = (d == daysInMonth(y, m) || d > last) ? last : d;
    return compose(encodeDate(int(ny), nm, nd), time);
}

void fAddMonths(sqlite3_context* ctx, int, sqlite3_value** a) {
    double d;
    int64_t n;
    if (!dateArg(ctx, a[0], d) || !intArg(a[1], ctx, n)) return sqlite3_result_null(ctx);
    // Bounds the shift to 10000 years either way before any arithmetic, so the month total in
    // addMonths cannot overflow.
    if (n > 120000 || n < -120000) throw dateError(1841);
    sqlite3_result_double(ctx, addMonths(d, n));
}

void fLastDay(sqlite3_context* ctx, int, sqlite3_value** a) {
    double days;
    if (!dateArg(ctx, a[0], days)) return sqlite3_result_null(ctx);
    double date = datePart(days);
    int y, m, d;
    civil(date, y, m, d);
    sqlite3_result_double(ctx, compose(encodeDate(y, m, daysInMonth(y, m)), timePart(days)));
}

void fMonthsBetween(sqlite3_context* ctx, int, sqlite3_value** a) {
    double d1, d2;
    if (!dateArg(ctx, a[0], d1) || !dateArg(ctx, a[1], d2)) return sqlite3_result_null(ctx);
    int y1, m1, dd1, y2, m2, dd2;
    civil(datePart(d1), y1, m1, dd1);
    civil(datePart(d2), y2, m2, dd2);
    double months = double((y1 - y2) * 12 + (m1 - m2));
    bool last1 = dd1 == daysInMonth(y1, m1), last2 = dd2 == daysInMonth(y2, m2);
    // Equal days of the month, or two month ends, give a whole number and the times are ignored:
    // 31 March against 29 February 2024 is exactly 1.
    if (dd1 == dd2 || (last1 && last2)) return sqlite3_result_double(ctx, months);
    // The remainder is measured in months of 31 days, whatever the real length: 15 March 2024
    // against 1 February is 1 + 14 / 31, about 1.45. It may be negative and reduce the whole
    // months.
    double frac = ((dd1 + timePart(d1)) - (dd2 + timePart(d2))) / 31.0;
    sqlite3_result_double(ctx, months + frac);
}

int dayByName(std::string_view text) {
    std::string w = upperText(text);
    while (!w.empty() && w.back() == ' ') w.pop_back();
    while (!w.empty() && w.front() == ' ') w.erase(0, 1);
    // The abbreviation or more of the full name, as Oracle accepts.
    for (int k = 0; k < 7; ++k) {
        std::string_view full = DayNames[k], abbr = DayAbbr[k];
        // Accepts any beginning of the full name that is at least as long as the abbreviation: SEG
        // and SEGUNDA give 2, SE gives -1.
        if (w.size() >= abbr.size() && w.size() <= full.size() && full.substr(0, w.size()) == w) return k + 1;
    }
    return -1;
}

void fNextDay(sqlite3_context* ctx, int, sqlite3_value** a) {
    double days;
    if (!dateArg(ctx, a[0], days) || isNull(a[1])) return sqlite3_result_null(ctx);
    TextArg t(a[1], ctx);
    int want = dayByName(t.view());
    if (want < 0) throw dateError(1846);
    double date = datePart(days);
    int diff = (want - dayOfWeek(date) + 7) % 7;
    // The result is strictly later than the given date, so asking for the weekday it already has
    // gives the same day a week on.
    if (diff == 0) diff = 7;
    sqlite3_result_double(ctx, compose(date + diff, timePart(days)));
}

// The part name comes first and the date second. The name must match exactly apart from case;
// blanks around it are not trimmed, unlike in unitOf.
void fExtract(sqlite3_context* ctx, int, sqlite3_value** a) {
    double days;
    if (isNull(a[0]) || !dateArg(ctx, a[1], days)) return sqlite3_result_null(ctx);
    TextArg p(a[0], ctx);
    std::string part = upperText(p.view());
    int y, m, d, hh, mi, ss, ms;
    decodeDateTime(days, y, m, d, hh, mi, ss, ms);
    int64_t v;
    if (part == "YEAR") v = y;
    else if (part == "MONTH") v = m;
    else if (part == "DAY") v = d;
    else if (part == "HOUR") v = hh;
    else if (part == "MINUTE") v = mi;
    else if (part == "SECOND") v = ss;
    else throw OraError(30076, "invalid extract field for extract source");
    sqlite3_result_int64(ctx, v);
}

void fToCharDate(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    double days;
    if (argc > 1 && isNull(a[1])) return sqlite3_result_null(ctx);
    if (!dateArg(ctx, a[0], days)) return sqlite3_result_null(ctx);
    std::string& out = scratch();
    if (argc == 1) {
        // With no mask argument there is no slot to cache a parsed mask on, so the session's
        // format is parsed at each call.
        Nls nls = nlsOf(ctx);
        DateMask m;
        if (!parseDateMask(nls.dateFormat, m)) throw dateError(1821);
        formatDate(out, days, m);
    } else {
        TextArg f(a[1], ctx);
        DateMask local;
        formatDate(out, days, dateMaskFor(ctx, 1, f.view(), local));
    }
    resultText(ctx, out);
}

void fToDate(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0]) || (argc > 1 && isNull(a[1]))) return sqlite3_result_null(ctx);
    Nls nls = nlsOf(ctx);
    TextArg t(a[0], nls.dec);
    double now = nowDays() + nls.clockOffsetDays;
    if (argc == 1) {
        DateMask m;
        if (!parseDateMask(nls.dateFormat, m)) throw dateError(1821);
        return sqlite3_result_double(ctx, parseDate(t.view(), m, now));
    }
    TextArg f(a[1], ctx);
    DateMask local;
    // Caches on argument 1, the mask; the text in argument 0 usually differs from row to row and
    // is parsed anew.
    sqlite3_result_double(ctx, parseDate(t.view(), dateMaskFor(ctx, 1, f.view(), local), now));
}

}  // namespace

// Tells whether the mask can be parsed, not whether it can read a date: print-only elements such
// as Q or WW pass here, and toDate refuses them.
bool isDateMask(std::string_view fmt) {
    DateMask m;
    return parseDateMask(fmt, m);
}

std::string dateToChar(double days, std::string_view fmt) {
    DateMask m;
    if (!parseDateMask(fmt, m)) throw dateError(1821);
    std::string out;
    formatDate(out, days, m);
    return out;
}

// For callers without an SQLite context, so the mask is parsed each time and now is passed in,
// which makes the result depend on the arguments alone.
double toDate(std::string_view text, std::string_view fmt, double now) {
    DateMask m;
    if (!parseDateMask(fmt, m)) throw dateError(1821);
    return parseDate(text, m, now);
}

// The functions report bad input by throwing OraError, so each is registered through guarded and
// not bare: a C++ exception must not travel through SQLite's C code. Those with optional arguments
// are registered once per argument count.
void registerDateFunctions(sqlite3* db, void* user) {
    reg(db, "ora_sysdate", 0, guarded<fSysdate>, user, false);
    for (int n = 1; n <= 2; ++n) {
        reg(db, "ora_trunc_date", n, guarded<fTruncDate>, user);
        reg(db, "ora_round_date", n, guarded<fRoundDate>, user);
    }
    reg(db, "add_months", 2, guarded<fAddMonths>, user);
    reg(db, "last_day", 1, guarded<fLastDay>, user);
    reg(db, "months_between", 2, guarded<fMonthsBetween>, user);
    reg(db, "next_day", 2, guarded<fNextDay>, user);
    reg(db, "ora_extract", 2, guarded<fExtract>, user);
    for (int n = 1; n <= 3; ++n) {
        reg(db, "ora_to_char_date", n, guarded<fToCharDate>, user);
        reg(db, "to_date", n, guarded<fToDate>, user);
    }
}

}  // namespace fn

std::string oraDateToChar(double days, const std::string& fmt) { return fn::dateToChar(days, fmt); }

double oraToDate(const std::string& text, const std::string& fmt, double nowDaysValue) {
    return fn::toDate(text, fmt, nowDaysValue);
}

}  // namespace db
