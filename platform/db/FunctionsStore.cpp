// Values made to fit their column as Oracle stores them, and the runtime errors Oracle raises
// where SQLite would go on quietly. The translator wraps every value an INSERT or UPDATE writes
// in one of the ora_num / ora_chr / ora_dat calls (with the column's rule as constant arguments),
// divisions in ora_div and the column of a scalar sub-query in the aggregate ora_scalar. A bind
// an INSERT ... VALUES writes gets the same rule as it is bound (engine::bindStored).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/db/EngineInternal.h"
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

// NUMBER(p,s) applied to `n` in place: rounded half away from zero to the scale, whole digits
// past p - s refused (ORA-01438); precision 0 keeps the number (NUMBER, FLOAT). True when `n`
// changed.
bool fitNumber(Num& n, int precision, int scale) {
    if (precision <= 0) {
        if (!n.isInt && !std::isfinite(n.d)) throw OraError(1426, "numeric overflow");
        return false;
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
        return false;
    }
    if (n.isInt && scale < 0 && scale > -18) {
        int64_t m = 1;
        for (int k = 0; k < -scale; ++k) m *= 10;
        int64_t mag = n.i < 0 ? -(n.i / m) : n.i / m;
        int64_t rest = n.i < 0 ? -(n.i % m) : n.i % m;
        if (rest * 2 >= m) ++mag;
        if (double(mag) * double(m) >= pow10(whole)) tooPrecise();
        int64_t r = (n.i < 0 ? -mag : mag) * m;
        bool changed = r != n.i;
        n.i = r;
        return changed;
    }
    double d = n.asDouble();
    if (!std::isfinite(d)) throw OraError(1426, "numeric overflow");
    double r = roundDec(d, scale);
    if (std::fabs(r) >= pow10(whole)) tooPrecise();
    if (scale <= 0 && std::fabs(r) < 9.0e15) {
        n.isInt = true;
        n.i = int64_t(r);
        return true;
    }
    bool changed = n.isInt || r != d;
    n.isInt = false;
    n.d = r;
    return changed;
}

// VARCHAR2(n) / CHAR(n) hold at most n characters (ORA-12899 naming the column); returns the
// blanks a CHAR needs. Length 0: no limit.
size_t fitText(const char* p, size_t bytes, int64_t max, bool padded, std::string_view column) {
    if (max <= 0) return 0;
    // characters never outnumber bytes, so a short text needs no counting
    size_t chars = bytes;
    if (bytes > size_t(max) || (padded && !isAscii(p, bytes))) chars = cpCount(p, bytes);
    if (chars > size_t(max)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " (actual: %zu, maximum: %lld)", chars, (long long)max);
        throw OraError(12899, "value too large for column " + std::string(column) + buf);
    }
    return padded ? size_t(max) - chars : 0;
}

// A DATE keeps whole seconds: the nearest, so that a time computed in day fractions lands on its
// second. TIMESTAMP keeps its fractions.
double fitDate(double d, bool timestamp) {
    // Oracle's dates run from 1 January 4712 BC to the end of 9999
    static const double first = encodeDate(-4712, 1, 1), end = encodeDate(10000, 1, 1);
    if (!std::isfinite(d) || d < first || d >= end)
        throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
    if (timestamp) return d;
    double secs = d * 86400.0;
    double r = std::round(secs);
    return r == secs ? d : r / 86400.0;
}

// ora_num(value, precision, scale, column): the NUMBER rule; a text is read as a number under
// the session's NLS (ORA-01722).
void fStoreNumber(sqlite3_context* ctx, int, sqlite3_value** a) {
    int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(a[0]) == 0))
        return sqlite3_result_null(ctx);
    Num n;
    if (type == SQLITE_INTEGER) {
        n.isInt = true;
        n.i = sqlite3_value_int64(a[0]);
    } else {
        numArg(a[0], ctx, n);
    }
    bool changed = fitNumber(n, sqlite3_value_int(a[1]), sqlite3_value_int(a[2]));
    if (!changed && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) return sqlite3_result_value(ctx, a[0]);
    n.isInt ? sqlite3_result_int64(ctx, n.i) : sqlite3_result_double(ctx, n.d);
}

// ora_chr(value, length, padded, column): the VARCHAR2 / CHAR rule; a number is written as
// TO_CHAR(n) writes it under the session's NLS.
void fStoreText(sqlite3_context* ctx, int, sqlite3_value** a) {
    int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(a[0]) == 0))
        return sqlite3_result_null(ctx);
    if (type == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    TextArg t(a[0], ctx);
    size_t blanks = fitText(t.p, size_t(t.n), sqlite3_value_int64(a[1]), sqlite3_value_int(a[2]) != 0, textOf(a[3]));
    if (blanks) {
        std::string& out = scratch();
        out.assign(t.p, size_t(t.n));
        out.append(blanks, ' ');
        return resultText(ctx, out);
    }
    if (type == SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
    resultText(ctx, t.view());
}

// ora_dat(value, timestamp, column): the DATE / TIMESTAMP rule; a text is read with the
// session's NLS_DATE_FORMAT (ORA-01858, ORA-01861 ...).
void fStoreDate(sqlite3_context* ctx, int, sqlite3_value** a) {
    int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(a[0]) == 0))
        return sqlite3_result_null(ctx);
    if (type == SQLITE_INTEGER || type == SQLITE_BLOB) return sqlite3_result_value(ctx, a[0]);
    double d;
    if (type == SQLITE_TEXT) {
        Nls nls = nlsOf(ctx);
        d = toDate(textOf(a[0]), nls.dateFormat, nowDays() + nls.clockOffsetDays);
    } else {
        d = sqlite3_value_double(a[0]);
    }
    double r = fitDate(d, sqlite3_value_int(a[1]) != 0);
    if (r == d && type == SQLITE_FLOAT) return sqlite3_result_value(ctx, a[0]);
    sqlite3_result_double(ctx, r);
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
    // on the decimals the operands stand for: 0.3 / 0.1 is 3
    Dec dx, dy;
    double r = toDec(x, dx) && toDec(y, dy) ? divDec(dx, dy) : x.asDouble() / divisor;
    if (!std::isfinite(r) || std::fabs(r) >= 1e126) throw OraError(1426, "numeric overflow");
    sqlite3_result_double(ctx, r);
}

