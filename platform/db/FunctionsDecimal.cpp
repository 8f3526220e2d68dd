// Oracle's NUMBER arithmetic: sums, differences, products, quotients and the SUM / AVG aggregates
// computed on the decimal values the doubles stand for, so that 0.1 + 0.2 = 0.3 and a sum of
// stored two-decimal amounts equals the amount it adds up to. A double stands for the shortest
// decimal that reads back as it (at most 17 significant digits); the exact result (up to 38
// digits, a 128-bit mantissa with a decimal scale) becomes the nearest double again. Past 38
// digits (operands of very different magnitude, products of long mantissas) the double's own
// arithmetic is used, which is then as close as a double can be.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/db/FunctionsInternal.h"

namespace db {
namespace fn {

namespace {

using i128 = __int128;

const i128* pow10Table() {
    static const auto t = [] {
        static i128 v[39];
        v[0] = 1;
        for (int i = 1; i < 39; ++i) v[i] = v[i - 1] * 10;
        return v;
    }();
    return t;
}

int digitsOf(i128 m) {
    if (m < 0) m = -m;
    const i128* p = pow10Table();
    int d = 1;
    while (d < 39 && m >= p[d]) ++d;
    return d;
}

// Oracle's range: magnitudes from 1e-130 up to (not including) 1e126.
double checkedRange(double r) {
    double a = std::fabs(r);
    if (a >= 1e126 || !std::isfinite(r)) throw OraError(1426, "numeric overflow");
    if (a < 1e-130) return 0.0;
    return r;
}

constexpr double kExact = 9007199254740992.0;  // 2^53: whole numbers below it are exact doubles
const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
const int64_t kPow10i[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The usual operand: a decimal of at most 8 places whose digits fit a double exactly (a stored
// amount, a price, a quantity): v = m / 10^s. The checks are a few multiplications.
// v * 10^k is rounded too, so the whole number nearest to it is taken and checked: it reads
// back as v exactly when m / 10^k (one correctly rounded division of exact operands) is v, and
// the first k that does is the shortest decimal (at most 15 digits: the only one near v).
inline bool smallDec(double v, int64_t& m, int& s) {
    constexpr double round = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
    for (int k = 0; k <= 8; ++k) {
        double y = v * kPow10[k];
        double a = std::fabs(y);
        if (a >= 1e15) return false;
        double r = (y + round) - round;
        if (std::fabs(y - r) <= a * 1e-15 && r / kPow10[k] == v) {
            m = int64_t(r);
            s = k;
            return true;
        }
    }
    return false;
}
inline bool smallDec(const Num& n, int64_t& m, int& s) {
    if (n.isInt) {
        if (n.i >= int64_t(kExact) || n.i <= -int64_t(kExact)) return false;
        m = n.i;
        s = 0;
        return true;
    }
    return smallDec(n.d, m, s);
}

// The same, trying `hint` places first: the places the operand before had, since a column's
// values mostly share theirs, so a row costs one try instead of one per place. Any number of
// places that reads back as v gives the same decimal (below 1e15 the decimals of k places lie
// further apart than the doubles near v), only perhaps with trailing zeros, which the exact
// arithmetic after it does not mind.
inline bool smallDec(const Num& n, int hint, int64_t& m, int& s) {
    if (!n.isInt) {
        constexpr double round = 6755399441055744.0;  // as above
        const double y = n.d * kPow10[hint];
        const double a = std::fabs(y);
        if (a < 1e15) {
            const double r = (y + round) - round;
            if (std::fabs(y - r) <= a * 1e-15 && r / kPow10[hint] == n.d) {
                m = int64_t(r);
                s = hint;
                return true;
            }
        }
    }
    return smallDec(n, m, s);
}

// The places last seen by each use of the hint; only a guess, so threads may share it freely.
struct PlacesHint {
    std::atomic<int> k{2};
    int get() const { return k.load(std::memory_order_relaxed); }
    void set(int s) {
        if (s != get()) k.store(s, std::memory_order_relaxed);
    }
};

// Oracle's NULL for a value whose SQLite type has been read.
inline bool isNull(sqlite3_value* v, int t) {
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

// a * 10^k within the exact range
inline bool scaled(int64_t a, int k, int64_t& out) {
    return !__builtin_mul_overflow(a, kPow10i[k], &out) && out < int64_t(kExact) && out > -int64_t(kExact);
}

}  // namespace

bool toDec(double v, Dec& out) {
    if (!std::isfinite(v)) return false;
    if (v == 0) {
        out = Dec{};
        return true;
    }
    // amounts have a few decimals
    int64_t m0;
    int s0;
    if (smallDec(v, m0, s0)) {
        out.m = m0;
        out.scale = s0;
        return true;
    }
    char tmp[40];
    auto r = std::to_chars(tmp, tmp + sizeof tmp - 1, v, std::chars_format::scientific);
    *r.ptr = '\0';
    const char* p = tmp;
    bool neg = *p == '-';
    if (neg) ++p;
    int64_t m = 0;
    int nd = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') m = m * 10 + (*p - '0'), ++nd;
    int exp = *p == 'e' ? std::atoi(p + 1) : 0;
    out.m = neg ? -i128(m) : i128(m);
    out.scale = nd - 1 - exp;
    return true;
}

bool toDec(const Num& n, Dec& out) {
    if (n.isInt) {
        out.m = n.i;
        out.scale = 0;
        return true;
    }
    return toDec(n.d, out);
}

double toDouble(Dec d) {
    if (d.m == 0) return 0.0;
    // drop trailing zeros, so that more values meet an exact conversion below
    while (d.scale > 0 && d.m % 10 == 0) d.m /= 10, --d.scale;
    const i128 lim = i128(1) << 53;
    if (d.m < lim && d.m > -lim) {
        double m = double(int64_t(d.m));
        // both operands exact: one correctly rounded operation
        if (d.scale >= 0 && d.scale <= 22) return m / pow10(d.scale);
        if (d.scale < 0 && d.scale >= -22) {
            double r = m * pow10(-d.scale);
            if (std::fabs(r) < 9007199254740992.0) return r;
        }
    }
    char buf[64];
    char* p = buf;
    i128 a = d.m;
    if (a < 0) *p++ = '-', a = -a;
    char digits[40];
    int n = 0;
    while (a) digits[n++] = char('0' + int(a % 10)), a /= 10;
    while (n) *p++ = digits[--n];
    p += std::snprintf(p, size_t(buf + sizeof buf - p), "e%d", -d.scale);
    double r = 0;
    std::from_chars(buf, p, r);
    return r;
}

bool addDec(const Dec& a, const Dec& b, Dec& out) {
    const Dec* lo = &a;  // the smaller scale, raised to the other's
    const Dec* hi = &b;
    if (a.scale > b.scale) std::swap(lo, hi);
    int diff = hi->scale - lo->scale;
    if (lo->m == 0) {
        out = *hi;
        return true;
    }
    if (hi->m == 0) {
        out = *lo;
        return true;
    }
    if (diff > 37 || digitsOf(lo->m) + diff > 37 || digitsOf(hi->m) > 37) return false;
    out.m = lo->m * pow10Table()[diff] + hi->m;
    out.scale = hi->scale;
    return true;
}

bool mulDec(const Dec& a, const Dec& b, Dec& out) {
    if (a.m == 0 || b.m == 0) {
        out = Dec{};
        return true;
    }
    if (digitsOf(a.m) + digitsOf(b.m) > 38) return false;
    out.m = a.m * b.m;
    out.scale = a.scale + b.scale;
    return true;
}

// a / b (b != 0) to 20 significant digits or more, as the nearest double: Oracle keeps 38 to 40
// digits of a quotient, which a double cannot hold anyway.
double divDec(Dec a, Dec b) {
    auto shorten = [](Dec& d) {
        int nd = digitsOf(d.m);
        if (nd > 18) {
            int cut = nd - 18;
            i128 p = pow10Table()[cut];
            i128 q = d.m / p, r = d.m % p;
            if (r < 0) r = -r;
            if (r * 2 >= p) q += d.m < 0 ? -1 : 1;
            d.m = q;
            d.scale -= cut;
        }
    };
    shorten(a);
    shorten(b);
    if (a.m == 0) return 0.0;
    int k = 37 - digitsOf(a.m);
    i128 x = a.m * pow10Table()[k];
    i128 q = x / b.m, r = x % b.m;
    Dec out;
    out.scale = a.scale + k - b.scale;
    // a sticky digit, so that the double's rounding sees that the quotient goes on past the cut
    if (r != 0 && digitsOf(q) <= 37) q = q * 10 + (q < 0 ? -1 : 1), ++out.scale;
    out.m = q;
    return toDouble(out);
}

namespace {

// a + b - c ... over the terms a[1] .. a[argc - 1], with signs '++-' (one per term), into `out`;
// false when any term is NULL. All whole numbers: a whole sum, as SQLite's own addition gives.
bool addValue(sqlite3_context* ctx, const char* signs, int argc, sqlite3_value** a, Num& out) {
    auto intResult = [&out](int64_t v) {
        out.isInt = true;
        out.i = v;
        return true;
    };
    auto realResult = [&out](double v) {
        out.isInt = false;
        out.d = v;
        return true;
    };
    // Each term's type is read once: the NULL test, the whole-number test and the conversion
    // all take it from here (a long sum reads it again past the first terms).
    constexpr int kTypes = 16;
    int types[kTypes];
    auto typeOf = [&](int i) { return i - 1 < kTypes ? types[i - 1] : sqlite3_value_type(a[i]); };
    bool allInt = true;
    for (int i = 1; i < argc; ++i) {
        const int t = sqlite3_value_type(a[i]);
        if (i - 1 < kTypes) types[i - 1] = t;
        if (isNull(a[i], t)) return false;
        if (t != SQLITE_INTEGER) allInt = false;
    }
    if (allInt) {
        int64_t s = 0;
        bool over = false;
        for (int i = 1; i < argc && !over; ++i)
            over = signs[i - 1] == '-' ? __builtin_sub_overflow(s, sqlite3_value_int64(a[i]), &s)
                                       : __builtin_add_overflow(s, sqlite3_value_int64(a[i]), &s);
        if (!over) return intResult(s);
    }
    {
        // small decimals: aligned in 64 bits, one exact division at the end
        static PlacesHint hint;
        int64_t m = 0;
        int scale = 0;
        int i = 1;
        bool real = false;
        for (; i < argc; ++i) {
            Num n;
            numArg(a[i], typeOf(i), ctx, n);
            real |= !n.isInt;
            int64_t x;
            int sx;
            if (!smallDec(n, hint.get(), x, sx)) break;
            if (!n.isInt) hint.set(sx);
            if (sx > scale) {
                if (!scaled(m, sx - scale, m)) break;
                scale = sx;
            } else if (sx < scale && !scaled(x, scale - sx, x)) {
                break;
            }
            if (signs[i - 1] == '-' ? __builtin_sub_overflow(m, x, &m) : __builtin_add_overflow(m, x, &m)) break;
            if (m >= int64_t(kExact) || m <= -int64_t(kExact)) break;
        }
        if (i == argc) {
            if (!real) return intResult(m);
            return realResult(double(m) / kPow10[scale]);
        }
    }
    Dec acc;
    bool exact = true;
    double d = 0;
    bool anyReal = false;
    for (int i = 1; i < argc; ++i) {
        const bool minus = signs[i - 1] == '-';
        Num n;
        numArg(a[i], typeOf(i), ctx, n);
        anyReal |= !n.isInt;
        Dec x;
        if (exact && toDec(n, x)) {
            if (minus) x.m = -x.m;
            Dec s;
            if (addDec(acc, x, s)) {
                acc = s;
                continue;
            }
        }
        if (exact) d = toDouble(acc), exact = false;
        d += minus ? -n.asDouble() : n.asDouble();
    }
    double r = exact ? toDouble(acc) : d;
    if (!anyReal && exact && acc.scale == 0 && acc.m >= INT64_MIN && acc.m <= INT64_MAX)
        return intResult(int64_t(acc.m));
    return realResult(checkedRange(r));
}

inline void resultNum(sqlite3_context* ctx, const Num& n) {
    if (n.isInt) sqlite3_result_int64(ctx, n.i);
    else sqlite3_result_double(ctx, n.d);
}

// ora_add(signs, a, b, ...): a + b - c ... with signs '++-' (one per term); NULL when any term is
// NULL.
void fAdd(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    const char* signs = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
    if (!signs || sqlite3_value_bytes(a[0]) != argc - 1) throw OraError(909, "invalid number of arguments");
    Num r;
    if (!addValue(ctx, signs, argc, a, r)) return sqlite3_result_null(ctx);
    resultNum(ctx, r);
}


// a * b as ora_mul gives it, into `out`; false when either is NULL.
bool mulValue(sqlite3_context* ctx, sqlite3_value** a, Num& out) {
    const int tx = sqlite3_value_type(a[0]), ty = sqlite3_value_type(a[1]);
    if (tx == SQLITE_INTEGER && ty == SQLITE_INTEGER) {
        int64_t p;
        if (!__builtin_mul_overflow(sqlite3_value_int64(a[0]), sqlite3_value_int64(a[1]), &p)) {
            out.isInt = true;
            out.i = p;
            return true;
        }
    }
    if (isNull(a[0], tx) || isNull(a[1], ty)) return false;
    out.isInt = false;
    Num x, y;
    numArg(a[0], tx, ctx, x);
    numArg(a[1], ty, ctx, y);
    {
        static PlacesHint hintX, hintY;
        int64_t mx, my, m;
        int sx, sy;
        if (smallDec(x, hintX.get(), mx, sx) && smallDec(y, hintY.get(), my, sy)) {
            if (!x.isInt) hintX.set(sx);
            if (!y.isInt) hintY.set(sy);
            if (!__builtin_mul_overflow(mx, my, &m) && m < int64_t(kExact) && m > -int64_t(kExact) && sx + sy <= 8) {
                out.d = double(m) / kPow10[sx + sy];
                return true;
            }
        }
    }
    Dec dx, dy, p;
    double r;
    if (toDec(x, dx) && toDec(y, dy) && mulDec(dx, dy, p))
        r = toDouble(p);
    else
        r = x.asDouble() * y.asDouble();
    out.d = checkedRange(r);
    return true;
}

void fMul(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num r;
    if (!mulValue(ctx, a, r)) return sqlite3_result_null(ctx);
    resultNum(ctx, r);
}

// SUM / AVG over the decimal values; a window's frame leaving a row subtracts it exactly.
// SQLite's aggregate memory is 8-byte aligned, a 128-bit integer wants 16: the sum is kept in
// bytes and copied out.
struct SumState {
    unsigned char accBytes[sizeof(Dec)];
    double d;        // the sum once it left the exact range
    int64_t rows;    // non-NULL values in the frame
    int64_t reals;   // of them, not whole numbers stored as such
    bool inexact;
    bool wide;       // the sum left the small form (sm / 10^sscale in 64 bits) for acc
    int sscale;
    int64_t sm;
    Dec acc() const {
        if (!wide) return Dec{sm, sscale};
        Dec d;
        std::memcpy(static_cast<void*>(&d), accBytes, sizeof d);
        return d;
    }
    void setAcc(const Dec& d) { std::memcpy(accBytes, static_cast<const void*>(&d), sizeof d); }
};

void sumAddNum(sqlite3_context* ctx, Num n, int sign) {
    auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!st) return sqlite3_result_error_nomem(ctx);
    if (sign < 0) {
        if (n.isInt && n.i != INT64_MIN) n.i = -n.i;
        else n.isInt = false, n.d = -n.asDouble();
    }
    st->rows += sign;
    if (!n.isInt) st->reals += sign;
    if (!st->wide) {
        int64_t x;
        int sx;
        constexpr int64_t lim = int64_t(1) << 62;
        // the sum's own places first: a value with as many or fewer comes aligned already
        if (smallDec(n, st->sscale, x, sx)) {
            int64_t m = st->sm;
            bool ok = true;
            if (sx > st->sscale) ok = !__builtin_mul_overflow(m, kPow10i[sx - st->sscale], &m);
            else if (sx < st->sscale) ok = !__builtin_mul_overflow(x, kPow10i[st->sscale - sx], &x);
            if (ok && !__builtin_add_overflow(m, x, &m) && m < lim && m > -lim) {
                st->sm = m;
                st->sscale = std::max(sx, st->sscale);
                return;
            }
        }
        const Dec d = st->acc();
        st->wide = true;
        st->setAcc(d);
    }
    if (!st->inexact) {
        Dec x, s;
        if (toDec(n, x) && addDec(st->acc(), x, s)) {
            st->setAcc(s);
            return;
        }
        st->d = toDouble(st->acc());
        st->inexact = true;
    }
    st->d += n.asDouble();
}

void sumAdd(sqlite3_context* ctx, sqlite3_value* v, int sign) {
    const int t = sqlite3_value_type(v);
    if (isNull(v, t)) return;
    Num n;
    numArg(v, t, ctx, n);
    sumAddNum(ctx, n, sign);
}

// SUM / AVG of a * b, a + b or a - b, the arithmetic done here per row: the same values
// ora_mul / ora_add would hand the aggregate, without a function call and its result per row.
enum class Op { Mul, Add, Sub };

template <Op O>
void exprAdd(sqlite3_context* ctx, sqlite3_value** a, int sign) {
    Num n;
    bool got;
    if constexpr (O == Op::Mul) {
        got = mulValue(ctx, a, n);
    } else {
        sqlite3_value* terms[3] = {nullptr, a[0], a[1]};  // addValue reads its terms from [1]
        got = addValue(ctx, O == Op::Add ? "++" : "+-", 3, terms, n);
    }
    if (got) sumAddNum(ctx, n, sign);
}

template <Op O>
void exprStep(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    try {
        if (argc != 2) throw OraError(909, "invalid number of arguments");
        exprAdd<O>(ctx, a, 1);
    } catch (const OraError& e) {
        resultError(ctx, e);
    }
}

template <Op O>
void exprInverse(sqlite3_context* ctx, int, sqlite3_value** a) {
    try {
        exprAdd<O>(ctx, a, -1);
    } catch (const OraError& e) {
        resultError(ctx, e);
    }
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** a) {
    try {
        sumAdd(ctx, a[0], 1);
    } catch (const OraError& e) {
        resultError(ctx, e);
    }
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** a) {
    try {
        sumAdd(ctx, a[0], -1);
    } catch (const OraError& e) {
        resultError(ctx, e);
    }
}

template <bool Average>
void sumResult(sqlite3_context* ctx) {
    auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || st->rows <= 0) return sqlite3_result_null(ctx);
    try {
        if (Average) {
            double r = st->inexact ? st->d / double(st->rows) : divDec(st->acc(), Dec{st->rows, 0});
            return sqlite3_result_double(ctx, checkedRange(r));
        }
        if (st->inexact) return sqlite3_result_double(ctx, checkedRange(st->d));
        if (!st->wide && st->sm < int64_t(kExact) && st->sm > -int64_t(kExact)) {
            if (st->reals == 0 && st->sscale == 0) return sqlite3_result_int64(ctx, st->sm);
            return sqlite3_result_double(ctx, double(st->sm) / kPow10[st->sscale]);
        }
        const Dec acc = st->acc();
        if (st->reals == 0 && acc.scale == 0 && acc.m >= INT64_MIN && acc.m <= INT64_MAX)
            return sqlite3_result_int64(ctx, int64_t(acc.m));
        sqlite3_result_double(ctx, checkedRange(toDouble(acc)));
    } catch (const OraError& e) {
        resultError(ctx, e);
    }
}

}  // namespace

void registerDecimalFunctions(sqlite3* db, void* user) {
    reg(db, "ora_add", -1, guarded<fAdd>, user);
    reg(db, "ora_mul", 2, guarded<fMul>, user);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_window_function(db, "ora_sum", 1, flags, user, sumStep, sumResult<false>, sumResult<false>,
                                   sumInverse, nullptr);
    sqlite3_create_window_function(db, "ora_avg", 1, flags, user, sumStep, sumResult<true>, sumResult<true>,
                                   sumInverse, nullptr);
    auto both = [&](const char* sum, const char* avg, auto step, auto inverse) {
        sqlite3_create_window_function(db, sum, 2, flags, user, step, sumResult<false>, sumResult<false>, inverse,
                                       nullptr);
        sqlite3_create_window_function(db, avg, 2, flags, user, step, sumResult<true>, sumResult<true>, inverse,
                                       nullptr);
    };
    both("ora_sum_mul", "ora_avg_mul", exprStep<Op::Mul>, exprInverse<Op::Mul>);
    both("ora_sum_add", "ora_avg_add", exprStep<Op::Add>, exprInverse<Op::Add>);
    both("ora_sum_sub", "ora_avg_sub", exprStep<Op::Sub>, exprInverse<Op::Sub>);
}

}  // namespace fn
}  // namespace db
