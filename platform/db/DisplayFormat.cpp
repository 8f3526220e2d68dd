#include "platform/db/DisplayFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/db/Value.h"

namespace db {

FormatSettings& formatSettings() {
    static FormatSettings fs;
    return fs;
}

namespace {

// Decimal digits of |v| with 15 significant digits (the precision a double carries), as a digit
// string and the position of the decimal point: v = 0.d1d2d3... * 10^point.
struct Digits {
    // At most 15 digits, 16 once rounding carried: held in place, as a value is formatted many
    // times a page and a string would be made, copied and freed each time.
    struct Text {
        char c[24];
        std::size_t n = 0;
        std::size_t size() const { return n; }
        bool empty() const { return n == 0; }
        const char* data() const { return c; }
        char& operator[](std::size_t i) { return c[i]; }
        char operator[](std::size_t i) const { return c[i]; }
        char back() const { return c[n - 1]; }
        void pop_back() { --n; }
        void resize(std::size_t k) { n = k; }  // only to shrink, or before filling
        void assign(const char* s, std::size_t k) {
            std::copy(s, s + k, c);
            n = k;
        }
        void insertFront(char ch) {
            std::copy_backward(c, c + n, c + n + 1);
            c[0] = ch;
            ++n;
        }
        std::string str() const { return std::string(c, n); }
    };
    Text d;  // no leading zeros; empty for zero
    int point = 0;
};

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr unsigned long long kPow10u[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL};

// The 15 significant digits of v (positive, finite, not whole) from v * 10^k, where 10^k is exact
// and the product's rounding error is recovered with fma: the exact product is rounded to the
// nearest whole number here, as to_chars rounds the exact value. As the whole number `u` of those
// digits (10^14 <= u < 10^15, trailing zeros kept) and v's digits before the decimal point
// (v ~ u * 10^(point - 15)). False, for to_chars to answer, when the point falls outside what
// exact powers reach or the product sits on a half.
bool fifteen(double v, unsigned long long& u, int& pointOut) {
    // point: v's digits before the decimal point (negative: zeros after it), 10^(point-1) <= v
    int point;
    if (v >= 1) {
        if (v >= 1e15) return false;
        point = 1;
        while (point < 15 && v >= kPow10[point]) ++point;
    } else {
        if (v < 1e-7) return false;
        point = 0;
        while (point > -7 && v * kPow10[1 - point] < 1) --point;  // v < 10^(point-1)
    }
    const int k = 15 - point;  // 0 <= k <= 22
    const double scale = kPow10[k];
    const double hi = v * scale;
    const double lo = std::fma(v, scale, -hi);  // v * scale == hi + lo exactly
    double whole = std::nearbyint(hi);
    const double frac = (hi - whole) + lo;
    if (std::fabs(std::fabs(frac) - 0.5) < 1e-6) return false;  // a half or close to one
    if (frac > 0.5) whole += 1;
    else if (frac < -0.5) whole -= 1;
    if (whole < 1e14 || whole > 1e15) return false;  // the point was misjudged at a power of ten
    u = static_cast<unsigned long long>(whole);
    if (u == 1000000000000000ULL) {  // rounding carried into a new digit
        u /= 10;
        ++point;
    }
    pointOut = point;
    return true;
}

bool fifteenDigits(double v, Digits& out) {
    unsigned long long u;
    int point;
    if (!fifteen(v, u, point)) return false;
    char digits[15];
    for (int i = 14; i >= 0; --i, u /= 10) digits[i] = char('0' + u % 10);
    int n = 15;
    while (n > 0 && digits[n - 1] == '0') --n;
    out.d.assign(digits, size_t(n));
    out.point = point;
    return true;
}

// A magnitude as the whole number the masks write it from: its 15 significant digits rounded
// (half away from zero) to `decimals` places, times 10^casas (casas: 0 for a whole number below
// 10^15, else `decimals`). The same rounding digitsOf and roundDigits make, without the digits
// written out. False where those are needed: beyond 19 digits, tiny values and halves.
bool scaledWhole(double magnitude, int decimals, unsigned long long& n, int& casas) {
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        n = static_cast<unsigned long long>(magnitude);
        casas = 0;
        return true;
    }
    if (decimals > 18) return false;
    unsigned long long u;
    int point;
    if (!fifteen(magnitude, u, point)) return false;
    const int keep = point + decimals;  // of the 15 digits, those the rounding keeps
    if (keep < 0) {
        n = 0;
    } else if (keep >= 15) {
        if (keep - 15 > 4) return false;  // past 10^19
        n = u * kPow10u[keep - 15];
    } else {
        const unsigned long long d = kPow10u[15 - keep];
        n = u / d + (u % d >= d / 2 ? 1 : 0);
    }
    casas = decimals;
    return true;
}

Digits digitsOf(double v) {
    Digits out;
    v = std::fabs(v);
    if (v == 0 || !std::isfinite(v)) return out;
    if (v < 1e15 && v == std::floor(v)) {
        // A whole number below 10^15 is its own 15 significant digits: written without to_chars.
        char digits[16] = {};
        int n = 0;
        for (auto u = static_cast<unsigned long long>(v); u != 0; u /= 10) digits[n++] = char('0' + u % 10);
        out.point = n;
        int zeros = 0;
        while (digits[zeros] == '0') ++zeros;  // trailing zeros, the lowest digits
        out.d.resize(size_t(n - zeros));
        for (int i = 0; i < n - zeros; ++i) out.d[size_t(i)] = digits[n - 1 - i];
        return out;
    }
    if (fifteenDigits(v, out)) return out;
    char buf[64];
    // d.dddddddddddddde+XX, as printf's %.14e writes it (to_chars rounds the same way, faster)
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const char* q = buf;
    char digits[16];
    int n = 0;
    for (; q < res.ptr && *q != 'e'; ++q)
        if (*q >= '0' && *q <= '9' && n < int(sizeof digits)) digits[n++] = *q;
    int exp = 0;
    bool negative = false;
    if (q < res.ptr) ++q;  // the 'e'
    if (q < res.ptr && (*q == '-' || *q == '+')) negative = *q++ == '-';
    for (; q < res.ptr && *q >= '0' && *q <= '9'; ++q) exp = exp * 10 + (*q - '0');
    while (n > 0 && digits[n - 1] == '0') --n;
    out.d.assign(digits, size_t(n));
    out.point = (negative ? -exp : exp) + 1;
    return out;
}

// Rounds to `decimals` places, half away from zero, on the decimal digits.
Digits roundDigits(Digits x, int decimals) {
    if (x.d.empty()) return x;
    int keep = x.point + decimals;  // digits to keep
    if (keep < 0) return Digits{};
    if (keep >= int(x.d.size())) return x;
    bool up = x.d[size_t(keep)] >= '5';
    x.d.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && x.d[size_t(i)] == '9') {
            x.d[size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            x.d.insertFront('1');
            x.point += 1;
        } else {
            x.d[size_t(i)] += 1;
        }
    }
    while (!x.d.empty() && x.d.back() == '0') x.d.pop_back();
    if (x.d.empty()) x.point = 0;
    return x;
}

}  // namespace

