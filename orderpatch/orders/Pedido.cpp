/*
 * Builds the SQL texts for the order list, the state of one order, the order's items and their
 * totals, and runs a few small database actions. The texts nest: item value and weight expressions
 * go into sub-queries per order, these into a shared column list, and the state expressions then
 * read the view holding those columns. They rely on fixed aliases (IT and PR for an item; PEDIDO,
 * TP, PAR and CP around an order) and on exact column names. The state labels made in SQL are
 * compared again, as text, by the colour functions. Functions that run SQL here open their own
 * query on Data_Base, and nothing is kept between calls.
 */
#include "orderpatch/orders/Pedido.h"

#include <cmath>
#include <stdexcept>

#include "framework/U_MERIX.h"
#include "platform/db/Query.h"

namespace pedido {

namespace {

// The unit of weight that makes a unit item be priced by weight.
const char* const kUnidadeKg = "NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'";

// The weight of one unit: the average stock weight, else the product's net weight (a 0 counts
// as missing).
std::string pesoUnidade(bool pesoMedioEstoque) {
    // Both forms end in NVL to 0, so a product with no weight at all gives 0 and never NULL. With
    // a stock average of 0 and a net weight of 2.5 the first form gives 2.5, because NULLIF turns
    // the 0 into NULL before NVL looks at it.
    return pesoMedioEstoque ? "NVL(NULLIF(IT.PESO_MEDIO_ESTOQUE, 0), NVL(PR.PESO_LIQUIDO, 0))"
                            : "NVL(PR.PESO_LIQUIDO, 0)";
}

}  // namespace

// Returns an expression, not a statement: the query around it must name the item IT and the
// product PR. The weight flag matters only for unit items of products weighed in kilos.
std::string SqlValorItem(bool arredonda, bool pesoMedioEstoque) {
    const std::string peso = pesoUnidade(pesoMedioEstoque);
    // A shipped item is valued by what left, an unshipped one by what was ordered. A shipped
    // weight or quantity of 0 or NULL falls back to the ordered figure. Take 10 units of a kilo
    // product at 2.5 kg each and price 4: before shipping the value is 10 × 2.5 × 4 = 100, and
    // once shipped with a weight of 26 it is 26 × 4 = 104. An EXPEDIDO of NULL takes the unshipped
    // branch, since NULL = 1 is not true.
    std::string v =
        "CASE WHEN IT.EXPEDIDO = 1 THEN "
        "CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND " + std::string(kUnidadeKg) +
        " THEN NVL(NULLIF(IT.QUANTIDADE_PESO, 0), IT.QUANTIDADE * " + peso + ") * IT.VALOR_UNITARIO"
        " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), IT.QUANTIDADE) * IT.VALOR_UNITARIO"
        " ELSE NVL(NULLIF(IT.QUANTIDADE_PESO, 0), IT.QUANTIDADE) * IT.VALOR_UNITARIO END "
        "ELSE "
        "CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND " + std::string(kUnidadeKg) +
        " THEN IT.QUANTIDADE * " + peso + " * IT.VALOR_UNITARIO"
        " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * IT.VALOR_UNITARIO"
        " ELSE NVL(IT.QUANTIDADE, 0) * IT.VALOR_UNITARIO END END";
    // Rounding is done per item, before the caller sums. Two items of 1.004 give 1.00 + 1.00 =
    // 2.00 rounded, and 2.008 unrounded, so the flag can change an order's total. The outer NVL
    // turns an item without price into 0.
    return arredonda ? "NVL(ROUND(" + v + ", 2), 0)" : "NVL(" + v + ", 0)";
}

// The weight does not follow the flag of the value expression: unit items here are weighed by the
// stock average first, even where the value uses the net weight. It also does not ask whether the
// product is priced in kilos, so 10 units of 2.5 give 25 either way. A shipped item without a
// positive weight falls through to the branches for ordered quantities.
std::string SqlPesoItem() {
    return "CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_PESO > 0 THEN IT.QUANTIDADE_PESO"
           " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE * " + pesoUnidade(true) + ", 0)"
           " ELSE NVL(IT.QUANTIDADE, 0) END";
}

namespace {

// Each total is a sub-query by the order's key (IX_ITEM_PEDIDO_PEDIDO), so an order costs its
// own items only; a grouped view over all items would aggregate every company's items at each
// search. The items drive the product look-up whatever the statistics say.
const char* const kItensDoPedido =
    " FROM MERIX_VEN.ITEM_PEDIDO IT CROSS JOIN MERIX_VEN.PRODUTO PR"
    " WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO)";

std::string valorTotalItens(bool arredonda, bool pesoMedioEstoque) {
    // The bracket opened here is closed at the end of kItensDoPedido, so text put before that
    // constant must open exactly one. SUM over no rows is NULL, hence the outer NVL: an order
    // without items totals 0 and can still be compared with the minimum.
    return "(SELECT NVL(SUM(" + SqlValorItem(arredonda, pesoMedioEstoque) + "), 0)" + kItensDoPedido;
}

// The list's order value: a sales team's order totals its items without rounding and with the
// product's net weight.
std::string valorTotalLista() {
    // The CASE picks one sub-query by the order's own team column, so a list mixing both kinds of
    // orders needs no second query. The text carries no column name; each user of it adds its own.
    return "CASE WHEN PEDIDO.ID_EQUIPE_VENDA IS NULL THEN " + valorTotalItens(true, true) + " ELSE " +
           valorTotalItens(false, false) + " END";
}

// The totals with `valorTotal` as the VALOR_TOTAL column.
std::string totaisItens(const std::string& valorTotal) {
    // Holds the closing bracket as well as the FROM, so every sub-query below opens one bracket
    // and ends with this text.
    const std::string de = kItensDoPedido;
    // The column names are a contract with the state expressions: QUANTIA_ITENS equal to
    // COUNT_EXPEDIDO means that each item is shipped. MODO_EMBARQUE here is a count of items with
    // mode B, not the mode itself. The text starts without a comma, so what precedes it must
    // supply one, as SqlDerivados does with its last character but the line break.
    return " (SELECT COUNT(*)" + de + " QUANTIA_ITENS,"
           " (SELECT NVL(SUM(CASE WHEN IT.EXPEDIDO = 1 THEN 1 ELSE 0 END), 0)" + de + " COUNT_EXPEDIDO,"
           " (SELECT NVL(SUM(IT.QUANTIDADE_PESO), 0)" + de + " QUANTIDADE_PESO,"
           " (SELECT NVL(SUM(IT.QUANTIDADE_EXPEDIDO), 0)" + de + " QUANTIDADE_EXPEDIDO,"
           " (SELECT NVL(SUM(CASE WHEN IT.MODO_EMBARQUE = 'B' THEN 1 ELSE 0 END), 0)" + de + " MODO_EMBARQUE, " +
           valorTotal + " VALOR_TOTAL,"
           " (SELECT NVL(SUM(" + SqlPesoItem() + "), 0)" + de + " PESO";
}

}  // namespace

// Applies one value rule to whatever order is read, unlike the list, which chooses the rule by the
// order's team.
std::string SqlTotaisItens(bool arredonda, bool pesoMedioEstoque) {
    return totaisItens(valorTotalItens(arredonda, pesoMedioEstoque));
}

// Needs PEDIDO, TP and PAR in the FROM of the query that takes it, and ends in a comma, so another
// column must follow. Its columns feed the state expressions: the minimum value, the automatic
// cut, the mix flag, the invoice count and the platform flag.
std::string SqlDerivados() {
    // Without a row for the representative and collection kind the minimum is 0, which any total
    // of 0 or more meets. The sub-query must find at most one row, or Oracle raises an error.
    // PEDIDO_MIX stays NULL when the variation is neither 0 nor 1, and such an order then fails
    // the test PEDIDO_MIX IN (0, 1) for Pendente. Each discount has its own NVL, because one NULL
    // would make the whole sum NULL: 2, NULL, 3 and 0 give 5.
    return " NVL((SELECT ECR.PEDIDO_MINIMO FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES ECR"
           " WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE"
           " AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
           " (SELECT COUNT(*) FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE ECC"
           " WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) ESPCOB_CLIENTE,\n"
           " NVL(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,\n"
           " CASE WHEN TP.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0"
           " WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND NVL(TP.TIPO_QTDE_NEGOCIADA, ' ') <> 'P' THEN 0"
           " WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA = 'P' THEN 1 END PEDIDO_MIX,\n"
           " (SELECT COUNT(*) FROM MERIX_MAT.NOTA_SAIDA NSC"
           " WHERE NSC.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) NOTA_SAIDA,\n"
           " CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP"
           " WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END V_PEDIDO_PLATAFORMA,\n"
           " NVL(PEDIDO.DESCONTO_PROMOCIONAL, 0) + NVL(PEDIDO.DESCONTO_CONCEDIDO, 0) + NVL(PEDIDO.DESCONTO_ESPECIAL, 0)"
           " + NVL(PEDIDO.DESCONTO_DUPLICATA, 0) TOTAL_DESCONTOS,\n";
}

// Reads its columns without an alias, so it works only over a view that already has the totals and
// the derived columns.
std::string SqlSituacaoLista() {
    // The first branch that matches wins, so the order matters. An approved order without items
    // stops at Incompleto; if the shipped test came earlier, 0 = 0 would make it Expedido. For a
    // closed order in state E with 3 items, total 80, minimum 100 and no automatic cut, Pendente
    // fails and Incompleto applies, provided the client's collection kinds do not number exactly
    // 1. There is no ELSE, so an order that no branch takes has a NULL state.
    return "CASE WHEN FECHADO = 1 AND SITUACAO = 'E' AND QUANTIA_ITENS > 0 AND PEDIDO_MIX IN (0, 1)"
           " AND (VALOR_TOTAL >= PEDIDO_MINIMO OR CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'"
           " WHEN SITUACAO NOT IN ('C', 'F', 'R') AND (FECHADO = 0 OR QUANTIA_ITENS = 0"
           " OR (ESPCOB_CLIENTE <> 1 AND VALOR_TOTAL < PEDIDO_MINIMO AND CORTE_AUTOMATICO_PEDIDO = 0)"
           " OR SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'"
           " WHEN SITUACAO = 'A' AND QUANTIA_ITENS = COUNT_EXPEDIDO THEN 'Expedido'"
           " WHEN SITUACAO = 'A' AND (QUANTIDADE_EXPEDIDO <> 0 OR QUANTIDADE_PESO <> 0) THEN 'Em Expedição'"
           " WHEN SITUACAO = 'A' THEN 'Aprovado'"
           " WHEN SITUACAO = 'C' THEN 'Cancelado'"
           " WHEN SITUACAO = 'F' THEN 'Faturado'"
           " WHEN SITUACAO = 'R' THEN 'Reprovado' END";
}

// A rule set of its own, not a copy of the list's: here only cancelled orders escape the
// Incompleto test, and the count of the client's collection kinds plays no part. A change to one
// of the two does not carry over to the other.
std::string SqlSituacaoDetalhe() {
    // Both shipping states require that the shipped items equal the item count and that the total
    // reaches the minimum. A closed, approved order above the minimum with 2 of 5 items shipped is
    // therefore Aprovado here, while the list expression gives Em Expedição once a shipped
    // quantity is recorded.
    return "CASE WHEN FECHADO = 1 AND SITUACAO = 'E' AND QUANTIA_ITENS > 0 AND PEDIDO_MIX IN (0, 1)"
           " AND (VALOR_TOTAL >= PEDIDO_MINIMO OR CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'"
           " WHEN SITUACAO <> 'C' AND (FECHADO = 0 OR QUANTIA_ITENS = 0"
           " OR (VALOR_TOTAL < PEDIDO_MINIMO AND CORTE_AUTOMATICO_PEDIDO = 0)"
           " OR SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'"
           " WHEN SITUACAO = 'A' AND (QUANTIDADE_EXPEDIDO <> 0 OR QUANTIDADE_PESO <> 0)"
           " AND QUANTIA_ITENS = COUNT_EXPEDIDO AND VALOR_TOTAL >= PEDIDO_MINIMO THEN 'Em Expedição'"
           " WHEN SITUACAO = 'A' AND QUANTIA_ITENS = COUNT_EXPEDIDO AND VALOR_TOTAL >= PEDIDO_MINIMO THEN 'Expedido'"
           " WHEN SITUACAO = 'A' THEN 'Aprovado'"
           " WHEN SITUACAO = 'C' THEN 'Cancelado'"
           " WHEN SITUACAO = 'F' THEN 'Faturado'"
           " WHEN SITUACAO = 'R' THEN 'Reprovado' END";
}

// The letters returned are not those of the SITUACAO column: there C is a cancelled order, which
// comes out as CA, while a C from this expression marks an order with items whose total reaches
// the minimum. Readers must not compare one column with codes of the other.
std::string SqlSituacaoPedido() {
    return "CASE WHEN SITUACAO = 'C' THEN 'CA'"
           " WHEN QUANTIA_ITENS > 0 AND VALOR_TOTAL >= PEDIDO_MINIMO THEN 'C' ELSE 'E' END";
}

// Tests run from the most final condition down. An order with an outgoing invoice is FATURADO even
// if it also has a ROMANEIO, and only an order that passes neither of the first two tests is split
// into ABERTO and EXPEDIDO by that key.
std::string SqlCondicaoPedido() {
    return "CASE WHEN SITUACAO = 'C' THEN 'CANCELADO'"
           " WHEN NOTA_SAIDA > 0 OR V_PEDIDO_PLATAFORMA = 1 OR (DESCONTO_ESPECIAL = 100 AND SITUACAO = 'F')"
           " THEN 'FATURADO'"
           " WHEN SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END";
}

// The lowest byte is red, then green, then blue, as in Windows colour values and the reverse of
// the usual RRGGBB. For example 16748574 is hexadecimal FF901E, which gives red 30, green 144 and
// blue 255. Passing the number straight to QColor would swap red and blue.
QColor CorJanela(unsigned valor) { return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF)); }

