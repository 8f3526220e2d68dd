#pragma once
// Display formats of the old platform: FormatFloat masks ("#,0.00;-#,0.00", "###,###,##0.00",
// "0.000") and FormatDateTime masks ("dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss"). The separators are the
// locale's: the system runs with "," as decimal and "." as thousands separator, and that is the
// default of the settings below.
#include <string>

namespace db {

struct FormatSettings {
    char decimalSeparator = ',';
    char thousandSeparator = '.';
    char dateSeparator = '/';
    char timeSeparator = ':';
};

// The process-wide settings used when none are given.
FormatSettings& formatSettings();

// Sections "positive;negative;zero". In a section: 0 digit, # optional digit, . decimal point,
// , thousands grouping (anywhere before the point), E+0 / E-0 exponent, "..." or '...' literal
// text, other characters literal. Rounds half away from zero on the decimal digits.
std::string formatFloat(const std::string& format, double value, const FormatSettings& fs = formatSettings());

// d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm, "/" and ":" the settings'
// separators, "..." and '...' literal; m/mm right after h/hh is minutes. `days` since 1899-12-30.
std::string formatDateTime(const std::string& format, double days, const FormatSettings& fs = formatSettings());

// The default text of a number in the locale: shortest form with the locale's decimal
// separator and no grouping (3; 3,5; -0,25).
std::string formatNumberLocale(double value, const FormatSettings& fs = formatSettings());

// Reads a number typed in the locale ("1.234,56", "-3,5", "12"); false when it is not a number.
bool parseNumberLocale(const std::string& text, double& out, const FormatSettings& fs = formatSettings());

// Reads a date "dd/mm/yyyy" (also dd/mm/yy) with an optional " hh:nn[:ss]"; false when invalid.
bool parseDateTimeLocale(const std::string& text, double& days, const FormatSettings& fs = formatSettings());

}  // namespace db
