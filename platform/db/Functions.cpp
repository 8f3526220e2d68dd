/*
 * Gives SQLite the null handling and DECODE of Oracle, and the argument and number conversions
 * that the other function groups share. SQLite hands each function the Connection it was
 * registered with as user data; the session settings, such as the decimal character, are read
 * through it at call time, so a changed setting counts from the next call. Conversions raise
 * OraError, which has to become an SQLite error before control returns to SQLite. The same
 * registration routine serves real connections and, on a throwaway database, the listing of the
 * names it registers.
 */
#include "platform/db/Functions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/db/Connection.h"
#include "platform/db/FunctionsInternal.h"

namespace db {
namespace fn {

Nls nlsOf(sqlite3_context* ctx) {
    Nls n;
    auto* conn = static_cast<Connection*>(sqlite3_user_data(ctx));
    // Functions registered without a connection, as for the listing, get the defaults of Nls.
    if (!conn) return n;
    Session& s = conn->session();
    // Both characters are needed: a shorter setting leaves the default pair whole rather than
    // mixing one new character with one old.
    if (s.nlsNumericChars.size() >= 2) {
        n.dec = s.nlsNumericChars[0];
        n.grp = s.nlsNumericChars[1];
    }
    if (!s.nlsDateFormat.empty()) n.dateFormat = s.nlsDateFormat;
    auto it = s.vars.find("NLS_CURRENCY");
    if (it != s.vars.end() && it->second.isString()) n.currency = std::get<std::string>(it->second.raw());
    n.clockOffsetDays = s.clockOffsetDays;
    return n;
}

namespace {

// Folds the ASCII letters only, which is enough for parameter names and does not depend on the
// locale.
bool ieq(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// "NLS_NUMERIC_CHARACTERS = ',.' NLS_CURRENCY = 'R$'" (the parameter texts of TO_CHAR/TO_NUMBER).
bool applyNlsParam(std::string_view text, Nls& nls) {
    size_t i = 0;
    bool any = false;
    while (true) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        // Each round reads one NAME = 'value' pair; blanks and commas between pairs are skipped.
        // Pairs are stored as they are read, so a false return may leave nls with the earlier ones
        // already applied.
        size_t eq = text.find('=', i);
        if (eq == std::string_view::npos) return false;
        std::string_view name = trimSpaces(text.substr(i, eq - i));
        size_t q1 = text.find('\'', eq);
        if (q1 == std::string_view::npos) return false;
        size_t q2 = text.find('\'', q1 + 1);
        if (q2 == std::string_view::npos) return false;
        std::string_view val = text.substr(q1 + 1, q2 - q1 - 1);
        if (ieq(name, "NLS_NUMERIC_CHARACTERS")) {
            // The decimal and group characters must differ, or a number's text could not be read
            // back unambiguously.
            if (val.size() != 2 || val[0] == val[1]) return false;
            nls.dec = val[0];
            nls.grp = val[1];
        } else if (ieq(name, "NLS_CURRENCY")) {
            nls.currency = val;
        } else if (!ieq(name, "NLS_ISO_CURRENCY") && !ieq(name, "NLS_DATE_LANGUAGE")) {
            return false;
        }
        any = true;
        i = q2 + 1;
    }
    // A text that is empty or holds just blanks and commas names no parameter and counts as
    // refused.
    return any;
}

// Views an argument as text without allocating. Text and blobs stay in SQLite's memory, good only
// while the sqlite3_value is; numbers are written into the object's own buf, so p is good no
// longer than the object. Empty text and empty blobs count as null, as in Oracle.
TextArg::TextArg(sqlite3_value* v, char dec) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_TEXT:
            p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            n = sqlite3_value_bytes(v);
            null = n == 0;
            break;
        case SQLITE_INTEGER: {
            auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_value_int64(v));
            p = buf;
            n = int(r.ptr - buf);
            null = false;
            break;
        }
        case SQLITE_FLOAT:
            n = numberText(sqlite3_value_double(v), dec, buf, sizeof buf);
            p = buf;
            null = false;
            break;
        case SQLITE_BLOB:
            p = static_cast<const char*>(sqlite3_value_blob(v));
            n = sqlite3_value_bytes(v);
            null = n == 0;
            break;
        default:
            break;
    }
}

