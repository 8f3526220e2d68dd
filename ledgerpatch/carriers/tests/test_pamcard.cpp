// The freight-payment card client against a local service: what one request carries (context,
// fields without empty values, numbered freight items) and how answers become results.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>
#include <stdexcept>

#include "ledgerpatch/carriers/U_ComunicacaoPamCard.h"
#include "platform/net/tests/LocalServer.h"

namespace {

using nettest::Answer;
using nettest::LocalServer;
using nettest::Received;

// The answer envelope of "execute" with the given key/value pairs.
QByteArray resposta(const std::vector<std::pair<const char*, const char*>>& pares) {
    // Keys and values are pasted in without XML escaping, so the pairs must not contain characters
    // such as < or &. An empty list still gives a well-formed envelope, only without fields, which
    // one of the cases below needs.
    QByteArray campos;
    for (auto [k, v] : pares) campos += QByteArray("<fields><key>") + k + "</key><value>" + v + "</value></fields>";
    return "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           "<ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard.jee.pamcary.com.br\"><return>" +
           campos + "</return></ns2:executeResponse></S:Body></S:Envelope>";
}

// The context and the key=value pairs a request carried.
std::pair<std::string, std::vector<std::string>> lePedido(const QByteArray& corpo) {
    // Elements are matched by local name, whatever their prefix. Each value is joined to the last
    // key read, so the result is right only if the key precedes its value within a field.
    // Malformed XML ends the loop early and returns what was read up to there, which then fails
    // the comparison in the test.
    QXmlStreamReader r(corpo);
    std::string contexto, chave;
    std::vector<std::string> campos;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == QLatin1String("context")) contexto = r.readElementText().toStdString();
        else if (r.name() == QLatin1String("key")) chave = r.readElementText().toStdString();
        else if (r.name() == QLatin1String("value")) campos.push_back(chave + "=" + r.readElementText().toStdString());
    }
    return {contexto, campos};
}

// Gives each test an application object and a namespace of its own. The endpoint is set inside the
// tests, because every local server has a different address, but it is removed here so that it
// cannot carry over to the next test.
class PamCard : public ::testing::Test {
protected:
    void SetUp() override {
        nettest::EnsureApp();
        qputenv("ERP_PAMCARD_NAMESPACE", "http://servico.cartao-frete.exemplo");
    }
    void TearDown() override {
        qunsetenv("ERP_PAMCARD_ENDPOINT");
        qunsetenv("ERP_PAMCARD_NAMESPACE");
    }
};

TEST_F(PamCard, RequestSkipsEmptyValuesAndNumbersTheFreightItems) {
    // The handler overwrites this on every call, so it holds the latest request; the last check of
    // the test relies on that.
    QByteArray corpo;
    LocalServer server([&](const Received& r) {
        corpo = r.body;
        EXPECT_EQ(r.path, "/sistemapamcard/services/WSTransacional");
        EXPECT_EQ(r.header("SOAPAction"), "\"\"");
        Answer a;
        a.body = resposta({{"mensagem.codigo", "0"}});
        return a;
    });
    // The address is built from an empty path, so the service path expected in the handler must
    // come from the client.
    qputenv("ERP_PAMCARD_ENDPOINT", server.url("").toString().toUtf8());
    // The card number appears twice, first empty and then as 5300, and only the second is sent:
    // emptiness is judged entry by entry. The amounts 10,5 and 100.00 go out exactly as given,
    // with comma or point.
    auto r = TTComunicacaoPamCard::getPamCard(cInsertFreightContract, {{fContratanteDocNum, "23145678000168"},
                                                                       {fCartaoNumero, ""},
                                                                       {fFreteItemValor, "10,5"},
                                                                       {fFreteItemTipo, "1"},
                                                                       {fFreteItemValor, "100.00"},
                                                                       {fCartaoNumero, "5300"},
                                                                       {fFreteItemTipo, "2"},
                                                                       {fFreteItemValor, "7"}});
    // Checked on the raw bytes because lePedido ignores namespaces and would not notice a wrong
    // one.
    EXPECT_TRUE(corpo.contains("<NS1:execute xmlns:NS1=\"http://servico.cartao-frete.exemplo\"><arg0><context>"));
    const auto [contexto, campos] = lePedido(corpo);
    EXPECT_EQ(contexto, "InsertFreightContract");
    // A freight value closes its item. The first value stands alone as item0, the next type and
    // value share item1, and the last pair is item2. The card number between them does not disturb
    // the count, and the order of the entries is kept.
    EXPECT_EQ(campos, (std::vector<std::string>{"viagem.contratante.documento.numero=23145678000168",
                                                "viagem.frete.item0.valor=10,5", "viagem.frete.item1.tipo=1",
                                                "viagem.frete.item1.valor=100.00", "viagem.cartao.numero=5300",
                                                "viagem.frete.item2.tipo=2", "viagem.frete.item2.valor=7"}));
    EXPECT_EQ(r->codigoResultado, 0);

    // Nothing but empty values: the context alone.
    TTComunicacaoPamCard::getPamCard(cFinCard, {{fContratanteDocNum, ""}, {fCartaoNum, ""}});
    EXPECT_EQ(lePedido(corpo), (std::pair<std::string, std::vector<std::string>>{"FindCard", {}}));
}

