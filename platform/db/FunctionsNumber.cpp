// Oracle's numeric functions, number format masks (TO_CHAR / TO_NUMBER) and GREATEST/LEAST.
// NUMBER is decimal on Oracle; values travel here as doubles, so rounding and truncation look at
// the value's 15 significant decimal digits when a double sits on the edge (2.675 is 2.67499...).
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/db/Functions.h"
#include "platform/db/FunctionsInternal.h"

namespace db {
namespace fn {

double pow10(int n) {
    // 10^22 is the largest power of ten a double holds exactly. Other exponents, negative ones
    // included, go through std::pow and may be off in the last bit.
    static const double t[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n <= 22) return t[n];
    return std::pow(10.0, n);
}

namespace {

// Rounds (or truncates) |v|'s 15-digit decimal form at 10^-scale.
double decimalRound(double v, int scale, bool round) {
    char digits[16];
    int exp;
    int nd = decimalDigits(v, digits, exp);
    // Pads to the full buffer so digits past the significant ones read as zero.
    for (int i = nd; i < 16; ++i) digits[i] = '0';
    int kept = exp + scale + 1;  // digits left of the cut
    // No significant digit lies right of the cut, so v comes back bit for bit. Past this test kept
    // is below nd, at most 14 digits, and m cannot overflow.
    if (kept >= nd) return v;
    int64_t m = 0;
    for (int i = 0; i < kept; ++i) m = m * 10 + (digits[i] - '0');
    if (round && kept >= 0 && digits[kept] >= '5') ++m;
    if (kept < -1 || (kept == -1 && !round)) m = 0;
    if (kept == -1 && round) m = digits[0] >= '5' ? 1 : 0;
    double r = scale >= 0 ? double(m) / pow10(scale) : double(m) * pow10(-scale);
    return v < 0 ? -r : r;
}

}  // namespace

// Rounds half away from zero. A negative scale rounds left of the decimal point: 1250 at scale -2
// gives 1300. NaN, infinity and zero come back unchanged.
double roundDec(double v, int scale) {
    if (!std::isfinite(v) || v == 0) return v;
    // Bounds the scale before pow10, because 10^309 would already be infinite.
    if (scale > 300) return v;
    if (scale < -300) return 0;
    // p is kept as a positive power for both signs of scale, so scaling by it uses the exact table
    // up to 22 instead of an inexact fraction such as 0.01.
    double p = scale >= 0 ? pow10(scale) : pow10(-scale);
    double y = scale >= 0 ? v * p : v / p;
    double ay = std::fabs(y);
    // A product that overflowed to infinity also leaves here, with v unchanged.
    if (ay >= 4503599627370496.0) return v;  // 2^52: no fraction left at this scale
    // The tolerance tested below grows with the value, as the error of the product does. From
    // about 6.25e11 upwards it exceeds 0.5, so the decimal digits decide there whatever the
    // fraction is.
    double frac = ay - std::floor(ay);
    // Far from a tie the double's own rounding is right; near one, the decimal digits decide.
    if (std::fabs(frac - 0.5) > 1e-13 * (ay + 1) * 8) {
        double r = std::round(y);
        double out = scale >= 0 ? r / p : r * p;
        // Turns a negative zero into plain zero: -0.3 at scale 0 rounds to -0.0, which could
        // otherwise show its sign later.
        return out == 0 ? 0.0 : out;
    }
    double out = decimalRound(v, scale, true);
    return out == 0 ? 0.0 : out;
}

// Cuts towards zero. The doubtful spot here is a whole number rather than a tie, since a product
// just below one would lose a full unit.
double truncDec(double v, int scale) {
    if (!std::isfinite(v) || v == 0) return v;
    if (scale > 300) return v;
    if (scale < -300) return 0;
    double p = scale >= 0 ? pow10(scale) : pow10(-scale);
    double y = scale >= 0 ? v * p : v / p;
    double ay = std::fabs(y);
    if (ay >= 4503599627370496.0) return v;
    // 0.29 at scale 2 scales to 28.999999999999996, which std::trunc would cut to 28. It lies
    // within the tolerance of 29, so decimalRound decides, finds no digit past the cut and returns
    // 0.29.
    double nearest = std::round(ay);
    if (std::fabs(ay - nearest) > 1e-13 * (ay + 1) * 8) {
        double r = std::trunc(y);
        double out = scale >= 0 ? r / p : r * p;
        return out == 0 ? 0.0 : out;
    }
    double out = decimalRound(v, scale, false);
    return out == 0 ? 0.0 : out;
}

// ---------------------------------------------------------------------------------------------
// Number format masks: 9 0 , . G D $ L S MI PR FM, as Oracle's number format models.

namespace {

// LeadS and TrailS are an S at the start or end of the mask. MI is a trailing minus or blank, and
// PR puts negatives in angle brackets. A mask holds at most one of them.
enum class SignMode { Default, LeadS, TrailS, MI, PR };

// "FM999G990D00" parses to fm true, intElems "999G990", intDigits 6, firstZero 5, decimal 'D' and
// fracElems "00". intDigits leaves separators out, so it can be smaller than the length of
// intElems.
struct NumMask {
    bool fm = false;
    SignMode sign = SignMode::Default;
    int currency = 0;       // 0 none, 1 '$', 2 'L'
    std::string intElems;   // '9', '0', ',' (literal comma) or 'G'
    char decimal = 0;       // 0, '.' or 'D'
    std::string fracElems;  // '9' / '0'
    int intDigits = 0;
    int firstZero = -1;     // index among the integer digits of the leftmost '0'
};

// Case-insensitive test for word at position i. Only s is upper-cased, so word must be given in
// capitals. Text that ends too early gives false.
bool upperIs(std::string_view s, size_t i, const char* word) {
    for (size_t k = 0; word[k]; ++k) {
        if (i + k >= s.size()) return false;
        char c = s[i + k];
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (c != word[k]) return false;
    }
    return true;
}

// Adds to m, so the caller must pass a fresh NumMask; after a false return m may be partly filled.
// FM is accepted only at the start, and a leading S only there or right after FM.
bool parseNumMask(std::string_view f, NumMask& m) {
    size_t i = 0;
    if (upperIs(f, 0, "FM")) m.fm = true, i = 2;
    if (i < f.size() && (f[i] == 'S' || f[i] == 's')) m.sign = SignMode::LeadS, ++i;
    bool any = false;
    for (; i < f.size(); ++i) {
        char c = f[i];
        char u = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        if (c == '9' || c == '0') {
            any = true;
            if (m.decimal) {
                m.fracElems.push_back(c);
            } else {
                // Recorded before intDigits is incremented, so it is a zero-based index counted
                // from the left: "9990" gives 3.
                if (c == '0' && m.firstZero < 0) m.firstZero = m.intDigits;
                m.intElems.push_back(c);
                ++m.intDigits;
            }
        } else if (c == ',' || u == 'G') {
            // A group separator needs an integer digit before it and may not follow the decimal
            // character, so ",999" and "9.9,9" are refused.
            if (m.decimal || m.intDigits == 0) return false;
            m.intElems.push_back(c == ',' ? ',' : 'G');
        } else if (c == '.' || u == 'D') {
            if (m.decimal) return false;
            m.decimal = c == '.' ? '.' : 'D';
        } else if (c == '$' || u == 'L') {
            if (m.currency) return false;
            m.currency = c == '$' ? 1 : 2;
        } else if (u == 'S' && i + 1 == f.size() && m.sign == SignMode::Default) {
            m.sign = SignMode::TrailS;
        } else if (upperIs(f, i, "MI") && i + 2 == f.size() && m.sign == SignMode::Default) {
            m.sign = SignMode::MI;
            ++i;
        } else if (upperIs(f, i, "PR") && i + 2 == f.size() && m.sign == SignMode::Default) {
            m.sign = SignMode::PR;
            ++i;
        } else {
            return false;
        }
    }
    // Needs a digit position or a decimal character, which refuses the empty mask and masks such
    // as "FM" or "$".
    return any || m.decimal;
}

// Masks repeat on every row: the parsed form is kept per statement argument.
const NumMask* maskFor(sqlite3_context* ctx, int arg, std::string_view fmt, NumMask& local) {
    if (ctx && arg >= 0) {
        // The cached mask is returned without comparing fmt. This relies on SQLite keeping
        // auxiliary data only while the argument is the same constant, and dropping it otherwise.
        if (auto* cached = static_cast<NumMask*>(sqlite3_get_auxdata(ctx, arg))) return cached;
    }
    if (!parseNumMask(fmt, local)) return nullptr;
    if (ctx && arg >= 0) {
        auto* keep = new NumMask(local);
        sqlite3_set_auxdata(ctx, arg, keep, [](void* p) { delete static_cast<NumMask*>(p); });
        // set_auxdata may have freed it already on failure; the local copy serves this call.
    }
    return &local;
}

// Renders the rounded magnitude as plain digits, lays its integer part over the mask from right to
// left, then adds sign, currency and padding. Rounding comes first because it can add a digit:
// 999.6 under "999" becomes 1000 and no longer fits.
std::string format(double v, const NumMask& m, const Nls& nls) {
    int fracDigits = int(m.fracElems.size());
    double r = roundDec(std::fabs(v), fracDigits);
    // The sign is judged after rounding, so -0.004 under "0.00" prints without a minus.
    bool neg = v < 0 && r != 0;
    char digits[400];
    int nd = std::snprintf(digits, sizeof digits, "%.*f", fracDigits, r);
    if (nd <= 0 || nd >= int(sizeof digits)) return std::string(m.intElems.size() + m.fracElems.size() + 2, '#');
    std::string_view all(digits, size_t(nd));
    size_t dot = all.find('.');
    std::string_view ip = all.substr(0, dot), fp = dot == std::string_view::npos ? std::string_view() : all.substr(dot + 1);
    // A zero integer part counts as no digits, so 0.5 under "9.9" prints ".5". Whether a 0 is
    // shown after all is decided below by the mask.
    if (ip == "0") ip = {};

    std::string_view cur = m.currency == 1 ? "$" : m.currency == 2 ? nls.currency : "";
    size_t curChars = m.currency ? cpCount(cur.data(), cur.size()) : 0;
    // One column is reserved for the sign, two for the brackets of PR. The currency is counted in
    // characters, not bytes.
    int signWidth = m.sign == SignMode::PR ? 2 : 1;
    size_t width = m.intElems.size() + (m.decimal ? 1 : 0) + m.fracElems.size() + curChars + size_t(signWidth);

    // Too many integer digits fill the whole field with '#', the sign column included: 1000 under
    // "999" gives "####".
    if (int(ip.size()) > m.intDigits) return std::string(width, '#');

    // Integer part, right to left over the mask's digit positions.
    std::string intOut;  // built reversed
    int digitIdx = m.intDigits - 1;
    int ipPos = int(ip.size()) - 1;
    // Under a mask without decimal places a zero must still show, so 0 under "999" prints one "0"
    // in the last position.
    bool zeroWhenEmpty = ip.empty() && (m.fracElems.empty() || m.firstZero >= 0);
    // Starts one past the last position, meaning that nothing prints. The loop then moves it left
    // over digits of the value and over positions from the leftmost '0' of the mask.
    int lastPrinted = m.intDigits;  // leftmost digit position that prints
    for (int k = m.intDigits - 1; k >= 0; --k) {
        bool prints = (m.intDigits - 1 - k) < int(ip.size()) || (m.firstZero >= 0 && k >= m.firstZero) ||
                      (zeroWhenEmpty && k == m.intDigits - 1);
        if (prints) lastPrinted = k;
    }
    // For 1234.5 under "999G990D00" lastPrinted is 2. Going left this emits 4, 3, 2, the
    // separator, 1 and two blanks. A printed position with no digit left gets '0', so 7 under
    // "0000" gives 0007.
    for (int e = int(m.intElems.size()) - 1; e >= 0; --e) {
        char el = m.intElems[size_t(e)];
        if (el == '9' || el == '0') {
            if (digitIdx >= lastPrinted)
                intOut.push_back(ipPos >= 0 ? ip[size_t(ipPos)] : '0');
            else
                intOut.push_back(' ');
            --ipPos;
            --digitIdx;
        } else {
            // A group separator prints only between printed digits.
            intOut.push_back(digitIdx + 1 > lastPrinted ? (el == 'G' ? nls.grp : ',') : ' ');
        }
    }
    std::string core(intOut.rbegin(), intOut.rend());
    size_t lead = core.find_first_not_of(' ');
    // Leading blanks go, so that sign and currency stand directly before the first digit; the
    // padding at the end restores the width.
    core.erase(0, lead == std::string::npos ? core.size() : lead);
    if (m.decimal) core.push_back(m.decimal == 'D' ? nls.dec : '.');
    std::string frac(fp);
    if (m.fm) {
        // Fill mode drops trailing zeros that stand on '9' positions.
        size_t n = frac.size();
        while (n > 0 && frac[n - 1] == '0' && m.fracElems[n - 1] == '9') --n;
        // The decimal character was added before and stays, so 5 under "FM999.99" prints "5.". A
        // '0' in the mask stops the trimming: 5.1 under "FM990.00" stays "5.10".
        frac.resize(n);
    }
    core += frac;

    std::string out;
    out.reserve(width + 4);
    // Writes the part of the sign that stands before the currency. TrailS and MI write nothing
    // here and are handled after the digits.
    auto prefixSign = [&]() {
        switch (m.sign) {
            case SignMode::Default: if (neg) out.push_back('-'); break;
            case SignMode::LeadS: out.push_back(neg ? '-' : '+'); break;
            case SignMode::PR: if (neg) out.push_back('<'); break;
            default: break;
        }
    };
    prefixSign();
    out.append(cur);
    out += core;
    switch (m.sign) {
        case SignMode::TrailS: out.push_back(neg ? '-' : '+'); break;
        // Without FM a non-negative number gets a blank where the minus would be, which keeps
        // columns of mixed signs aligned. PR does the same for its closing bracket.
        case SignMode::MI: if (neg || !m.fm) out.push_back(neg ? '-' : ' '); break;
        case SignMode::PR: if (neg) out.push_back('>'); else if (!m.fm) out.push_back(' '); break;
        default: break;
    }
    if (!m.fm) {
        // Counts characters because a currency symbol can take several bytes in UTF-8; a byte
        // count would pad too little.
        size_t chars = cpCount(out.data(), out.size());
        if (chars < width) out.insert(0, width - chars, ' ');
    }
    return out;
}

// Reads text written under the mask back into a number. Sign, currency and group separators may be
// absent, but whatever is left over after them raises error 1722.
double parseWithMask(std::string_view s, const NumMask& m, const Nls& nls) {
    auto bad = [] { return OraError(ora::InvalidNumber, "invalid number"); };
    size_t i = 0, e = s.size();
    while (i < e && s[i] == ' ') ++i;
    while (e > i && s[e - 1] == ' ') --e;
    bool neg = false;
    if (m.sign == SignMode::PR && i < e && s[i] == '<') {
        // A lone "<" also fails here, since the last character is then the "<" itself.
        if (s[e - 1] != '>') throw bad();
        neg = true;
        ++i, --e;
    } else if (m.sign == SignMode::MI || m.sign == SignMode::TrailS) {
        // Removes the trailing sign from the range and tests it in one step. MI takes only a minus
        // there, TrailS a plus as well.
        if (e > i && (s[e - 1] == '-' || (m.sign == SignMode::TrailS && s[e - 1] == '+'))) neg = s[--e] == '-';
    }
    // Under MI, PR or a trailing S, a leading sign is not consumed here and is rejected by the
    // digit loop.
    if (i < e && (s[i] == '-' || s[i] == '+') && (m.sign == SignMode::Default || m.sign == SignMode::LeadS)) {
        neg = s[i] == '-';
        ++i;
    }
    std::string_view cur = m.currency == 1 ? "$" : m.currency == 2 ? nls.currency : "";
    if (!cur.empty() && s.substr(i, cur.size()) == cur) i += cur.size();
    char decChar = m.decimal == 'D' ? nls.dec : '.';
    char buf[80];
    size_t k = 0;
    int intD = 0, fracD = 0;
    bool inFrac = false;
    for (; i < e; ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            (inFrac ? fracD : intD)++;
            // Leaves room for a decimal point and the terminating zero after the last digit that
            // is accepted.
            if (k + 2 >= sizeof buf) throw bad();
            buf[k++] = c;
        } else if (m.decimal && c == decChar && !inFrac) {
            inFrac = true;
            // Stores '.' whatever character the text used, because that is what strtod is given.
            buf[k++] = '.';
        } else if (!inFrac && intD > 0 && ((c == nls.grp && m.intElems.find('G') != std::string::npos) ||
                                           (c == ',' && m.intElems.find(',') != std::string::npos))) {
            continue;
        } else {
            throw bad();
        }
    }
    // Fewer digits than the mask allows are fine, more are not: "1234" under "999" raises 1722.
    // Text without a single digit fails too.
    if (intD + fracD == 0 || intD > m.intDigits || fracD > int(m.fracElems.size())) throw bad();
    buf[k] = 0;
    double d = std::strtod(buf, nullptr);
    return neg ? -d : d;
}

}  // namespace

bool isNumberMask(std::string_view fmt) {
    NumMask m;
    return parseNumMask(fmt, m);
}

// Parses the mask on each call; the SQL functions below go through maskFor instead to reuse it
// between rows.
std::string numberToChar(double v, std::string_view fmt, const Nls& nls) {
    NumMask m;
    if (!parseNumMask(fmt, m)) throw OraError(1481, "invalid number format model");
    return format(v, m, nls);
}

double toNumber(std::string_view text, std::string_view fmt, const Nls& nls) {
    if (fmt.empty()) {
        double d;
        if (!parseNumber(text, nls.dec, d)) throw OraError(ora::InvalidNumber, "invalid number");
        return d;
    }
    NumMask m;
    if (!parseNumMask(fmt, m)) throw OraError(1481, "invalid number format model");
    return parseWithMask(text, m, nls);
}

// ---------------------------------------------------------------------------------------------

namespace {

inline void resultNum(sqlite3_context* ctx, const Num& n) {
    if (n.isInt)
        sqlite3_result_int64(ctx, n.i);
    else
        sqlite3_result_double(ctx, n.d);
}

// With two integers the result is exact. Otherwise it is computed in double, and a remainder that
// is only rounding noise is turned into 0.
void fMod(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num m, n;
    if (!numArg(a[0], ctx, m) || !numArg(a[1], ctx, n)) return sqlite3_result_null(ctx);
    if (m.isInt && n.isInt) {
        if (n.i == 0) return sqlite3_result_int64(ctx, m.i);
        // INT64_MIN % -1 overflows in C++, and the remainder by -1 is 0 for any dividend.
        if (n.i == -1) return sqlite3_result_int64(ctx, 0);
        return sqlite3_result_int64(ctx, m.i % n.i);  // C++ keeps the dividend's sign, as Oracle
    }
    double x = m.asDouble(), y = n.asDouble();
    if (y == 0) return sqlite3_result_double(ctx, x);
    // m - n * TRUNC(m / n), with the decimal view so MOD(0.3, 0.1) is 0 as on Oracle.
    double q = truncDec(x / y, 0);
    double r = x - y * q;
    // For very large quotients the rounding error of y * q can reach the size of y. The result
    // would then be no remainder, so std::fmod takes over.
    if (std::fabs(r) >= std::fabs(y)) r = std::fmod(x, y);
    // Remainders below about 5e-13 count as zero. For MOD(0.3, 0.1) the quotient stays
    // 2.9999999999999996 and r is at most a tiny residue, which this clears.
    sqlite3_result_double(ctx, roundDec(r, 12) == 0 ? 0.0 : r);
}

template <double (*F)(double)>
void roundingFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num n;
    if (!numArg(a[0], ctx, n)) return sqlite3_result_null(ctx);
    // Integers are whole already and skip the double, which cannot hold every integer above 2^53.
    if (n.isInt) return sqlite3_result_int64(ctx, n.i);
    sqlite3_result_double(ctx, F(n.d));
}
double ceilD(double d) { return std::ceil(d); }
double floorD(double d) { return std::floor(d); }

void fAbs(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num n;
    if (!numArg(a[0], ctx, n)) return sqlite3_result_null(ctx);
    // Negating INT64_MIN would overflow, so it yields INT64_MAX.
    if (n.isInt) return sqlite3_result_int64(ctx, n.i == INT64_MIN ? INT64_MAX : (n.i < 0 ? -n.i : n.i));
    sqlite3_result_double(ctx, std::fabs(n.d));
}

void fSign(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num n;
    if (!numArg(a[0], ctx, n)) return sqlite3_result_null(ctx);
    double d = n.asDouble();
    sqlite3_result_int(ctx, n.isInt ? (n.i > 0) - (n.i < 0) : (d > 0) - (d < 0));
}

// Throws on every call, so callers put no return after it. The number in the message uses '.'
// whatever the session's decimal character is.
void outOfRange(double v) {
    throw OraError(1428, "argument '" + std::string(oraNumberText(v, '.')) + "' is out of range");
}

void fPower(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num b, e;
    if (!numArg(a[0], ctx, b) || !numArg(a[1], ctx, e)) return sqlite3_result_null(ctx);
    double x = b.asDouble(), y = e.asDouble();
    // A negative base with a fractional exponent has no real result; the error names the exponent.
    if (x < 0 && y != std::trunc(y)) outOfRange(y);
    double r = std::pow(x, y);
    // Below 9e15, just under 2^53, a double holds every whole number, so POWER(2, 10) comes back
    // as the integer 1024. A zero base with a negative exponent gives infinity and ends in the
    // overflow error below.
    if (b.isInt && e.isInt && e.i >= 0 && std::fabs(r) < 9.0e15) return sqlite3_result_int64(ctx, int64_t(r));
    if (!std::isfinite(r)) throw OraError(1426, "numeric overflow");
    sqlite3_result_double(ctx, r);
}

// Kind selects the function at compile time: 0 is the square root, 1 the exponential, and any
// other value the natural logarithm.
template <int Kind>
void unaryMath(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num n;
    if (!numArg(a[0], ctx, n)) return sqlite3_result_null(ctx);
    double x = n.asDouble(), r = 0;
    switch (Kind) {
        case 0:
            if (x < 0) outOfRange(x);
            r = std::sqrt(x);
            break;
        case 1:
            r = std::exp(x);
            if (!std::isfinite(r)) throw OraError(1426, "numeric overflow");
            break;
        default:
            if (x <= 0) outOfRange(x);
            r = std::log(x);
            break;
    }
    sqlite3_result_double(ctx, r);
}

void fLog(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num b, x;
    if (!numArg(a[0], ctx, b) || !numArg(a[1], ctx, x)) return sqlite3_result_null(ctx);
    double base = b.asDouble(), v = x.asDouble();
    // Base 1 is refused because its logarithm is 0 and would be the divisor. The base is checked
    // before the value, so it is the one reported when both are bad.
    if (base <= 0 || base == 1) outOfRange(base);
    if (v <= 0) outOfRange(v);
    sqlite3_result_double(ctx, std::log(v) / std::log(base));
}

// Fits int64 up to n = 18. The caller below handles scales of -19 and lower itself, so it asks for
// 1 to 18.
int64_t powInt(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

template <bool Round>
void fRoundTrunc(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    Num n;
    if (!numArg(a[0], ctx, n)) return sqlite3_result_null(ctx);
    int64_t scale = 0;
    if (argc > 1 && !intArg(a[1], ctx, scale)) return sqlite3_result_null(ctx);
    // Clamps before the narrowing to int. roundDec and truncDec treat all scales beyond 300 alike,
    // so the clamp does not change their result.
    if (scale > 400) scale = 400;
    if (scale < -400) scale = -400;
    if (n.isInt) {
        if (scale >= 0) return sqlite3_result_int64(ctx, n.i);
        if (scale <= -19) return sqlite3_result_int64(ctx, 0);
        int64_t p = powInt(int(-scale));
        int64_t q = n.i / p, r = n.i % p;
        // ROUND(-1250, -2) has p 100, q -12 and r -50. Twice 50 reaches p, so q becomes -13 and
        // the result -1300; TRUNC keeps -12 and gives -1200.
        if (Round && (r >= 0 ? r : -r) * 2 >= p) q += n.i < 0 ? -1 : 1;
        return sqlite3_result_int64(ctx, q * p);
    }
    sqlite3_result_double(ctx, Round ? roundDec(n.d, int(scale)) : truncDec(n.d, int(scale)));
}

// GREATEST / LEAST: any NULL gives NULL; the first argument decides whether they compare as
// numbers or as texts.
template <bool Greatest>
void fExtreme(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    // All arguments are checked before any is converted, so a NULL at the end wins over an earlier
    // text that is no number.
    for (int i = 0; i < argc; ++i)
        if (isNull(a[i])) return sqlite3_result_null(ctx);
    if (isNumeric(a[0])) {
        Num best;
        numArg(a[0], ctx, best);
        for (int i = 1; i < argc; ++i) {
            Num n;
            numArg(a[i], ctx, n);
            bool better;
            // Two integers are compared as int64, since large neighbours can become equal as
            // doubles. On a tie the earlier argument stays.
            if (n.isInt && best.isInt)
                better = Greatest ? n.i > best.i : n.i < best.i;
            else
                better = Greatest ? n.asDouble() > best.asDouble() : n.asDouble() < best.asDouble();
            if (better) best = n;
        }
        return resultNum(ctx, best);
    }
    int bestIdx = 0;
    TextArg best(a[0], ctx);
    // An owned copy, because the view of each later argument ends with its loop pass. The
    // comparison is byte by byte, so GREATEST('9', 10) gives '9'.
    std::string bestText(best.view());
    for (int i = 1; i < argc; ++i) {
        TextArg t(a[i], ctx);
        int c = t.view().compare(bestText);
        if (Greatest ? c > 0 : c < 0) bestIdx = i, bestText.assign(t.view());
    }
    (void)bestIdx;
    resultText(ctx, bestText);
}

// The optional NLS parameter of TO_CHAR / TO_NUMBER.
Nls callNls(sqlite3_context* ctx, int argc, sqlite3_value** a, int nlsArg) {
    Nls nls = nlsOf(ctx);
    if (argc > nlsArg && !isNull(a[nlsArg])) {
        TextArg p(a[nlsArg], ctx);
        if (!applyNlsParam(p.view(), nls)) throw OraError(12702, "invalid NLS parameter string used in SQL function");
    }
    return nls;
}

void fToNumber(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (argc > 1 && isNull(a[1])) return sqlite3_result_null(ctx);
    // A value that is already a number is returned as it is, without looking at the mask.
    if (isNumeric(a[0])) return sqlite3_result_value(ctx, a[0]);
    Nls nls = callNls(ctx, argc, a, 2);
    TextArg t(a[0], nls.dec);
    double d;
    if (argc == 1) {
        if (!parseNumber(t.view(), nls.dec, d)) throw OraError(ora::InvalidNumber, "invalid number");
    } else {
        TextArg f(a[1], ctx);
        NumMask local;
        const NumMask* m = maskFor(ctx, 1, f.view(), local);
        if (!m) throw OraError(1481, "invalid number format model");
        d = parseWithMask(t.view(), *m, nls);
    }
    // Whole numbers come back as integers, as a NUMBER column holds them.
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return sqlite3_result_int64(ctx, int64_t(d));
    sqlite3_result_double(ctx, d);
}

void fToChar(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (argc == 1) {
        if (sqlite3_value_type(a[0]) == SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
        TextArg t(a[0], ctx);
        return resultText(ctx, t.view());
    }
    if (isNull(a[1])) return sqlite3_result_null(ctx);
    TextArg f(a[1], ctx);
    Nls nls = callNls(ctx, argc, a, 2);
    NumMask local;
    // The number reading of the mask goes first; a date mask is considered only when it fails.
    const NumMask* m = maskFor(ctx, 1, f.view(), local);
    if (!m) {
        // A day number whose type the statement could not tell (a bound date) with a date mask.
        if (isNumeric(a[0]) && isDateMask(f.view())) return resultText(ctx, dateToChar(sqlite3_value_double(a[0]), f.view()));
        throw OraError(1481, "invalid number format model");
    }
    Num n;
    // Text is read with the decimal character in force for this call, so the third argument
    // affects the input as well as the output.
    numArg(a[0], nls.dec, n);
    resultText(ctx, format(n.asDouble(), *m, nls));
}

}  // namespace

// SQLite selects a function by name and argument count, so optional arguments need one
// registration per count, while -1 accepts a variable number. guarded keeps C++ exceptions from
// passing through SQLite's C code.
void registerNumberFunctions(sqlite3* db, void* user) {
    reg(db, "mod", 2, guarded<fMod>, user);
    reg(db, "ceil", 1, guarded<roundingFn<ceilD>>, user);
    reg(db, "floor", 1, guarded<roundingFn<floorD>>, user);
    reg(db, "abs", 1, guarded<fAbs>, user);
    reg(db, "sign", 1, guarded<fSign>, user);
    reg(db, "power", 2, guarded<fPower>, user);
    reg(db, "sqrt", 1, guarded<unaryMath<0>>, user);
    reg(db, "exp", 1, guarded<unaryMath<1>>, user);
    reg(db, "ln", 1, guarded<unaryMath<2>>, user);
    reg(db, "log", 2, guarded<fLog>, user);
    for (int n = 1; n <= 2; ++n) {
        reg(db, "round", n, guarded<fRoundTrunc<true>>, user);
        reg(db, "trunc", n, guarded<fRoundTrunc<false>>, user);
    }
    reg(db, "greatest", -1, guarded<fExtreme<true>>, user);
    reg(db, "least", -1, guarded<fExtreme<false>>, user);
    for (int n = 1; n <= 3; ++n) {
        reg(db, "to_number", n, guarded<fToNumber>, user);
        reg(db, "ora_to_char", n, guarded<fToChar>, user);
    }
}

}  // namespace fn

std::string oraNumberText(double v, char decimalChar) {
    char buf[64];
    int n = fn::numberText(v, decimalChar, buf, sizeof buf);
    return std::string(buf, size_t(n));
}

// The first character is the decimal one, the second the group one, so ",." swaps the defaults. A
// shorter string leaves '.' and ',' in place.
static fn::Nls nlsFrom(const std::string& chars) {
    fn::Nls n;
    if (chars.size() >= 2) n.dec = chars[0], n.grp = chars[1];
    return n;
}

// An empty mask gives the shortest text form, where only the decimal character matters. A
// malformed one raises 1481.
std::string oraNumberToChar(double v, const std::string& fmt, const std::string& nlsNumericChars) {
    if (fmt.empty()) return oraNumberText(v, nlsFrom(nlsNumericChars).dec);
    return fn::numberToChar(v, fmt, nlsFrom(nlsNumericChars));
}

double oraToNumber(const std::string& text, const std::string& fmt, const std::string& nlsNumericChars) {
    return fn::toNumber(text, fmt, nlsFrom(nlsNumericChars));
}

double oraRound(double v, int scale) { return fn::roundDec(v, scale); }
double oraTrunc(double v, int scale) { return fn::truncDec(v, scale); }

}  // namespace db
