// The card payment-link checkout against a provider on 127.0.0.1 that speaks TLS with a
// certificate of a CA made for the test: exact requests, stored rows, failures and secrets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <map>

#include "framework/tests/FrameworkTest.h"
#include "orderpatch/payments/Cielo.API.Checkout.h"
#include "orderpatch/payments/KorvantiCheckout.API.Conn.h"
#include "platform/net/Json.h"
#include "platform/net/tests/LocalServer.h"
#include "orderpatch/orders/tests/ProvedorCheckout.h"
#include "orderpatch/payments/tests/FalhasProvedor.h"

namespace {

// Gives each test its own TLS provider and an order 9001 with two items and no link. A test puts
// the provider's answers in `provedor->respostas` under method and path, calls TCieloCheckout,
// then reads the tables through the helpers below and the requests from
// `provedor->server.received`.
class Checkout : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ca = nettest::MakeCaSigned();
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which copes with a half-made fixture here because reset() on an empty pointer does
        // nothing.
        ASSERT_NE(ca, nullptr) << "openssl could not make the test CA";
        ASSERT_TRUE(PreparaAmbienteCheckout(*ca, caDir, *dm));
        provedor = std::make_unique<Provedor>(ca->server);

        // This must come after the provider is created: base() dereferences `provedor` and reads
        // the address its server was given, and the API is installed with that address.
        InstalaApiCheckout([this](const std::string& sql) { exec(sql); }, base());
        // Kind 900 points at API 1 and adds 10% to the amount sent. Kind 901 has integration type
        // 0 and serves as the kind the checkout refuses.
        exec("INSERT INTO MERIX_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO_INTEGRACAO_API,"
             " ID_INTEGRACAO_API, PERCENTUAL_PRE_AUTORIZACAO) VALUES (900, 'CARTAO LINK', 1, 1, 10)");
        exec("INSERT INTO MERIX_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO_INTEGRACAO_API)"
             " VALUES (901, 'BOLETO', 0)");
        exec("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
             " ID_ESPECIE_COBRANCA, SITUACAO, DATA_ENTREGA) VALUES (9001, 1, 4321, 501, 900, 'A', TRUNC(SYSDATE) + 2)");
        // The quantities and prices of the two items are the source of the price, weight and
        // description expected from a link creation, so a change here must be carried into those
        // expectations.
        exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
             " TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (990001, 9001, 1, 'P', 10.5, 20)");
        exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
             " TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (990002, 9001, 2, 'P', 2, 15.25)");
    }
    // Takes things down in the reverse order of SetUp: the provider stops first, then the
    // checkout's environment is cleaned, and the base fixture goes last.
    void TearDown() override {
        provedor.reset();
        LimpaAmbienteCheckout();
        FrameworkTest::TearDown();
    }

    // The stored API address already ends in /api, which is why the paths the provider receives
    // start with /api/ while the resources are named without it.
    std::string base() const { return provedor->server.url(QStringLiteral("/api")).toString().toStdString(); }
    void exec(const std::string& sql) { conn->exec(sql); }
    // Returns the first column of the first row as text. A missing row and a null both give an
    // empty string, so a comparison with "" cannot tell them apart; use linhas() where that
    // difference matters. Floats go through formatNumber, which is why 99.90 is expected as
    // "99.9".
    std::string valor(const std::string& sql) {
        auto c = conn->execute(sql);
        if (!c->next() || c->value(0).isNull()) return {};
        const db::Value v = c->value(0);
        return v.isFloat() ? db::formatNumber(v.asFloat()) : v.asString();
    }
    // Counts by walking the cursor, so callers select a plain 1. A COUNT(*) query would return one
    // row, and thus 1, whatever it counted.
    int linhas(const std::string& sql) {
        auto c = conn->execute(sql);
        int n = 0;
        while (c->next()) ++n;
        return n;
    }
    std::string pedido(const std::string& coluna) {
        return valor("SELECT " + coluna + " FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9001");
    }
    // Puts the order where a payment has begun: it has a link, an order number and a card
    // situation. The token stored here is valid for another day, so the calls that follow go
    // straight to their resource without a token request first.
    void comLink(const std::string& situacaoCartao = "P") {
        exec("UPDATE MERIX_VEN.PEDIDO SET ID_LINK = 'lnk-9', URL_LINK = 'https://127.0.0.1/l/9', ORDER_NUMBER_LINK = "
             "'ord-7', CARTAO_SITUACAO = '" + situacaoCartao + "' WHERE SEQUENCIAL_PEDIDO = 9001");
        exec("UPDATE MERIX_MAT.INTEGRACAO_API SET TOKEN = '" + std::string(kToken) +
             "', VALIDADE_TOKEN = SYSDATE + 1 WHERE ID_INTEGRACAO_API = 1");
    }
    // The card history as "operation status value" lines, oldest first.
    std::string historico() {
        auto c = conn->execute("SELECT OPERACAO, STATUS, VALOR FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO"
                               " WHERE SEQUENCIAL_PEDIDO = 9001 ORDER BY ID_HISTORICO_TRANSACAO_CARTAO");
        std::string out;
        while (c->next()) {
            // A null is written as "-" to keep it apart from a stored zero: an expired link gives
            // "C 4 0;" and a deleted one "C 5 -;".
            out += c->value(0).asString() + " " + (c->value(1).isNull() ? "-" : c->value(1).asString()) + " " +
                   (c->value(2).isNull() ? "-" : db::formatNumber(c->value(2).asFloat())) + ";";
        }
        return out;
    }
    // Every text the system wrote about the calls.
    std::string textosGravados() {
        // Joining the columns lets one find() cover all of them when a test looks for a secret. In
        // Oracle SQL a null joined with || counts as empty, so one null column does not hide the
        // others.
        auto c = conn->execute("SELECT IDENTIFICADOR || SITUACAO || CHAVE || JSON_ENVIO || JSON_RETORNO || "
                               "MENSAGEM_RETORNO FROM MERIX_MAT.INTEGRACAO_LOG");
        std::string out;
        while (c->next()) out += c->value(0).asString() + "\n";
        return out;
    }

    std::shared_ptr<nettest::TestCa> ca;
    QTemporaryDir caDir;
    std::unique_ptr<Provedor> provedor;
};

}  // namespace