// The labels must equal those of the SQL state expressions to the byte, accents included, so
// renaming a state means changing both places.
QColor CorSituacaoLista(const std::string& s) {
    if (s == "Incompleto") return QColor(Qt::red);
    if (s == "Pendente") return CorJanela(16748574);
    if (s == "Aprovado") return QColor(Qt::blue);
    if (s == "Em Expedição") return CorJanela(8453888);
    if (s == "Faturado") return QColor(Qt::gray);
    if (s == "Cancelado") return CorJanela(9175180);
    if (s == "Reprovado") return CorJanela(2650111);
    if (s == "Expedido") return QColor(Qt::green);
    // An unknown or empty state gives an invalid QColor, which a caller can tell apart with
    // isValid.
    return {};
}

QColor CorSituacaoDetalhe(const std::string& s) {
    // Only this state differs from the list: red 60, green 179, blue 113 here, against red 0,
    // green 255, blue 128 there. The test must come before the call below, which would return the
    // list's colour.
    if (s == "Em Expedição") return CorJanela(7451452);
    return CorSituacaoLista(s);
}

namespace {

// The columns of one order, shared by the list and by the state query, with `totais` as its item
// totals. The order keeps its payment condition by key: the code shown is the code of that key
// (CP), so what the window shows is what the order holds.
std::string colunasPedido(const std::string& totais) {
    // The FROM of the caller must supply PEDIDO, CP, TP and PAR. FECHADO is read through NVL
    // because the state expressions test FECHADO = 0, which a NULL would not meet, and an order
    // never closed would then miss Incompleto. The text ends with the totals and no comma, so a
    // caller that adds columns starts with one, as the list does.
    return " PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_EMPRESA, PEDIDO.DATA_EMISSAO,"
           " PEDIDO.DATA_CHEGADA, PEDIDO.DATA_ENTREGA, PEDIDO.DATA_EMBARQUE, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO,"
           " PEDIDO.CODIGO_CLIENTE, PEDIDO.CODIGO_CLIENTE_REMESSA, PEDIDO.CODIGO_REPRESENTANTE,"
           " PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.SEQUENCIAL_SETOR_VENDA, PEDIDO.ID_SECAO_COMERCIAL,"
           " PEDIDO.ID_EQUIPE_VENDA, PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO,"
           " CP.CODIGO_CONDICAO_PAGAMENTO, PEDIDO.ID_ESPECIE_COBRANCA,"
           " PEDIDO.DESCONTO_PROMOCIONAL, PEDIDO.DESCONTO_CONCEDIDO, PEDIDO.DESCONTO_ESPECIAL,"
           " PEDIDO.DESCONTO_DUPLICATA, PEDIDO.CONDICAO_DESCONTO_VALOR, PEDIDO.CONDICAO_DESCONTO_ACRESCER,"
           " PEDIDO.COMISSAO, PEDIDO.PEDIDO_CLIENTE, PEDIDO.MERCADO, PEDIDO.TIPO_FRETE,"
           " PEDIDO.CODIGO_MODALIDADE_FRETE, PEDIDO.VALOR_FRETE, PEDIDO.COBRAR_FRETE_VENDA,"
           " PEDIDO.SEQUENCIAL_LOCAL_ENTREGA, PEDIDO.SEQUENCIAL_PORTO, PEDIDO.ORDEM_CARREGAMENTO,"
           " PEDIDO.FORMA_PEDIDO, PEDIDO.PEDIDO_PLATAFORMA, PEDIDO.DISTRIBUICAO_REDE, PEDIDO.REENTREGA,"
           " PEDIDO.QUANTIDADE_PREVISTA, PEDIDO.SITUACAO_SINTEGRA, PEDIDO.NUMERO_RESERVADO_NOTA,"
           " PEDIDO.SERIE_RESERVADO_NOTA, PEDIDO.NOTA_DEVOLUCAO, PEDIDO.OBS_CONT, PEDIDO.USUARIO_DIGITACAO,"
           " PEDIDO.SITUACAO, NVL(PEDIDO.FECHADO, 0) FECHADO, PEDIDO.ORIGEM, PEDIDO.SEQUENCIAL_PEDIDO_ORIGEM,"
           " PEDIDO.DATA_CANCELAMENTO, PEDIDO.SEQUENCIAL_MOTIVO_CANCELAMENTO, PEDIDO.USUARIO_CANCELAMENTO,"
           " PEDIDO.PREFERENCIA_FATURAMENTO, PEDIDO.SEQUENCIAL_COTA, PEDIDO.SEQUENCIAL_REDESPACHO,"
           " PEDIDO.CODIGO_NATUREZA_OPERACAO, PEDIDO.CODIGO_NATUREZA_REMESSA, PEDIDO.SEQUENCIAL_ROMANEIO,"
           " PEDIDO.USUARIO_INCLUSAO_ROMANEIO, PEDIDO.DATA_INCLUSAO_ROMANEIO, PEDIDO.CARTAO_SITUACAO,"
           " PEDIDO.SITUACAO_SEFAZ_EXPEDICAO, PEDIDO.ID_CONTRATO, PEDIDO.DATA_APROVACAO, PEDIDO.USUARIO_APROVACAO,"
           " PEDIDO.DATA_FATURAMENTO, PEDIDO.SEQUENCIAL_FATURA, PEDIDO.IMPRESSO, PEDIDO.DATA_IMPRESSAO_NOTA,"
           " PEDIDO.DATA_CRIACAO, PEDIDO.USUARIO_CRIACAO, PEDIDO.DATA_ALTERACAO, PEDIDO.USUARIO_ALTERACAO,"
           " PEDIDO.PERCENTUAL_FATURAMENTO, PEDIDO.PERCENTUAL_RECEBIMENTO, PEDIDO.VALOR, PEDIDO.MOTIVO_PENDENCIA,"
           " PEDIDO.NUMERO_PEDIDO_AFV,\n" +
           SqlDerivados() + totais;
}

// The keys of the listed orders in the list's order: one row per order and outgoing invoice. The
// order's visibility (orders without a sales team by the user's region rights, orders of the
// user's teams), every required look-up and the search's conditions on the order (/*FILTRO*/,
// over the columns named as the list names them) are conditions here, so the keys are the list's
// rows before its state conditions; the look-ups themselves are read once per listed row.
std::string chavesLista() {
    // The joins are written in the order they run (CROSS JOIN keeps it on the stand-in, and it is
    // Oracle's plain inner join): the two one-row look-ups (configuration, the user's employee
    // row), then the company's orders, and every other look-up found from the order by its key.
    // Left to choose, the planner of an analysed file loops over the small look-up tables and
    // scans the company's orders once for each. A search may put a view LP of the orders' ROWIDs
    // before the orders (/*LINHAS_PERIODO*/); NO_MERGE keeps it sorted.
    return "SELECT SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_NOTA_SAIDA\n"
           " FROM (SELECT /*+ NO_MERGE(LP) */ PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA,"
           " PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO, PEDIDO.CODIGO_CLIENTE, CLI.CGC CGC_CLIENTE, EQ.CODIGO_EQUIPE_VENDA,"
           " PEDIDO.SEQUENCIAL_REGIAO_VENDA\n"
           " FROM MERIX.CONFIG_MERIX CFG\n"
           " CROSS JOIN MERIX_RH.FUNCIONARIO FU\n"
           " /*LINHAS_PERIODO*/\n"
           " CROSS JOIN MERIX_VEN.PEDIDO PEDIDO\n"
           " CROSS JOIN MERIX_FIS.EMPRESA EMP\n"
           " CROSS JOIN MERIX_FIN.REPRESENTANTE REP\n"
           " CROSS JOIN MERIX_VEN.ENTIDADE ENT_REP\n"
           " CROSS JOIN MERIX_FIN.CLIENTE CLI\n"
           " CROSS JOIN MERIX_VEN.ENTIDADE ENT_CLI\n"
           " CROSS JOIN MERIX_FIN.SITUACAO_CLIENTE SC\n"
           " CROSS JOIN MERIX_VEN.TABELA_PRECO TP\n"
           " CROSS JOIN MERIX_VEN.CONDICAO_PAGAMENTO CP\n"
           " CROSS JOIN MERIX_VEN.CATEGORIA_PEDIDO CAT\n"
           " CROSS JOIN MERIX_FIN.ESPECIE_COBRANCA EC\n"
           " CROSS JOIN MERIX_FIN.REGIAO_VENDA RV\n"
           " LEFT JOIN MERIX_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA\n"
           " LEFT JOIN MERIX_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = EQ.ID_EQUIPE_VENDA"
           " AND EVU.USERNAME = USER\n"
           " LEFT JOIN MERIX_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO\n"
           " LEFT JOIN MERIX_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
           " WHERE CFG.ID_CONFIG = 1 AND FU.USERNAME = USER\n"
           " AND PEDIDO.SEQUENCIAL_PEDIDO > 0 AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
           " AND EMP.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
           " AND REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE AND ENT_REP.ID_ENTIDADE = REP.ID_ENTIDADE\n"
           " AND CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE AND ENT_CLI.ID_ENTIDADE = CLI.ID_ENTIDADE\n"
           " AND SC.SEQUENCIAL_SITUACAO_CLIENTE = CLI.SEQUENCIAL_SITUACAO_CLIENTE\n"
           " AND TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
           " AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
           " AND CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           " AND EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
           " AND RV.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA\n"
           " AND (:CONSULTA = 1 OR NOT EXISTS (SELECT 1 FROM MERIX_VEN.CONTAINER CT"
           " WHERE CT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO))\n"
           " AND (PEDIDO.ID_EQUIPE_VENDA IS NULL"
           " AND (FU.VISUALIZAR_PEDIDOS = 1 OR (FU.VISUALIZAR_PEDIDOS = 0 AND EXISTS (SELECT 1"
           " FROM MERIX_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA"
           " AND RU.USUARIO = USER)))"
           " AND (FU.VISUALIZA_PEDIDOS_USUARIO = 0 OR (FU.VISUALIZA_PEDIDOS_USUARIO = 1"
           " AND (PEDIDO.USUARIO_DIGITACAO = USER OR FU.ID_ENTIDADE = REP.ID_ENTIDADE)))\n"
           " OR EVU.ID_EQUIPE_VENDA IS NOT NULL"
           " AND (EVU.VISUALIZA_PEDIDO_EQUIPE = 1 OR PEDIDO.USUARIO_DIGITACAO = USER))\n"
           " /*FILTRO_DATA*/\n /*FILTRO_PEDIDO*/\n /*FILTRO_ROMANEIO*/\n"
           " ) WHERE 1 = 1 /*FILTRO*/\n"
           " ORDER BY NUMERO_PEDIDO DESC, SEQUENCIAL_NOTA_SAIDA";
}

// The listed rows: the sorted keys K, each with its order and look-ups read by key. NO_MERGE
// keeps K a query of its own, sorted (over the keys only) before anything else is read, and the
// rows follow its order (K drives every join), so what is computed per row is computed for the
// rows stepped only. Each look-up is a LEFT JOIN by a unique key (K already holds only orders
// that have them), which SQLite leaves out where nothing reads it (key list 2).
std::string linhasLista() {
    const std::string valorTotal = valorTotalLista();
    // An order with two outgoing invoices comes back as two rows; PRIMEIRA_LINHA is 1 on the row
    // with the lowest invoice key, or on the single row of an order without invoice, and 0 on the
    // others. The price release count calls a package function per row, so the CASE runs it only
    // when the search asks for waiting orders and the user may release prices; otherwise it is 0.
    // CFG and FU are cut to one row each by the WHERE, so their CROSS JOINs do not multiply the
    // orders.
    return "SELECT /*+ NO_MERGE(K) LEADING(K) */" + colunasPedido(totaisItens(valorTotal)) + ",\n" +
        " SUBSTR(MERIX_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(PEDIDO.CODIGO_CLIENTE, :CODIGO_EMPRESA), 1, 60) NOME_CLIENTE,"
        " CLI.NOME_FANTAZIA FANTASIA_CLIENTE, CLI.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"
        " ENT_CLI.ID_ENTIDADE CODIGO_ENTIDADE_CLIENTE,"
        " CLI.CGC CGC_CLIENTE, CLI.CGC_MATRIZ, CLI.UF UF_CLIENTE, EST.CODIGO_REGIAO_UF, ENT_CLI.ENDERECO ENDERECO_CLIENTE,"
        " ENT_CLI.CEP CEP_CLIENTE, ENT_CLI.CIDADE CIDADE_CLIENTE,"
        " CASE WHEN CLI.TIPO_PESSOA = 'F' THEN 'Física' ELSE 'Jurídica' END TIPO_PESSOA,"
        " SC.DESCRICAO SITUACAO_CLIENTE,\n"
        " TP.NUMERO_TABELA, TP.DESCRICAO || CASE WHEN CFG.CODIGO_PAIS_EMPRESA = 5860 THEN ' - ' || IND.DESCRICAO END"
        " DESCRICAO_TABELA_PRECO, TP.TIPO_PRECO, TP.TIPO_QTDE_NEGOCIADA, TP.VARIACAO_UNIDADE_VENDIDA, IND.CIFRA,"
        " CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,"
        " ENT_REP.ID_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, REP.NOME_FANTASIA FANTASIA_REPRESENTANTE,"
        " REP.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE, CLR.RAZAO_SOCIAL RAZAO_CLIENTE_REMESSA,"
        " CASE PEDIDO.CARTAO_SITUACAO WHEN 'P' THEN 'Aguardando Aprovação Financeira' WHEN 'A' THEN 'Financeiro Aprovado'"
        " WHEN 'R' THEN 'Financeiro Reprovado' WHEN 'C' THEN 'Aprovação Cancelado' END DESCRICAO_CARTAO_SITUACAO,"
        " NULL TABELA_CLIENTE, NULL DESC_ENTRADA_DEV, NULL RESTANTE_MIX_PRODUTO,"
        " ENT_REP.NOME RAZAO_SOCIAL_REPRESENTANTE, ENT_REP.CGC_CPF CGC_REPRESENTANTE,"
        " EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, EC.TIPO TIPO_ESPECIE_COBRANCA,"
        " NVL(EC.VERIFICA_VALOR_MINIMO_PARCELA, 0) VERIFICA_VALOR_MINIMO_PARCELA, EC.VALOR_MINIMO_PARCELA,"
        " CASE WHEN NVL(EC.VERIFICA_VALOR_MINIMO_PARCELA, 0) = 1"
        " THEN TRIM(TO_CHAR(EC.VALOR_MINIMO_PARCELA, '999G999G990D00', 'NLS_NUMERIC_CHARACTERS='',.'''))"
        " ELSE 'Não há' END DESCR_VALOR_MIN_PARCELA,\n"
        " CAT.DESCRICAO DESCRICAO_CATEGORIA, CAT.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CAT.DESCRICAO CATEGORIA,"
        " CAT.TOLERANCIA, CAT.UTILIZA_COTA_ESTOQUE, CAT.BLOQUEIA_LIMITE_CREDITO,"
        " CAT.NECESSITA_APROVACAO CATG_NECESSITA_APROVACAO,"
        " CASE WHEN CFG.CALCULO_FATURAMENTO = 'METODO_M' THEN 1 ELSE 0 END INFORMAR_QTDE_AUX_MOV_ESTOQUE,"
        " RV.NOME REGIAO_VENDA, SV.DESCRICAO SETOR_VENDA, SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL,"
        " POR.DESCRICAO DESCRICAO_PORTO, CLR.RAZAO_SOCIAL NOME_CLIENTE_REMESSA,"
        " ROMANEIO.NUMERO_LACRE, NVL(ROMANEIO.EXPEDIDO, 0) ROM_EXPEDIDO,"
        " CASE WHEN PEDIDO.NOTA_DEVOLUCAO IS NOT NULL THEN 'Nota: ' || PEDIDO.NOTA_DEVOLUCAO END"
        " DESCRICAO_NOTA_DEVOLUCAO,"
        " CASE WHEN EXISTS (SELECT 1 FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO BPR"
        " WHERE BPR.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END PEDIDO_REFATURADO,\n"
        " K.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA NUMERO_NOTA_FISCAL, NS.ESPECIE ESPECIE_NOTA, NS.SERIE SERIE_NOTA,"
        " CASE WHEN NF.SEQUENCIAL_NOTA IS NULL THEN NULL WHEN NF.SITUACAO = 'G' THEN 'Gerada'"
        " WHEN NF.SITUACAO = 'I' THEN 'Autorizada' WHEN NF.SITUACAO = 'C' THEN 'Cancelada'"
        " WHEN NF.SITUACAO = 'R' THEN 'Denegada' ELSE 'Divergente' END SITUACAO_NF,"
        " NVL(NF.MODELO, CAT.MODELO_NF) MODELO_NF,"
        " CASE WHEN K.SEQUENCIAL_NOTA_SAIDA IS NULL OR K.SEQUENCIAL_NOTA_SAIDA = (SELECT MIN(NSP.SEQUENCIAL_NOTA_SAIDA)"
        " FROM MERIX_MAT.NOTA_SAIDA NSP WHERE NSP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END"
        " PRIMEIRA_LINHA,\n"
        " FU.VISUALIZAR_PEDIDOS, FU.VISUALIZA_PEDIDOS_USUARIO, FU.PERMITE_LIBERAR_PRECO_VENDA,"
        " CASE WHEN :SOMENTE_AGUARDANDO_LIBERACAO = 1 AND FU.PERMITE_LIBERAR_PRECO_VENDA = 1 THEN"
        " MERIX_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.SEQUENCIAL_TABELA_PRECO,"
        " PEDIDO.CODIGO_EMPRESA, PEDIDO.CODIGO_CLIENTE, PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO.DATA_EMISSAO,"
        " PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.ID_ESPECIE_COBRANCA,"
        " PEDIDO.ID_SECAO_COMERCIAL, PEDIDO.QUANTIDADE_PREVISTA) ELSE 0 END QTDE_AGUARDANDO_LIBERACAO,"
        " PAR.BLOQUEIA_FORMA_EXPEDICAO, PAR.MODELO_IMPRESSAO_PEDIDO,\n"
        " EQ.CODIGO_EQUIPE_VENDA, EQ.DESCRICAO DESCRICAO_EQUIPE_VENDA\n"
           "FROM (" + chavesLista() + ") K\n"
           " CROSS JOIN MERIX.CONFIG_MERIX CFG\n"
           " CROSS JOIN MERIX_RH.FUNCIONARIO FU\n"
           " CROSS JOIN MERIX_VEN.PEDIDO PEDIDO\n"
           " LEFT JOIN MERIX_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
           " LEFT JOIN MERIX_VEN.ENTIDADE ENT_REP ON ENT_REP.ID_ENTIDADE = REP.ID_ENTIDADE\n"
           " LEFT JOIN MERIX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
           " LEFT JOIN MERIX_VEN.ENTIDADE ENT_CLI ON ENT_CLI.ID_ENTIDADE = CLI.ID_ENTIDADE\n"
           " LEFT JOIN MERIX_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = CLI.SEQUENCIAL_SITUACAO_CLIENTE\n"
           " LEFT JOIN MERIX_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
           " LEFT JOIN MERIX_VEN.CONDICAO_PAGAMENTO CP"
           " ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
           " LEFT JOIN MERIX_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           " LEFT JOIN MERIX_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
           " LEFT JOIN MERIX_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA\n"
           " LEFT JOIN MERIX_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA\n"
           " LEFT JOIN MERIX_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = PEDIDO.ID_SECAO_COMERCIAL\n"
           " LEFT JOIN MERIX_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO\n"
           " LEFT JOIN MERIX_VEN.PORTO POR ON POR.SEQUENCIAL_PORTO = PEDIDO.SEQUENCIAL_PORTO\n"
           " LEFT JOIN MERIX_FIN.CLIENTE CLR ON CLR.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE_REMESSA\n"
           " LEFT JOIN MERIX_FIN.INDICE IND ON IND.CODIGO_INDICE = TP.CODIGO_INDICE\n"
           " LEFT JOIN MERIX_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
           " LEFT JOIN MERIX_MAT.ESTADO EST ON EST.UF = CLI.UF\n"
           " LEFT JOIN MERIX_FIN.SETOR_VENDA SV ON SV.SEQUENCIAL_SETOR_VENDA = RV.SEQUENCIAL_SETOR_VENDA\n"
           " LEFT JOIN MERIX_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = K.SEQUENCIAL_NOTA_SAIDA\n"
           " LEFT JOIN MERIX_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA\n"
           "WHERE CFG.ID_CONFIG = 1 AND FU.USERNAME = USER AND PEDIDO.SEQUENCIAL_PEDIDO = K.SEQUENCIAL_PEDIDO\n";
}

}  // namespace

