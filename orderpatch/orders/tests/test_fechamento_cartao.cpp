// The card payment link of the order's close against a provider on 127.0.0.1 (TLS, a CA made for
// the test): made only once the order passed its checks, the close stopped by the provider's
// refusal or silence, and the link deleted again when the closing block refuses.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/tests/CicloPedidoTest.h"
#include "orderpatch/orders/tests/ProvedorCheckout.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

class FechamentoCartaoTest : public CicloPedidoTest {
protected:
    void SetUp() override {
        CicloPedidoTest::SetUp();
        ca = nettest::MakeCaSigned();
        ASSERT_NE(ca, nullptr) << "openssl could not make the test CA";
        ASSERT_TRUE(PreparaAmbienteCheckout(*ca, caDir, *dm));
        provedor = std::make_unique<Provedor>(ca->server);
        InstalaApiCheckout([this](const std::string& sql) { owner->exec(sql); },
                           provedor->server.url(QStringLiteral("/api")).toString().toStdString());
        // Order 51001 pays cash by the demo's credit card, made a kind of the checkout.
        owner->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 1, ID_INTEGRACAO_API = 1"
                    " WHERE ID_ESPECIE_COBRANCA = 3");
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, SEQUENCIAL_CONDICAO_PAGAMENTO = 2,"
                    " CODIGO_CONDICAO_PAGAMENTO = 2 WHERE SEQUENCIAL_PEDIDO = 51001");
    }
    void TearDown() override {
        provedor.reset();
        LimpaAmbienteCheckout();
        CicloPedidoTest::TearDown();
    }
    // Opens order 51001 and presses "&Fechar"; the error that stopped it, empty when it closed.
    std::string fecha() {
        abre(51001);
        return executa([this] { d->B_FecharPedidoClick(); });
    }
    std::string pedido(const std::string& coluna) {
        const db::Value v = scalar("SELECT " + coluna + " FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001");
        return v.isNull() ? std::string() : v.asString();
    }
    // The provider's calls other than the token's, as "METHOD path".
    std::vector<std::string> chamadas() {
        std::vector<std::string> r;
        for (const auto& c : provedor->server.received)
            if (!c.path.endsWith("/oauth/token")) r.push_back((c.method + " " + c.path).toStdString());
        return r;
    }

    std::shared_ptr<nettest::TestCa> ca;
    QTemporaryDir caDir;
    std::unique_ptr<Provedor> provedor;
};

// The provider answering, refusing and silent: the order closes with its link only when the
// provider made it; otherwise the link error and the order stays open.
TEST_F(FechamentoCartaoTest, ProviderAnsweringRefusingOrSilent) {
    const nettest::Answer link =
        Json(201, R"({"id":"lnk-9","shortUrl":"https://127.0.0.1/l/9","price":1,"expirationDate":"2030-01-05T12:00:00.000Z"})");
    struct Caso {
        const char* nome;
        nettest::Answer resposta;
        const char* fechado;
        const char* idLink;
    };
    const Caso casos[] = {
        {"answers", link, "1", "lnk-9"},
        {"refuses", Json(422, R"({"message":"invalid"})"), "0", ""},
        {"silent", nettest::Answer{200, "OK", {}, {}, true}, "0", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0, ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = NULL,"
                    " SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 51001");
        provedor->respostas["POST /api/links"] = c.resposta;
        provedor->server.received.clear();
        const std::string r = fecha();
        if (std::string(c.fechado) == "1") {
            EXPECT_EQ(r, "");
            EXPECT_EQ(pedido("CARTAO_SITUACAO"), "P");
        } else {
            EXPECT_EQ(r.rfind("Erro ao comunicar com a Cielo \r", 0), 0u) << r;
        }
        EXPECT_EQ(pedido("FECHADO"), c.fechado);
        EXPECT_EQ(pedido("ID_LINK"), c.idLink);
        EXPECT_EQ(chamadas(), std::vector<std::string>{"POST /api/links"});
        if (lista->MainTable.State() != db::dsBrowse) lista->MainTable.Cancel();
    }
}

// An order that fails its checks never reaches the provider; a link made for an order whose
// closing block then refuses is deleted again.
TEST_F(FechamentoCartaoTest, NoLinkBeforeTheChecksAndTheLinkDeletedWhenTheBlockRefuses) {
    provedor->respostas["POST /api/links"] =
        Json(201, R"({"id":"lnk-9","shortUrl":"https://127.0.0.1/l/9","price":1,"expirationDate":"2030-01-05T12:00:00.000Z"})");
    provedor->respostas["DELETE /api/links/lnk-9"] = Json(200, "{}");

    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 3");
    EXPECT_NE(fecha().find("está com o valor unitário zerado."), std::string::npos);
    EXPECT_TRUE(chamadas().empty());
    EXPECT_EQ(pedido("ID_LINK"), "");
    if (lista->MainTable.State() != db::dsBrowse) lista->MainTable.Cancel();

    // A distributed order without stores passes the validation; the store-order generation refuses.
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10 WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 3");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 51001");
    EXPECT_NE(fecha().find("sem lojas de destino"), std::string::npos);
    EXPECT_EQ(chamadas(), (std::vector<std::string>{"POST /api/links", "DELETE /api/links/lnk-9"}));
    EXPECT_EQ(pedido("FECHADO"), "0");
    EXPECT_EQ(pedido("ID_LINK"), "");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "C");
}

// A card kind outside the checkout, or a checkout kind that is not a card, closes without a call.
TEST_F(FechamentoCartaoTest, KindsOutsideTheCheckoutMakeNoCall) {
    const char* especies[] = {"TIPO = 'CT', TIPO_INTEGRACAO_API = 0", "TIPO = 'BO', TIPO_INTEGRACAO_API = 1"};
    for (const char* e : especies) {
        SCOPED_TRACE(e);
        owner->exec(std::string("UPDATE MERIX_FIN.ESPECIE_COBRANCA SET ") + e + " WHERE ID_ESPECIE_COBRANCA = 3");
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 51001");
        EXPECT_EQ(fecha(), "");
        EXPECT_EQ(pedido("FECHADO"), "1");
        EXPECT_TRUE(chamadas().empty());
        if (lista->MainTable.State() != db::dsBrowse) lista->MainTable.Cancel();
    }
}