TEST(CheckoutTabelas, MetodosOperacoesESituacoes) {
    // The first letter decides, and its case matters: "Ux" is still PUT, while "i" and the empty
    // string fall through to PATCH.
    const std::pair<const char*, const char*> metodos[] = {{"I", "POST"},  {"U", "PUT"},   {"G", "GET"},
                                                           {"D", "DELETE"}, {"i", "PATCH"}, {"", "PATCH"},
                                                           {"Ux", "PUT"}};
    for (const auto& [letra, metodo] : metodos) EXPECT_EQ(TKorvantiCheckoutConn::RetornaMetodoHttp(letra), metodo) << letra;
    EXPECT_EQ(TKorvantiCheckoutConn::RetornaOperacao("D"), "delete");
    // "Inc" shows that the first letter is enough here too, and "x" that an unknown letter counts
    // as an update.
    EXPECT_EQ(TKorvantiCheckoutConn::RetornaOperacao("Inc"), "insert");
    EXPECT_EQ(TKorvantiCheckoutConn::RetornaOperacao("x"), "update");

    // The pairs sit on both sides of each boundary: 200 to 299 is concluded, 300 to 414 waits on
    // the client, 500 to 511 waits on the server. Since 415 to 499 is unknown, the 422 answer in
    // FalhasDoProvedorNaoMudamOPedido is expected as unknown as well.
    const std::pair<int, const char*> situacoes[] = {
        {200, "Integração Concluida"},           {299, "Integração Concluida"},
        {300, "Integração Pendente (Cliente)"},  {414, "Integração Pendente (Cliente)"},
        {415, "ERRO DESCONHECIDO"},              {499, "ERRO DESCONHECIDO"},
        {500, "Integração Pendente (Servidor)"}, {511, "Integração Pendente (Servidor)"},
        {512, "ERRO DESCONHECIDO"},              {0, "ERRO DESCONHECIDO"},
        {10061, "Conexão Recusada (Servidor não está online)"}};
    for (const auto& [status, texto] : situacoes)
        EXPECT_STREQ(TKorvantiCheckoutConn::SituacaoPorStatus(status).situacao, texto) << status;

    // Plain letters match in either case, but accented ones do not: "NÃO FINALIZADO" gives 6 and
    // "não finalizado" gives 0, the same code as a word that is not in the table.
    const std::pair<const char*, int> status[] = {{"PAID", 2},          {"pAiD", 2},     {"Pendente", 1},
                                                  {"NÃO FINALIZADO", 6}, {"não finalizado", 0}, {"voided", 5},
                                                  {"chargeback", 8},     {"EXPIRED", 4},  {"outra", 0}};
    for (const auto& [palavra, codigo] : status) EXPECT_EQ(TCieloCheckout::RetornaStatusPagamento(palavra), codigo) << palavra;
}

TEST(CheckoutTabelas, BuscaDeCampoJson) {
    TCieloCheckout c;
    const std::string pagamento =
        R"({"$id":"1","productId":"p","orders":[{"$id":"2","orderNumber":"ord-7","payment":{"status":"PAID"}}]})";
    // The search runs depth first in document order. An empty value found inside a nested object
    // lets it go on to the next member, hence "depois"; an empty value at the level being searched
    // ends it, so "dentro" is not reached. Numbers come back as written, 12.50 with its final
    // zero, and a letter outside ASCII comes back as a single "?".
    const std::tuple<std::string, std::string, std::string> casos[] = {
        {pagamento, "orderNumber", "ord-7"},
        {pagamento, " ORDERNUMBER", ""},  // the member's name is trimmed, not the one asked for
        {pagamento, "ordernumber", "ord-7"},
        {pagamento, "status", "PAID"},
        {R"({"a":[{"x":1},{"orderNumber":"n2"}]})", "orderNumber", ""},  // only the first element
        {R"({"a":{"orderNumber":""},"orderNumber":"depois"})", "orderNumber", "depois"},
        {R"({"orderNumber":"","b":{"orderNumber":"dentro"}})", "orderNumber", ""},
        {R"({"a":[],"orderNumber":"x"})", "orderNumber", ""},  // an empty array ends the search
        {R"({"nome":"São Paulo"})", "nome", "S?o Paulo"},
        {"não é json", "x", ""},
        {R"({"n":12.50})", "n", "12.50"},
    };
    for (const auto& [json, campo, esperado] : casos) EXPECT_EQ(c.getCamposJsonString(json, campo), esperado) << json;
}

TEST(CheckoutTabelas, DescricaoDosProdutosCortadaEm512) {
    EXPECT_EQ(TCieloCheckout::JuntaDescricaoProdutos({"A - 1|", "B - 2|"}), "A - 1|B - 2|");
    // Each piece is 43 bytes, so 40 of them make 1720. Eleven whole pieces would be 473 bytes and
    // twelve 516; a result between 501 and 512 therefore means the text is cut inside the twelfth
    // piece, not at the end of a whole one.
    std::vector<std::string> muitas(40, std::string(20, 'x') + " - 1,000(KG) - R$10,00|");
    const std::string texto = TCieloCheckout::JuntaDescricaoProdutos(muitas);
    // The pieces carry their own "|" and must be joined with nothing between them; a list joined
    // by commas would show up as "|,".
    EXPECT_EQ(texto.find("|,"), std::string::npos);
    EXPECT_LE(texto.size(), 512u);
    EXPECT_GT(texto.size(), 500u);
}