namespace {

// The states read the item totals several times each; over the rows of B, a view of its own,
// they are computed once per row.
const char* const kEstadosSobreLinhas = "/*+ NO_MERGE(B) */";

}  // namespace

// Three layers: B holds the listed rows, L adds the states computed from B's columns, and the
// outer query adds the grid columns. The layers are needed because SQL cannot use a column alias
// in the same SELECT list that defines it, nor in its WHERE, so a filter on the state can only
// stand outside L.
std::string SqlListaPedidos() {
    // Multiplying by PRIMEIRA_LINHA makes sums over the grid count an order once. An order of 1000
    // with two invoices shows 1000 and 0 in VALOR_TOTAL_GRID, which add up to 1000, while
    // VALOR_TOTAL keeps 1000 on both rows. With the waiting-release switch on, a user without the
    // right to release prices gets no rows, since the count is 0 for them. A marker left in place
    // is just an SQL comment and adds no condition.
    return "SELECT L.*, 0 SELECIONA, L.PRIMEIRA_LINHA QTD_PEDIDOS, L.VALOR_TOTAL * L.PRIMEIRA_LINHA VALOR_TOTAL_GRID,"
           " L.PESO * L.PRIMEIRA_LINHA PESO_GRID, L.TOTAL_DESCONTOS * L.PRIMEIRA_LINHA TOTAL_DESCONTOS_GRID,"
           " :DATA DATA, :DATA_FINAL DATA_FINAL, :REGIAO_VENDA RE, :CODIGO_EQUIPE_VENDA EV\n"
           "FROM (SELECT " + std::string(kEstadosSobreLinhas) + " B.*,\n " + SqlSituacaoLista() + " SITUACAO_PED,\n " + SqlSituacaoPedido() +
           " SITUACAO_PEDIDO,\n " + SqlCondicaoPedido() + " CONDICAO_PEDIDO,\n"
           " CASE SITUACAO_SINTEGRA WHEN 'H' THEN 'HABILITADO' WHEN 'B' THEN 'NÃO HABILITADO - VENDA BLOQUEADA!'"
           " WHEN 'N' THEN 'Não foi possível consultar...' WHEN 'F' THEN 'HABILITADO PELO USUÁRIO' END"
           " DESCRICAO_SITUACAO_SINTEGRA,\n"
           " TO_CHAR(NVL(DATA_CRIACAO, DATA_EMISSAO), 'DD/MM/YYYY HH24:mi:ss') DATA_CRIACAO_TRATADA\n"
           "FROM (\n" + linhasLista() + ") B) L\n"
           "WHERE (:SOMENTE_AGUARDANDO_LIBERACAO = 0 OR L.QTDE_AGUARDANDO_LIBERACAO > 0)\n"
           " /*FILTRO_SITUACAO*/\n";
}