// A section of a mask as parsed (the parsed masks are named outside this file).
namespace detail {
struct Section {
    std::string prefix, suffix;
    int intMin = 0;       // integer digits always shown
    int decMin = 0, decMax = 0;
    bool hasPoint = false;
    bool thousands = false;
    bool exponent = false;
    bool expSignAlways = false;  // E+ shows "+" too
    int expDigits = 0;
    bool anyPlaceholder = false;
};
}  // namespace detail

namespace {

using detail::Section;

std::vector<std::string> splitSections(const std::string& f) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : f) {
        if (quote) {
            if (c == quote) quote = 0;
            out.back() += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            out.back() += c;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

Section parseSection(const std::string& s) {
    Section sec;
    bool seenPlaceholder = false, afterPoint = false, done = false;
    bool seenZeroInt = false;
    int intAfterFirstZero = 0;
    std::string pending;  // literal text seen after a placeholder
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            size_t j = s.find(c, i + 1);
            std::string lit = s.substr(i + 1, j == std::string::npos ? std::string::npos : j - i - 1);
            (seenPlaceholder ? pending : sec.prefix) += lit;
            if (j == std::string::npos) break;
            i = j;
            continue;
        }
        if (!done && (c == '0' || c == '#')) {
            seenPlaceholder = true;
            sec.anyPlaceholder = true;
            pending.clear();  // literals between placeholders are dropped
            if (afterPoint) {
                sec.decMax++;
                if (c == '0') sec.decMin = sec.decMax;
            } else {
                if (c == '0') seenZeroInt = true;
                if (seenZeroInt) intAfterFirstZero++;
            }
            continue;
        }
        if (!done && c == '.' && !afterPoint) {
            afterPoint = true;
            sec.hasPoint = true;
            if (!seenPlaceholder) seenPlaceholder = true, sec.anyPlaceholder = true;
            continue;
        }
        if (!done && c == ',' && !afterPoint) {
            sec.thousands = true;
            continue;
        }
        if (!done && seenPlaceholder && (c == 'E' || c == 'e') && i + 1 < s.size() &&
            (s[i + 1] == '+' || s[i + 1] == '-')) {
            sec.exponent = true;
            sec.expSignAlways = s[i + 1] == '+';
            i += 2;
            while (i < s.size() && s[i] == '0') {
                sec.expDigits++;
                ++i;
            }
            --i;
            done = true;
            continue;
        }
        (seenPlaceholder ? pending : sec.prefix) += c;
    }
    sec.suffix = pending;
    sec.intMin = intAfterFirstZero;
    return sec;
}

