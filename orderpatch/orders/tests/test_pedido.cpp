// The order vocabulary on the demo orders: item value and weight, both shown-state rules, the
// per-order totals of an order listed once per invoice, and the numbering.
#include <map>
#include <tuple>
#include <type_traits>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/tests/OrdersTest.h"

namespace {

// Sets the text and the company, puts zero in the other parameters and opens the list. The search
// markers stay in the text, where they are plain SQL comments, so the statement runs without a
// condition. Gives back the caller's own query, which lets a test pass the opened list straight
// on; the query must outlive the use of its rows.
db::Query& abreLista(db::Query& q, double empresa) {
    q.SQL.setText(pedido::SqlListaPedidos());
    q.ParamByName("CODIGO_EMPRESA").AsFloat(empresa);
    q.ParamByName("CONSULTA").AsFloat(0);
    q.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO").AsFloat(0);
    q.ParamByName("REGIAO_VENDA").AsFloat(0);
    q.ParamByName("CODIGO_EQUIPE_VENDA").AsFloat(0);
    q.ParamByName("DATA").AsDateTime(db::DateTime{0});
    q.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{0});
    q.Open();
    return q;
}

}  // namespace

class PedidoTest : public OrdersTest {};

// Reads the list once and adds up two columns over its rows. The totals hold only if the rows of
// an order with several invoices share one count and one value between them.
TEST_F(PedidoTest, DemoOrdersShowEveryStateAndCountEachOrderOnce) {
    db::Query q("Data_Base");
    abreLista(q, 2);
    // Keyed by order, so the second row of the order with two invoices overwrites the first: nine
    // rows leave eight entries.
    std::map<double, std::string> estado;
    int linhas = 0;
    double pedidos = 0, valor = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++linhas;
        estado[q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()] = q.FieldByName("SITUACAO_PED").AsString();
        // Nine rows must add up to 8 here, and VALOR_TOTAL_GRID to 8 x 2400 = 19200. Adding
        // VALOR_TOTAL instead would give 21600, since it repeats the whole order's value on each
        // invoice row.
        pedidos += q.FieldByName("QTD_PEDIDOS").AsFloat();
        valor += q.FieldByName("VALOR_TOTAL_GRID").AsFloat();
        // 60 kg of beef at 30.00 is 1800, and 5 boxes of liver at 12 kg each and 10.00 a kg are
        // 600: together 2400.00 and 120 kg.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL").AsFloat(), 2400.0);
        EXPECT_DOUBLE_EQ(q.FieldByName("PESO").AsFloat(), 120.0);
    }
    EXPECT_EQ(linhas, 9);  // the invoiced order has two invoices
    EXPECT_DOUBLE_EQ(pedidos, 8);
    EXPECT_DOUBLE_EQ(valor, 8 * 2400.0);
    std::map<double, std::string> esperado = {
        {51001, "Incompleto"}, {51002, "Pendente"},  {51003, "Aprovado"},  {51004, "Em Expedição"},
        {51005, "Expedido"},   {51006, "Cancelado"}, {51007, "Faturado"}, {51008, "Reprovado"}};
    EXPECT_EQ(estado, esperado);
}