// Key list 2 must be filled before this runs, and a key stored twice would be counted twice. The
// value, weight and discount formulas have to stay the same as the list's columns, or the totals
// stop matching the rows; the discount sum is written out here and in SqlDerivados, so both change
// together. An empty key list gives zeros, not NULL.
std::string SqlTotaisChaves() {
    // Key list 2 holds each listed order once: the sums of the list's per-order columns, each
    // order's totals read by its key.
    return "SELECT COUNT(*) QTD_PEDIDOS,"
           " NVL(SUM((SELECT NVL(SUM(" + SqlPesoItem() + "), 0)" + kItensDoPedido + "), 0) PESO_GRID,"
           " NVL(SUM(" + valorTotalLista() + "), 0) VALOR_TOTAL_GRID,"
           " NVL(SUM(NVL(PEDIDO.DESCONTO_PROMOCIONAL, 0) + NVL(PEDIDO.DESCONTO_CONCEDIDO, 0)"
           " + NVL(PEDIDO.DESCONTO_ESPECIAL, 0) + NVL(PEDIDO.DESCONTO_DUPLICATA, 0)), 0) TOTAL_DESCONTOS_GRID\n"
           "FROM MERIX.CLAUSULA_IN CI CROSS JOIN MERIX_VEN.PEDIDO PEDIDO\n"
           "WHERE CI.CHAVE = 2 AND PEDIDO.SEQUENCIAL_PEDIDO = CI.NUMERO";
}

