/*
 * Spells amounts in Portuguese by cutting a whole number into groups of three digits, wording each
 * group and adding its scale name. The amount is turned into whole cents first, and its integer
 * part and cents are then spelled separately through the same number function. The sign and the
 * currency names are added around those words.
 */
#include "platform/kits/Extenso.h"

#include <cmath>
#include <vector>

namespace kits {

namespace {

// Indexed by the value itself. Zero is empty because callers skip it, and 10 to 19 are here
// because they are single words, which leaves the first two entries of the tens table unused.
const char* const kUnidades[20] = {"",       "um",       "dois",      "três",      "quatro",
                                   "cinco",  "seis",     "sete",      "oito",      "nove",
                                   "dez",    "onze",     "doze",      "treze",     "quatorze",
                                   "quinze", "dezesseis", "dezessete", "dezoito",  "dezenove"};
const char* const kDezenas[10] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                  "oitenta", "noventa"};
const char* const kCentenas[10] = {"",           "cento",     "duzentos",   "trezentos", "quatrocentos",
                                   "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Escala {
    const char* singular;
    const char* plural;
};
// Index 1 is "mil", which is said without "um" and has no plural form.
const Escala kEscalas[5] = {{"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"},
                            {"trilhão", "trilhões"}};

// 1..999
std::string grupo(int g) {
    // Exactly 100 has its own word; from 101 on the table's "cento" applies, as in 121, "cento e
    // vinte e um".
    if (g == 100) return "cem";
    std::string out;
    int c = g / 100, r = g % 100;
    if (c > 0) out = kCentenas[c];
    if (r > 0) {
        if (!out.empty()) out += " e ";
        if (r < 20) out += kUnidades[r];
        else {
            out += kDezenas[r / 10];
            if (r % 10) {
                out += " e ";
                out += kUnidades[r % 10];
            }
        }
    }
    return out;
}

}  // namespace

std::string NumeroPorExtenso(long long n) {
    // Fifteen digits make at most five groups, which is the number of entries in the scale table.
    // A larger limit needs more scales.
    if (n <= 0 || n > 999'999'999'999'999LL) return n == 0 ? "zero" : "";
    std::vector<std::pair<int, int>> partes;  // (scale, group value), highest first
    std::vector<int> grupos;
    // Groups come out lowest first, so the index is the scale: 1234567 gives 567, 234, 1.
    for (long long v = n; v > 0; v /= 1000) grupos.push_back(int(v % 1000));
    // Empty groups are dropped here so that they leave neither a scale name nor a separator:
    // 1000001 keeps only the million and the final 1.
    for (int k = int(grupos.size()) - 1; k >= 0; --k)
        if (grupos[std::size_t(k)] != 0) partes.emplace_back(k, grupos[std::size_t(k)]);
    std::string out;
    for (std::size_t i = 0; i < partes.size(); ++i) {
        auto [k, g] = partes[i];
        if (i > 0) {
            // The last group joins with "e" when it is below one hundred or a round hundred
            // ("mil e cem", "um milhão e duzentos mil"); every other group with a comma.
            bool ultimo = i + 1 == partes.size();
            out += (ultimo && (g < 100 || g % 100 == 0)) ? " e " : ", ";
        }
        if (k == 1 && g == 1) out += "mil";
        else {
            out += grupo(g);
            if (k > 0) {
                out += ' ';
                out += g == 1 ? kEscalas[k].singular : kEscalas[k].plural;
            }
        }
    }
    return out;
}

std::string TExtenso::Text() const {
    // Tested before rounding, since llround has no defined result for NaN or infinity. Below 1e15
    // the cents stay under 1e17 and fit a long long.
    if (!std::isfinite(Value) || std::fabs(Value) >= 1e15) return {};
    // Rounding the total once lets cents carry into the integer part: 19.999 becomes 2000 cents,
    // that is 20 and 0.
    const long long total = std::llround(std::fabs(Value) * 100.0);
    const long long inteiro = total / 100;
    const int centavos = int(total % 100);
    auto comNome = [](std::string palavras, const std::string& nome) {
        if (!nome.empty()) palavras += " " + nome;
        return palavras;
    };
    // Returns before the sign is added, so -0.001 reads as plain zero.
    if (total == 0) return comNome("zero", Currency.Plural);
    std::string out;
    if (inteiro > 0) {
        const std::string& nome = inteiro == 1 ? Currency.Singular : Currency.Plural;
        std::string palavras = NumeroPorExtenso(inteiro);
        // Whole millions and above take "de": "um milhão de reais".
        if (!nome.empty() && inteiro >= 1'000'000 && inteiro % 1'000'000 == 0) palavras += " de";
        out = comNome(palavras, nome);
    }
    if (centavos > 0) {
        if (!out.empty()) out += " e ";
        out += comNome(NumeroPorExtenso(centavos), centavos == 1 ? Currency.CentSingular : Currency.CentPlural);
    }
    if (Value < 0) out = "menos " + out;
    return out;
}

}  // namespace kits
