// The number rules of an order item (see ItemPedido.h).
#include "orderpatch/orders/ItemPedido.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QWidget>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/Pedido.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"

namespace pedido::item {

namespace {

// Prices are compared at four decimals, so binary noise beyond them cannot decide a refusal.
double R4(double v) { return ArredondaCasas(4, v); }
double T4(double v) { return pedido::TruncaCasas(4, v); }

// "%.4F" of the format settings: four decimals with the settings' decimal separator.
std::string quatroCasas(double v) { return db::formatFloat("0.0000", v); }

std::string minimo(double v) { return "Valor unitário não pode ser menor que " + quatroCasas(v) + " !"; }

}  // namespace

namespace {
// Spans form a stack linked through anterior_, so they must end in the reverse order of their
// creation.
ConfiguracaoDaVez* vezAtual = nullptr;  // the innermost span of the GUI thread, if any

// A failed read becomes an empty value instead of an exception, so callers see a missing column as
// Null.
db::Value configuracaoLida(const char* coluna) {
    try {
        return U_MERIX::BuscaConfig(coluna);
    } catch (const std::exception&) {
        return {};
    }
}
}  // namespace

ConfiguracaoDaVez::ConfiguracaoDaVez(std::vector<std::string> colunas) : pedidas_(std::move(colunas)), anterior_(vezAtual) {
    vezAtual = this;
}

ConfiguracaoDaVez::~ConfiguracaoDaVez() { vezAtual = anterior_; }

// Answers from the span's cache first, ignoring case. The first miss on a requested column loads
// the requested columns in one query; anything still unanswered is read alone. A value stays the
// same for the rest of the span, even if the stored setting changes meanwhile.
db::Value ConfiguracaoDaVez::le(const char* coluna) {
    auto igual = [&](const std::string& c) { return strcasecmp(c.c_str(), coluna) == 0; };
    for (const auto& [c, v] : lidas_)
        if (igual(c)) return v;
    if (!juntasLidas_ && std::any_of(pedidas_.begin(), pedidas_.end(), igual)) {
        // Set before the query, so a failed joint read is not tried again for the next column.
        juntasLidas_ = true;
        // One row of the settings, the named columns together; an installation without one of
        // them reads each alone below (the missing one Null), as outside a span.
        try {
            std::string lista;
            for (const auto& c : pedidas_) {
                // A column name cannot be a bind parameter and goes into the SQL text itself,
                // hence the check before it is appended.
                U_MERIX::ChecaNomeSQL(c);
                lista += (lista.empty() ? "" : ", ") + c;
            }
            db::Query q("Data_Base");
            q.SQL.Add("SELECT " + lista + " FROM MERIX.CONFIG_MERIX");
            q.Open();
            for (const auto& c : pedidas_) lidas_.emplace_back(c, q.Eof() ? db::Value() : q.FieldByName(c).AsVariant());
            for (const auto& [c, v] : lidas_)
                if (igual(c)) return v;
        } catch (const std::exception&) {
            // Drops a half-filled cache; values read alone before this are also forgotten and read
            // again on demand.
            lidas_.clear();
        }
    }
    // An empty value from a failed read is cached too, so the failure costs one query per span.
    lidas_.emplace_back(coluna, configuracaoLida(coluna));
    return lidas_.back().second;
}

db::Value Configuracao(const char* coluna) { return vezAtual ? vezAtual->le(coluna) : configuracaoLida(coluna); }

void Foca(QWidget* w) {
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

// The scaled value is first rounded to nine decimals to remove binary noise, then nearbyint
// settles it, taking ties to the even digit under the default rounding mode. With two decimals,
// 1.005 scales to 100.49999999999999, becomes 100.5 and gives 1.00, while 1.015 becomes 101.5 and
// gives 1.02.
double ArredondaCasas(int casas, double valor) {
    const double potencia = std::pow(10.0, casas);
    const double escalado = std::round(valor * potencia * 1e9) / 1e9;
    return std::nearbyint(escalado) / potencia;
}

// Fixed six decimals guarantee a point in the text, so trimming zeros stops there and 100 keeps
// its own: "100.000000" becomes "100". A tiny negative would end as "-0", hence the last test.
std::string Simples(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// An empty result means accepted. A floor of zero or less disables the check, and a price equal to
// the floor passes.
std::string RecusaFifo(double pisoFifo, double valorUnitario) {
    if (pisoFifo > 0 && R4(pisoFifo) > R4(valorUnitario))
        return "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ " + quatroCasas(pisoFifo) +
               " ) !";
    return {};
}

// The first matching mode decides: below table, condition, table, none. A campaign waives the
// price floors but not the refusal for a product missing from the base table.
ResultadoFaixa FaixaPreco(const ContextoFaixa& c, const LinhaPreco& l, double valorUnitario) {
    ResultadoFaixa r;
    auto recusa = [&](double piso, Foco foco) {
        r.recusa = minimo(piso);
        r.foco = foco;
        return r;
    };
    // a. below the table allowed: no band at all.
    if (c.abaixoTabela) {
        r.valorUnitarioTabela = l.precoMinimoTabela;
        return r;
    }
    // b. the condition adds its discount back: the price counts truncated, then rounded.
    if (c.condicaoAcrescer) {
        // Truncating first keeps a price from being rounded up to the floor: 10.12349 counts as
        // 10.1234 and fails against 10.1235.
        const double p = R4(T4(valorUnitario));
        double piso;
        if (l.precoLiberado <= 0) {
            piso = R4(l.precoAcordo);
        } else {
            r.pesoMinimoNegociado = l.pesoMinimoNegociado;
            piso = R4(l.precoLiberado);
        }
        if (piso > p && !c.campanha) return recusa(piso, Foco::PrecoUnitario);
        return r;
    }
    // c. the table's bands.
    if (c.usaTabela) {
        r.bandaTabela = true;
        if (l.tabelaPrecoBase != 0) {
            if (!l.temProdutoBase) {
                r.recusa = "O Produto " + c.codigoProduto + " não está informado na Tabela Base " + l.numeroTabelaBase +
                           " .Verifique!";
                r.foco = Foco::Produto;
                return r;
            }
            // Floors are tested only below the base price. A released price replaces the promotion
            // and table floors; without one, both must pass. With base 10, promotion 8 and table
            // 9, a price of 8.5 passes the promotion and is refused at 9.
            if (R4(l.precoBase) > R4(T4(valorUnitario))) {
                if (l.precoLiberado <= 0) {
                    if (l.precoPromocao > 0 && R4(l.precoPromocao) > R4(valorUnitario) && !c.campanha)
                        return recusa(R4(l.precoPromocao), Foco::PrecoUnitario);
                    if (R4(l.precoTabela) > R4(T4(valorUnitario)) && !c.campanha)
                        return recusa(R4(l.precoTabela), Foco::PrecoUnitario);
                } else {
                    r.pesoMinimoNegociado = l.pesoMinimoNegociado;
                    if (R4(T4(l.precoLiberado)) > R4(T4(valorUnitario)) && !c.campanha)
                        return recusa(R4(T4(l.precoLiberado)), Foco::PrecoUnitario);
                }
            }
        } else if (R4(l.precoMinimo) > R4(valorUnitario) && !c.campanha) {
            return recusa(R4(l.precoMinimo), Foco::PrecoUnitario);
        }
        // Reached only when no floor refused the price; a refusal returns before validaMaximo is
        // set.
        r.pesoMinimoNegociado = l.pesoMinimoNegociado;
        r.valorUnitarioTabela = l.precoMinimoTabela;
        r.valorUnitarioMinimo = l.precoMinimo;
        r.validaMaximo = true;
        return r;
    }
    // d. no band.
    return r;
}

// A released price replaces the maximum, but only once the maximum is exceeded. With maximum 10
// and released 12, 11 passes and 13 is stopped with 12 quoted as the limit. Unit price zero and
// campaigns skip the check.
ResultadoTeto ValidaPrecoMaximo(double valorUnitario, double precoLiberado, double precoMaximo, bool campanha,
                                bool necessitaAprovacao, bool metodoO) {
    ResultadoTeto r;
    if (valorUnitario == 0 || !(R4(precoMaximo) < R4(valorUnitario)) || campanha) return r;
    double teto = precoMaximo;
    if (precoLiberado > 0) {
        teto = precoLiberado;
        if (!(R4(precoLiberado) < R4(valorUnitario))) return r;
    }
    const std::string valor = db::formatFloat("#,##0.0000", teto);
    // Both flags are needed to send the excess to approval; otherwise it is refused.
    if (necessitaAprovacao && metodoO) {
        r.teto = Teto::Aprovacao;
        r.mensagem = "O valor máximo permitido é de " + valor + ". O Pedido será enviado para Aprovação!";
    } else {
        r.teto = Teto::Recusa;
        r.mensagem = "O valor máximo permitido é de " + valor;
    }
    return r;
}

PrecoProposto EscolhePreco(double minimo, double tabela, double liberado, double promocao, double acordo) {
    PrecoProposto r;
    // Rounding comes before the tests against zero, so 0.00004 counts as no price.
    minimo = R4(minimo);
    tabela = R4(tabela);
    liberado = R4(liberado);
    promocao = R4(promocao);
    acordo = R4(acordo);
    r.precoTabela = minimo > 0 ? minimo : tabela;
    const std::string valorTabela = db::formatFloat("###,###,##0.0000", r.precoTabela);
    if (liberado > 0) {
        r.preco = liberado;
        r.descricao = "(*Preço Liberado*) - Valor Tabela: " + valorTabela;
        return r;
    }
    if (promocao > 0) {
        r.preco = promocao;
        r.descricao = "(*Preço Promocional*) - Valor Tabela: " + valorTabela;
    } else {
        r.preco = r.precoTabela;
    }
    // Runs after the promotion so that the agreement overrides it: table 10, promotion 8 and
    // agreement 9 propose 9. A released price has already returned above and beats both.
    if (acordo > 0) {
        r.preco = acordo;
        r.descricao = "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: " + valorTabela;
    }
    return r;
}

double ValorTotal(double valorUnitario, double quantidade, double descontoPercentual, bool porPeso,
                  const std::string& codigoUnidade, double pesoMedio, bool semArredondar) {
    double bruto = valorUnitario * quantidade;
    // For a KG unit not priced by weight, the quantity is multiplied by the average weight: price
    // 2, quantity 3, average 10 and 5% discount give 60 less 3, so 57.
    if (!porPeso && codigoUnidade == "KG") bruto = valorUnitario * quantidade * pesoMedio;
    const double total = bruto - descontoPercentual / 100.0 * bruto;
    return semArredondar ? total : ArredondaCasas(2, total);
}

std::string RecusaCriterio(double somaGravada, bool alterando, double quantidadeAnterior, double quantidadeNova,
                           double quantidadePedido) {
    // When altering, the stored sum already holds the old quantity, so it is taken out first:
    // stored 10, changing 4 to 6, gives 12.
    const double total = somaGravada - (alterando ? quantidadeAnterior : 0) + quantidadeNova;
    if (total <= quantidadePedido) return {};
    return "Quantidade do critério(" + Simples(total) + ") deve ser menor ou igual a quantidade do Pedido(" +
           Simples(quantidadePedido) + ")!!\r\rObs: Aqui é considerado a quantidade da composição do produto.";
}

// Takes marked pallets in list order until the item is covered, in whole units, returning each
// one's index in linhas with its quantity. Item 100 with 20 reserved leaves 80, so two pallets of
// 50 give 50 and 30. Nothing is returned when the reserved total already covers the item.
std::vector<std::pair<size_t, double>> CaminhaPallets(const std::vector<PalletSelecao>& linhas, double quantidadeItem,
                                                      double totalReservado) {
    std::vector<std::pair<size_t, double>> reservas;
    double resta = std::trunc(quantidadeItem) - std::trunc(totalReservado);
    for (size_t i = 0; i < linhas.size() && resta > 0; ++i) {
        if (!linhas[i].marcado) continue;
        const double q = std::trunc(linhas[i].quantidade);
        reservas.emplace_back(i, q <= resta ? q : resta);
        // Subtracts the full pallet even when only part was taken; the remainder turns negative
        // and ends the loop.
        resta -= q;
    }
    return reservas;
}

std::string RecusaExportacao(double somaExportada, double quantidadeItem) {
    const double e = ArredondaCasas(4, std::round(somaExportada * 1000.0) / 1000.0);
    const double q = std::round(quantidadeItem * 1000.0) / 1000.0;
    // The difference is rounded again because subtracting two rounded doubles can leave noise that
    // would fail the test against zero. Exported 10.0004 against 10 is accepted; 10.001 is refused
    // as "maior".
    const double diferenca = std::round((e - q) * 1000.0) / 1000.0;
    if (diferenca == 0) return {};
    return std::string("Atenção! Na aba exportação, a quantidade informada que será exportada está ") +
           (diferenca > 0 ? "maior" : "menor") + " que a quantidade do item do Pedido! Quantidade exportada:" + Simples(e) +
           ", Quantidade do pedido:" + Simples(q) + ".  Por Favor verifique!";
}

}  // namespace pedido::item