// Works on a copy and takes out only the hint on B, leaving those on K and LP, so the planner may
// merge B into the query that reads it.
std::string SqlListaParaChaves(const std::string& lista) {
    std::string s = lista;
    const size_t i = s.find(kEstadosSobreLinhas);
    // The guard is needed because erase throws when given npos; a text without the hint comes back
    // unchanged.
    if (i != std::string::npos) s.erase(i, std::char_traits<char>::length(kEstadosSobreLinhas));
    return s;
}

// Reads one order by key with the detail window's state rules and without the list's checks on
// user, region or company, so a caller must already be entitled to the order.
std::string SqlBuscaSituacao() {
    // The inner view S exists so that the state expressions can use its columns by name. The
    // look-ups are LEFT JOINs: an order lacking one of them is still returned, though without a
    // price table its PEDIDO_MIX is NULL and it cannot be Pendente. Keys of 0 or below give no
    // row.
    return "SELECT S.*,\n " + SqlSituacaoDetalhe() + " SITUACAO_PED,\n " + SqlSituacaoPedido() +
           " SITUACAO_PEDIDO,\n " + SqlCondicaoPedido() + " CONDICAO_PEDIDO\n"
           "FROM (SELECT" + colunasPedido(SqlTotaisItens(true, true)) + "\n"
           " FROM MERIX_VEN.PEDIDO PEDIDO\n"
           " LEFT JOIN MERIX_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
           " LEFT JOIN MERIX_VEN.CONDICAO_PAGAMENTO CP"
           " ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
           " LEFT JOIN MERIX_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
           " WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0 AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) S";
}