// The number written by a section without exponent from its digits already rounded to the
// section's decimals: the integer digits (leading zeros up to the mask's minimum, grouped in
// thousands), then the decimals (trailing zeros up to its minimum), each character put in place
// in a result sized once. `sign`: a minus written before the section's text, or 0.
std::string applyRounded(const Section& sec, const Digits& d, const FormatSettings& fs, char sign = 0) {
    const int n = int(d.d.size());
    const int valor = n > 0 && d.point > 0 ? d.point : 0;  // integer digits of the value
    const int zeros = std::max(0, sec.intMin - valor);
    const int inteiros = valor + zeros;
    const int decimais = std::max(n == 0 ? 0 : d.point > 0 ? std::max(0, n - d.point) : n - d.point, sec.decMin);
    const char sep = sec.thousands ? fs.thousandSeparator : 0;
    const size_t grupos = sep && inteiros > 0 ? size_t((inteiros - 1) / 3) : 0;
    std::string out(size_t(sign != 0) + sec.prefix.size() + size_t(inteiros) + grupos +
                        (decimais > 0 ? size_t(decimais) + 1 : 0) + sec.suffix.size(),
                    '\0');
    char* p = out.data();
    if (sign) *p++ = sign;
    p = std::copy(sec.prefix.begin(), sec.prefix.end(), p);
    const char* digits = d.d.data();
    for (int i = 0; i < inteiros; ++i) {
        const int k = i - zeros;
        *p++ = k >= 0 && k < n ? digits[k] : '0';
        const int restam = inteiros - 1 - i;
        if (sep && restam > 0 && restam % 3 == 0) *p++ = sep;
    }
    if (decimais > 0) {
        *p++ = fs.decimalSeparator;
        for (int j = 0; j < decimais; ++j) {
            const int k = d.point + j;
            *p++ = k >= 0 && k < n ? digits[k] : '0';
        }
    }
    std::copy(sec.suffix.begin(), sec.suffix.end(), p);
    return out;
}

// The text applyRounded makes of a value given as the whole number n = its rounded magnitude
// times 10^casas (scaledWhole), written from the right in one pass into the buffer ending at
// `end` (96 bytes): the decimals (trailing zeros dropped down to the mask's minimum, zeros added
// up to it), the integer digits grouped and padded to the mask's minimum, literals and sign.
// Returns where the text starts, or nullptr when the section's literals or its minimum digits
// are longer than this is meant for.
const char* scaledText(const Section& sec, unsigned long long n, int casas, const FormatSettings& fs, char sign, char* end) {
    if (sec.prefix.size() + sec.suffix.size() > 32 || sec.intMin > 24 || sec.decMin > 24 || casas > 24) return nullptr;
    // 32 of literals, 25 of decimals, 20 digits or 24 zeros with their groups, a sign
    char* p = end - sec.suffix.size();
    std::copy(sec.suffix.begin(), sec.suffix.end(), p);
    int decimais = casas;
    while (decimais > sec.decMin && n % 10 == 0) {
        n /= 10;
        --decimais;
    }
    const int zeros = sec.decMin > decimais ? sec.decMin - decimais : 0;
    if (decimais + zeros > 0) {
        p -= zeros;
        std::fill(p, p + zeros, '0');
        for (int i = 0; i < decimais; ++i, n /= 10) *--p = char('0' + n % 10);
        *--p = fs.decimalSeparator;
    } else {
        for (int i = 0; i < decimais; ++i) n /= 10;
    }
    const char sep = sec.thousands ? fs.thousandSeparator : 0;
    // The value's digits, then zeros up to the mask's minimum; a group ends every three of them.
    for (int escritos = 0; n != 0 || escritos < sec.intMin; ++escritos, n /= 10) {
        if (sep && escritos > 0 && escritos % 3 == 0) *--p = sep;
        *--p = char('0' + n % 10);
    }
    p -= sec.prefix.size();
    std::copy(sec.prefix.begin(), sec.prefix.end(), p);
    if (sign) *--p = sign;
    return p;
}

