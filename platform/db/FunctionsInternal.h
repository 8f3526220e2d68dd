#pragma once
// Shared helpers of the Oracle built-in functions (Functions*.cpp only).
#include <sqlite3.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/OraError.h"

namespace db {
class Connection;
struct Session;

namespace fn {

// NLS settings a call sees: the session's, or Oracle's defaults without a connection.
struct Nls {
    char dec = '.';
    char grp = ',';
    std::string_view dateFormat = "DD/MM/RR";
    std::string_view currency = "$";
    double clockOffsetDays = 0;
};
Nls nlsOf(sqlite3_context* ctx);
// Parses "NLS_NUMERIC_CHARACTERS = ',.'" (and NLS_CURRENCY) into `nls`; false when malformed.
bool applyNlsParam(std::string_view text, Nls& nls);

// Oracle's NULL: SQL NULL or the empty string.
inline bool isNull(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

inline bool isNumeric(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A function argument as Oracle text: numbers are converted the way TO_CHAR(n) writes them.
struct TextArg {
    const char* p = nullptr;
    int n = 0;
    bool null = true;
    char buf[64];
    TextArg(sqlite3_value* v, char dec);
    TextArg(sqlite3_value* v, sqlite3_context* ctx);  // the session's decimal character
    std::string_view view() const { return {p, size_t(n)}; }
};

// A numeric argument; text goes through Oracle's implicit conversion (1722 when not a number).
struct Num {
    bool isInt = false;
    int64_t i = 0;
    double d = 0;
    double asDouble() const { return isInt ? double(i) : d; }
};
// False on NULL. Throws OraError 1722 for text that is no number.
bool numArg(sqlite3_value* v, char dec, Num& out);
// The same for a value whose SQLite type `t` the caller has read already: stored numbers, the
// usual argument, are taken in place; only text pays the session's decimal character and parse.
bool numArgNotStored(sqlite3_value* v, int t, sqlite3_context* ctx, Num& out);
inline bool numArg(sqlite3_value* v, int t, sqlite3_context* ctx, Num& out) {
    if (t == SQLITE_FLOAT) {
        out.isInt = false;
        out.d = sqlite3_value_double(v);
        return true;
    }
    if (t == SQLITE_INTEGER) {
        out.isInt = true;
        out.i = sqlite3_value_int64(v);
        return true;
    }
    return numArgNotStored(v, t, ctx, out);
}
inline bool numArg(sqlite3_value* v, sqlite3_context* ctx, Num& out) {
    return numArg(v, sqlite3_value_type(v), ctx, out);
}
// An integer argument as Oracle takes one (a fraction is truncated).
bool intArg(sqlite3_value* v, sqlite3_context* ctx, int64_t& out);
// The session's decimal character (cheap: no lookup of the other settings).
char decOf(sqlite3_context* ctx);

// Text parse of a number without mask: spaces around, sign, digits, the decimal character,
// exponent. The bool says whether it parsed.
bool parseNumber(std::string_view s, char dec, double& out);

// The decimal digits of |v| (v != 0, finite) to 15 significant digits, trailing zeros dropped:
// |v| = 0.d1d2...dn * 10^(exp + 1). Returns n.
int decimalDigits(double v, char digits[16], int& exp);

// Formats `v` as TO_CHAR(v) does: shortest, 15 significant digits, no leading zero (".5").
int numberText(double v, char dec, char* buf, int cap);

// Result helpers: empty text is NULL.
inline void resultText(sqlite3_context* ctx, const char* p, size_t n) {
    if (n == 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, p, int(n), SQLITE_TRANSIENT);
}
inline void resultText(sqlite3_context* ctx, std::string_view s) { resultText(ctx, s.data(), s.size()); }
void resultError(sqlite3_context* ctx, const OraError& e);
void resultError(sqlite3_context* ctx, int code, const char* text);

// Scratch buffer reused by the functions of one thread, so building a result text does not
// allocate per row.
std::string& scratch();

// UTF-8 helpers: code points, with a stray byte read as the Latin-1 character of that value.
uint32_t nextCp(const unsigned char*& p, const unsigned char* end);
void appendCp(std::string& out, uint32_t cp);
int cpLen(uint32_t cp);
bool isAscii(const char* p, size_t n);
size_t cpCount(const char* p, size_t n);
uint32_t upperCp(uint32_t cp);
uint32_t lowerCp(uint32_t cp);
bool isAlnumCp(uint32_t cp);
// Upper-case copy of `s` (accents too), for case-insensitive comparisons of names.
std::string upperText(std::string_view s);

using SqlFn = void (*)(sqlite3_context*, int, sqlite3_value**);

// Runs a function body and turns its OraError into the SQLite error text "ORA-NNNNN: ...", which
// the engine maps back to the OraError.
template <SqlFn F>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        F(ctx, argc, argv);
    } catch (const OraError& e) {
        resultError(ctx, e);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
void reg(sqlite3* db, const char* name, int nArg, SqlFn f, void* user, bool deterministic = true);

// Registration of each group of functions.
void registerTextFunctions(sqlite3* db, void* user);
void registerNumberFunctions(sqlite3* db, void* user);
void registerDateFunctions(sqlite3* db, void* user);
void registerStoreFunctions(sqlite3* db, void* user);  // column rules and runtime errors
void registerDecimalFunctions(sqlite3* db, void* user);  // + - * and SUM / AVG on decimals

// Number and date formatting shared by TO_CHAR with and without a known type.
bool isNumberMask(std::string_view fmt);
bool isDateMask(std::string_view fmt);
std::string numberToChar(double v, std::string_view fmt, const Nls& nls);
double toNumber(std::string_view text, std::string_view fmt, const Nls& nls);
std::string dateToChar(double days, std::string_view fmt);
double toDate(std::string_view text, std::string_view fmt, double nowDays);
double roundDec(double v, int scale);
double pow10(int n);  // 10^n, exact for 0..22
double truncDec(double v, int scale);

// An exact decimal, m * 10^-scale (FunctionsDecimal.cpp): NUMBER arithmetic on the decimal a
// double stands for (its shortest form that reads back). The operations return false when the
// result would pass 38 digits; the caller then computes in double.
struct Dec {
    __int128 m = 0;
    int scale = 0;
};
bool toDec(double v, Dec& out);  // false for NaN / infinity
bool toDec(const Num& n, Dec& out);
double toDouble(Dec d);  // the nearest double
bool addDec(const Dec& a, const Dec& b, Dec& out);
bool mulDec(const Dec& a, const Dec& b, Dec& out);
double divDec(Dec a, Dec b);  // b != 0

// Day-number arithmetic with the old platform's convention (negative days: the time counts
// from midnight too).
double datePart(double days);
double timePart(double days);  // 0 <= t < 1
double compose(double date, double time);
void civil(double date, int& y, int& m, int& d);
int dayOfWeek(double date);  // 1 = Sunday ... 7 = Saturday (Brazilian week)
int daysInMonth(int y, int m);

}  // namespace fn
}  // namespace db
