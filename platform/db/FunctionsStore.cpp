// Values made to fit their column as Oracle stores them, and the runtime errors Oracle raises
// where SQLite would go on quietly. The translator wraps every value an INSERT or UPDATE writes
// in one of the ora_num / ora_chr / ora_dat calls (with the column's rule as constant arguments),
// divisions in ora_div and the column of a scalar sub-query in the aggregate ora_scalar.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/db/FunctionsInternal.h"
#include "platform/db/Value.h"

namespace db {
namespace fn {

namespace {

[[noreturn]] void tooPrecise() {
    throw OraError(1438, "value larger than specified precision allowed for this column");
}

std::string_view textOf(sqlite3_value* v) {
    return {reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v))};
}

// ora_num(value, precision, scale, column): NUMBER(p,s) rounds half away from zero to the scale
// and refuses more whole digits than p - s allows (ORA-01438); precision 0 keeps the number as
// it is (NUMBER, FLOAT). A text is read as a number under the session's NLS (ORA-01722).
void fStoreNumber(sqlite3_context* ctx, int, sqlite3_value** a) {
    int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(a[0]) == 0))
        return sqlite3_result_null(ctx);
    const int precision = sqlite3_value_int(a[1]);
    const int scale = sqlite3_value_int(a[2]);
    Num n;
    if (type == SQLITE_INTEGER) {
        n.isInt = true;
        n.i = sqlite3_value_int64(a[0]);
    } else {
        numArg(a[0], ctx, n);
    }
    if (precision <= 0) {
        if (!n.isInt && !std::isfinite(n.d)) throw OraError(1426, "numeric overflow");
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, a[0]);
        return n.isInt ? sqlite3_result_int64(ctx, n.i) : sqlite3_result_double(ctx, n.d);
    }
    const int whole = precision - scale;  // digits allowed left of the point
    if (n.isInt && scale >= 0) {
        if (whole < 19) {
            static const int64_t lim[] = {1,         10,         100,         1000,         10000,
                                          100000,    1000000,    10000000,    100000000,    1000000000,
                                          10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
                                          100000000000000LL, 1000000000000000LL, 10000000000000000LL,
                                          100000000000000000LL, 1000000000000000000LL};
            if (whole < 0 ? n.i != 0 : (n.i >= lim[whole] || n.i <= -lim[whole])) tooPrecise();
        }
        if (type == SQLITE_INTEGER) return sqlite3_result_value(ctx, a[0]);
        return sqlite3_result_int64(ctx, n.i);
    }
    if (n.isInt && scale < 0 && scale > -18) {
        int64_t m = 1;
        for (int k = 0; k < -scale; ++k) m *= 10;
        int64_t mag = n.i < 0 ? -(n.i / m) : n.i / m;
        int64_t rest = n.i < 0 ? -(n.i % m) : n.i % m;
        if (rest * 2 >= m) ++mag;
        double r = double(mag) * double(m);
        if (r >= pow10(whole)) tooPrecise();
        return sqlite3_result_int64(ctx, (n.i < 0 ? -mag : mag) * m);
    }
    double d = n.asDouble();
    if (!std::isfinite(d)) throw OraError(1426, "numeric overflow");
    double r = roundDec(d, scale);
    if (std::fabs(r) >= pow10(whole)) tooPrecise();
    if (scale <= 0 && std::fabs(r) < 9.0e15) return sqlite3_result_int64(ctx, int64_t(r));
    if (r == d && type == SQLITE_FLOAT) return sqlite3_result_value(ctx, a[0]);
    sqlite3_result_double(ctx, r);
}