// Accepts a text only if all of it, apart from surrounding blanks, is one number: sign, digits, an
// optional dec with digits, an exponent. It is copied with dec turned into "." for strtod, so
// "1,5" with dec ',' is read as 1.5. Group characters are refused.
bool parseNumber(std::string_view s, char dec, double& out) {
    size_t i = 0, e = s.size();
    while (i < e && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    while (e > i && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\n' || s[e - 1] == '\r')) --e;
    if (i == e) return false;
    char small[80];
    std::string big;
    char* buf = small;
    // Each input character yields at most one in the copy; the extra byte is for the terminator.
    if (e - i + 1 > sizeof small) {
        big.resize(e - i + 1);
        buf = big.data();
    }
    size_t k = 0;
    if (s[i] == '+' || s[i] == '-') buf[k++] = s[i++];
    int digits = 0;
    while (i < e && s[i] >= '0' && s[i] <= '9') buf[k++] = s[i++], ++digits;
    if (i < e && s[i] == dec) {
        buf[k++] = '.';
        ++i;
        while (i < e && s[i] >= '0' && s[i] <= '9') buf[k++] = s[i++], ++digits;
    }
    // Digits on either side of the decimal character will do: ".5" and "5." pass, "." does not.
    if (!digits) return false;
    if (i < e && (s[i] == 'e' || s[i] == 'E')) {
        buf[k++] = 'e';
        ++i;
        if (i < e && (s[i] == '+' || s[i] == '-')) buf[k++] = s[i++];
        int ed = 0;
        while (i < e && s[i] >= '0' && s[i] <= '9') buf[k++] = s[i++], ++ed;
        if (!ed) return false;
    }
    if (i != e) return false;
    buf[k] = 0;
    out = std::strtod(buf, nullptr);
    // An exponent too large for a double, as in "1e999", ends as infinity and is refused, though
    // out has been written by then.
    return std::isfinite(out);
}

// Splits the magnitude of v into significant digits and a power of ten, the first digit standing
// before the point: 1234.5 gives the digits 12345, exp 3 and returns 5. The sign is left to the
// caller and digits gets no terminator.
int decimalDigits(double v, char digits[16], int& exp) {
    double a = std::fabs(v);
    char tmp[40];
    // The shortest form that reads back is exact when it needs at most 15 digits (the usual
    // case); otherwise the value is cut to 15 significant digits.
    auto r = std::to_chars(tmp, tmp + sizeof tmp - 1, a, std::chars_format::scientific);
    *r.ptr = '\0';  // the exponent is read with atoi below
    std::string_view sci(tmp, size_t(r.ptr - tmp));
    size_t e = sci.find('e');
    int nd = 0;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') ++nd;
    // 0.1 + 0.2 needs 17 digits to read back (0.30000000000000004); cut to 15 it is
    // 3.00000000000000e-01, and dropping the trailing zeros leaves the single digit 3.
    if (nd > 15) {
        std::snprintf(tmp, sizeof tmp, "%.14e", a);
        sci = tmp;
        e = sci.find('e');
    }
    nd = 0;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits[nd++] = sci[i];
    exp = std::atoi(sci.data() + e + 1);
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    return nd;
}

// Writes v as TO_CHAR without a mask does and returns the length; the text is not terminated in
// general. buf must have at least 48 bytes, since a smaller one gets "0" whatever the value.
int numberText(double v, char dec, char* buf, int cap) {
    if (v == 0 || cap < 48) {
        buf[0] = '0';
        return 1;
    }
    if (!std::isfinite(v)) return std::snprintf(buf, size_t(cap), "%s", std::isnan(v) ? "NaN" : v < 0 ? "-Inf" : "Inf");
    // Below 1e15 a whole number fits the 15 digits kept, so it can go through int64 and skip the
    // digit splitting.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        auto r = std::to_chars(buf, buf + cap, int64_t(v));
        return int(r.ptr - buf);
    }
    char digits[16];
    int exp;
    int nd = decimalDigits(v, digits, exp);
    int k = 0;
    if (v < 0) buf[k++] = '-';
    // Very large and very small values take the exponent form: 1.5e40 with dec ',' is written
    // "1,5E+40".
    if (exp >= 40 || exp < -30) {
        buf[k++] = digits[0];
        if (nd > 1) {
            buf[k++] = dec;
            for (int i = 1; i < nd; ++i) buf[k++] = digits[i];
        }
        k += std::snprintf(buf + k, size_t(cap - k), "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        return k;
    }
    if (exp >= 0) {
        // Zeros fill the places between the last digit and the units: 1e20 has one digit and gets
        // twenty zeros.
        for (int i = 0; i <= exp; ++i) buf[k++] = i < nd ? digits[i] : '0';
        if (nd > exp + 1) {
            buf[k++] = dec;
            for (int i = exp + 1; i < nd; ++i) buf[k++] = digits[i];
        }
    } else {
        // No zero before the decimal character: 0.05 has the digit 5 and exp -2, so one zero is
        // written and the text is ".05". The longest case, exp -30 with 15 digits and a sign,
        // takes 46 characters, within the 48 required.
        buf[k++] = dec;
        for (int i = 0; i < -exp - 1; ++i) buf[k++] = '0';
        for (int i = 0; i < nd; ++i) buf[k++] = digits[i];
    }
    return k;
}

// Reads an argument as a number, keeping integers apart from doubles so that large ones stay
// exact. False means null, which includes an empty text; a text that is no number, or a blob,
// raises ORA-01722.
bool numArg(sqlite3_value* v, char dec, Num& out) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            out.isInt = true;
            out.i = sqlite3_value_int64(v);
            return true;
        case SQLITE_FLOAT:
            out.isInt = false;
            out.d = sqlite3_value_double(v);
            return true;
        case SQLITE_NULL:
            return false;
        case SQLITE_TEXT: {
            int n = sqlite3_value_bytes(v);
            if (n == 0) return false;
            std::string_view s(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(n));
            double d;
            // Implicit conversion reads the session's decimal character; a plain "." form is
            // taken too, since bound texts come from code, not from people.
            if (parseNumber(s, dec, d) || (dec != '.' && parseNumber(s, '.', d))) {
                // Only a text written as a plain integer becomes one; "12.0" and "1e3" stay
                // doubles although their values are whole.
                if (d == std::trunc(d) && std::fabs(d) < 9.2e18 && s.find_first_of(".,eE") == std::string_view::npos) {
                    out.isInt = true;
                    out.i = int64_t(d);
                    // Keep every digit of a long integer text.
                    std::string_view t = trimSpaces(s);
                    int64_t exact;
                    // A double cannot hold every integer above 2^53: "9007199254740993" was parsed
                    // as ...992, and this second reading restores the 3. from_chars refuses a
                    // leading "+", so it is stepped over.
                    auto r = std::from_chars(t.data() + (t.size() && t[0] == '+'), t.data() + t.size(), exact);
                    if (r.ec == std::errc() && r.ptr == t.data() + t.size()) out.i = exact;
                } else {
                    out.isInt = false;
                    out.d = d;
                }
                return true;
            }
            throw OraError(ora::InvalidNumber, "invalid number");
        }
        default:
            throw OraError(ora::InvalidNumber, "invalid number");
    }
}

