// The first credit-limit request of a new client: written by the entity window's call as by the
// client's save, pending with origin 'EN', and only committed with the caller's transaction.
#include <stdexcept>

#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/credit/LimiteCreditoInicial.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

class LimiteCreditoInicial : public EntidadesBase {
protected:
    std::string naOutra(const std::string& sql) {
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto cur = outra->execute(sql);
        return cur->next() && !cur->value(0).isNull() ? cur->value(0).asString() : std::string("<null>");
    }
};

TEST_F(LimiteCreditoInicial, PendingEntityRequestCommittedOnlyWithTheCallersTransaction) {
    db::Query cliente("Data_Base");
    cliente.SQL.Add("SELECT 501 CODIGO_CLIENTE, 1000 LIMITE_CREDITO_AJUSTADO FROM DUAL");
    cliente.Open();
    const std::string pedidos = "SELECT COUNT(*) FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 501";

    // A save that fails after the request leaves no request.
    EXPECT_THROW(fw::EmTransacao([&] {
                     limite_credito::InsereLimiteInicial(cliente);
                     throw std::runtime_error("falha depois do pedido");
                 }),
                 std::runtime_error);
    EXPECT_EQ(naOutra(pedidos), "0");

    // The entity window's call writes the same row; the second workstation sees it once committed.
    Detalhe x(1016, false);
    fw::EmTransacao([&] { x.d->InsereLimiteCredito(cliente); });
    EXPECT_EQ(naOutra(pedidos), "1");
    EXPECT_EQ(naOutra("SELECT SITUACAO || '|' || ORIGEM || '|' || VALOR_SOLICITADO || '|' || USUARIO || '|' || MOTIVO"
                      " FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 501"),
              "P|EN|1000|ANA|LIMITE DE CRÉDITO INICIAL");
    EXPECT_EQ(naOutra("SELECT TRUNC(DATA) - TRUNC(SYSDATE) FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 501"),
              "0");
}
