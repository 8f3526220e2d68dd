// The function the certificate forms call for a fleet vehicle's description
// (MERIX_FRO.DESCRICAO_EQUIPAMENTO).
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgCertificados(db::Registry& reg) {
    // The vehicle's description; null for an unknown or missing code.
    reg.add(function("MERIX_FRO.DESCRICAO_EQUIPAMENTO", db::FieldType::String,
                     {in("P_CODIGO_EQUIPAMENTO", db::FieldType::Float)}, [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("CODIGO", a[0]);
                         return queryValue(conn,
                                           "select descricao from merix_fro.equipamento where codigo_equipamento = :CODIGO", &p);
                     }));
}

}  // namespace erpdb::packages