// ora_chr(value, length, padded, column): VARCHAR2(n) / CHAR(n) hold at most n characters
// (ORA-12899 naming the column); CHAR is blank-padded to n. A number is written as TO_CHAR(n)
// writes it under the session's NLS. Length 0: no limit.
void fStoreText(sqlite3_context* ctx, int, sqlite3_value** a) {
    int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(a[0]) == 0))
        return sqlite3_result_null(ctx);
    if (type == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    const int64_t max = sqlite3_value_int64(a[1]);
    const bool padded = sqlite3_value_int(a[2]) != 0;
    TextArg t(a[0], ctx);
    size_t bytes = size_t(t.n);
    if (max <= 0) {
        if (type == SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
        return resultText(ctx, t.view());
    }
    // characters never outnumber bytes, so a short text needs no counting
    size_t chars = bytes;
    if (bytes > size_t(max) || (padded && !isAscii(t.p, bytes))) chars = cpCount(t.p, bytes);
    if (chars > size_t(max)) {
        std::string_view col = textOf(a[3]);
        char buf[96];
        std::snprintf(buf, sizeof buf, " (actual: %zu, maximum: %lld)", chars, (long long)max);
        throw OraError(12899, "value too large for column " + std::string(col) + buf);
    }
    if (padded && chars < size_t(max)) {
        std::string& out = scratch();
        out.assign(t.p, bytes);
        out.append(size_t(max) - chars, ' ');
        return resultText(ctx, out);
    }
    if (type == SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
    resultText(ctx, t.view());
}

// ora_dat(value, timestamp, column): a DATE keeps whole seconds (the nearest, so that a time
// computed in day fractions lands on its second); a text is read with the session's
// NLS_DATE_FORMAT (ORA-01858, ORA-01861 ...). TIMESTAMP keeps its fractions.
void fStoreDate(sqlite3_context* ctx, int, sqlite3_value** a) {
    int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(a[0]) == 0))
        return sqlite3_result_null(ctx);
    if (type == SQLITE_INTEGER || type == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    const bool timestamp = sqlite3_value_int(a[1]) != 0;
    double d;
    if (type == SQLITE_TEXT) {
        Nls nls = nlsOf(ctx);
        d = toDate(textOf(a[0]), nls.dateFormat, nowDays() + nls.clockOffsetDays);
    } else {
        d = sqlite3_value_double(a[0]);
        if (!std::isfinite(d)) throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
    }
    if (!timestamp) {
        double secs = d * 86400.0;
        double r = std::round(secs);
        if (r != secs) d = r / 86400.0;
        else if (type == SQLITE_FLOAT) return sqlite3_result_value(ctx, a[0]);
    }
    sqlite3_result_double(ctx, d);
}

// ora_div(a, b): Oracle's division, exact, ORA-01476 for a zero divisor, ORA-01722 for a text
// that is no number.
void fDivide(sqlite3_context* ctx, int, sqlite3_value** a) {
    Num x, y;
    bool hasX = numArg(a[0], ctx, x);
    bool hasY = numArg(a[1], ctx, y);
    if (!hasX || !hasY) return sqlite3_result_null(ctx);
    double divisor = y.asDouble();
    if (divisor == 0) throw OraError(1476, "divisor is equal to zero");
    sqlite3_result_double(ctx, x.asDouble() / divisor);
}

// ora_scalar(x): the one value of a scalar sub-query; a second row is ORA-01427.
struct ScalarState {
    sqlite3_value* value;
    int64_t rows;
};

void scalarStep(sqlite3_context* ctx, int, sqlite3_value** a) {
    auto* st = static_cast<ScalarState*>(sqlite3_aggregate_context(ctx, sizeof(ScalarState)));
    if (!st) return sqlite3_result_error_nomem(ctx);
    if (++st->rows > 1) return resultError(ctx, 1427, "single-row subquery returns more than one row");
    st->value = sqlite3_value_dup(a[0]);
}

void scalarFinal(sqlite3_context* ctx) {
    auto* st = static_cast<ScalarState*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->value) return sqlite3_result_null(ctx);
    if (st->rows == 1) sqlite3_result_value(ctx, st->value);
    sqlite3_value_free(st->value);
    st->value = nullptr;
}

}  // namespace

void registerStoreFunctions(sqlite3* db, void* user) {
    // Not deterministic: SQLite would otherwise evaluate a call on a bind once before the first
    // row, and raise for a statement that writes no row.
    reg(db, "ora_num", 4, guarded<fStoreNumber>, user, false);
    reg(db, "ora_chr", 4, guarded<fStoreText>, user, false);
    reg(db, "ora_dat", 3, guarded<fStoreDate>, user, false);
    reg(db, "ora_div", 2, guarded<fDivide>, user, false);
    sqlite3_create_function_v2(db, "ora_scalar", 1, SQLITE_UTF8, user, nullptr, scalarStep, scalarFinal, nullptr);
}

}  // namespace fn

namespace engine {

// A text bound where the statement uses a number: read under the session's NLS, as Oracle's
// implicit conversion does (ORA-01722 when it is no number).
void bindNumberText(sqlite3_stmt* st, int idx, const std::string& text, char dec) {
    double d;
    if (!fn::parseNumber(text, dec, d) && !(dec != '.' && fn::parseNumber(text, '.', d)))
        throw OraError(ora::InvalidNumber, "invalid number");
    int rc = (d == std::trunc(d) && std::fabs(d) < 9.0e15) ? sqlite3_bind_int64(st, idx, int64_t(d))
                                                           : sqlite3_bind_double(st, idx, d);
    if (rc != SQLITE_OK) throw OraError(ora::NotAllVariablesBound, "not all variables bound");
}

}  // namespace engine
}  // namespace db
