// MERIX_AGR.PKG_CPR: what the agribusiness credit needs of the guarantee products.
#include "erpdb/packages/Packages.h"

#include <cmath>

namespace erpdb::packages {

void registerPkgCpr(db::Registry& reg) {
    // A value as a quantity of the guarantee product: the value over the product's price in force
    // on the base date (its newest price up to that day), rounded to whole units; 0 when the
    // product has no price by then.
    reg.add(function("MERIX_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE", db::FieldType::Float,
                     {in("P_ID_CULTURA", db::FieldType::Float), in("P_VALOR", db::FieldType::Float),
                      in("P_DATA_BASE", db::FieldType::DateTime)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull() || a[1].isNull()) return db::Value(0.0);
                         db::ParamList p;
                         p.add("CULTURA", a[0]);
                         p.add("DATA_BASE", a[2]);
                         const db::Value preco = queryValue(
                             conn,
                             "select p.preco from merix_agr.cultura_preco p where p.id_cultura = :CULTURA"
                             " and p.data = (select max(q.data) from merix_agr.cultura_preco q"
                             " where q.id_cultura = :CULTURA and q.data <= nvl(:DATA_BASE, sysdate))",
                             &p);
                         if (preco.isNull() || preco.asFloat() == 0) return db::Value(0.0);
                         return db::Value(double(std::llround(a[1].asFloat() / preco.asFloat())));
                     }));
}

}  // namespace erpdb::packages
