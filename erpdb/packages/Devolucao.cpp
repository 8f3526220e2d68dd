// Functions of the entry invoices that the return print statements call.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// One column of the entry invoice; Null when there is no such invoice, 0 when the column is Null.
db::Routine entryColumn(const std::string& name, db::FieldType type, const std::string& column) {
    return function(name, type, {in("P_SEQUENCIAL_NOTA_ENTRADA", db::FieldType::Float)},
                    [column](db::Connection& conn, std::vector<db::Value>& a) {
                        if (a[0].isNull()) return db::Value();
                        db::ParamList p;
                        p.add("SEQ", a[0]);
                        return queryValue(conn,
                                          "select " + column +
                                              " from merix_mat.nota_entrada where sequencial_nota_entrada = :SEQ",
                                          &p);
                    });
}

}  // namespace

void registerDevolucao(db::Registry& reg) {
    // The nature of operation the entry invoice was booked with, and the return nature the
    // forms name (the same code here).
    reg.add(entryColumn("MERIX_MAT.F_NATUREZA_OPERACAO", db::FieldType::String, "codigo_natureza_operacao"));
    reg.add(entryColumn("MERIX_MAT.NATUREZA_DEVOLUCAO", db::FieldType::String, "codigo_natureza_operacao"));
    reg.add(entryColumn("MERIX_MAT.F_ALIQUOTA_ICMS", db::FieldType::Float, "nvl(aliquota_icms, 0)"));
    reg.add(entryColumn("MERIX_MAT.F_BASE_ICMS", db::FieldType::Float, "nvl(base_icms, 0)"));
    reg.add(entryColumn("MERIX_MAT.F_VALOR_ICMS", db::FieldType::Float, "nvl(valor_icms, 0)"));
    reg.add(entryColumn("MERIX_MAT.F_VALOR_IPI", db::FieldType::Float, "nvl(valor_ipi, 0)"));
    reg.add(entryColumn("MERIX_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", db::FieldType::Float, "nvl(base_icms_substituicao, 0)"));
    reg.add(entryColumn("MERIX_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", db::FieldType::Float, "nvl(valor_icms_substituicao, 0)"));
    // The first lot (by its key) a returned item came back in; Null without lots.
    reg.add(function("MERIX_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", db::FieldType::String,
                     {in("P_ID_DEVOLUCAO_CLIENTE_ITEM", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("ID", a[0]);
                         return queryValue(conn,
                                           "select numero_lote from merix_ven.devolucao_cliente_item_lote "
                                           "where id_devolucao_cliente_item = :ID "
                                           "order by id_devolucao_cliente_item_lote",
                                           &p);
                     }));
}

}  // namespace erpdb::packages
