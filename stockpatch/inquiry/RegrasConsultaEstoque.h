#pragma once
// The inquiry's rules that depend on nothing but their inputs: the cell colour of a product
// figure, the codes read from the warehouse memo and which bands each stock base shows.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace consulta_estoque {

// The text without leading and trailing blanks (spaces, tabs, line breaks).
std::string Aparado(const std::string& s);

enum class Estilo { Nenhum, Vermelho, Preto, Branco };

// The style of a product cell: field (any case) and its value, nullopt for null. Fields outside
// the coloured columns, and nulls, keep the view's style.
Estilo EstiloCelula(const std::string& campo, std::optional<double> valor);

// The memo's warehouse codes in line order, blank lines skipped, repeats kept once. An empty
// (or blank) memo gives {0}. A line that is not a number throws std::invalid_argument naming it.
std::vector<double> CodigosAlmoxarifado(const std::string& memo);

// The picker's codes: every line that is not empty, read as an integer (trimmed). A line that is
// not one throws std::invalid_argument naming it.
std::vector<long long> InteirosAlmoxarifado(const std::string& memo);

// The report header's warehouse text: the memo's non-blank lines joined by commas.
std::string RotuloAlmoxarifados(const std::string& memo);

// Which of the product view's twelve bands a stock base shows. `atual` is the current state:
// band 3 (the day's production) keeps it in both bases.
enum class Base { Fisico, Cota };
std::array<bool, 12> BandasProduto(Base base, const std::array<bool, 12>& atual);
// The production check box: in physical mode band 5 follows the box and band 6 its opposite;
// in quota mode both are hidden.
std::array<bool, 12> BandasDisponivel(Base base, bool descontarProducao, std::array<bool, 12> atual);

// The filter group's panels: the campaign panel needs a campaign besides "Nenhuma"; the region
// panel a segmentation beginning with 'R' or 'S'. The group shows only in quota mode with a panel.
struct Filtros {
    bool campanha = false;
    bool regiao = false;
    bool grupo = false;
    std::string rotulo;  // "Região Venda" / "Setor Venda"
};
Filtros PaineisFiltro(int linhasCampanha, const std::string& segmentacao, Base base);

}  // namespace consulta_estoque