// `digits`: those of the value's magnitude (digitsOf), worked out once per value.
std::string applySection(const Section& sec, const Digits& digits, const FormatSettings& fs) {
    if (!sec.exponent) return applyRounded(sec, roundDigits(digits, sec.decMax), fs);
    Digits d = digits;
    int intDigits = sec.intMin > 0 ? sec.intMin : 1;
    int exp = 0;
    if (!d.d.empty()) {
        exp = d.point - intDigits;
        d.point = intDigits;
        d = roundDigits(d, sec.decMax);
        if (d.point > intDigits) {  // rounding carried into a new digit
            exp += 1;
            d.point = intDigits;
        }
    }
    std::string all = d.d.str();
    while (int(all.size()) < intDigits + sec.decMax) all += '0';
    std::string ip = all.substr(0, size_t(intDigits));
    std::string fp = all.substr(size_t(intDigits), size_t(sec.decMax));
    while (int(fp.size()) > sec.decMin && !fp.empty() && fp.back() == '0') fp.pop_back();
    std::string body = ip;
    if (!fp.empty()) body += fs.decimalSeparator + fp;
    std::string es = std::to_string(std::abs(exp));
    while (int(es.size()) < sec.expDigits) es.insert(es.begin(), '0');
    body += "E";
    if (exp < 0)
        body += "-";
    else if (sec.expSignAlways)
        body += "+";
    body += es;
    return sec.prefix + body + sec.suffix;
}

}  // namespace

// A mask parsed into its sections; an empty negative or zero section counts as absent.
struct detail::Mask {
    std::string text;
    std::vector<Section> secs;
    bool negativeSection = false, zeroSection = false;
};

namespace {

using detail::Mask;

Mask parseMask(const std::string& format) {
    Mask m;
    m.text = format;
    auto texts = splitSections(format);
    for (auto& t : texts) m.secs.push_back(parseSection(t));
    m.negativeSection = texts.size() >= 2 && !texts[1].empty();
    m.zeroSection = texts.size() >= 3 && !texts[2].empty();
    return m;
}

// Masks are few and used for every value of a column, page after page: each is parsed once and
// kept for the life of the process, so a thread can hold on to the ones it met last without a
// lock. Masks built from data could be without number: past a bound, a new one is parsed at each
// use and not kept. (The threads' lists hold plain pointers, not objects with a destructor: a
// thread_local with a destructor would pin the library that holds it, so that it could not be
// unloaded and loaded again.)
constexpr std::size_t kKeptMasks = 512;

const Mask* keptMask(const std::string& format) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<const Mask>> masks;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = masks.find(format);
    if (it != masks.end()) return it->second.get();
    if (masks.size() >= kKeptMasks) return nullptr;
    auto m = std::make_unique<const Mask>(parseMask(format));
    const Mask* kept = m.get();
    masks.emplace(format, std::move(m));
    return kept;
}

const Mask* recentMask(const std::string& format) {
    constexpr int kRecent = 8;
    thread_local const Mask* recent[kRecent] = {};
    thread_local int next = 0;
    for (const Mask* m : recent)
        if (m && m->text.size() == format.size() && std::char_traits<char>::compare(m->text.data(), format.data(), format.size()) == 0)
            return m;
    const Mask* m = keptMask(format);
    if (m) {
        recent[next] = m;
        next = (next + 1) % kRecent;
    }
    return m;
}

}  // namespace