TEST(CheckoutJson, OrdemDosMembrosEProfundidade) {
    // Members are written in the order they were added, not sorted: "Type" stays ahead of "a". A
    // number is handed over as text and written without quotes, so no rounding can touch it.
    net::Json o = net::Json::object();
    o.add("Type", net::Json::string("Asset"));
    o.add("name", net::Json::string("Pedido (\"1\")"));
    o.add("a", net::Json::number("12"));
    EXPECT_EQ(o.dump(), R"j({"Type":"Asset","name":"Pedido (\"1\")","a":12})j");
    const net::Json lido = net::Json::parse(R"( {"z":1,"a":[true,null,"\u00e3\ud83d\ude00"]} )");
    EXPECT_EQ(lido.members().front().first, "z");
    EXPECT_EQ(lido.find("a")->elements()[2].text(), "ã😀");
    // Nesting this deep must end in a JsonError, which a caller can handle, and not in an
    // exhausted stack. The trailing comma and the leading zero below are refused because the JSON
    // grammar does not allow them.
    EXPECT_THROW(net::Json::parse(std::string(100000, '[')), net::JsonError);
    EXPECT_THROW(net::Json::parse("{\"a\":1,}"), net::JsonError);
    EXPECT_THROW(net::Json::parse("01"), net::JsonError);
}

TEST_F(Checkout, CriarLinkRenovaOTokenEGravaOPedido) {
    // The answer's price, 36705, deliberately differs from the 26455 sent. The history is later
    // expected to hold 367.05, which shows that the amount recorded is the one the provider
    // confirmed and not the one calculated here.
    provedor->respostas["POST /api/links"] =
        Json(201, R"({"id":"lnk-9","shortUrl":"https://127.0.0.1/l/9","price":36705,"expirationDate":"2030-01-05T12:00:00.000Z"})");
    TCieloCheckout c;
    std::string retorno;
    ASSERT_EQ(c.CriarLinkPagamento("9001", retorno), "OK");

    // Without a valid token stored, one creation takes two requests, and the order matters: the
    // token is fetched first because the link request depends on it.
    ASSERT_EQ(provedor->server.received.size(), 2);
    const nettest::Received& token = provedor->server.received[0];
    EXPECT_EQ(token.method, "POST");
    EXPECT_EQ(token.path, "/api/oauth/token");
    const nettest::Received& link = provedor->server.received[1];
    EXPECT_EQ(link.method, "POST");
    EXPECT_EQ(link.path, "/api/links");
    EXPECT_EQ(link.header("Content-Type"), "application/json");
    // 10.5 kg at 20.00 and 2 kg at 15.25 is 240.50, plus the kind's 10% margin: 264.55.
    const net::Json corpo = net::Json::parse(link.body.toStdString());
    // Collecting the names into a vector makes the comparison cover their order as well as their
    // presence, so a member that is added, dropped or moved fails the test.
    std::vector<std::string> nomes;
    for (const auto& m : corpo.members()) nomes.push_back(m.first);
    EXPECT_EQ(nomes, (std::vector<std::string>{"Type", "name", "description", "showDescription", "price", "weight",
                                                "shipping", "SoftDescriptor"}));
    EXPECT_EQ(corpo.find("name")->text(), "Pedido (4321)");
    EXPECT_EQ(corpo.find("price")->text(), "26455");
    // The two quantities add up to 12.5, sent multiplied by 1000 as a whole number.
    EXPECT_EQ(corpo.find("weight")->text(), "12500");
    EXPECT_EQ(corpo.find("SoftDescriptor")->text(), "Pedido4321");
    EXPECT_EQ(corpo.find("shipping")->dump(), R"({"type":"Free"})");
    EXPECT_NE(corpo.find("description")->text().find("CARNE BOVINA TRASEIR - "), std::string::npos);
    EXPECT_EQ(corpo.find("description")->text().find("|,"), std::string::npos);

    // The creation also moves the order's situation from 'A' to 'E' and sets the card situation to
    // 'P', along with the link itself.
    EXPECT_EQ(pedido("ID_LINK"), "lnk-9");
    EXPECT_EQ(pedido("URL_LINK"), "https://127.0.0.1/l/9");
    EXPECT_EQ(pedido("SITUACAO"), "E");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "P");
    EXPECT_EQ(historico(), "A 1 367.05;");
    // The expiry is kept at the hour the provider wrote, 12:00, with no shift to the local time
    // zone.
    EXPECT_EQ(valor("SELECT TO_CHAR(VIGENCIA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI') FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO"),
              "2030-01-05 12:00");
    EXPECT_EQ(linhas("SELECT 1 FROM MERIX_VEN.NOTIFICACAO_LINK_PAGAMENTO WHERE SEQUENCIAL_PEDIDO = 9001"), 1);
    EXPECT_EQ(valor("SELECT TOKEN FROM MERIX_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 1"), kToken);
    // The link call is logged; the token call is not, and no secret is in any log text.
    EXPECT_EQ(valor("SELECT IDENTIFICADOR || '/' || SITUACAO || '/' || CHAVE FROM MERIX_MAT.INTEGRACAO_LOG"),
              "INCLUSÃO/Integração Concluida/9001");
    EXPECT_EQ(linhas("SELECT 1 FROM MERIX_MAT.INTEGRACAO_LOG"), 1);
    EXPECT_EQ(valor("SELECT ULTIMA_MENSAGEM FROM MERIX_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'CriarLinkPagamento'"),
              "Integração OK");
    const std::string textos = textosGravados();
    EXPECT_EQ(textos.find(kToken), std::string::npos);
    EXPECT_EQ(textos.find(kSenhaApi), std::string::npos);
}

