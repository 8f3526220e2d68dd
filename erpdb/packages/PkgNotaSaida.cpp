#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgNotaSaida(db::Registry& reg) {
    // The company's billing date: the issue date of its latest issued invoice; null for a company
    // that has none.
    reg.add(function("MERIX_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", db::FieldType::DateTime,
                     {in("P_CODIGO_EMPRESA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("EMPRESA", a[0]);
                         return queryValue(conn,
                                           "select max(trunc(n.data_emissao)) from merix_mat.nota_saida n"
                                           " where n.codigo_empresa = :EMPRESA and n.situacao in ('G', 'I')",
                                           &p);
                     }));
    // The description of a fleet vehicle; null for an unknown code.
    reg.add(function("MERIX_FRO.DESCRICAO_EQUIPAMENTO", db::FieldType::String, {in("P_CODIGO_EQUIPAMENTO", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("CODIGO", a[0]);
                         return queryValue(conn,
                                           "select descricao from merix_fro.equipamento where codigo_equipamento = :CODIGO",
                                           &p);
                     }));
}

}  // namespace erpdb::packages