namespace {

// A finite value through a mask of at least one character.
std::string formatWith(const Mask& mask, double value, const FormatSettings& fs) {
    const Section& pos = mask.secs[0];
    if (!pos.exponent) {
        // Nearly every value a form prints: its text written straight from a whole number.
        unsigned long long n;
        int casas;
        if (scaledWhole(std::fabs(value), pos.decMax, n, casas)) {
            const bool zero = n == 0;  // rounded to zero
            const bool negative = value < 0 && !zero;
            char buf[96];
            char* const end = buf + sizeof buf;
            if (!(zero && mask.zeroSection) && !(negative && mask.negativeSection))
                if (const char* begin = scaledText(pos, n, casas, fs, negative ? '-' : 0, end)) return std::string(begin, static_cast<const char*>(end));
        }
    }
    const Digits digits = digitsOf(value);
    if (!pos.exponent) {
        // Rounded once: the test for zero and the positive section's text use the same digits.
        const Digits rounded = roundDigits(digits, pos.decMax);
        const bool toZero = value == 0 || rounded.d.empty();
        if (toZero && mask.zeroSection) return applySection(mask.secs[2], Digits{}, fs);
        if (value < 0 && !toZero) {
            if (mask.negativeSection) return applySection(mask.secs[1], digits, fs);
            return applyRounded(pos, rounded, fs, '-');
        }
        return applyRounded(pos, rounded, fs);
    }
    bool toZero = value == 0 || digits.d.empty();
    bool negative = value < 0 && !toZero;
    if (toZero && mask.zeroSection) return applySection(mask.secs[2], Digits{}, fs);
    if (negative) {
        if (mask.negativeSection) return applySection(mask.secs[1], digits, fs);
        return "-" + applySection(pos, digits, fs);
    }
    return applySection(pos, digits, fs);
}

}  // namespace

std::string formatFloat(const std::string& format, double value, const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (format.empty()) return formatNumberLocale(value, fs);
    if (const Mask* kept = recentMask(format)) return formatWith(*kept, value, fs);
    return formatWith(parseMask(format), value, fs);
}

NumberMask::NumberMask(std::string format) : text_(std::move(format)), parsed_(text_.empty() ? nullptr : keptMask(text_)) {}

std::string formatFloat(const NumberMask& mask, double value, const FormatSettings& fs) {
    if (!mask.parsed_ || !std::isfinite(value)) return formatFloat(mask.text_, value, fs);
    return formatWith(*mask.parsed_, value, fs);
}

std::string formatNumberLocale(double value, const FormatSettings& fs) {
    std::string s = formatNumber(value);
    for (char& c : s)
        if (c == '.') c = fs.decimalSeparator;
    return s;
}