std::string SqlItemPedido() {
    // LIBERADO and LOTES are counts, not flags, so test them against 0. The item condition goes in
    // at the FILTRO marker; if that is left as it stands, the items of all orders are read. A unit
    // type other than U, NULL included, shows as Peso.
    return "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,"
           " IT.QUANTIDADE, IT.QUANTIDADE_ORIGINAL, IT.QUANTIDADE_CORTE,"
           " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN 'Und' ELSE 'Peso' END TIPO_UNIDADE, IT.VALOR_UNITARIO,\n"
           " " + SqlValorItem() + " VALOR_TOTAL,\n " + SqlPesoItem() + " PESO_LIQUIDO, IT.PESO_BRUTO,\n"
           " (SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO_LOG LG"
           " WHERE LG.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO AND LG.LIBERACAO = 1) LIBERADO,"
           " (SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO_LOTE LT"
           " WHERE LT.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) LOTES\n"
           "FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR\n"
           "WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
           " /*FILTRO*/\n"
           "ORDER BY IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO";
}

std::string ColunaLojaDistribuicao(int n) {
    // The number becomes part of a column name, which SQL cannot take as a bind, so it is checked
    // before the text is built: 7 gives CODIGO_CLIENTE_7, while 0 and 51 throw.
    if (n < 1 || n > 50) throw std::out_of_range("Coluna de loja inexistente: " + std::to_string(n));
    return "CODIGO_CLIENTE_" + std::to_string(n);
}