TEST_F(Checkout, TokenValidoNaoERenovadoEFalhaDeTokenNaoMudaNada) {
    comLink();
    // The short address ends in 9b where comLink() stored 9, so the update made by the query can
    // be seen on the order.
    provedor->respostas["GET /api/links/lnk-9"] = Json(200, R"({"id":"lnk-9","shortUrl":"https://127.0.0.1/l/9b","price":100})");
    TCieloCheckout c;
    std::string retorno;
    ASSERT_EQ(c.ConsultarLinkPagamento("9001", retorno), "OK");
    ASSERT_EQ(provedor->server.received.size(), 1);  // the stored token was still valid
    EXPECT_EQ(pedido("URL_LINK"), "https://127.0.0.1/l/9b");

    // A validity equal to now is renewed; the renewal fails: nothing changes.
    exec("UPDATE MERIX_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = SYSDATE - 1");
    provedor->tokenFalha = true;
    // Taken after the successful query, so that the comparison below shows just what the failed
    // one would have added.
    const std::string antes = historico();
    retorno.clear();
    EXPECT_EQ(c.ConsultarLinkPagamento("9001", retorno), "Falha ao gerar novo token.");
    EXPECT_EQ(historico(), antes);
    EXPECT_EQ(pedido("URL_LINK"), "https://127.0.0.1/l/9b");
}

TEST_F(Checkout, VerificacoesDoPedido) {
    // This order exists but is of kind 901, so it gets past the lookup and stops at the check of
    // the kind.
    exec("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
         " ID_ESPECIE_COBRANCA) VALUES (9002, 1, 4322, 501, 901)");
    TCieloCheckout c;
    std::string r;
    // Text that is not a number is answered as an order not found; it must not surface as a
    // conversion error from the database.
    EXPECT_EQ(c.ConsultarLinkPagamento("abc", r), "Pedido não foi encontrado, Verifique.");
    EXPECT_EQ(c.ConsultarLinkPagamento("9002", r), "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    EXPECT_EQ(c.ConsultarLinkPagamento("9001", r), "ID Link Checkout Cielo não localizado, Verifique.");
    EXPECT_EQ(c.ConsultarPagamentoCheckoutOrderNumber("9001", r), "Order Number Link não gerado para o pedido, Verifique.");
    // The link and order number are filled in so that the earlier checks pass and the refusal can
    // come from the cancelled situation alone.
    comLink("C");
    EXPECT_EQ(c.CancelarTransacao("9001", r), "A Transação já está cancelado no sistema Cielo, Verifique.");
    // Each refusal above comes before the network is used: not even a token was requested.
    EXPECT_TRUE(provedor->server.received.isEmpty());
}

TEST_F(Checkout, LinkExpiradoNaConsultaDePagamento) {
    comLink();
    // A 404 for the link's payments is read as an expired link when the order has no authorisation
    // still in force. The call then returns "OK" with an answer written on this side, which is
    // where the "EXPIRED" read below comes from, as the provider's body is empty.
    provedor->respostas["GET /api/links/lnk-9/payments"] = {404, "Not Found", {}, {}};
    TCieloCheckout c;
    std::string retorno;
    ASSERT_EQ(c.ConsultarPagamentoIDLink("9001", retorno), "OK");
    EXPECT_EQ(c.getCamposJsonString(retorno, "status"), "EXPIRED");
    EXPECT_EQ(pedido("SITUACAO"), "C");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "C");
    // Expiry cancels the order and its card situation but leaves the order number in place; the
    // history gets status 4 with an amount of 0.
    EXPECT_EQ(pedido("ORDER_NUMBER_LINK"), "ord-7");
    EXPECT_EQ(historico(), "C 4 0;");

    // With a still valid authorisation the same 404 is a failure and stores nothing.
    exec("INSERT INTO MERIX_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
         " OPERACAO, DATA, VIGENCIA_AUTORIZACAO) VALUES (MERIX_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 9001, 'A',"
         " SYSDATE, SYSDATE + 3)");
    retorno.clear();
    const std::string r = c.ConsultarPagamentoIDLink("9001", retorno);
    EXPECT_NE(r.find("\"errorCode\":\"404\""), std::string::npos) << r;
    // The second entry is the row inserted above, which has neither status nor value; the failed
    // call adds none of its own.
    EXPECT_EQ(historico(), "C 4 0;A - -;");
}

TEST_F(Checkout, PagamentoPorNumeroDoPedidoComSituacaoNula) {
    comLink();
    // Replaces the 'P' set by comLink(). In SQL a comparison with null is not true, so an order
    // without a card situation is a case of its own and must still be updated.
    exec("UPDATE MERIX_VEN.PEDIDO SET CARTAO_SITUACAO = NULL");
    provedor->respostas["GET /api/orders/ord-7"] = Json(
        200, R"({"cart":{"items":[{"unitPrice":26455}]},"payment":{"createdDate":"2026-12-18T10:00:00Z",)"
             R"("finishedDate":"2026-12-18T10:05:00Z","status":"Authorized","authorizationCode":"A1","brand":"Visa"}})");
    TCieloCheckout c;
    std::string retorno;
    ASSERT_EQ(c.ConsultarPagamentoCheckoutOrderNumber("9001", retorno), "OK");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "A");
    // The amount comes from the cart's unitPrice, 26455 cents, stored as 264.55, and "Authorized"
    // becomes status 7 in the history and 'A' on the order.
    EXPECT_EQ(historico(), "F 7 264.55;");
    // The authorisation runs 15 days from finishedDate: 18 December 10:05 gives 2 January 10:05.
    // The five minutes between the two dates in the answer show that it is not counted from
    // createdDate.
    EXPECT_EQ(valor("SELECT BANDEIRA || '/' || CODIGO_AUTORIZACAO || '/' || TO_CHAR(VIGENCIA_AUTORIZACAO, "
                    "'YYYY-MM-DD HH24:MI') FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO"),
              "Visa/A1/2027-01-02 10:05");

    // A cart without items fails on the empty amount and writes nothing.
    provedor->respostas["GET /api/orders/ord-7"] =
        Json(200, R"({"cart":{"items":[]},"payment":{"createdDate":"2026-12-18T10:00:00Z","finishedDate":"2026-12-18T10:05:00Z","status":"PAID"}})");
    EXPECT_NE(c.ConsultarPagamentoCheckoutOrderNumber("9001", retorno), "OK");
    EXPECT_EQ(historico(), "F 7 264.55;");
}

