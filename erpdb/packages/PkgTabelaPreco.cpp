// The price-table package the price release reads (MERIX_VEN.PKG_TABELA_PRECO) and the company
// permission function of the company boxes (MERIX.PERMISSAO_EMPRESA).
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgTabelaPreco(db::Registry& reg) {
    // The lowest price a product may be sold at in a table: the table's item price, the item of
    // the given condition first for a table priced by condition. Null when the table has no item
    // for the product. Line, region and agent take part in the real package's exceptions, which
    // this installation does not keep.
    reg.add(function("MERIX_VEN.PKG_TABELA_PRECO.PRECO_MINIMO", db::FieldType::Float,
                     {in("P_SEQUENCIAL_TABELA_PRECO", db::FieldType::Float), in("P_SEQUENCIAL_PRODUTO", db::FieldType::Float),
                      inOptional("P_CODIGO_EMPRESA"), inOptional("P_CODIGO_CLIENTE"),
                      inOptional("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), inOptional("P_DATA"),
                      inOptional("P_SEQUENCIAL_LINHA"), inOptional("P_SEQUENCIAL_REGIAO_VENDA"),
                      inOptional("P_CODIGO_REPRESENTANTE")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull() || a[1].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("TABELA", a[0]);
                         p.add("PRODUTO", a[1]);
                         p.add("CONDICAO", a[4].isNull() ? db::Value(0.0) : a[4]);
                         return queryValue(conn,
                                           "select i.preco from merix_ven.item_preco i"
                                           " where i.sequencial_tabela_preco = :TABELA"
                                           "   and i.sequencial_produto = :PRODUTO"
                                           " order by case when i.sequencial_condicao_pagamento = :CONDICAO"
                                           " then 0 else 1 end, i.sequencial_item_preco",
                                           &p);
                     }));

    // 1 when the connected user may work with the company, else 0.
    reg.add(function("MERIX.PERMISSAO_EMPRESA", db::FieldType::Integer, {in("P_CODIGO_EMPRESA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull()) return db::Value(int64_t(0));
                         db::ParamList p;
                         p.add("EMPRESA", a[0]);
                         db::Value n = queryValue(conn,
                                                  "select count(*) from merix.usuario_empresa"
                                                  " where username = user and codigo_empresa = :EMPRESA",
                                                  &p);
                         return db::Value(int64_t(!n.isNull() && n.asInt() > 0 ? 1 : 0));
                     }));
}

}  // namespace erpdb::packages
