#pragma once
// The number rules of an order item, kept apart from the windows that apply them: the price
// rounding, the price bands of the item save, the ceiling check, the proposed price, the item
// total, the shipping-criterion limit, the pallet walk of a reservation and the exported-quantity
// check of indirect export.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Value.h"

class QWidget;

namespace pedido::item {

// A configuration column, Null when the installation does not carry it.
db::Value Configuracao(const char* coluna);

// While one lives (on the stack of one action, such as the detail window's show), each
// configuration column is read once: the action's rules ask for the same few settings again and
// again (the country of the company five times in one show). The columns named are read at the
// first ask, in one statement; any other is read when asked and kept too. Outside such a span
// every ask reads the file, so what another station changed is seen at the next action.
class ConfiguracaoDaVez {
public:
    explicit ConfiguracaoDaVez(std::vector<std::string> colunas);
    ~ConfiguracaoDaVez();
    ConfiguracaoDaVez(const ConfiguracaoDaVez&) = delete;
    ConfiguracaoDaVez& operator=(const ConfiguracaoDaVez&) = delete;

private:
    friend db::Value Configuracao(const char* coluna);
    db::Value le(const char* coluna);
    std::vector<std::string> pedidas_;
    std::vector<std::pair<std::string, db::Value>> lidas_;
    bool juntasLidas_ = false;
    ConfiguracaoDaVez* anterior_;
};
// Focus to a control that can take it.
void Foca(QWidget* w);

// Value × 10^casas to the nearest whole number, halves to the even neighbour, ÷ 10^casas
// (casas is 2 or 4). Nine decimals past the kept ones absorb the binary representation error,
// so 0.125 is a tie (→ 0.12) and 0.375 one too (→ 0.38).
double ArredondaCasas(int casas, double valor);

// The price row of the price table function, as the bands read it.
struct LinhaPreco {
    double precoFifo = 0, precoTabela = 0, precoMinimo = 0, precoMinimoTabela = 0, precoLiberado = 0,
           precoAcordo = 0, precoBase = 0, precoPromocao = 0, precoMaximo = 0, pesoMinimoNegociado = 0;
    double tabelaPrecoBase = 0;
    bool temProdutoBase = true;
    std::string numeroTabelaBase;
};

// Where a refused price puts the caret.
enum class Foco { Nenhum, PrecoUnitario, Produto };

// The outcome of the price bands for one item: a refusal text (empty when the price passes),
// the item columns the bands set, and whether the ceiling check runs after them.
struct ResultadoFaixa {
    std::string recusa;
    Foco foco = Foco::Nenhum;
    std::optional<double> valorUnitarioTabela, valorUnitarioMinimo, pesoMinimoNegociado;
    bool validaMaximo = false;
    bool bandaTabela = false;  // the table branch ran (its minimum table price is the composition's)
};

struct ContextoFaixa {
    bool abaixoTabela = false;        // the company lets items go below the table
    bool condicaoAcrescer = false;    // the payment condition adds its discount back to the price
    bool usaTabela = false;           // price tables are in use
    bool campanha = false;            // the item has a FIFO campaign
    std::string codigoProduto;
};

// The FIFO floor text when the campaign price is above the unit price (both to 4 decimals).
std::string RecusaFifo(double pisoFifo, double valorUnitario);
// The price bands: the first branch that applies decides.
ResultadoFaixa FaixaPreco(const ContextoFaixa& c, const LinhaPreco& l, double valorUnitario);

// The ceiling: nothing, a warning the save goes past (the order goes for approval), or a refusal.
enum class Teto { Livre, Aprovacao, Recusa };
struct ResultadoTeto {
    Teto teto = Teto::Livre;
    std::string mensagem;
};
ResultadoTeto ValidaPrecoMaximo(double valorUnitario, double precoLiberado, double precoMaximo, bool campanha,
                                bool necessitaAprovacao, bool metodoO);

// The proposed unit price of the price lookup and the label of its origin.
struct PrecoProposto {
    double preco = 0;
    double precoTabela = 0;
    std::string descricao;
};
PrecoProposto EscolhePreco(double minimo, double tabela, double liberado, double promocao, double acordo);

// The item total: price × quantity (× the average weight for a unit item of a kilo-priced
// product) less the discount percent, to the cent with halves to even unless `semArredondar`
// (the foreign-currency case of country 5860).
double ValorTotal(double valorUnitario, double quantidade, double descontoPercentual, bool porPeso,
                  const std::string& codigoUnidade, double pesoMedio, bool semArredondar);

// The shipping-criterion limit of a unit item: the text when the stored criteria, less the old
// quantity of the one being changed, plus the new one exceed the item's units; empty otherwise.
std::string RecusaCriterio(double somaGravada, bool alterando, double quantidadeAnterior, double quantidadeNova,
                           double quantidadePedido);

// One row of the pallet dialog: ticked or not, and the units it holds.
struct PalletSelecao {
    bool marcado = false;
    double quantidade = 0;
};
// The units each ticked pallet reserves, in the rows' order, while something is missing; rows
// not reached reserve nothing (absent from the result). Index of the row and its reserved units.
std::vector<std::pair<size_t, double>> CaminhaPallets(const std::vector<PalletSelecao>& linhas, double quantidadeItem,
                                                      double totalReservado);

// The exported quantity of an indirect-export item against its quantity in kilos: the refusal
// text (empty when they match). The exported sum and the item quantity are both compared at 3
// decimals.
std::string RecusaExportacao(double somaExportada, double quantidadeItem);

// A number in plain notation (no exponent, no trailing zeros), as the item messages show it.
std::string Simples(double v);

}  // namespace pedido::item