TEST_F(PamCard, AnswersBecomeResultsOrErrors) {
    struct Caso {
        std::vector<std::pair<const char*, const char*>> pares;
        int codigo;      // when no error
        bool erro;
        const char* texto;  // toString
    };
    // A code other than zero is still a result: 17 comes back in codigoResultado without an
    // exception. Only an answer whose code is not a number, or that has no fields, must throw. In
    // the text every pair starts with a carriage return, the first one included.
    const Caso casos[] = {
        {{{"mensagem.codigo", "0"}, {"viagem.cartao.status.descricao", "ATIVO"}}, 0, false,
         "\rmensagem.codigo - 0\rviagem.cartao.status.descricao - ATIVO"},
        {{{"mensagem.codigo", "17"}}, 17, false, "\rmensagem.codigo - 17"},
        {{{"mensagem.codigo", "OK"}}, 0, true, ""},
        // No fields at all is no answer: it must not pass for a success.
        {{}, 0, true, ""},
    };
    for (const Caso& c : casos) {
        // Each case has its own server answering with that case's pairs, so the endpoint has to be
        // set again in every round.
        LocalServer server([&](const Received&) {
            Answer a;
            a.body = resposta(c.pares);
            return a;
        });
        qputenv("ERP_PAMCARD_ENDPOINT", server.url("").toString().toUtf8());
        if (c.erro) {
            EXPECT_THROW(TTComunicacaoPamCard::getPamCard(cFinCard, {{fCartaoNum, "1"}}), std::runtime_error);
            continue;
        }
        auto r = TTComunicacaoPamCard::getPamCard(cFinCard, {{fCartaoNum, "1"}});
        EXPECT_EQ(r->codigoResultado, c.codigo);
        EXPECT_EQ(r->toString(), c.texto);
    }
    // A fault and a service that is not there raise as well.
    LocalServer falha([](const Received&) {
        Answer a;
        a.status = 500;
        a.body = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><S:Fault>"
                 "<faultcode>S:Server</faultcode><faultstring>contexto invalido</faultstring></S:Fault></S:Body>"
                 "</S:Envelope>";
        return a;
    });
    qputenv("ERP_PAMCARD_ENDPOINT", falha.url("").toString().toUtf8());
    try {
        TTComunicacaoPamCard::getPamCard(cFinCard, {});
        ADD_FAILURE() << "a fault must raise";
    } catch (const std::runtime_error& e) {
        // The fault text sent by the service must survive in the exception, or the user would not
        // learn the reason.
        EXPECT_NE(std::string(e.what()).find("contexto invalido"), std::string::npos);
    }
    // The namespace is still set at this point, so the missing endpoint is the only thing that
    // differs from a configured client.
    qunsetenv("ERP_PAMCARD_ENDPOINT");
    EXPECT_THROW(TTComunicacaoPamCard::getPamCard(cFinCard, {}), std::runtime_error);
}