char decOf(sqlite3_context* ctx) {
    auto* conn = static_cast<Connection*>(sqlite3_user_data(ctx));
    if (!conn) return '.';
    const std::string& c = conn->session().nlsNumericChars;
    return c.empty() ? '.' : c[0];
}

// The session is consulted only for a float, the one type whose text contains the decimal
// character.
TextArg::TextArg(sqlite3_value* v, sqlite3_context* ctx)
    : TextArg(v, sqlite3_value_type(v) == SQLITE_FLOAT ? decOf(ctx) : '.') {}

// For a caller that already has the value's type: t must be the type of v, since only SQLITE_TEXT
// makes the session's decimal character be looked up.
bool numArgNotStored(sqlite3_value* v, int t, sqlite3_context* ctx, Num& out) {
    return numArg(v, t == SQLITE_TEXT ? decOf(ctx) : '.', out);
}

// Fractions are cut towards zero, 2.9 to 2 and -2.9 to -2. Returns false, with out untouched, for
// null.
bool intArg(sqlite3_value* v, sqlite3_context* ctx, int64_t& out) {
    Num n;
    if (!numArg(v, ctx, n)) return false;
    if (n.isInt) {
        out = n.i;
    } else {
        double t = std::trunc(n.d);
        if (!std::isfinite(t)) throw OraError(ora::InvalidNumber, "invalid number");
        // Converting a double beyond int64's range is undefined in C++, so such values are pinned
        // to the nearest limit: 1e30 becomes INT64_MAX.
        out = t >= 9.2e18 ? INT64_MAX : t <= -9.2e18 ? INT64_MIN : int64_t(t);
    }
    return true;
}