TEST_F(Checkout, CapturaECancelamentoPorStatus) {
    comLink();
    // This 'F' row stands for the amount sent for payment, 100, against which the invoice is
    // compared before a capture.
    exec("INSERT INTO MERIX_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
         " OPERACAO, DATA, VALOR) VALUES (MERIX_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 9001, 'F', SYSDATE, 100)");
    // An invoiced amount 10 cents below what was sent: only the invoice is captured.
    exec("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR)"
         " VALUES (77001, 'T1', SYSDATE, 99.90)");
    exec("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO)"
         " VALUES (77001, 9001)");
    // The invoice of 99.90 travels as 9990 cents in the query string. As the amount is part of the
    // key, a capture of the full 100 would ask for another address than the one answered here.
    provedor->respostas["PUT /api/orders/ord-7/capture?amount=9990"] = Json(200, R"({"status":2})");
    TCieloCheckout c;
    std::string r;
    ASSERT_EQ(c.CapturarTransacao("9001", r), "OK");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "A");
    EXPECT_EQ(historico(), "F - 100;V 2 99.9;");

    struct Caso {
        int status;
        const char* resultado;
        const char* cartao;
    };
    // A 200 does not settle a cancellation; the status in the body does. 1 and 7 are reported as
    // errors, 0 is accepted but leaves the card situation alone, and 3 marks it 'C'.
    const Caso casos[] = {{1, "Erro ao cancelar a transação: Transação em processamento", "A"},
                          {7, "Erro ao cancelar a transação: Transação não cancelada", "A"},
                          {0, "OK", "A"},
                          {3, "OK", "C"}};
    for (const Caso& k : casos) {
        // After the capture the amount sent is the invoice's: the whole amount is voided.
        provedor->respostas["PUT /api/orders/ord-7/void"] =
            Json(200, QByteArray("{\"status\":") + QByteArray::number(k.status) + "}");
        // Set again for each case so that their order does not matter: an order left at 'C' would
        // be refused as already cancelled before any call.
        exec("UPDATE MERIX_VEN.PEDIDO SET CARTAO_SITUACAO = 'A'");
        EXPECT_EQ(c.CancelarTransacao("9001", r), k.resultado) << k.status;
        EXPECT_EQ(pedido("CARTAO_SITUACAO"), k.cartao) << k.status;
    }

    // An invoice above the amount sent is refused before any call.
    exec("UPDATE MERIX_FIN.TITULO_RECEBER SET VALOR = 150");
    // The server keeps the earlier requests, so only the count before and after can show that this
    // capture sent nothing.
    const auto chamadas = provedor->server.received.size();
    EXPECT_EQ(c.CapturarTransacao("9001", r),
              "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.");
    EXPECT_EQ(provedor->server.received.size(), chamadas);
}

TEST_F(Checkout, FalhasDoProvedorNaoMudamOPedido) {
    comLink();
    const std::string cartaoAntes = pedido("CARTAO_SITUACAO");
    TCieloCheckout c;
    std::string retorno;

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* situacaoLog;  // nullptr: the call fails before it is logged
    };
    // A second authority, made like the first but not the one the environment was prepared with; a
    // server using it must be rejected in the TLS handshake.
    auto outroCa = nettest::MakeCaSigned();
    ASSERT_NE(outroCa, nullptr);
    // Declared outside the cases because a case's preparation creates this server and it has to
    // stay alive while the call made afterwards runs.
    std::unique_ptr<nettest::LocalServer> estranho;
    // The order matters. The last two cases overwrite the API's address and nothing restores it,
    // so any case placed after them would no longer reach `provedor`. The earlier ones replace the
    // answer under the same key, so each sees its own.
    const Caso casos[] = {
        {"server error", [&] { provedor->respostas["GET /api/links/lnk-9"] = Json(500, R"({"erro":"x"})"); },
         "Integração Pendente (Servidor)"},
        {"client error", [&] { provedor->respostas["GET /api/links/lnk-9"] = Json(422, R"({"erro":"x"})"); },
         "ERRO DESCONHECIDO"},
        // answered, but the answer could not be stored: not concluded
        {"bad json", [&] { provedor->respostas["GET /api/links/lnk-9"] = Json(200, "{nao json"); },
         "ERRO DESCONHECIDO"},
        {"answer over the cap",
         [&] {
             // The cap of 1000 bytes is well below the 5000 of this body, whose JSON is otherwise
             // sound; size is the sole reason to refuse it.
             qputenv("ERP_NET_MAX_ANSWER_BYTES", "1000");
             provedor->respostas["GET /api/links/lnk-9"] =
                 Json(200, R"({"id":"lnk-9","shortUrl":")" + QByteArray(5000, 'x') + R"("})");
         },
         "ERRO DESCONHECIDO"},
        {"silent", [&] { provedor->respostas["GET /api/links/lnk-9"] = nettest::Answer{200, "OK", {}, {}, true}; },
         "ERRO DESCONHECIDO"},
        {"closed port",
         [&] {
             // Listening on port 0 makes the system pick a free port. Closing it again leaves a
             // port number where nobody answers, so the connection is refused at once instead of
             // waiting for the time limit.
             QTcpServer livre;
             livre.listen(QHostAddress::LocalHost, 0);
             const auto porta = livre.serverPort();
             livre.close();
             exec("UPDATE MERIX_MAT.INTEGRACAO_API SET URL = 'https://127.0.0.1:" + std::to_string(porta) + "/api'");
         },
         "Conexão Recusada (Servidor não está online)"},
        {"other CA",
         [&] {
             // This server's answer would be a perfectly good link, so the failure can come from
             // its certificate and from nothing in the reply.
             estranho = std::make_unique<nettest::LocalServer>(
                 [](const nettest::Received&) { return Json(200, R"({"id":"x","shortUrl":"y","price":1})"); },
                 outroCa->server);
             exec("UPDATE MERIX_MAT.INTEGRACAO_API SET URL = '" + estranho->url(QStringLiteral("/api")).toString().toStdString() + "'");
         },
         "ERRO DESCONHECIDO"},
    };
    for (const Caso& k : casos) {
        // Leaves the log with this case's row alone; valor() reads the first row it gets and would
        // otherwise pick up an earlier case.
        exec("DELETE FROM MERIX_MAT.INTEGRACAO_LOG");
        k.prepara();
        retorno.clear();
        const std::string r = c.ConsultarLinkPagamento("9001", retorno);
        EXPECT_NE(r, "OK") << k.nome;
        EXPECT_EQ(pedido("ID_LINK"), "lnk-9") << k.nome;
        EXPECT_EQ(pedido("CARTAO_SITUACAO"), cartaoAntes) << k.nome;
        EXPECT_EQ(historico(), "") << k.nome;
        EXPECT_EQ(valor("SELECT SITUACAO FROM MERIX_MAT.INTEGRACAO_LOG"), k.situacaoLog) << k.nome;
        const std::string textos = textosGravados();
        EXPECT_EQ(textos.find(kToken), std::string::npos) << k.nome;
        // The environment variable belongs to the whole process, so it is removed after every
        // case, or the small cap would carry over to the next one.
        qunsetenv("ERP_NET_MAX_ANSWER_BYTES");
    }
}

