// What the order item window and its save rules ask of the sales packages: the price row of a
// product in a price table (MERIX_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO, with its releases, FIFO
// campaign, agreement and base table), the table price of the commission composition, the
// proposed commission, the factor quantity, the sales quota, the commercial stock of the second
// stock version and the gross weight of a quantity.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

const std::vector<std::pair<std::string, db::FieldType>> kColunasPreco = {
    {"VENDA_LIBERADA", db::FieldType::Float},        {"PRECO_FIFO", db::FieldType::Float},
    {"PRECO_TABELA", db::FieldType::Float},          {"PRECO_MINIMO", db::FieldType::Float},
    {"PRECO_MINIMO_TABELA", db::FieldType::Float},   {"PRECO_LIBERADO", db::FieldType::Float},
    {"PRECO_ACORDO", db::FieldType::Float},          {"PRECO_BASE", db::FieldType::Float},
    {"PRECO_PROMOCAO", db::FieldType::Float},        {"PRECO_MAXIMO", db::FieldType::Float},
    {"PESO_MINIMO_NEGOCIADO", db::FieldType::Float}, {"TABELA_PRECO_BASE", db::FieldType::Float},
    {"SEQUENCIAL_PRODUTO_BASE", db::FieldType::Float}, {"NUMERO_TABELA_BASE", db::FieldType::String},
};

double numero(const db::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }

// The table's item of the product, the item of the given condition first.
const char* kItemPreco =
    "SELECT I.PRECO, I.PRECO_MINIMO, I.PRECO_MAXIMO, I.PRECO_PROMOCAO, I.PRECO_ACORDO, I.PESO_MINIMO_NEGOCIADO,"
    " I.VENDA_LIBERADA FROM MERIX_VEN.ITEM_PRECO I"
    " WHERE I.SEQUENCIAL_TABELA_PRECO = :TABELA AND I.SEQUENCIAL_PRODUTO = :PRODUTO"
    " ORDER BY CASE WHEN I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO THEN 0 ELSE 1 END, I.SEQUENCIAL_ITEM_PRECO";

}  // namespace