void resultError(sqlite3_context* ctx, const OraError& e) { sqlite3_result_error(ctx, e.what(), -1); }

// The code is padded to five digits, so 938 reads "ORA-00938: ...". A message that does not fit
// buf is cut.
void resultError(sqlite3_context* ctx, int code, const char* text) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "ORA-%05d: %s", code, text);
    sqlite3_result_error(ctx, buf, -1);
}

// One string per thread, emptied at each call to spare an allocation per row. A second call wipes
// what the first caller put there, so a function must be done with it before calling anything else
// that uses it.
std::string& scratch() {
    thread_local std::string s;
    s.clear();
    return s;
}

namespace {

// Whatever isNull accepts goes out as a real NULL, not as the value itself, so SQL around the call
// sees it with IS NULL.
inline void resultValue(sqlite3_context* ctx, sqlite3_value* v) {
    if (isNull(v))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, v);
}

void fNvl(sqlite3_context* ctx, int, sqlite3_value** a) { resultValue(ctx, isNull(a[0]) ? a[1] : a[0]); }

void fNvl2(sqlite3_context* ctx, int, sqlite3_value** a) { resultValue(ctx, isNull(a[0]) ? a[2] : a[1]); }

void fCoalesce(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    for (int i = 0; i < argc; ++i)
        if (!isNull(a[i])) {
            sqlite3_result_value(ctx, a[i]);
            return;
        }
    sqlite3_result_null(ctx);
}

// DECODE compares as Oracle: NULL matches NULL; a number and a text compare as numbers when the
// text reads as one.
bool decodeEqual(sqlite3_value* x, sqlite3_value* y, char dec) {
    bool xn = isNull(x), yn = isNull(y);
    if (xn || yn) return xn && yn;
    int tx = sqlite3_value_type(x), ty = sqlite3_value_type(y);
    // Compared as int64, because as doubles two different integers above 2^53 could come out
    // equal.
    if (tx == SQLITE_INTEGER && ty == SQLITE_INTEGER) return sqlite3_value_int64(x) == sqlite3_value_int64(y);
    bool nx = tx == SQLITE_INTEGER || tx == SQLITE_FLOAT, ny = ty == SQLITE_INTEGER || ty == SQLITE_FLOAT;
    if (nx && ny) return sqlite3_value_double(x) == sqlite3_value_double(y);
    if (nx != ny) {
        sqlite3_value* t = nx ? y : x;
        sqlite3_value* n = nx ? x : y;
        if (sqlite3_value_type(t) != SQLITE_TEXT) return false;
        std::string_view s(reinterpret_cast<const char*>(sqlite3_value_text(t)), size_t(sqlite3_value_bytes(t)));
        double d;
        // A text that does not read as a number is merely unequal here; unlike numArg, no error is
        // raised, so DECODE goes on to its next pair.
        if (!parseNumber(s, dec, d) && !(dec != '.' && parseNumber(s, '.', d))) return false;
        return d == sqlite3_value_double(n);
    }
    int bx = sqlite3_value_bytes(x), by = sqlite3_value_bytes(y);
    // Texts and blobs are compared byte by byte: case counts, and so do trailing blanks.
    if (bx != by) return false;
    const void* px = tx == SQLITE_BLOB ? sqlite3_value_blob(x) : static_cast<const void*>(sqlite3_value_text(x));
    const void* py = ty == SQLITE_BLOB ? sqlite3_value_blob(y) : static_cast<const void*>(sqlite3_value_text(y));
    return std::memcmp(px, py, size_t(bx)) == 0;
}

