#pragma once
// The order vocabulary every order window shares: the derived values of an order (item value and
// weight, item counts, minimum order, mix table), the two shown-state rules (the list's and the
// detail window's), the state colours and the order numbering. The SQL is written here once and
// the list's order query, the detail window's state query and the item query are built from it.
#include <QColor>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/db/Value.h"

namespace pedido {

// One item's value (aliases IT = MERIX_VEN.ITEM_PEDIDO, PR = MERIX_VEN.PRODUTO). The list computes
// a sales team's order without rounding and with the product's net weight in place of the average
// stock weight.
std::string SqlValorItem(bool arredonda = true, bool pesoMedioEstoque = true);
// One item's weight (same aliases).
std::string SqlPesoItem();
// The item totals of the order row PEDIDO: the columns QUANTIA_ITENS, COUNT_EXPEDIDO,
// QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, MODO_EMBARQUE, VALOR_TOTAL, PESO (0 for no items), each a
// sub-query reading that order's items by its key.
std::string SqlTotaisItens(bool arredonda = true, bool pesoMedioEstoque = true);

// Derived columns over an order row P (MERIX_VEN.PEDIDO), its price table TP and its company
// parameters PAR: PEDIDO_MINIMO, ESPCOB_CLIENTE, CORTE_AUTOMATICO_PEDIDO, PEDIDO_MIX, NOTA_SAIDA,
// V_PEDIDO_PLATAFORMA, TOTAL_DESCONTOS (each followed by a comma).
std::string SqlDerivados();

// The shown state, over columns named as the derived values (SITUACAO, FECHADO, QUANTIA_ITENS, ...).
std::string SqlSituacaoLista();    // the list's rule
std::string SqlSituacaoDetalhe();  // the detail window's rule (Q_BuscaSituacao)
std::string SqlSituacaoPedido();   // "CA" / "C" / "E"
std::string SqlCondicaoPedido();   // "CANCELADO" / "FATURADO" / "ABERTO" / "EXPEDIDO"

// The order list's query (MainTable), in layers: the listed orders' keys in the list's order
// (orders without a sales team by region rights, orders of the user's sales teams; the search's
// conditions), each row's order with its look-ups and item totals, per-row states, then the print
// mark, the per-order totals (QTD_PEDIDOS, VALOR_TOTAL_GRID, PESO_GRID and TOTAL_DESCONTOS_GRID
// count an order listed once per invoice only on its first row) and the echoed parameters. Its
// rows come in the keys' order (it has no ORDER BY of its own). Markers: /*FILTRO_DATA*/,
// /*FILTRO_PEDIDO*/, /*FILTRO_ROMANEIO*/ and /*FILTRO*/ among the keys, /*FILTRO_SITUACAO*/
// outside; /*LINHAS_PERIODO*/ in the keys' FROM list before the orders, for a view LP of the
// ROWIDs (LINHA) the orders are read by, kept a sorted query of its own.
std::string SqlListaPedidos();
// The list's query `lista` (markers filled) as a statement over it that reads only the keys and
// the conditions should run it: the states not kept apart, so nothing else is computed.
std::string SqlListaParaChaves(const std::string& lista);
// The footers' totals of the list whose orders key list 2 holds: QTD_PEDIDOS, PESO_GRID,
// VALOR_TOTAL_GRID, TOTAL_DESCONTOS_GRID.
std::string SqlTotaisChaves();
// The detail window's state query for :SEQUENCIAL_PEDIDO.
std::string SqlBuscaSituacao();
// The items of the listed orders (marker /*FILTRO*/).
std::string SqlItemPedido();

// The store standing in each store column of an order's distribution rows (:SEQUENCIAL_PEDIDO):
// one row (CODIGO_CLIENTE, COLUNA) per used column, taken from the first row that has it filled.
std::string SqlLocalizaColuna();
// The name of distribution store column n (1 to 50); out of range raises.
std::string ColunaLojaDistribuicao(int n);

// A block that runs `replicados` in replication mode (after `antes`), switching the mode off
// again also when a statement fails (the error is raised again); `commit` ends it with COMMIT.
std::string BlocoModoReplicacao(const std::string& ticket, const std::string& antes, const std::string& replicados,
                                bool commit);

// The shown state's text colour in the list (invalid for no state) and in the detail window.
QColor CorSituacaoLista(const std::string& situacaoPed);
QColor CorSituacaoDetalhe(const std::string& situacaoPed);
// A window colour value (blue in the high byte) as a colour.
QColor CorJanela(unsigned valor);

// The value truncated towards zero to `casas` decimals. The value is first taken to the nearest
// representable decimal, so 2.675 (stored as 2.67499999...) stays 2.675 with 4 decimals.
double TruncaCasas(int casas, double valor);
// A statement with named binds: the first column of the first row (Null when there is none).
db::Value ValorSQL(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> binds);

// An occurrence of a client (MERIX_FIN.OCORRENCIA_CLIENTE), dated by the database, by the
// connected user: "Z" a registry lookup with its answer file, "O" a user's note.
void InsereOcorrenciaCliente(double codigoCliente, const std::string& tipoConsulta, const std::string& historico,
                             const std::string& nomeArquivo = {}, const std::string& arquivo = {});
// The client blocked because the state registry says its registration is not enabled.
void InsereBloqueioSefazCliente(double codigoCliente);

// The next order key of a company: its PARAMETROS.SQ_PEDIDO, else "Merix_Ven.SQ_Pedido".
double ProximoNumeroPedido(double codigoEmpresa);

// The eight shown states, in the order the list's state boxes count them.
inline constexpr const char* kSituacoes[8] = {"Incompleto", "Pendente",  "Expedido",  "Em Expedição",
                                              "Aprovado",   "Cancelado", "Faturado", "Reprovado"};

}  // namespace pedido
