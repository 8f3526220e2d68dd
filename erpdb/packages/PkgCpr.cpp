// MERIX_AGR.PKG_CPR: what the agribusiness credit needs of the guarantee products.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgCpr(db::Registry& reg) {
    // A value as a quantity of the guarantee product: the value over the product's price in force
    // on the base date (its newest price stamped up to the end of that day), rounded to whole units;
    // 0 when the product has no price by then.
    reg.add(function("MERIX_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE", db::FieldType::Float,
                     {in("P_ID_CULTURA", db::FieldType::Float), in("P_VALOR", db::FieldType::Float),
                      in("P_DATA_BASE", db::FieldType::DateTime)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull() || a[1].isNull()) return db::Value(0.0);
                         db::ParamList p;
                         p.add("CULTURA", a[0]);
                         p.add("VALOR", a[1]);
                         p.add("DATA_BASE", a[2]);
                         // A price stamped at any hour of the base day counts for that day; the
                         // quotient is the engine's decimal one, rounded as its ROUND rounds
                         // (100,10 at 0,20 is 501, not a binary 500,4999...).
                         const db::Value quantidade = queryValue(
                             conn,
                             "select round(:VALOR / p.preco) from merix_agr.cultura_preco p where p.id_cultura = :CULTURA"
                             " and nvl(p.preco, 0) <> 0"
                             " and p.data = (select max(q.data) from merix_agr.cultura_preco q"
                             " where q.id_cultura = :CULTURA and q.data < trunc(nvl(:DATA_BASE, sysdate)) + 1)",
                             &p);
                         return quantidade.isNull() ? db::Value(0.0) : db::Value(quantidade.asFloat());
                     }));
}

}  // namespace erpdb::packages
