/*
 * Decides how an inquiry is shown and filtered: the colour of a cell, the codes typed in a memo
 * one per line, which of twelve bands are visible and which filter panels appear. The functions
 * share no state and work from their arguments alone. The two band functions can be chained, and
 * then BandasDisponivel must come second, because BandasProduto overwrites bands 5 and 6.
 */
#include "stockpatch/inquiry/RegrasConsultaEstoque.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace consulta_estoque {

namespace {

std::string maiusculas(std::string s) {
    // std::toupper is defined only for unsigned char values and EOF, so a negative char has to be
    // cast first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool em(const std::string& campo, std::initializer_list<const char*> nomes) {
    return std::any_of(nomes.begin(), nomes.end(), [&](const char* n) { return campo == n; });
}

}  // namespace

std::string Aparado(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    // Past this line a character to keep exists, so the search from the end always finds one.
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Field names match in any letter case. ESTOQUE_PESO gives red for -3 and black for 0; PEDIDO_PESO
// gives white for 0 and black for -3. A missing value or another field gets no style.
Estilo EstiloCelula(const std::string& campo, std::optional<double> valor) {
    if (!valor) return Estilo::Nenhum;
    const std::string c = maiusculas(campo);
    const double v = *valor;
    // Stock, availability and quota figures: negatives read red.
    if (em(c, {"ESTOQUE_CAIXA", "ESTOQUE_PESO", "DISPONIVEL_CAIXA", "DISPONIVEL_PESO", "DISPONIVEL_CAIXA_PRODUCAO",
               "DISPONIVEL_PESO_PRODUCAO", "COTA_CAIXA", "COTA_PESO", "COTA_CAIXA_DISPONIVEL",
               "COTA_PESO_DISPONIVEL"}))
        return v < 0 ? Estilo::Vermelho : Estilo::Preto;
    // Ordered and sold figures: a zero is written white on the light background, so it does not show.
    if (em(c, {"PEDIDO_CAIXA", "PEDIDO_PESO", "COTA_CAIXA_VENDA", "COTA_PESO_VENDA"}))
        return v == 0 ? Estilo::Branco : Estilo::Preto;
    return Estilo::Nenhum;
}

// A blank memo gives the single code 0, not an empty list. Repeats are compared as numbers and the
// first stays: "1", "1.0", "2" gives 1 and 2.
std::vector<double> CodigosAlmoxarifado(const std::string& memo) {
    if (Aparado(memo).empty()) return {0};
    std::vector<double> codigos;
    std::istringstream linhas(memo);
    std::string linha;
    while (std::getline(linhas, linha)) {
        const std::string t = Aparado(linha);
        if (t.empty()) continue;
        char* fim = nullptr;
        const double v = std::strtod(t.c_str(), &fim);
        // Rejects a line where no number starts as well as one with text after it, such as "12a".
        if (fim == t.c_str() || *fim != '\0') throw std::invalid_argument("'" + t + "' is not a valid floating point value");
        if (std::find(codigos.begin(), codigos.end(), v) == codigos.end()) codigos.push_back(v);
    }
    return codigos;
}

// Stricter than CodigosAlmoxarifado: a line of spaces throws, and so does "1.0". An empty memo
// gives an empty list, and repeats are kept.
std::vector<long long> InteirosAlmoxarifado(const std::string& memo) {
    std::vector<long long> codigos;
    std::istringstream linhas(memo);
    std::string linha;
    while (std::getline(linhas, linha)) {
        if (linha.empty() || linha == "\r") continue;
        const std::string t = Aparado(linha);
        char* fim = nullptr;
        // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
        // number.
        errno = 0;
        const long long v = t.empty() ? 0 : std::strtoll(t.c_str(), &fim, 10);
        if (t.empty() || fim == t.c_str() || *fim != '\0' || errno == ERANGE)
            throw std::invalid_argument("'" + t + "' is not a valid integer value");
        codigos.push_back(v);
    }
    return codigos;
}

std::string RotuloAlmoxarifados(const std::string& memo) {
    std::string texto;
    std::istringstream linhas(memo);
    std::string linha;
    while (std::getline(linhas, linha)) {
        if (Aparado(linha).empty()) continue;
        // Trimming the text gathered so far drops the previous line's carriage return before the
        // comma: "1\r\n2" gives "1,2".
        texto = Aparado(texto).empty() ? linha : Aparado(texto) + "," + linha;
    }
    return texto;
}

// Fisico shows bands 0, 1, 2, 4 and 6 and leaves 3 as it was; the other base shows 0 and 7 to 10.
// Band 11 passes through unchanged in both.
std::array<bool, 12> BandasProduto(Base base, const std::array<bool, 12>& atual) {
    std::array<bool, 12> b = atual;
    const bool fisico = base == Base::Fisico;
    b[0] = true;
    b[1] = b[2] = b[4] = fisico;
    b[5] = false;
    b[6] = fisico;
    if (!fisico) b[3] = false;
    for (int i = 7; i <= 10; ++i) b[i] = !fisico;
    return b;
}

// Bands 5 and 6 exclude each other: descontarProducao picks which one shows, and Cota hides both.
std::array<bool, 12> BandasDisponivel(Base base, bool descontarProducao, std::array<bool, 12> atual) {
    if (base == Base::Cota) {
        atual[5] = atual[6] = false;
    } else {
        atual[5] = descontarProducao;
        atual[6] = !descontarProducao;
    }
    return atual;
}

// The campaign panel needs at least two lines. The label is filled in even when the region panel
// stays hidden, and the group needs Cota plus one of the two panels.
Filtros PaineisFiltro(int linhasCampanha, const std::string& segmentacao, Base base) {
    Filtros f;
    f.campanha = linhasCampanha >= 2;
    const std::string s = Aparado(segmentacao);
    f.regiao = !s.empty() && (s[0] == 'R' || s[0] == 'S');
    f.rotulo = s == "R" ? "Região Venda" : "Setor Venda";
    f.grupo = base == Base::Cota && (f.campanha || f.regiao);
    return f;
}

}  // namespace consulta_estoque
