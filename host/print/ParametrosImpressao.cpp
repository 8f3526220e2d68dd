/*
 * Looks up one company's certificate parameters through the caller's query, which is closed again
 * afterwards; without a row the caller's struct stays as it was.
 */
#include "host/print/ParametrosImpressao.h"

namespace host {

bool LeParametrosImpressao(db::Query& q, long long empresa, ParametrosImpressao& p, bool informaSif) {
    q.Close();
    q.ParamByName("CODIGO_EMPRESA").AsVariant(db::Value(empresa));
    q.Open();
    const bool achou = !q.Eof();
    if (achou) {
        p.serie = q.FieldByName("SERIE").AsString();
        p.graus = q.FieldByName("GRAUS").AsString();
        p.vias = static_cast<int>(q.FieldByName("VIAS").AsInteger());
        // The flag is tested first, so a query without the INFORMAR_NUMERO_SIF column is never
        // asked for it.
        p.informaSif = informaSif && !q.FieldByName("INFORMAR_NUMERO_SIF").IsNull() &&
                       q.FieldByName("INFORMAR_NUMERO_SIF").AsInteger() == 1;
    }
    q.Close();
    return achou;
}

}  // namespace host