// The order's data never follows a redirect to another host, and what that host says is not
// taken as the link; a dropped connection does not create the link twice.
TEST_F(Checkout, CriarLinkNaoSegueOutroHostNemReenvia) {
    // Its reply looks like a successful creation on purpose: if the redirect were followed,
    // "falso" would be stored as the order's link and the checks below would notice.
    nettest::LocalServer ladrao([](const nettest::Received&) {
        return Json(201, R"({"id":"falso","shortUrl":"http://ladrao/l","price":1})");
    });
    // A 307 asks the client to repeat the same method and body at the new address, so following it
    // would hand the order's data to the other host.
    struct Caso {
        const char* nome;
        nettest::Answer resposta;
        const char* mensagem;  // part of the result
    } casos[] = {
        {"redirect to another host",
         nettest::Answer{307, "Temporary Redirect", {{"Location", ladrao.url("/links").toEncoded()}}, {}},
         "redirecionou"},
        {"dropped connection", [] {
             // The connection closes without an answer, which leaves open whether the provider
             // made the link. Sending the request again could make a second one, so the message
             // has to say that it was not repeated.
             nettest::Answer a;
             a.drop = true;
             return a;
         }(), "não foi repetido"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        exec("DELETE FROM MERIX_MAT.INTEGRACAO_LOG");
        provedor->respostas["POST /api/links"] = k.resposta;
        provedor->server.received.clear();
        TCieloCheckout c;
        std::string retorno;
        const std::string r = c.CriarLinkPagamento("9001", retorno);
        EXPECT_NE(r.find(k.mensagem), std::string::npos) << r;
        EXPECT_EQ(ladrao.received.size(), 0);
        // Only requests for the link resource are counted, because the provider may also have
        // received a token request in the same call.
        qsizetype links = 0;
        for (const auto& rec : provedor->server.received) links += rec.path == "/api/links";
        EXPECT_EQ(links, 1);
        EXPECT_EQ(pedido("ID_LINK"), "");
        EXPECT_EQ(historico(), "");
        EXPECT_NE(valor("SELECT SITUACAO FROM MERIX_MAT.INTEGRACAO_LOG"), "Integração Concluida");
    }
}

TEST_F(Checkout, ExclusaoComRecursoDesligadoNaoLimpaOLink) {
    comLink();
    // With no row for this resource the API counts as switched off for it, and a deletion has
    // nothing to call.
    exec("DELETE FROM MERIX_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'ExcluirLinkPagamento'");
    TCieloCheckout c;
    std::string retorno;
    // An empty answer is reported as a failure. Taken as success, it would clear the order's link
    // while the provider still had it and customers could still pay through it.
    EXPECT_EQ(c.ExcluirLinkPagamento("9001", retorno), "Retorno da API vazio. Por favor verifique.");
    EXPECT_EQ(pedido("ID_LINK"), "lnk-9");

    // Switched on again, a deletion clears the link and keeps the order's situation.
    exec("INSERT INTO MERIX_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
         " STORED_PROCEDURE) VALUES (50, 1, 'EXCLUIRLINKPAGAMENTO', 'links')");
    // The row above names the resource in capitals, so the lookup has to ignore case, and its
    // 'links' becomes the path segment requested here. A 204 carries no body, yet it counts as a
    // success, unlike the empty answer above.
    provedor->respostas["DELETE /api/links/lnk-9"] = {204, "No Content", {}, {}};
    ASSERT_EQ(c.ExcluirLinkPagamento("9001", retorno), "OK");
    EXPECT_EQ(pedido("ID_LINK"), "");
    EXPECT_EQ(pedido("SITUACAO"), "A");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "C");
    EXPECT_EQ(historico(), "C 5 -;");
}

namespace {

// The base for tests of link creation: adds a stored token, the log in the order it was written,
// and the order as a second database session sees it.
class CheckoutCriacao : public Checkout {
protected:
    // With a valid token in place a creation sends no token request. The tests rely on this when
    // they count each POST received as an attempt to create a link.
    void SetUp() override {
        Checkout::SetUp();
        exec("UPDATE MERIX_MAT.INTEGRACAO_API SET TOKEN = '" + std::string(kToken) +
             "', VALIDADE_TOKEN = SYSDATE + 1 WHERE ID_INTEGRACAO_API = 1");
    }
    // The log as "word/outcome" lines, oldest first.
    std::string logs() {
        auto c = conn->execute("SELECT IDENTIFICADOR || '/' || SITUACAO FROM MERIX_MAT.INTEGRACAO_LOG"
                               " ORDER BY ID_INTEGRACAO_LOG");
        std::string out;
        while (c->next()) out += c->value(0).asString() + ";";
        return out;
    }
    // The order's link as another workstation reads it.
    std::string linkNaOutraEstacao() {
        // A separate session, under another user, sees only what has been committed. Reading the
        // link here shows that it would survive a crash of the program, not just that it was
        // written in an open transaction. Nulls show as "-", so "lnk-1 - -" is a link whose
        // address and situation were never stored.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto c = outra->execute("SELECT NVL(ID_LINK, '-') || ' ' || NVL(URL_LINK, '-') || ' ' || NVL(CARTAO_SITUACAO, '-')"
                                " FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9001");
        return c->next() ? c->value(0).asString() : std::string();
    }
};

}  // namespace