// The list has no ORDER BY of its own: its rows come in its keys' order (numbers descending, an
// order's invoices ascending), and each search condition gives the rows of the whole list that
// meet it, in that order, whichever layer of the statement takes it.
TEST_F(PedidoTest, ListRowsComeInTheListsOrderUnderEverySearchCondition) {
    // One search, stated twice: as SQL text for a marker, and as a column with the text it must
    // hold. The two have to say the same thing, or the expected rows are picked by another rule
    // than the statement's.
    struct Caso {
        double empresa;
        const char* marcador;
        const char* condicao;
        const char* coluna;  // the listed column the condition reads
        std::string valor;
    };
    // Each condition starts with AND because it is spliced into a WHERE that already exists. The
    // one that names PEDIDO.NUMERO_PEDIDO needs a marker where the table PEDIDO is in scope; the
    // others name columns without a table.
    const Caso casos[] = {
        {2, "/*FILTRO*/", " AND CODIGO_CLIENTE= 503", "CODIGO_CLIENTE", "503"},
        {2, "/*FILTRO_SITUACAO*/", " AND (SITUACAO_PED IN ( 'Faturado' ) ) ", "SITUACAO_PED", "Faturado"},
        {2, "/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO = 51007", "NUMERO_PEDIDO", "51007"},
        {1, "/*FILTRO*/", " AND CODIGO_EQUIPE_VENDA= 20", "CODIGO_EQUIPE_VENDA", "20"},
        {1, "/*FILTRO*/", " AND SEQUENCIAL_REGIAO_VENDA= 2", "SEQUENCIAL_REGIAO_VENDA", "2"},
    };
    // Copies a whole result into memory as order number, invoice key and the text of the columns
    // the cases read, so that two results can be compared with ==. A new case's column must be
    // added to the names below, or at() throws when the expected rows are picked.
    auto linhas = [](db::Query& q) {
        std::vector<std::tuple<double, double, std::map<std::string, std::string>>> r;
        for (q.First(); !q.Eof(); q.Next()) {
            std::map<std::string, std::string> v;
            for (const char* c : {"SEQUENCIAL_PEDIDO", "CODIGO_CLIENTE", "SITUACAO_PED", "NUMERO_PEDIDO",
                                  "CODIGO_EQUIPE_VENDA", "SEQUENCIAL_REGIAO_VENDA"})
                v[c] = q.FieldByName(c).AsString();
            // An order without an invoice has a null here. 1e18 puts it after real keys, as Oracle
            // does with nulls in ascending order.
            const db::Value nota = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant();
            r.emplace_back(q.FieldByName("NUMERO_PEDIDO").AsFloat(), nota.isNull() ? 1e18 : nota.asFloat(), v);
        }
        return r;
    };
    // The unfiltered list is the reference: its rows that meet the condition, picked here in C++,
    // must be what the statement returns when it carries the condition itself.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicao);
        db::Query todas("Data_Base");
        const auto lista = linhas(abreLista(todas, c.empresa));
        db::Query q("Data_Base");
        q.SQL.setText(pedido::SqlListaPedidos());
        // The marker has to be replaced after the text is set and before Open.
        U_MERIX::SubstituiTextoSQL(q, c.marcador, c.condicao);
        q.ParamByName("CODIGO_EMPRESA").AsFloat(c.empresa);
        // The same zeros as in abreLista, so the condition is the one difference between the two
        // runs. A parameter added there is needed here too.
        for (const char* p : {"CONSULTA", "SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA"})
            q.ParamByName(p).AsFloat(0);
        q.ParamByName("DATA").AsDateTime(db::DateTime{0});
        q.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{0});
        q.Open();
        const auto achadas = linhas(q);
        // lista is const, so its decltype is a const vector; without the const removed, push_back
        // would not compile.
        std::remove_const_t<decltype(lista)> esperadas;
        for (const auto& l : lista)
            if (std::get<2>(l).at(c.coluna) == c.valor) esperadas.push_back(l);
        // Without this, a condition that matches nothing would pass by comparing two empty lists.
        // For 'Faturado', for example, the two invoice rows of order 51007 are expected.
        EXPECT_FALSE(esperadas.empty());
        // Vector equality covers order and repeated rows as well as content.
        EXPECT_EQ(achadas, esperadas);
        // Compares neighbours in the unfiltered list. Starting at 1 keeps i - 1 in range. Both
        // comparisons are strict, so a row repeated with the same number and invoice fails as
        // well.
        for (size_t i = 1; i < lista.size(); ++i) {
            const auto &a = lista[i - 1], &b = lista[i];
            EXPECT_TRUE(std::get<0>(a) > std::get<0>(b) || (std::get<0>(a) == std::get<0>(b) && std::get<1>(a) < std::get<1>(b)))
                << std::get<0>(a) << " before " << std::get<0>(b);
        }
    }
}