// Turns the 50 store columns into rows: for each column used by some item of the order, one row
// with a client code and the column number. Columns with no value in the order give no row, so an
// order with none gives an empty result.
std::string SqlLocalizaColuna() {
    std::string s;
    for (int n = 1; n <= 50; ++n) {
        const std::string c = ColunaLojaDistribuicao(n);
        // The separator goes before each part but the first, so the text neither starts nor ends
        // with UNION ALL.
        if (n > 1) s += " UNION ALL\n";
        // ROWNUM = 1 stops at the first filled row of the column; if items held different clients
        // in the same column, which one is returned is not fixed. UNION ALL promises no order
        // either, so readers go by COLUNA and not by row position. The same bind name appears in
        // all 50 parts.
        s += "SELECT " + c + " CODIGO_CLIENTE, " + std::to_string(n) + " COLUNA FROM (SELECT D." + c +
             " FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D, MERIX_VEN.ITEM_PEDIDO I"
             " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
             " AND D." + c + " IS NOT NULL) WHERE ROWNUM = 1";
    }
    return s;
}

// The text arguments are pasted into the block as they stand, so each must be empty or hold
// finished PL/SQL statements with their semicolons.
std::string BlocoModoReplicacao(const std::string& ticket, const std::string& antes, const std::string& replicados,
                                bool commit) {
    // Only the replicated statements run between ENABLE and DISABLE; the ticket and the earlier
    // statements run before the mode is switched on. The mode is switched off on both ways out,
    // since it would otherwise stay on after an error, and RAISE then hands that error to the
    // caller. COMMIT comes after the mode is off; without the flag, ending the transaction is left
    // to the caller.
    return "BEGIN " + ticket + "\n" + antes + "  MERIX.PKG_RPL.ENABLE_REPLICATION_MODE;\n" + replicados +
           "  MERIX.PKG_RPL.DISABLE_REPLICATION_MODE;\n" + (commit ? "  COMMIT;\n" : "") +
           "EXCEPTION WHEN OTHERS THEN\n"
           "  MERIX.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
           "  RAISE;\n"
           "END;";
}

