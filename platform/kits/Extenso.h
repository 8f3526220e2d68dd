#pragma once
// Amount in Portuguese words, as invoices print it: "mil, duzentos e trinta e quatro reais e
// cinquenta centavos".
#include <string>

namespace kits {

struct TExtensoCurrency {
    std::string Singular = "real";
    std::string Plural = "reais";
    std::string CentSingular = "centavo";
    std::string CentPlural = "centavos";
};

class TExtenso {
public:
    double Value = 0;
    TExtensoCurrency Currency;

    // The amount rounded to cents, in words with the currency names. Amounts up to
    // 999.999.999.999.999,99; a larger amount, or one that is not a number, gives "".
    std::string Text() const;
};

// The words of a whole number 0..999.999.999.999.999 ("zero" for 0), masculine.
std::string NumeroPorExtenso(long long n);

}  // namespace kits