// A freight payment call reaches the service once, and an answer too big is refused, not read.
TEST_F(PamCard, DroppedCallsAreNotResentAndHugeAnswersAreRefused) {
    QByteArray muitos = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><r>";
    // At 4 bytes each, these elements come to 600000 bytes. The case sets no byte cap of its own
    // and expects an error about elements, so it is the count that has to stop the answer.
    for (int k = 0; k < 150000; ++k) muitos += "<i/>";
    muitos += "</r></S:Body></S:Envelope>";
    struct Caso {
        const char* nome;
        std::function<Answer()> resposta;
        const char* limite;  // ERP_NET_MAX_ANSWER_BYTES, or nullptr
        const char* texto;   // part of the error
    } casos[] = {
        {"dropped", [] { Answer a; a.drop = true; return a; }, nullptr, "não foi repetido"},
        {"over the byte cap", [] { Answer a; a.body = resposta({{"mensagem.codigo", "0"}}); return a; }, "100",
         "passa de 100 bytes"},
        {"over the element cap", [&] { Answer a; a.body = muitos; return a; }, nullptr, "elementos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LocalServer server([&](const Received&) { return c.resposta(); });
        qputenv("ERP_PAMCARD_ENDPOINT", server.url("").toString().toUtf8());
        if (c.limite) qputenv("ERP_NET_MAX_ANSWER_BYTES", c.limite);
        try {
            TTComunicacaoPamCard::getPamCard(cFinCard, {{fCartaoNum, "1"}});
            ADD_FAILURE() << "must raise";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.texto), std::string::npos) << e.what();
        }
        // Checked in every case, the dropped connection included: a second attempt could repeat a
        // payment that the service had already taken.
        EXPECT_EQ(server.received.size(), 1);
        // Without this the 100-byte cap would still apply in the next round, whose error must
        // speak of elements instead.
        qunsetenv("ERP_NET_MAX_ANSWER_BYTES");
    }
    qunsetenv("ERP_PAMCARD_ENDPOINT");
}

// The same server and certificate are called twice, and only the configured authority file
// differs: without it the call must throw, with it the result is 0. The timeout is tested
// afterwards against a second server that has no certificate.
TEST_F(PamCard, ServiceOverTlsIsTrustedOnlyThroughTheConfiguredAuthorityAndTimesOut) {
    auto ca = nettest::MakeCaSigned();
    // Skipping leaves the whole test, so the timeout part does not run either when no certificate
    // can be made.
    if (!ca) GTEST_SKIP() << "the openssl tool could not make a certificate";
    LocalServer server(
        [](const Received&) {
            Answer a;
            a.body = resposta({{"mensagem.codigo", "0"}});
            return a;
        },
        ca->server);
    qputenv("ERP_PAMCARD_ENDPOINT", server.url("").toString().toUtf8());
    EXPECT_THROW(TTComunicacaoPamCard::getPamCard(cFinCard, {{fCartaoNum, "1"}}), std::runtime_error)
        << "a certificate nobody vouched for";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("ca.pem"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ca->caPem);
    // Closing flushes the certificate to disk before the client reads it. The temporary directory
    // lives until the end of the test, and so does the file.
    f.close();
    qputenv("ERP_NET_CA_FILE", arquivo.toUtf8());
    EXPECT_EQ(TTComunicacaoPamCard::getPamCard(cFinCard, {{fCartaoNum, "1"}})->codigoResultado, 0);

    LocalServer mudo([](const Received&) {
        Answer a;
        a.silent = true;
        return a;
    });
    qputenv("ERP_PAMCARD_ENDPOINT", mudo.url("").toString().toUtf8());
    // The server stays silent, so this limit of 300 ms is what ends the call, and it keeps the
    // test short.
    qputenv("ERP_PAMCARD_TIMEOUT_MS", "300");
    EXPECT_THROW(TTComunicacaoPamCard::getPamCard(cFinCard, {{fCartaoNum, "1"}}), std::runtime_error);
    // TearDown does not remove these two variables, so they are cleared here. A failed EXPECT does
    // not leave the test, so these lines still run after one.
    qunsetenv("ERP_PAMCARD_TIMEOUT_MS");
    qunsetenv("ERP_NET_CA_FILE");
}

// A plain TEST without the fixture, since these lookups and conversions send no request.
TEST(PamCardTextos, NamesKeysAndSeparators) {
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(fCartaoNum), TTComunicacaoPamCard::fieldsTitle(fCartaoNumero));
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(fCartaoPortadorEndCocomplemento),
              "viagem.cartao.portador.endereco.complemento");
    // The title keeps a %s where the item number goes; in a request it becomes item0, item1 and so
    // on.
    EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(fFreteItemTipo), "viagem.frete.item%s.tipo");
    EXPECT_EQ(TTComunicacaoPamCard::contextTitle(cCloseFreightContract), "CloseFreightContract");
    EXPECT_EQ(TReturnPamCard::status(cFinCard), "viagem.cartao.status.descricao");
    // A context without a status field gives an empty text rather than an error.
    EXPECT_EQ(TReturnPamCard::status(cFindFleet), "");
    // Both separators are swapped, not just the comma: the thousands point becomes a comma and the
    // decimal comma a point.
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto("1.234,56"), "1,234.56");
}

}  // namespace