// Cuts decimals instead of rounding them, so 1.239 with 2 places gives 1.23.
double TruncaCasas(int casas, double valor) {
    const double potencia = std::pow(10.0, casas);
    // Nine significant decimals past the kept ones absorb the binary representation error.
    const double escalado = std::round(valor * potencia * 1e9) / 1e9;
    // Without the rounding step 1.15 would become 1.14, because 1.15 × 100 is stored as
    // 114.99999999999999; rounded first it is 115 and gives 1.15. trunc cuts towards zero, so
    // -1.239 gives -1.23, where floor would give -1.24.
    return std::trunc(escalado) / potencia;
}

// For queries that answer with a single value: only the first column of the first row is read, and
// further rows are ignored.
db::Value ValorSQL(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> binds) {
    db::Query q("Data_Base");
    q.SQL.setText(sql);
    for (const auto& [nome, v] : binds) q.ParamByName(nome).AsVariant(v);
    q.Open();
    // No row gives an empty Value, checked before Fields is touched. A caller that must tell a
    // missing row from a NULL column needs a query that makes the difference visible, such as a
    // COUNT.
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

void InsereOcorrenciaCliente(double codigoCliente, const std::string& tipoConsulta, const std::string& historico,
                             const std::string& nomeArquivo, const std::string& arquivo) {
    db::Query q("Data_Base");
    // The key comes from the sequence and USER is the database session's user, so neither is
    // passed in. Both dates use SYSDATE within one statement and are therefore equal.
    // TIPO_OCORRENCIA is fixed at 0; only the consultation type varies by caller.
    q.SQL.setText(
        "INSERT INTO MERIX_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, DATA_CRIACAO,"
        " TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, NOME_ARQUIVO, ARQUIVO)"
        " VALUES (MERIX_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, SYSDATE, :TIPO, 0, :HISTORICO, USER,"
        " :NOME_ARQUIVO, :ARQUIVO)");
    q.ParamByName("CLIENTE").AsFloat(codigoCliente);
    q.ParamByName("TIPO").AsString(tipoConsulta);
    q.ParamByName("HISTORICO").AsString(historico);
    q.ParamByName("NOME_ARQUIVO").AsString(nomeArquivo);
    q.ParamByName("ARQUIVO").AsString(arquivo);
    q.ExecSQL();
}

// Adds a row to the block history and does nothing else here: no client column is updated, and
// each call adds another row, even for a client that already has one.
void InsereBloqueioSefazCliente(double codigoCliente) {
    db::Query b("Data_Base");
    b.SQL.setText(
        "INSERT INTO MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE,"
        " USUARIO, TIPO_MOTIVO) VALUES (MERIX_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE,"
        " 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CLIENTE, USER, 7)");
    b.ParamByName("CLIENTE").AsFloat(codigoCliente);
    b.ExecSQL();
}

// The company's parameters may name a sequence of their own, so companies can number their orders
// apart from each other.
double ProximoNumeroPedido(double codigoEmpresa) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT SQ_PEDIDO FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("CODIGO_EMPRESA").AsFloat(codigoEmpresa);
    q.Open();
    std::string sequencia = q.Eof() ? std::string() : q.Fields(0).AsString();
    // Covers both a company without a parameter row and one whose sequence name is empty.
    // Companies that end up here share one sequence, so their numbers interleave: one may get 101
    // and the next 102.
    if (sequencia.empty()) sequencia = "Merix_Ven.SQ_Pedido";
    return U_MERIX::ProximoSequencial(sequencia);
}

}  // namespace pedido