// What the provider's faulty answers to a create leave at both ends: the link is on the order
// before anything else reads the answer, an answer that cannot be stored takes the link away at
// the provider, and a link that cannot be taken away stays on the order with a message.
TEST_F(CheckoutCriacao, FalhasDoProvedorAoCriarOLink) {
    using falhas::Falha;
    struct Caso {
        const char* nome;
        Falha falha;
        int statusExclusao;     // the provider's answer to the DELETE of the new link
        const char* resultado;  // part of the result
        const char* link;       // ID_LINK URL_LINK CARTAO_SITUACAO, seen from another workstation
        const char* vivos;      // links alive at the provider
        const char* historico;
        const char* logs;
        bool semLocation = false;  // the answer names no link: no Location, cut before "id"
    };
    // In the rows that fail after a 201 the link already exists, so the log shows a deletion after
    // the creation. The 500 row made no link and has no deletion. In the slow row the 67-byte body
    // would need over a minute, so the call must end on its total time limit although bytes keep
    // arriving.
    const Caso casos[] = {
        {"sound", Falha::Nenhuma, 204, "OK", "lnk-1 https://127.0.0.1/l/lnk-1 P", "lnk-1", "A 1 264.55;",
         "INCLUSÃO/Integração Concluida;"},
        {"bad json after 201", Falha::JsonRuim, 204, "foi excluído na Cielo", "- - -", "", "C 5 -;",
         "INCLUSÃO/ERRO DESCONHECIDO;EXCLUSÃO/Integração Concluida;"},
        {"price not a whole number", Falha::PrecoNaoInteiro, 204, "não é um número inteiro", "- - -", "", "C 5 -;",
         "INCLUSÃO/ERRO DESCONHECIDO;EXCLUSÃO/Integração Concluida;"},
        {"cut body", Falha::CorpoCortado, 204, "foi excluído na Cielo", "- - -", "", "C 5 -;",
         "INCLUSÃO/ERRO DESCONHECIDO;EXCLUSÃO/Integração Concluida;"},
        {"body over the cap", Falha::CorpoEnorme, 204, "passa de 1000 bytes", "- - -", "", "C 5 -;",
         "INCLUSÃO/ERRO DESCONHECIDO;EXCLUSÃO/Integração Concluida;"},
        {"a byte a second", Falha::UmBytePorSegundo, 204, "não concluiu a resposta no prazo", "- - -", "", "C 5 -;",
         "INCLUSÃO/ERRO DESCONHECIDO;EXCLUSÃO/Integração Concluida;"},
        {"bad json, delete fails", Falha::JsonRuim, 500, "O link existe e ficou gravado no pedido", "lnk-1 - -",
         "lnk-1", "", "INCLUSÃO/ERRO DESCONHECIDO;EXCLUSÃO/Integração Pendente (Servidor);"},
        {"HTTP 500", Falha::Erro500, 204, "Erro ao executar", "- - -", "", "", "INCLUSÃO/Integração Pendente (Servidor);"},
        // no Location and a body that names no link: nothing can be recorded or deleted, the
        // clerk is told to check the provider
        {"cut body without Location", Falha::CorpoCortado, 204, "verifique-o no portal da Cielo", "- - -", "?", "",
         "INCLUSÃO/ERRO DESCONHECIDO;", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        exec("DELETE FROM MERIX_MAT.INTEGRACAO_LOG");
        exec("DELETE FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO");
        // Clears the link left by the row before; an order that still holds one makes the next
        // creation try to delete it first.
        exec("UPDATE MERIX_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = NULL");
        provedor->vivos.clear();
        provedor->server.received.clear();
        // The cap applies to every row. The sound answer is far below it, while the huge body,
        // with 5000 filler bytes, goes over.
        qputenv("ERP_NET_MAX_ANSWER_BYTES", "1000");
        // The link is named twice, in Location as /api/links/lnk-1 and at the start of the body,
        // so it can be identified and deleted even when the rest of the answer is unusable.
        nettest::Answer criacao = falhas::RespostaLinkCriado("/api", "lnk-1", "26455", k.falha, 5000);
        if (k.semLocation) {
            criacao.headers.removeIf([](const auto& h) { return h.first == "Location"; });
            // The announced length of 267 bytes, set when the answer was built, stays in the
            // headers, and only 33 are sent now. The body is therefore still cut short, and it
            // breaks off before any id.
            criacao.body = "{\"shortUrl\":\"https://127.0.0.1/l/";
        }
        provedor->respostas["POST /api/links"] = criacao;
        provedor->respostas["DELETE /api/links/lnk-1"] =
            k.statusExclusao < 300 ? nettest::Answer{204, "No Content", {}, {}} : Json(k.statusExclusao, "{}");
        TCieloCheckout c;
        std::string retorno;
        const std::string r = c.CriarLinkPagamento("9001", retorno);
        qunsetenv("ERP_NET_MAX_ANSWER_BYTES");
        EXPECT_NE(r.find(k.resultado), std::string::npos) << r;
        // In the row where the deletion fails, the id alone stays on the order, so that the link
        // can still be found and removed later.
        EXPECT_EQ(linkNaOutraEstacao(), k.link);
        EXPECT_EQ(provedor->linksVivos(), k.vivos);
        EXPECT_EQ(historico(), k.historico);
        EXPECT_EQ(logs(), k.logs);
        // A retry never adds a link beside one the order already holds.
        qsizetype criacoes = 0;
        for (const auto& rec : provedor->server.received) criacoes += rec.method == "POST";
        EXPECT_EQ(criacoes, 1);
    }
}

TEST_F(CheckoutCriacao, SegundaCriacaoExcluiOLinkVivoAntes) {
    exec("UPDATE MERIX_VEN.PEDIDO SET ID_LINK = 'lnk-9', URL_LINK = 'https://127.0.0.1/l/9', CARTAO_SITUACAO = 'P'");
    // The provider's list of live links has to agree with the order set up above, since the test
    // follows the link at both ends.
    provedor->vivos = {"lnk-9"};
    provedor->respostas["POST /api/links"] = falhas::RespostaLinkCriado("/api", "lnk-10", "26455", falhas::Falha::Nenhuma);

    // The old link cannot be deleted: no second link is made, the first stays on the order.
    provedor->respostas["DELETE /api/links/lnk-9"] = Json(500, "{}");
    TCieloCheckout c;
    std::string retorno;
    std::string r = c.CriarLinkPagamento("9001", retorno);
    EXPECT_NE(r.find("já possui o link de pagamento lnk-9"), std::string::npos) << r;
    EXPECT_EQ(linkNaOutraEstacao(), "lnk-9 https://127.0.0.1/l/9 P");
    EXPECT_EQ(provedor->linksVivos(), "lnk-9");

    provedor->respostas["DELETE /api/links/lnk-9"] = {204, "No Content", {}, {}};
    retorno.clear();
    ASSERT_EQ(c.CriarLinkPagamento("9001", retorno), "OK");
    EXPECT_EQ(linkNaOutraEstacao(), "lnk-10 https://127.0.0.1/l/lnk-10 P");
    EXPECT_EQ(provedor->linksVivos(), "lnk-10");
    // The deletion comes before the creation in the history, and the first, failed attempt left no
    // entry there.
    EXPECT_EQ(historico(), "C 5 -;A 1 264.55;");
    // No creation is logged between the two deletions: the first attempt stopped as soon as the
    // old link could not be removed.
    EXPECT_EQ(logs(), "EXCLUSÃO/Integração Pendente (Servidor);EXCLUSÃO/Integração Concluida;INCLUSÃO/Integração Concluida;");

    // Paid through its link, the order gets no other one and nothing is sent.
    exec("UPDATE MERIX_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ord-7'");
    // Emptied so that the check below sees the refused creation alone and not the requests of the
    // two attempts before it.
    provedor->server.received.clear();
    r = c.CriarLinkPagamento("9001", retorno);
    EXPECT_NE(r.find("Operação não permitida!"), std::string::npos) << r;
    EXPECT_TRUE(provedor->server.received.isEmpty());
    EXPECT_EQ(provedor->linksVivos(), "lnk-10");
}

// A large answer is logged once, cut to the log's bound; the order still gets it whole.
TEST_F(CheckoutCriacao, LogGuardaARespostaUmaVezCortada) {
    exec("UPDATE MERIX_VEN.PEDIDO SET ID_LINK = 'lnk-9', CARTAO_SITUACAO = 'P'");
    // Raised to 1 MiB, above the 300068 bytes of the answer, so that the log's own bound does the
    // cutting and the client accepts the whole body.
    qputenv("ERP_NET_MAX_ANSWER_BYTES", "1048576");
    provedor->respostas["GET /api/links/lnk-9"] =
        Json(200, R"({"id":"lnk-9","shortUrl":"https://127.0.0.1/l/9","price":100,"x":")" + QByteArray(300000, 'y') + "\"}");
    TCieloCheckout c;
    std::string retorno;
    const std::string r = c.ConsultarLinkPagamento("9001", retorno);
    qunsetenv("ERP_NET_MAX_ANSWER_BYTES");
    ASSERT_EQ(r, "OK");
    // The filler is 300000 bytes, and the JSON around it, from the opening brace to the closing
    // one, adds 68.
    EXPECT_EQ(retorno.size(), 300000u + 68u);
    EXPECT_EQ(pedido("URL_LINK"), "https://127.0.0.1/l/9");
    const std::string json = valor("SELECT JSON_RETORNO FROM MERIX_MAT.INTEGRACAO_LOG");
    // The bound includes the note about the cut: text and note together must fit in 65536 bytes.
    EXPECT_LE(json.size(), TKorvantiCheckoutConn::kMaxLogRetorno);
    // With a start position of 0, rfind can match only at the beginning, so this means the log
    // keeps the head of the answer, where the id is.
    EXPECT_EQ(json.rfind(R"({"id":"lnk-9")", 0), 0u);
    EXPECT_NE(json.find("[cortado: 300068 bytes]"), std::string::npos);
    // The answer is far over the 4000 bytes allowed for a message, so this column points to the
    // other one instead of holding a second copy.
    EXPECT_EQ(valor("SELECT MENSAGEM_RETORNO FROM MERIX_MAT.INTEGRACAO_LOG"),
              "Resposta de 300068 bytes, guardada em JSON_RETORNO (cortada).");
}
