// MERIX_VEN.PKG_PEDIDO: what the card payment-link checkout asks of the sales package. The amount
// to pre-authorise is the order's item value plus the pre-authorisation margin of its charging
// kind, copied onto the order when the link is made.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

db::ParamList orderParam(const db::Value& seq) {
    db::ParamList p;
    p.add("P", seq);
    return p;
}

}  // namespace

void registerPkgPedido(db::Registry& reg) {
    db::Routine valor;
    valor.name = "MERIX_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO";
    valor.isFunction = true;
    valor.resultType = db::FieldType::Float;
    valor.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    valor.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        return queryValue(conn,
                          "SELECT ROUND(SUM(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0))"
                          "             * (1 + NVL(MAX(P.PERCENTUAL_PRE_AUTORIZACAO), 0) / 100), 2)"
                          "  FROM MERIX_VEN.PEDIDO P, MERIX_VEN.ITEM_PEDIDO I"
                          " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO = :P",
                          &p);
    };
    reg.add(valor);

    db::Routine perc;
    perc.name = "MERIX_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO";
    perc.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    perc.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        conn.exec("UPDATE MERIX_VEN.PEDIDO P SET PERCENTUAL_PRE_AUTORIZACAO ="
                  " (SELECT NVL(E.PERCENTUAL_PRE_AUTORIZACAO, 0) FROM MERIX_FIN.ESPECIE_COBRANCA E"
                  "   WHERE E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA)"
                  " WHERE P.SEQUENCIAL_PEDIDO = :P",
                  &p);
        return db::Value();
    };
    reg.add(perc);

    db::Routine notifica;
    notifica.name = "MERIX_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO";
    notifica.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    notifica.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        conn.exec("INSERT INTO MERIX_VEN.NOTIFICACAO_LINK_PAGAMENTO (SEQUENCIAL_PEDIDO, DATA, URL_LINK)"
                  " SELECT SEQUENCIAL_PEDIDO, SYSDATE, URL_LINK FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                  &p);
        return db::Value();
    };
    reg.add(notifica);
}

}  // namespace erpdb::packages