void fDecode(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (argc < 3) {
        resultError(ctx, 938, "not enough arguments for function");
        return;
    }
    char dec = 0;  // looked up only when a number meets a text
    int i = 1;
    // Walks the search and result pairs after a[0]. An argument left without a partner is the
    // default: with DECODE(x, 1, 'a', 'b') the loop ends at i = 3, which is 'b'. With five
    // arguments nothing is left over and the result is NULL.
    for (; i + 1 < argc; i += 2) {
        if (!dec && isNumeric(a[0]) != isNumeric(a[i])) dec = decOf(ctx);
        if (decodeEqual(a[0], a[i], dec ? dec : '.')) {
            resultValue(ctx, a[i + 1]);
            return;
        }
    }
    if (i < argc)
        resultValue(ctx, a[i]);
    else
        sqlite3_result_null(ctx);
}

}  // namespace

namespace {
// Set while registeredFunctions() lists the registrations.
thread_local std::vector<RegisteredFunction>* t_listed = nullptr;
}  // namespace

// Pass deterministic only for a function whose result depends on nothing but its arguments within
// a statement, as SQLite may then reuse one result instead of calling again.
void reg(sqlite3* db, const char* name, int nArg, SqlFn f, void* user, bool deterministic) {
    if (t_listed) t_listed->push_back({name, nArg});
    sqlite3_create_function_v2(db, name, nArg, SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0), user, f,
                               nullptr, nullptr, nullptr);
}
}  // namespace fn

// Built once, at the first call, by running the real registration on a memory database, so the
// list cannot drift from what connections get. The functions receive a null connection there and
// are never called.
const std::vector<RegisteredFunction>& registeredFunctions() {
    static const std::vector<RegisteredFunction> listed = [] {
        std::vector<RegisteredFunction> v;
        sqlite3* mem = nullptr;
        if (sqlite3_open(":memory:", &mem) == SQLITE_OK) {
            fn::t_listed = &v;
            registerOracleFunctions(mem, nullptr);
            // Must be cleared before leaving, or later registrations on this thread would go on
            // appending through the pointer. Being thread local, it does not pick up connections
            // opened meanwhile on other threads.
            fn::t_listed = nullptr;
        }
        // Runs after a failed open too: SQLite usually hands out a handle even then, and closing a
        // null one does nothing.
        sqlite3_close(mem);
        return v;
    }();
    return listed;
}

// conn is kept by SQLite as a bare pointer with no destructor registered, so it must outlive the
// use of these functions on db.
void registerOracleFunctions(sqlite3* db, Connection* conn) {
    using namespace fn;
    void* user = conn;
    reg(db, "nvl", 2, fNvl, user);
    reg(db, "nvl2", 3, fNvl2, user);
    reg(db, "coalesce", -1, fCoalesce, user);
    // A function that can throw must not be registered bare, as an exception may not unwind
    // through SQLite's C code.
    reg(db, "decode", -1, guarded<fDecode>, user);
    registerTextFunctions(db, user);
    registerNumberFunctions(db, user);
    registerDateFunctions(db, user);
    registerStoreFunctions(db, user);
    registerDecimalFunctions(db, user);
}

}  // namespace db
