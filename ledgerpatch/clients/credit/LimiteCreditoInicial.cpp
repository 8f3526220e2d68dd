/*
 * Writes the opening credit request as a single INSERT fed from the client dataset, leaving key,
 * date and user to the database.
 */
#include "ledgerpatch/clients/credit/LimiteCreditoInicial.h"

namespace limite_credito {

void InsereLimiteInicial(db::Dataset& cliente) {
    db::Query q("Data_base");
    q.SQL.Add(
        "INSERT INTO MERIX_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, "
        "VALOR_SOLICITADO, SITUACAO, MOTIVO, ORIGEM) VALUES (MERIX_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL, :CODIGO_CLIENTE, "
        "SYSDATE, USER, :VALOR_SOLICITADO, :SITUACAO, :MOTIVO, :ORIGEM)");
    // Both values come from the dataset's current row, so the caller has to have `cliente` on the
    // right record.
    q.ParamByName("CODIGO_CLIENTE").AsVariant(cliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("VALOR_SOLICITADO").AsVariant(cliente.FieldByName("LIMITE_CREDITO_AJUSTADO").AsVariant());
    q.ParamByName("SITUACAO").AsString("P");
    q.ParamByName("MOTIVO").AsString("LIMITE DE CRÉDITO INICIAL");
    q.ParamByName("ORIGEM").AsString("EN");
    q.ExecSQL();
}

}  // namespace limite_credito
