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

namespace detail {
struct Mask;
}

// A FormatFloat mask parsed once, for a caller that writes many values with it (a form's column
// of amounts): formatting with it skips looking the mask up by its text at every value.
class NumberMask {
public:
    explicit NumberMask(std::string format);
    const std::string& text() const { return text_; }

private:
    friend std::string formatFloat(const NumberMask& mask, double value, const FormatSettings& fs);
    std::string text_;
    const detail::Mask* parsed_;  // kept for the life of the process; null past the bound of kept masks
};

// The same text formatFloat(mask.text(), value, fs) gives.
std::string formatFloat(const NumberMask& mask, double value, const FormatSettings& fs = formatSettings());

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