// ora_notnull(v, column): the value an UPDATE writes to a NOT NULL column; NULL is ORA-01407.
void fNotNull(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) throw OraError(1407, "cannot update (" + std::string(textOf(a[1])) + ") to NULL");
    sqlite3_result_value(ctx, a[0]);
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
    reg(db, "ora_notnull", 2, guarded<fNotNull>, user, false);
    sqlite3_create_function_v2(db, "ora_scalar", 1, SQLITE_UTF8, user, nullptr, scalarStep, scalarFinal, nullptr);
}

}  // namespace fn

namespace engine {

namespace {

// A bound text read as a number as Oracle's implicit conversion reads it.
fn::Num numberOfText(const std::string& text, char dec) {
    double d;
    if (!fn::parseNumber(text, dec, d) && !(dec != '.' && fn::parseNumber(text, '.', d)))
        throw OraError(ora::InvalidNumber, "invalid number");
    fn::Num n;
    n.isInt = d == std::trunc(d) && std::fabs(d) < 9.0e15;
    n.i = n.isInt ? int64_t(d) : 0;
    n.d = d;
    return n;
}

void check(sqlite3_stmt* st, int rc) {
    if (rc != SQLITE_OK) raise(sqlite3_db_handle(st), rc, nullptr);
}

}  // namespace

// A text bound where the statement uses a number: read under the session's NLS, as Oracle's
// implicit conversion does (ORA-01722 when it is no number).
void bindNumberText(sqlite3_stmt* st, int idx, const std::string& text, char dec) {
    fn::Num n = numberOfText(text, dec);
    check(st, n.isInt ? sqlite3_bind_int64(st, idx, n.i) : sqlite3_bind_double(st, idx, n.d));
}

void bindStored(sqlite3_stmt* st, int idx, const Value& in, FieldType declared, const BindRule& rule,
                const Session& session) {
    using St = ColumnInfo::Store;
    Value v = in.oracleNormalized();
    // the parameter's declared type converts first, as when it is bound without a rule
    if (v.isString() && (declared == FieldType::Integer || declared == FieldType::Float)) v = Value(v.asFloat());
    else if (v.isString() && declared == FieldType::DateTime) v = Value(v.asDate());
    else if (v.isDate() && declared == FieldType::String) v = Value(v.asString());
    const auto& raw = v.raw();
    if (v.isNull()) return check(st, sqlite3_bind_null(st, idx));
    if (v.isBlob()) return bindValue(st, idx, v, FieldType::Unknown);
    const char dec = session.nlsNumericChars.empty() ? '.' : session.nlsNumericChars[0];
    switch (rule.store) {
        case St::Number: {
            fn::Num n;
            if (v.isInt()) n.isInt = true, n.i = std::get<1>(raw);
            else if (v.isFloat()) n.d = std::get<2>(raw);
            else if (v.isDate()) n.d = std::get<4>(raw).days;
            else n = numberOfText(std::get<3>(raw), dec);
            fn::fitNumber(n, rule.precision, rule.scale);
            return check(st, n.isInt ? sqlite3_bind_int64(st, idx, n.i) : sqlite3_bind_double(st, idx, n.d));
        }
        case St::Text:
        case St::Padded: {
            std::string text;
            if (v.isString()) {
                text = std::get<3>(raw);
            } else if (v.isDate()) {
                text = fn::dateToChar(std::get<4>(raw).days, session.nlsDateFormat);
            } else if (v.isInt()) {
                text = std::to_string(std::get<1>(raw));
            } else {
                char buf[64];
                text.assign(buf, size_t(fn::numberText(std::get<2>(raw), dec, buf, sizeof buf)));
            }
            size_t blanks = fn::fitText(text.data(), text.size(), rule.precision, rule.store == St::Padded, rule.column);
            text.append(blanks, ' ');
            return check(st, sqlite3_bind_text(st, idx, text.data(), int(text.size()), SQLITE_TRANSIENT));
        }
        case St::Date:
        case St::Timestamp: {
            if (v.isInt()) return check(st, sqlite3_bind_int64(st, idx, std::get<1>(raw)));
            double d = v.isDate()    ? std::get<4>(raw).days
                       : v.isFloat() ? std::get<2>(raw)
                                     : fn::toDate(std::get<3>(raw), session.nlsDateFormat,
                                                  nowDays() + session.clockOffsetDays);
            return check(st, sqlite3_bind_double(st, idx, fn::fitDate(d, rule.store == St::Timestamp)));
        }
        case St::None: break;
    }
    bindValue(st, idx, v, FieldType::Unknown);
}

}  // namespace engine
}  // namespace db