bool parseNumberLocale(const std::string& text, double& out, const FormatSettings& fs) {
    std::string t;
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    for (size_t i = b; i <= e; ++i) {
        char c = text[i];
        if (c == fs.thousandSeparator && fs.thousandSeparator != fs.decimalSeparator) continue;
        if (c == fs.decimalSeparator) c = '.';
        t += c;
    }
    if (t.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    // strtod takes "inf", hex and such; a typed number has only these characters.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    out = v;
    return true;
}

bool parseDateTimeLocale(const std::string& text, double& days, const FormatSettings& fs) {
    int d = 0, m = 0, y = 0, hh = 0, nn = 0, ss = 0;
    char s1 = 0, s2 = 0;
    int consumed = 0;
    std::string t = text;
    size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    t = t.substr(b);
    if (std::sscanf(t.c_str(), "%d%c%d%c%d%n", &d, &s1, &m, &s2, &y, &consumed) < 5) return false;
    if (s1 != fs.dateSeparator || s2 != fs.dateSeparator) return false;
    int yearDigits = 0;
    for (int i = consumed - 1; i >= 0 && std::isdigit(static_cast<unsigned char>(t[size_t(i)])); --i) ++yearDigits;
    if (yearDigits <= 2) y += y < 50 ? 2000 : 1900;
    std::string rest = t.substr(size_t(consumed));
    size_t rb = rest.find_first_not_of(' ');
    if (rb != std::string::npos) {
        rest = rest.substr(rb);
        int n = 0;
        char c1 = 0, c2 = 0;
        int got = std::sscanf(rest.c_str(), "%d%c%d%n", &hh, &c1, &nn, &n);
        if (got < 3 || c1 != fs.timeSeparator) return false;
        std::string more = rest.substr(size_t(n));
        if (!more.empty()) {
            int n2 = 0;
            if (std::sscanf(more.c_str(), "%c%d%n", &c2, &ss, &n2) < 2 || c2 != fs.timeSeparator) return false;
            if (more.find_first_not_of(' ', size_t(n2)) != std::string::npos) return false;
        }
        if (hh < 0 || hh > 23 || nn < 0 || nn > 59 || ss < 0 || ss > 59) return false;
    }
    if (m < 1 || m > 12 || d < 1 || y < 1 || y > 9999) return false;
    static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int maxd = mdays[m - 1] + (m == 2 && leap ? 1 : 0);
    if (d > maxd) return false;
    days = encodeDateTime(y, m, d, hh, nn, ss);
    return true;
}

std::string formatDateTime(const std::string& format, double days, const FormatSettings& fs) {
    int y, mo, d, h, mi, s, ms;
    decodeDateTime(days, y, mo, d, h, mi, s, ms);
    static const char* shortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    static const char* longDays[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                     "quinta-feira", "sexta-feira", "sábado"};
    static const char* shortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
    static const char* longMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                       "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    // Day of week: 1899-12-30 was a Saturday.
    long dayNum = long(std::floor(days));
    int dow = int(((dayNum % 7) + 7 + 6) % 7);  // 0 = Sunday
    auto two = [](int v) {
        // The calendar's fields are 0 to 99 here: two digits without printf.
        if (v >= 0 && v <= 99) return std::string{char('0' + v / 10), char('0' + v % 10)};
        char b[16];
        std::snprintf(b, sizeof b, "%02d", v);
        return std::string(b);
    };
    std::string out;
    bool lastWasHour = false;
    size_t i = 0;
    const std::string& f = format;
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < f.size() && std::tolower(static_cast<unsigned char>(f[i + n])) == c) ++n;
        return n;
    };
    while (i < f.size()) {
        char c = f[i];
        char lc = char(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"' || c == '\'') {
            size_t j = f.find(c, i + 1);
            out += f.substr(i + 1, j == std::string::npos ? std::string::npos : j - i - 1);
            i = j == std::string::npos ? f.size() : j + 1;
            continue;
        }
        if (lc == 'a' && (f.compare(i, 5, "am/pm") == 0 || f.compare(i, 5, "AM/PM") == 0)) {
            out += h < 12 ? (c == 'a' ? "am" : "AM") : (c == 'a' ? "pm" : "PM");
            i += 5;
            continue;
        }
        switch (lc) {
        case 'd': {
            size_t n = run('d');
            if (n == 1) out += std::to_string(d);
            else if (n == 2) out += two(d);
            else if (n == 3) out += shortDays[dow];
            else out += longDays[dow];
            i += n;
            lastWasHour = false;
            continue;
        }
        case 'm': {
            size_t n = run('m');
            if (lastWasHour && n <= 2) {
                out += n == 1 ? std::to_string(mi) : two(mi);
            } else if (n == 1) out += std::to_string(mo);
            else if (n == 2) out += two(mo);
            else if (n == 3) out += shortMonths[mo - 1];
            else out += longMonths[mo - 1];
            i += n;
            lastWasHour = false;
            continue;
        }
        case 'y': {
            size_t n = run('y');
            if (n <= 2) out += two(y % 100);
            else {
                char b[8];
                std::snprintf(b, sizeof b, "%04d", y);
                out += b;
            }
            i += n;
            lastWasHour = false;
            continue;
        }
        case 'h': {
            size_t n = run('h');
            out += n == 1 ? std::to_string(h) : two(h);
            i += n;
            lastWasHour = true;
            continue;
        }
        case 'n': {
            size_t n = run('n');
            out += n == 1 ? std::to_string(mi) : two(mi);
            i += n;
            lastWasHour = false;
            continue;
        }
        case 's': {
            size_t n = run('s');
            out += n == 1 ? std::to_string(s) : two(s);
            i += n;
            lastWasHour = false;
            continue;
        }
        case 'z': {
            size_t n = run('z');
            if (n >= 3) {
                char b[8];
                std::snprintf(b, sizeof b, "%03d", ms);
                out += b;
            } else out += std::to_string(ms);
            i += n;
            continue;
        }
        case '/':
            out += fs.dateSeparator;
            ++i;
            continue;
        case ':':
            out += fs.timeSeparator;
            ++i;
            continue;
        default:
            out += c;
            ++i;
            // "hh:mm": the separator does not end the hour context
            if (c != ' ' ) {
            }
            continue;
        }
    }
    return out;
}

}  // namespace db
