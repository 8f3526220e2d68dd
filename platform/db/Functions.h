#pragma once
// Oracle's built-in functions on SQLite: NVL, DECODE, SUBSTR, INSTR, TO_CHAR, TO_DATE, TRUNC,
// ROUND, dates, UPPER/LOWER with accents, the concatenation that ignores NULL, and ora_call() into
// the package registry. Registered on every connection.
#include <string>
#include <vector>

struct sqlite3;

namespace db {
class Connection;
void registerOracleFunctions(sqlite3* db, Connection* conn);

// What registerOracleFunctions gives every connection, as SQL calls it: the name (lower case) and
// the argument count (-1: any). Names beginning "ora_" are the translator's own targets.
struct RegisteredFunction {
    std::string name;
    int args = 0;
};
const std::vector<RegisteredFunction>& registeredFunctions();

// The same conversions for C++ callers (the block runner, packages). They raise OraError as Oracle
// does (1722 invalid number, 1861 and friends for dates, 1481 / 1821 for a bad format mask).
// `nlsNumericChars` is the decimal character followed by the group character (".," or ",.").
std::string oraNumberToChar(double v, const std::string& fmt, const std::string& nlsNumericChars = ".,");
std::string oraNumberText(double v, char decimalChar = '.');  // TO_CHAR(n) without a mask: ".5", "12"
double oraToNumber(const std::string& text, const std::string& fmt = {}, const std::string& nlsNumericChars = ".,");
std::string oraDateToChar(double days, const std::string& fmt);
// `nowDaysValue` gives the current year and month that TO_DATE takes when the mask leaves them out.
double oraToDate(const std::string& text, const std::string& fmt, double nowDaysValue);
// Decimal rounding and truncation as Oracle's NUMBER (2.675 rounds to 2.68; halves away from zero).
double oraRound(double v, int scale);
double oraTrunc(double v, int scale);
}  // namespace db