// Both shown-state rules over one table of derived values: the list's and the detail window's
// differ on "Incompleto" (charging-kind count, states F and R) and on shipment (minimum value).
TEST_F(PedidoTest, ShownStateRulesOfTheListAndTheDetailWindow) {
    struct Caso {
        const char* situacao;
        int fechado, itens, expedidos;
        double qtdExpedido, pesoExpedido, valor, minimo;
        int corte, espcob;
        const char* sintegra;
        const char* lista;
        const char* detalhe;
    };
    // Rows worth reading in pairs: with one of two items shipped the list says "Em Expedição" and
    // the detail "Aprovado"; with both shipped and quantity 5, "Expedido" and "Em Expedição". The
    // C row is open and has no items yet stays "Cancelado", so cancellation outranks the
    // incomplete rules; an open F row is spared from them only in the list.
    const Caso casos[] = {
        {"A", 0, 2, 0, 0, 0, 100, 0, 0, 0, "H", "Incompleto", "Incompleto"},
        {"A", 1, 0, 0, 0, 0, 0, 0, 0, 0, "H", "Incompleto", "Incompleto"},  // no items is never shipped
        {"E", 1, 2, 0, 0, 0, 100, 500, 1, 0, "H", "Pendente", "Pendente"},  // automatic cut
        {"E", 1, 2, 0, 0, 0, 100, 500, 0, 1, "H", "", "Incompleto"},        // one kind of the client
        {"A", 1, 2, 2, 0, 0, 100, 0, 0, 0, "H", "Expedido", "Expedido"},   // shipped, quantities 0
        {"A", 1, 2, 1, 5, 0, 100, 0, 0, 0, "H", "Em Expedição", "Aprovado"},
        {"A", 1, 2, 2, 5, 0, 100, 0, 0, 0, "H", "Expedido", "Em Expedição"},
        {"A", 1, 2, 2, 0, 0, 100, 500, 0, 1, "H", "Expedido", "Incompleto"},
        {"A", 1, 2, 0, 0, 0, 100, 0, 0, 0, "N", "Incompleto", "Incompleto"},
        {"F", 0, 2, 0, 0, 0, 100, 0, 0, 0, "H", "Faturado", "Incompleto"},
        {"R", 1, 2, 0, 0, 0, 100, 0, 0, 0, "H", "Reprovado", "Reprovado"},
        {"C", 0, 0, 0, 0, 0, 0, 0, 0, 0, "H", "Cancelado", "Cancelado"},
    };
    // Evaluates both expressions on a single row made from parameters, so no stored order is
    // involved. The aliases are the column names the expressions read: a rule that starts to use
    // another column needs it added here, or the statement fails to parse.
    db::Query q("Data_Base");
    q.SQL.setText("SELECT " + pedido::SqlSituacaoLista() + " LISTA, " + pedido::SqlSituacaoDetalhe() +
                  " DETALHE FROM (SELECT :SITUACAO SITUACAO, :FECHADO FECHADO, :ITENS QUANTIA_ITENS,"
                  " :EXPEDIDOS COUNT_EXPEDIDO, :QTD QUANTIDADE_EXPEDIDO, :PESO QUANTIDADE_PESO, :VALOR VALOR_TOTAL,"
                  " :MINIMO PEDIDO_MINIMO, :CORTE CORTE_AUTOMATICO_PEDIDO, :ESPCOB ESPCOB_CLIENTE, 0 PEDIDO_MIX,"
                  " :SINTEGRA SITUACAO_SINTEGRA FROM DUAL)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " itens " + std::to_string(c.itens) + " -> " + c.lista);
        // Closed first, so that Open below runs the statement again with this case's values.
        q.Close();
        q.ParamByName("SITUACAO").AsString(c.situacao);
        q.ParamByName("FECHADO").AsInteger(c.fechado);
        q.ParamByName("ITENS").AsInteger(c.itens);
        q.ParamByName("EXPEDIDOS").AsInteger(c.expedidos);
        q.ParamByName("QTD").AsFloat(c.qtdExpedido);
        q.ParamByName("PESO").AsFloat(c.pesoExpedido);
        q.ParamByName("VALOR").AsFloat(c.valor);
        q.ParamByName("MINIMO").AsFloat(c.minimo);
        q.ParamByName("CORTE").AsInteger(c.corte);
        q.ParamByName("ESPCOB").AsInteger(c.espcob);
        q.ParamByName("SINTEGRA").AsString(c.sintegra);
        q.Open();
        EXPECT_EQ(q.FieldByName("LISTA").AsString(), c.lista);
        EXPECT_EQ(q.FieldByName("DETALHE").AsString(), c.detalhe);
    }
}

