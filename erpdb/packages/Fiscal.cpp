// Small functions of the sales and fiscal schemas that the invoice statements call.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {


// One column of the invoice, 0 when Null, Null when there is no such invoice.
db::Routine invoiceAmount(const std::string& name, const std::string& column) {
    // The four amount functions registered further down share this body and differ only in name
    // and column. The lambda captures column by value because the routine is called long after
    // this function has returned and its parameters are gone.
    return function(name, db::FieldType::Float, {in("P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float)},
                    [column](db::Connection& conn, std::vector<db::Value>& a) {
                        if (a[0].isNull()) return db::Value();
                        db::ParamList p;
                        p.add("SEQ", a[0]);
                        // A count yields a row even when nothing matches, so a missing invoice
                        // arrives here as 0 and is answered with Null, which keeps it apart from
                        // an invoice whose amount is 0.
                        db::Value exists = queryValue(
                            conn, "select count(*) from merix_mat.nota_saida where sequencial_nota_saida = :SEQ", &p);
                        if (exists.asInt() == 0) return db::Value();
                        // A bind parameter can carry a value but not a column name, so the column
                        // is joined into the statement text; pass only fixed column names, as the
                        // registrations below do. The invoice number stays bound, and the same
                        // parameter list serves both statements.
                        return queryValue(conn,
                                          "select nvl(" + column +
                                              ", 0) from merix_mat.nota_saida where sequencial_nota_saida = :SEQ",
                                          &p);
                    });
}

}  // namespace

// Adds the routines to the registry; no statement runs until one of them is called. The bodies
// read their arguments by position, so the order of each parameter list has to match the indexes
// a[0], a[1] and a[2] used in its body.
void registerFiscal(db::Registry& reg) {
    // 1-based position of the searched text (second) inside the text (first), as the statements
    // call it (MERIX.POS(T.NUMERO_TITULO,'-')); 0 when absent.
    reg.add(function("MERIX.POS", db::FieldType::Integer,
                     {in("P_TEXTO", db::FieldType::String), in("P_PROCURADO", db::FieldType::String)},
                     [](db::Connection&, std::vector<db::Value>& a) {
                         // A Null text or a Null searched text gives Null, which is distinct from
                         // the 0 returned when the text is simply not found.
                         if (a[0].isNull() || a[1].isNull()) return db::Value();
                         auto at = a[0].asString().find(a[1].asString());
                         // find counts from 0 and SQL positions from 1: for '12345-1' and '-',
                         // find gives 5 and the result is 6. The npos test has to come before the
                         // addition, since npos is not a position.
                         return db::Value(at == std::string::npos ? 0 : int64_t(at) + 1);
                     }));

    // A state registration as the forms print it: digits only for a person or an exempt company;
    // São Paulo's twelve digits as 999.999.999.999; other states as stored.
    reg.add(function("MERIX.FORMATA_RG_INSCRICAO", db::FieldType::String,
                     {in("P_INSCRICAO", db::FieldType::String), in("P_TIPO_PESSOA", db::FieldType::String),
                      in("P_UF", db::FieldType::String)},
                     [](db::Connection&, std::vector<db::Value>& a) {
                         if (a[0].isNull()) return db::Value();
                         std::string ie = a[0].asString();
                         std::string digits;
                         // The digits are gathered up front because both the person branch and the
                         // São Paulo test use them; the text in ie keeps its own punctuation.
                         for (char c : ie)
                             if (c >= '0' && c <= '9') digits += c;
                         // Any type other than exactly "J" counts as a person here, a lower-case
                         // "j" included, whereas ISENTO and the state are matched in any case.
                         // ISENTO is returned as stored, since it has no digits and would
                         // otherwise end up Null, like any person's registration without digits.
                         if (a[1].asString() != "J" || upper(ie) == "ISENTO")
                             return upper(ie) == "ISENTO" ? db::Value(ie) : (digits.empty() ? db::Value() : db::Value(digits));
                         if (upper(a[2].asString()) == "SP" && digits.size() == 12)
                             return db::Value(digits.substr(0, 3) + "." + digits.substr(3, 3) + "." + digits.substr(6, 3) +
                                              "." + digits.substr(9, 3));
                         return db::Value(ie);
                     }));

    reg.add(function("MERIX_VEN.CODIGO_NATUREZA", db::FieldType::String,
                     {in("P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("SEQ", a[0]);
                         // A Null invoice number needs no test of its own: the comparison with
                         // Null matches no row, and queryValue turns that into Null.
                         return queryValue(conn,
                                           "select codigo_natureza_operacao from merix_mat.nota_saida "
                                           "where sequencial_nota_saida = :SEQ",
                                           &p);
                     }));

    reg.add(function("MERIX_VEN.DESCRICAO_NATUREZA", db::FieldType::String,
                     {in("P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("SEQ", a[0]);
                         // The join returns a row only if the invoice exists and its code is found
                         // in natureza_operacao; otherwise the description is Null.
                         return queryValue(conn,
                                           "select n.descricao from merix_mat.nota_saida s, merix_fis.natureza_operacao n "
                                           "where s.sequencial_nota_saida = :SEQ "
                                           "and n.codigo_natureza_operacao = s.codigo_natureza_operacao",
                                           &p);
                     }));

    // The number of the export contract an invoice's order is under, Null when it has none.
    reg.add(function("MERIX_PCP.NUMERO_CONTRATO", db::FieldType::String,
                     {in("P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("SEQ", a[0]);
                         // The path runs from invoice to order to contract with inner joins, so a
                         // break at any link, such as an order without id_contrato, gives Null.
                         return queryValue(conn,
                                           "select c.numero_contrato from merix_mat.nota_saida n, merix_ven.pedido pe, "
                                           "merix_pcp.contrato c where n.sequencial_nota_saida = :SEQ "
                                           "and pe.sequencial_pedido = n.sequencial_pedido "
                                           "and c.id_contrato = pe.id_contrato",
                                           &p);
                     }));
    // An index's value in force on a day: its value of that day or of the last day before it
    // that has one (MERIX_FIN.VALOR_INDICE); Null when there is none.
    reg.add(function("MERIX_FIN.VALOR_INDICE", db::FieldType::Float,
                     {in("P_CODIGO_INDICE", db::FieldType::Float), in("P_DATA", db::FieldType::DateTime)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull() || a[1].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("INDICE", a[0]);
                         p.add("DATA", a[1]);
                         // The inner query finds the latest date not after the requested day, and
                         // the outer one reads the value stored on it. With values on 1 and 5
                         // March, 7 March gets the one of the 5th and 3 March the one of the 1st.
                         // Both levels filter by index, as another index's later date would leave
                         // the outer query without a row.
                         return queryValue(conn,
                                           "select v.valor from merix_fin.valor_indice v where v.codigo_indice = :INDICE "
                                           "and v.data = (select max(u.data) from merix_fin.valor_indice u "
                                           "where u.codigo_indice = :INDICE and u.data <= trunc(:DATA))",
                                           &p);
                     }));
    reg.add(invoiceAmount("MERIX_FIS.BASE_ICMS", "base_icms"));
    reg.add(invoiceAmount("MERIX_FIS.VALOR_ICMS", "imposto_icms"));
    reg.add(invoiceAmount("MERIX_FIS.BASE_ICMS_SUBSTITUICAO", "base_icms_substituicao"));
    reg.add(invoiceAmount("MERIX_FIS.VALOR_ICMS_SUBSTITUICAO", "imposto_icms_substituicao"));

    // The invoice's ICMS rate: the highest rate of its typed items (stand-alone invoices), else of
    // its billed items; 0 without items.
    reg.add(function("MERIX_FIS.ALIQUOTA_ICMS", db::FieldType::Float, {in("P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("SEQ", a[0]);
                         // The billed items count only when the typed items' maximum is Null,
                         // meaning there are none or none has a rate. A typed rate of 0 therefore
                         // wins over a billed 18, while typed rates of 7 and 18 give 18. Selecting
                         // from dual always yields a row, so an unknown invoice gives 0, not Null
                         // as with the amounts above.
                         return queryValue(conn,
                                           "select nvl((select max(icms) from merix_mat.item_nota_servico "
                                           "where sequencial_nota_saida = :SEQ), nvl((select max(aliquota_icms) "
                                           "from merix_mat.item_nota_saida where sequencial_nota_saida = :SEQ), 0)) "
                                           "from dual",
                                           &p);
                     }));
    // The IPI of the invoice's typed items; 0 when they carry none.
    reg.add(function("MERIX_FIS.VALOR_IPI", db::FieldType::Float, {in("P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("SEQ", a[0]);
                         // The sum skips Null values and is itself Null over no rows, which nvl
                         // turns into 0; an unknown invoice number therefore gives 0 too, and only
                         // a Null one gives Null.
                         return queryValue(conn,
                                           "select nvl(sum(ipi_valor), 0) from merix_mat.item_nota_servico "
                                           "where sequencial_nota_saida = :SEQ",
                                           &p);
                     }));
}

}  // namespace erpdb::packages
