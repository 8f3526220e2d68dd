// The functions the certificate forms call: a company's billing date
// (MERIX_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO) and a fleet vehicle's description
// (MERIX_FRO.DESCRICAO_EQUIPAMENTO).
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgCertificados(db::Registry& reg) {
    // The date the company bills on (its parameters' DATA_FATURAMENTO); null when it has none.
    reg.add(function("MERIX_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", db::FieldType::DateTime,
                     {in("P_CODIGO_EMPRESA", db::FieldType::Float)}, [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("EMPRESA", a[0]);
                         return queryValue(conn,
                                           "select data_faturamento from merix_ven.parametros where codigo_empresa = :EMPRESA",
                                           &p);
                     }));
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