void registerPkgItemPedido(db::Registry& reg) {
    // Arguments: table, product, company, client, payment condition, date, product line, sales
    // region, agent, payment species, commercial section, weight, planned quantity, order item,
    // FIFO campaign. No row when the table has no item for the product.
    db::TableFunction preco;
    preco.name = "MERIX_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO";
    preco.columns = kColunasPreco;
    preco.body = [](db::Connection& conn, const std::vector<db::Value>& a) {
        std::vector<std::vector<db::Value>> linhas;
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : db::Value(); };
        if (arg(0).isNull() || arg(1).isNull()) return linhas;
        db::ParamList p;
        p.add("TABELA", arg(0));
        p.add("PRODUTO", arg(1));
        p.add("CONDICAO", arg(4).isNull() ? db::Value(0.0) : arg(4));
        auto item = conn.execute(kItemPreco, &p);
        if (!item->next()) return linhas;
        const double tabela = numero(item->value(0));
        const double minimo = item->value(1).isNull() ? tabela : numero(item->value(1));
        double pesoMinimo = numero(item->value(5));
        const double vendaLiberada = numero(item->value(6));

        // A release for this item first, then one for the client, then a general one; only
        // releases valid on the date count.
        db::ParamList l;
        l.add("PRODUTO", arg(1));
        l.add("TABELA", arg(0));
        l.add("EMPRESA", arg(2));
        l.add("CLIENTE", arg(3));
        l.add("DATA", arg(5));
        l.add("ITEM", arg(13));
        auto lib = conn.execute(
            "SELECT L.PRECO_LIBERADO, L.PESO_MINIMO_LIBERACAO FROM MERIX_VEN.LIBERACAO_PRECO L"
            " WHERE L.SEQUENCIAL_PRODUTO = :PRODUTO AND NVL(L.SEQUENCIAL_TABELA_PRECO, :TABELA) = :TABELA"
            " AND (:EMPRESA IS NULL OR L.CODIGO_EMPRESA = :EMPRESA)"
            " AND (L.CODIGO_CLIENTE IS NULL OR L.CODIGO_CLIENTE = :CLIENTE)"
            " AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL OR L.SEQUENCIAL_ITEM_PEDIDO = :ITEM)"
            " AND (:DATA IS NULL OR L.DATA_VENCIMENTO_FINAL IS NULL OR TRUNC(:DATA) <= L.DATA_VENCIMENTO_FINAL)"
            " AND NVL(L.PRECO_LIBERADO, 0) > 0"
            " ORDER BY CASE WHEN L.SEQUENCIAL_ITEM_PEDIDO IS NOT NULL THEN 0 WHEN L.CODIGO_CLIENTE IS NOT NULL THEN 1"
            " ELSE 2 END, L.ID_LIBERACAO_PRECO DESC",
            &l);
        double liberado = 0;
        if (lib->next()) {
            liberado = numero(lib->value(0));
            if (!lib->value(1).isNull()) pesoMinimo = numero(lib->value(1));
        }

        double fifo = 0;
        if (numero(arg(14)) > 0) {
            db::ParamList f;
            f.add("CAMPANHA", arg(14));
            f.add("PRODUTO", arg(1));
            fifo = numero(queryValue(conn,
                                     "SELECT PRECO_FIFO FROM MERIX_VEN.CAMPANHA_FIFO_ITEM"
                                     " WHERE ID_CAMPANHA_FIFO = :CAMPANHA AND SEQUENCIAL_PRODUTO = :PRODUTO",
                                     &f));
        }

        // A table derived from a base table carries the base table's price of the product.
        db::ParamList b;
        b.add("TABELA", arg(0));
        auto base = conn.execute(
            "SELECT T.SEQUENCIAL_TABELA_BASE, B.NUMERO_TABELA FROM MERIX_VEN.TABELA_PRECO T, MERIX_VEN.TABELA_PRECO B"
            " WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA AND B.SEQUENCIAL_TABELA_PRECO(+) = T.SEQUENCIAL_TABELA_BASE",
            &b);
        db::Value tabelaBase(0.0), produtoBase, numeroBase;
        double precoBase = 0;
        if (base->next() && !base->value(0).isNull()) {
            tabelaBase = base->value(0);
            numeroBase = base->value(1);
            db::ParamList pb;
            pb.add("TABELA", tabelaBase);
            pb.add("PRODUTO", arg(1));
            pb.add("CONDICAO", arg(4).isNull() ? db::Value(0.0) : arg(4));
            auto ib = conn.execute(kItemPreco, &pb);
            if (ib->next()) {
                produtoBase = arg(1);
                precoBase = numero(ib->value(0));
            }
        }

        linhas.push_back({db::Value(vendaLiberada), db::Value(fifo), db::Value(tabela), db::Value(minimo),
                          db::Value(minimo), db::Value(liberado), db::Value(numero(item->value(4))), db::Value(precoBase),
                          db::Value(numero(item->value(3))), db::Value(numero(item->value(2))), db::Value(pesoMinimo),
                          tabelaBase, produtoBase, numeroBase});
        return linhas;
    };
    reg.add(std::move(preco));

    // The table's price of the product (the commission composition "O" compares with it).
    reg.add(function("MERIX_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", db::FieldType::Float,
                     {in("P_SEQUENCIAL_TABELA_PRECO", db::FieldType::Float), in("P_SEQUENCIAL_PRODUTO", db::FieldType::Float),
                      inOptional("P_SEQUENCIAL_LINHA"), inOptional("P_SEQUENCIAL_CONDICAO_PAGAMENTO"),
                      inOptional("P_CODIGO_CLIENTE"), inOptional("P_SEQUENCIAL_REGIAO_VENDA")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("TABELA", a[0]);
                         p.add("PRODUTO", a[1]);
                         p.add("CONDICAO", a[3].isNull() ? db::Value(0.0) : a[3]);
                         return queryValue(conn, kItemPreco, &p);
                     }));

    // The commission percent proposed for an item: the agent's commission type's percent; null
    // when the agent has no type or the type no percent.
    reg.add(function("MERIX_VEN.PKG_PEDIDO.COMISSAO", db::FieldType::Float,
                     {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Float), inOptional("P_SEQUENCIAL_PRODUTO"),
                      inOptional("P_SEQUENCIAL_TABELA_PRECO")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("PEDIDO", a[0]);
                         return queryValue(conn,
                                           "SELECT T.PERCENTUAL FROM MERIX_VEN.PEDIDO P, MERIX_FIN.REPRESENTANTE R,"
                                           " MERIX_FIN.TIPO_COMISSAO T WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO"
                                           " AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
                                           " AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO",
                                           &p);
                     }));

    // The factor quantity a price that varies by the units sold is looked up by: the quantity in
    // whole units sold (at least 0).
    reg.add(function("MERIX_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", db::FieldType::Float,
                     {inOptional("P_SEQUENCIAL_TABELA_PRECO"), inOptional("P_SEQUENCIAL_PRODUTO"), inOptional("P_QUANTIDADE")},
                     [](db::Connection&, std::vector<db::Value>& a) {
                         const double q = numero(a[2]);
                         return db::Value(q > 0 ? q : 0.0);
                     }));

    // The sales quota left of a product: a FIFO campaign's own quantity when one is given, else
    // what the latest quota up to the date allocates to the sales region, less what it sold.
    reg.add(function("MERIX_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA", db::FieldType::Float,
                     {inOptional("P_CODIGO_EMPRESA"), inOptional("P_SEQUENCIAL_PRODUTO"),
                      inOptional("P_SEQUENCIAL_REGIAO_VENDA"), inOptional("P_SEQUENCIAL_SETOR_VENDA"), inOptional("P_DATA"),
                      inOptional("P_ID_CAMPANHA_FIFO")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("PRODUTO", a[1]);
                         if (numero(a[5]) > 0) {
                             p.add("CAMPANHA", a[5]);
                             return db::Value(numero(queryValue(
                                 conn,
                                 "SELECT QUANTIDADE_DISPONIVEL FROM MERIX_VEN.CAMPANHA_FIFO_ITEM"
                                 " WHERE ID_CAMPANHA_FIFO = :CAMPANHA AND SEQUENCIAL_PRODUTO = :PRODUTO",
                                 &p)));
                         }
                         p.add("REGIAO", a[2]);
                         p.add("DATA", a[4]);
                         return db::Value(numero(queryValue(
                             conn,
                             "SELECT SUM(NVL(R.QUANTIDADE_INICIAL, 0) + NVL(R.QUANTIDADE_REALOCADA, 0) - NVL(R.VENDIDO, 0))"
                             " FROM MERIX_VEN.DISPONIBILIDADE_VENDA V, MERIX_VEN.DISPONIBILIDADE_PRODUTO D,"
                             " MERIX_VEN.DISPONIBILIDADE_REGIAO R"
                             " WHERE D.ID_DISPONIBILIDADE_VENDA = V.ID_DISPONIBILIDADE_VENDA"
                             " AND R.ID_DISPONIBILIDADE_PRODUTO = D.ID_DISPONIBILIDADE_PRODUTO"
                             " AND D.SEQUENCIAL_PRODUTO = :PRODUTO AND R.SEQUENCIAL_REGIAO_VENDA = :REGIAO"
                             " AND V.DATA_DISPONIBILIDADE = (SELECT MAX(V2.DATA_DISPONIBILIDADE)"
                             " FROM MERIX_VEN.DISPONIBILIDADE_VENDA V2 WHERE :DATA IS NULL OR V2.DATA_DISPONIBILIDADE <= :DATA)",
                             &p)));
                     }));

    // The gross weight of a quantity of a product: the product's gross weight per unit times the
    // units (the shipped units when given, else the quantity); 0 when the product has none.
    reg.add(function("MERIX_VEN.PESO_BRUTO_PRODUTO", db::FieldType::Float,
                     {in("P_SEQUENCIAL_PRODUTO", db::FieldType::Float), inOptional("P_QUANTIDADE"), inOptional("P_PESO"),
                      inOptional("P_QUANTIDADE_EXPEDIDO")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("PRODUTO", a[0]);
                         const double bruto = numero(
                             queryValue(conn, "SELECT PESO_BRUTO FROM MERIX_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO", &p));
                         const double unidades = numero(a[3]) > 0 ? numero(a[3]) : numero(a[1]);
                         return db::Value(bruto * unidades);
                     }));

    // The second stock version's commercial stock: the same balance as the first, by warehouse.
    db::TableFunction comercial;
    comercial.name = "MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL";
    comercial.columns = {{"CODIGO_MATERIAL", db::FieldType::Float},
                         {"SEQUENCIAL_PRODUTO", db::FieldType::Float},
                         {"QUANTIDADE_DISPONIVEL", db::FieldType::Float},
                         {"PESO_DISPONIVEL", db::FieldType::Float}};
    comercial.body = [](db::Connection& conn, const std::vector<db::Value>& a) {
        std::vector<std::vector<db::Value>> linhas;
        if (a.size() < 3) return linhas;
        // Summed over the companies, per product (the balance rows come ordered by product).
        for (const auto& s : SaldoDisponivel(conn, a[1], a[2], a.size() > 3 ? a[3] : db::Value())) {
            if (linhas.empty() || linhas.back()[1].asFloat() != s[1].asFloat())
                linhas.push_back({s[0], s[1], db::Value(0.0), db::Value(0.0)});
            auto& l = linhas.back();
            l[2] = db::Value(l[2].asFloat() + s[12].asFloat());
            l[3] = db::Value(l[3].asFloat() + s[11].asFloat());
        }
        return linhas;
    };
    reg.add(std::move(comercial));
}

}  // namespace erpdb::packages
