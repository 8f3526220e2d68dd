#pragma once
// The probation period of an employment: a first period from the admission, and an extension
// right after it, the two together at most 90 days. Dates are day numbers.
#include <optional>

namespace staff {

struct PeriodoExperiencia {
    double inicio = 0, fim = 0;
    int diasProrrogacao = 0;
    // Both empty (nullopt) when there is no extension.
    std::optional<double> inicioProrrogacao, fimProrrogacao;
};

// `diasProrrogacao` empty takes what is left of the 90 days; more than that is cut to it; none
// left (or a non-positive extension) is no extension.
PeriodoExperiencia CalculaExperiencia(double admissao, int diasPrimeiro, std::optional<int> diasProrrogacao);

}  // namespace staff
