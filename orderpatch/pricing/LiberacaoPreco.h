#pragma once
// The price release's rules, shared by the release list and detail windows and the release
// worksheet: the discount measures of a released price, the walk over the user's release bands,
// the out-of-band right, the payment conditions a client may use with a table, and the table
// price of a product (with the quantity bands of a table that varies by the unit sold).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Messages.h"

class QWidget;

namespace liberacao {

// Discount of a released price against the table price, each rounded to two decimals.
struct Desconto {
    double percentual = 0;
    double valor = 0;
};
// Only a price below the table price has a discount.
std::optional<Desconto> MedeDesconto(double precoAnterior, double precoLiberado);

// A release band: 'V' compares the discount value, any other type the percent; both limits
// included.
struct Faixa {
    double minimo = 0;
    double maximo = 0;
    std::string tipo;
};
bool Cobre(const Faixa& faixa, const Desconto& desconto);

// The outcome of the band check of one save.
struct Alcada {
    enum class Resultado { SemDesconto, NaFaixa, ForaDaFaixa, Recusada };
    Resultado resultado = Resultado::SemDesconto;
    std::string aviso;  // the refusal's text
};
// Walks `faixas` (in the order of their minimums) and, when none covers the discount, asks
// `temDireito` for the out-of-band right. The refusal names the percent after a percent band,
// the released price after a value band (the last band walked decides).
Alcada ChecaAlcada(double precoAnterior, double precoLiberado, const std::vector<Faixa>& faixas,
                   const std::function<bool()>& temDireito);

// The connected user's bands, ordered by minimum.
std::vector<Faixa> FaixasUsuario();
// The out-of-band right: `Q_PermissaoUsuario` is closed and opened again, so it is always
// read afresh; any value other than 0 grants it.
bool PermiteForaFaixa(db::Query& Q_PermissaoUsuario);
const char* SqlPermissaoUsuario();

// A table's item of a product as the table-price query reads it.
struct ItemTabela {
    double preco = 0;
    double desconto = 0;
    bool permiteDesconto = false;
    double precoCusto = 0;
    db::Value vendaLiberada;
    bool variaUnidadeVendida = false;
    std::array<db::Value, 6> faixa;           // upper limits, Null = open
    std::array<double, 6> valorFaixa{};      // added to the price in each band
    double acrescimo = 0, precisao = 0, limiteDesconto = 0;  // of the condition, 0 = none
};
// The quantity band (1 to 6) of a quantity: the first band up to whose limit it lies, or the
// band whose next limit is open.
int FaixaQuantidade(double quantidade, const std::array<db::Value, 6>& limites);
// The item's price for a quantity, with the condition's increase and discount limit.
double PrecoTabela(const ItemTabela& item, double quantidade);

struct PrecoItem {
    double preco = 0;
    double precoCusto = 0;
    db::Value vendaLiberada;
};
// The table price of a product under a condition (0 = none) for a quantity; nullopt when the
// table has no item for the product.
std::optional<PrecoItem> ConsultaPrecoTabela(double tabela, double produto, double condicao, double quantidade);

// The conditions a client may use with a table: of the client's situation, and listed for the
// table ('CA'), priced in it ('CO') or any ('UN'). `colunas` is the select list (over CP, the
// condition, and S, the situation's row), `cliente` and `tabela` the expressions of the two keys
// (binds, or numbers written by NumeroSQL).
std::string SqlCondicoesPermitidas(const std::string& colunas, const std::string& cliente, const std::string& tabela);
bool CondicaoPermitida(double cliente, double tabela, double condicao);

// A refusal of the release windows: the message, the focus to `foco` when it can take it, and
// the silent abort that leaves the record as the user typed it.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr);
// A numeric field of the current record, 0 when empty.
double Numero(db::Dataset& d, const char* campo);

// A number as an SQL literal (digits, sign and '.'), for search statements that take no binds.
std::string NumeroSQL(double v);
// The company's `tabela_preco_descentralizada`: tables are looked up within the company.
bool TabelaDescentralizada(db::Dataset& Q_Parametros);

}  // namespace liberacao