// Item value and weight: shipped and not, unit and weight items, priced by kg or by unit.
TEST_F(PedidoTest, ItemValueAndWeight) {
    struct Caso {
        const char* tipo;
        const char* unidadePeso;
        int expedido;
        double quantidade, qtdExpedido, pesoExpedido, pesoMedio, unitario;
        double valor, peso;
    };
    // The last row ships 4 of 5 boxes: its value follows the shipped units, 4 x 10 = 40, while its
    // weight, with no shipped weight recorded, is still 5 x 12 = 60.
    const Caso casos[] = {
        {"P", "KG", 0, 10.5, 0, 0, 0, 3.333, 35.0, 10.5},       // 34.9965 rounds to 35.00
        {"P", "KG", 1, 10, 0, 9.8, 0, 2, 19.6, 9.8},            // the shipped weight
        {"P", "KG", 1, 10, 0, 0, 0, 2, 20, 10},                 // shipped without weight: the quantity
        {"U", "KG", 0, 5, 0, 0, 0, 10, 600, 60},                // 5 boxes x 12 kg (product) x 10
        {"U", "KG", 0, 5, 0, 0, 11, 10, 550, 55},               // the average stock weight first
        {"U", "KG", 1, 5, 0, 58, 0, 10, 580, 58},
        {"U", "CX", 0, 5, 0, 0, 0, 10, 50, 60},                 // priced per unit
        {"U", "CX", 1, 5, 4, 0, 0, 10, 40, 60},                 // shipped units
    };
    exec("UPDATE MERIX_VEN.PRODUTO SET CODIGO_UNIDADE_PESO = 'KG' WHERE SEQUENCIAL_PRODUTO = 3");
    db::Query q("Data_Base");
    q.SQL.setText("SELECT " + pedido::SqlValorItem() + " VALOR, " + pedido::SqlPesoItem() +
                  " PESO FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR"
                  " WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND IT.SEQUENCIAL_ITEM_PEDIDO = 900");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.unidadePeso + " expedido " + std::to_string(c.expedido));
        // The cases share the key 900, so the previous case's item has to go before the next
        // insert; on the first pass there is nothing to delete.
        owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 900");
        // The unit that decides between pricing by kg and by box belongs to the product, not to
        // the item, so it is changed on product 3 for each case.
        owner->exec(std::string("UPDATE MERIX_VEN.PRODUTO SET CODIGO_UNIDADE_PESO = '") + c.unidadePeso +
                    "' WHERE SEQUENCIAL_PRODUTO = 3");
        db::ParamList p;
        p.add("TIPO", db::Value(std::string(c.tipo)));
        p.add("EXP", db::Value(int64_t(c.expedido)));
        p.add("QTD", db::Value(c.quantidade));
        p.add("QEXP", db::Value(c.qtdExpedido));
        p.add("PEXP", db::Value(c.pesoExpedido));
        p.add("PMED", db::Value(c.pesoMedio));
        p.add("UNIT", db::Value(c.unitario));
        owner->execute("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                       " TIPO_UNIDADE_MEDIDA, QUANTIDADE, EXPEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                       " PESO_MEDIO_ESTOQUE, VALOR_UNITARIO) VALUES (900, 51001, 3, :TIPO, :QTD, :EXP, :QEXP, :PEXP,"
                       " :PMED, :UNIT)",
                       &p);
        q.Close();
        q.Open();
        // The tolerance absorbs binary noise in products such as 9.8 x 2, yet is far too small to
        // let an unrounded 34.9965 pass for 35.00.
        EXPECT_NEAR(q.FieldByName("VALOR").AsFloat(), c.valor, 1e-9);
        EXPECT_NEAR(q.FieldByName("PESO").AsFloat(), c.peso, 1e-9);
    }
}

// Each call draws a real number from the sequence, so the a + 1 check relies on nothing else
// drawing in between. It also shows that a null name falls back to the sequence company 1 uses.
TEST_F(PedidoTest, NumberingFromTheCompanySequenceElseTheDefault) {
    exec("UPDATE MERIX_VEN.PARAMETROS SET SQ_PEDIDO = NULL WHERE CODIGO_EMPRESA = 2");
    const double a = pedido::ProximoNumeroPedido(2);
    EXPECT_EQ(pedido::ProximoNumeroPedido(1), a + 1);  // company 1 names the same sequence
    exec("UPDATE MERIX_VEN.PARAMETROS SET SQ_PEDIDO = 'MERIX_VEN.SQ_NAO_EXISTE' WHERE CODIGO_EMPRESA = 2");
    // A try block rather than EXPECT_THROW, because the message itself is checked. ADD_FAILURE
    // makes the test fail if the call returns a number instead of throwing.
    try {
        pedido::ProximoNumeroPedido(2);
        ADD_FAILURE() << "a missing sequence numbered an order";
    } catch (const std::exception& e) {
        // The words the clerk knows, then the database's own reason for support.
        EXPECT_EQ(std::string(e.what()), "Sequence MERIX_VEN.SQ_NAO_EXISTE não existe!\nMotivo: ORA-02289: sequence does not exist");
    }
}

TEST(PedidoTrunca, TruncatesTowardsZeroWithoutTheRepresentationError) {
    struct Caso {
        int casas;
        double valor, esperado;
    };
    // 0.29 x 100 is 28.999999999999996 in a double, so a bare truncation would give 0.28; 0.29 is
    // expected. -1.23456789 must give -1.2345, where rounding down would give -1.2346, and 9.99
    // with no places gives 9, not 10.
    const Caso casos[] = {
        {4, 2.675, 2.675}, {4, 2.67499, 2.6749}, {4, 1.23456789, 1.2345}, {4, -1.23456789, -1.2345},
        {2, 0.29, 0.29},   {2, 1.005, 1.0},      {4, 0, 0},               {0, 9.99, 9},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(pedido::TruncaCasas(c.casas, c.valor), c.esperado) << c.valor;
}
