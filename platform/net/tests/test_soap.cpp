/*
 * Exercises the SOAP layer from both ends: the envelopes it writes, the answers it parses, and
 * whole calls over HTTP. The helpers at the top build answer XML as raw bytes, and the parser
 * tests feed them straight to ParseEnvelope, so they need no network. The HTTP tests put the same
 * bytes behind a local server and drive the client and the postal-code service through it.
 * Throughout, a parse or call result carries a status that keeps faults, malformed answers and
 * transport failures apart, and the service wrapper turns the unsuccessful ones into exceptions.
 */
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "LocalServer.h"
#include "platform/net/CepService.h"
#include "platform/net/Soap.h"

using net::soap::Result;
using net::soap::Value;
using nettest::Answer;
using nettest::LocalServer;
using nettest::Received;

namespace {

// The arguments go into the XML unescaped, so a caller must pass text that is already valid
// markup; one test relies on this to send a character reference. The n1 and xsi prefixes are used
// but not declared here, so an item only parses inside an envelope that binds them, as CepAnswer
// does.
QByteArray CepItem(const char* cod, const char* cep, const char* end, const char* uf, const char* munic, const char* bairro) {
  return QByteArray("<item xsi:type=\"n1:CepStruct\">") + "<cod_munic xsi:type=\"xsd:string\">" + cod +
         "</cod_munic><cep xsi:type=\"xsd:string\">" + cep + "</cep><endereco xsi:type=\"xsd:string\">" + end +
         "</endereco><uf xsi:type=\"xsd:string\">" + uf + "</uf><nome_munic xsi:type=\"xsd:string\">" + munic +
         "</nome_munic><bairro xsi:type=\"xsd:string\">" + bairro + "</bairro></item>";
}

// An answer of the postal-code service with the given CepStruct items.
QByteArray CepAnswer(const char* operation, const QList<QByteArray>& items) {
  // The array length in arrayType comes from the list size, so an empty list gives
  // "n1:CepStruct[0]" and three items give "n1:CepStruct[3]". The n1 prefix is bound on the
  // response element and n2 on the return element itself, which makes the parser resolve prefixes
  // declared at different depths.
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
      "<env:Envelope xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n <env:Body>\n"
      "  <n1:" + QByteArray(operation) + "Response xmlns:n1=\"urn:ActionWebService\" "
      "env:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\n"
      "   <return xmlns:n2=\"http://schemas.xmlsoap.org/soap/encoding/\" xsi:type=\"n2:Array\" "
      "n2:arrayType=\"n1:CepStruct[" + QByteArray::number(items.size()) + "]\">";
  for (const QByteArray& i : items) xml += i;
  xml += "</return>\n  </n1:" + QByteArray(operation) + "Response>\n </env:Body>\n</env:Envelope>\n";
  return xml;
}

// The city name is spelled as UTF-8 bytes: C3 83 is the letter Ã. The hex escape ends at the
// following O because O is not a hex digit; a letter from A to F there would be swallowed into the
// escape.
const QByteArray kPaulista = CepItem("3550308", "01310100", "AVENIDA PAULISTA", "SP", "S\xc3\x83O PAULO", "BELA VISTA");

// The detail holds nested markup on purpose, so that a test can check how its text is flattened.
QByteArray FaultAnswer(const char* code, const char* text) {
  return QByteArray(
             "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
             "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>") +
         code + "</faultcode><faultstring>" + text +
         "</faultstring><detail><erro>banco <b>fora</b></erro></detail></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The comparison is byte for byte, including prefixes, attribute order and the trailing newline,
// so any change in the writer's output fails here even when the XML would mean the same.
TEST(SoapEnvelope, ConsultaCepWireFormat) {
  EXPECT_EQ(net::IJQXCep::ConsultaCepEnvelope(QStringLiteral("01310100")),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                       "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                       "<NS1:ConsultaCep xmlns:NS1=\"urn:U_JQX-IJQXCep\">"
                       "<cep xsi:type=\"xsd:string\">01310100</cep>"
                       "</NS1:ConsultaCep></SOAP-ENV:Body></SOAP-ENV:Envelope>\n"));
}

// The street contains an ampersand and angle brackets, which must be escaped on writing to read
// back as the same text. The district is a null QString and must still be sent as an empty, typed
// element, so that all five parts keep their places.
TEST(SoapEnvelope, ConsultaEnderecoPartsInOrderWithTypes) {
  const QByteArray xml = net::IJQXCep::ConsultaEnderecoEnvelope(QStringLiteral("R&D <RUA>"), QString(),
                                                                QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), 30);
  // Read it back namespace-aware, as a server would.
  QXmlStreamReader r(xml);
  QStringList seen;
  QString operationNs, operation;
  // Skipping Envelope and Body with continue makes the next read descend into them, so the first
  // other element is the operation.
  while (r.readNextStartElement()) {
    if (r.name() == QLatin1String("Envelope") || r.name() == QLatin1String("Body")) continue;
    operation = r.name().toString();
    operationNs = r.namespaceUri().toString();
    while (r.readNextStartElement()) {
      // The type has to be read before readElementText, which moves the reader on to the element's
      // end tag. Being there, the next readNextStartElement finds the following sibling.
      const QString type = r.attributes().value(QLatin1String(net::soap::kXsiNs), QLatin1String("type")).toString();
      seen << r.name().toString() + QLatin1Char('|') + type + QLatin1Char('|') + r.readElementText();
    }
    break;
  }
  ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
  EXPECT_EQ(operation, QStringLiteral("ConsultaEndereco"));
  EXPECT_EQ(operationNs, QStringLiteral("urn:U_JQX-IJQXCep"));
  EXPECT_EQ(seen, (QStringList{QStringLiteral("endereco|xsd:string|R&D <RUA>"), QStringLiteral("bairro|xsd:string|"),
                               QStringLiteral("nome_munic|xsd:string|SÃO PAULO"), QStringLiteral("uf|xsd:string|SP"),
                               QStringLiteral("limit|xsd:int|30")}));
}

TEST(SoapEnvelope, GenericArgumentsRoundTrip) {
  // Structs, arrays, nil and the scalar kinds written by the envelope writer read back the same.
  const QString typeNs = QStringLiteral("urn:ActionWebService");
  const Value cep = Value::Struct(QStringLiteral("endereco"), QStringLiteral("CepStruct"), typeNs,
                                  {Value::String(QStringLiteral("cep"), QStringLiteral("01310100")),
                                   Value::String(QStringLiteral("uf"), QStringLiteral("SP"))});
  // The empty array gives no type namespace; it should read back with the XSD one. The last entry,
  // a default-constructed Value, stands for nil.
  const QList<Value> args = {
      cep,
      Value::Array(QStringLiteral("lista"), QStringLiteral("CepStruct"), typeNs, {cep, cep}),
      Value::Array(QStringLiteral("vazia"), QStringLiteral("string"), QString(), {}),
      Value::Int(QStringLiteral("n"), -42),
      Value::Double(QStringLiteral("x"), 0.1),
      Value::Boolean(QStringLiteral("b"), true),
      Value{},
  };
  // A request is parsed here as if it were an answer. That works because the parser takes the
  // body's element as the response whatever its name, so the name comes back as "Op" with no
  // "Response" suffix needed.
  const QByteArray xml = net::soap::BuildEnvelope(QStringLiteral("Op"), QStringLiteral("urn:svc"), args);
  const Result r = net::soap::ParseEnvelope(xml);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  EXPECT_EQ(r.response.name, QStringLiteral("Op"));
  // A fatal assertion, because the lines below index into the list and would run past its end if
  // an argument were lost.
  ASSERT_EQ(r.response.items.size(), args.size());
  const Value& s = r.response.items[0];
  EXPECT_EQ(s.kind, Value::Kind::Struct);
  EXPECT_EQ(s.typeName, QStringLiteral("CepStruct"));
  EXPECT_EQ(s.typeNamespace, typeNs);
  EXPECT_EQ(s.memberText(QStringLiteral("cep")), QStringLiteral("01310100"));
  const Value& list = r.response.items[1];
  EXPECT_EQ(list.kind, Value::Kind::Array);
  EXPECT_EQ(list.typeName, QStringLiteral("CepStruct"));
  EXPECT_EQ(list.typeNamespace, typeNs);
  ASSERT_EQ(list.items.size(), 2);
  EXPECT_EQ(list.items[1].memberText(QStringLiteral("uf")), QStringLiteral("SP"));
  EXPECT_EQ(r.response.items[2].kind, Value::Kind::Array);
  EXPECT_TRUE(r.response.items[2].items.isEmpty());
  EXPECT_EQ(r.response.items[2].typeName, QStringLiteral("string"));
  EXPECT_EQ(r.response.items[2].typeNamespace, QLatin1String(net::soap::kXsdNs));
  EXPECT_EQ(r.response.items[3].text, QStringLiteral("-42"));
  EXPECT_EQ(r.response.items[3].typeName, QStringLiteral("int"));
  EXPECT_EQ(r.response.items[4].text, QStringLiteral("0.1"));
  EXPECT_EQ(r.response.items[5].text, QStringLiteral("true"));
  EXPECT_TRUE(r.response.items[6].isNull());
}

// An empty array is a valid answer and gives an empty list, not an exception. The three-item case
// also checks that the order of the answer is kept.
TEST(SoapAnswer, CepStructArraysOfZeroOneAndThree) {
  const QByteArray rio = CepItem("3304557", "20040002", "RUA DA ASSEMBL&#201;IA", "RJ", "RIO DE JANEIRO", "CENTRO");
  const QByteArray bh = CepItem("3106200", "30130010", "AVENIDA AFONSO PENA", "MG", "BELO HORIZONTE", "CENTRO");
  const struct {
    QList<QByteArray> items;
    QStringList ceps;
  } cases[] = {
      {{}, {}},
      {{kPaulista}, {QStringLiteral("01310100")}},
      {{kPaulista, rio, bh}, {QStringLiteral("01310100"), QStringLiteral("20040002"), QStringLiteral("30130010")}},
  };
  for (const auto& c : cases) {
    const net::CepStructArray list = net::IJQXCep::ReadCepStructArray(net::soap::ParseEnvelope(CepAnswer("ConsultaCep", c.items)));
    QStringList ceps;
    for (const auto& s : list) ceps << s.cep;
    EXPECT_EQ(ceps, c.ceps);
  }
  const net::CepStructArray one = net::IJQXCep::ReadCepStructArray(net::soap::ParseEnvelope(CepAnswer("ConsultaCep", {kPaulista, rio})));
  ASSERT_EQ(one.size(), 2);
  EXPECT_EQ(one[0].cod_munic, QStringLiteral("3550308"));
  EXPECT_EQ(one[0].endereco, QStringLiteral("AVENIDA PAULISTA"));
  EXPECT_EQ(one[0].uf, QStringLiteral("SP"));
  EXPECT_EQ(one[0].nome_munic, QStringLiteral("SÃO PAULO"));
  EXPECT_EQ(one[0].bairro, QStringLiteral("BELA VISTA"));
  EXPECT_EQ(one[1].endereco, QStringLiteral("RUA DA ASSEMBLÉIA"));  // XML character reference
}

// References are followed in two steps: return points to the array "a", and both of its items
// point to the same struct "s1". One target may therefore be used more than once without counting
// as a cycle, and both list entries must be filled from it.
TEST(SoapAnswer, MultiReferenceAndNilMembers) {
  // Encoded answers may put structs apart and point at them with href.
  const QByteArray xml =
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:t=\"urn:ActionWebService\"><soap:Body>"
      "<r:ConsultaCepResponse xmlns:r=\"urn:U_JQX-IJQXCep\"><return href=\"#a\"/></r:ConsultaCepResponse>"
      "<enc:Array id=\"a\" enc:arrayType=\"t:CepStruct[2]\"><item href=\"#s1\"/><item href=\"#s1\"/></enc:Array>"
      "<t:CepStruct id=\"s1\"><cep>01310100</cep><bairro xsi:nil=\"true\"/><uf>SP</uf></t:CepStruct>"
      "</soap:Body></soap:Envelope>";
  const Result r = net::soap::ParseEnvelope(xml);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  const net::CepStructArray list = net::IJQXCep::ReadCepStructArray(r);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].cep, QStringLiteral("01310100"));
  EXPECT_EQ(list[1].uf, QStringLiteral("SP"));
  EXPECT_TRUE(list[1].bairro.isEmpty());
  // A nil member is still present in the parsed tree and marked null, while the typed struct shows
  // it only as an empty string. The pointer is checked first because the next line dereferences
  // it.
  ASSERT_NE(r.returnValue().items[0].member(QStringLiteral("bairro")), nullptr);
  EXPECT_TRUE(r.returnValue().items[0].member(QStringLiteral("bairro"))->isNull());
}

TEST(SoapAnswer, FaultsAndBadAnswersAreTheirOwnResults) {
  // The detail expectation shows that tags inside it are dropped and their text joined: "banco
  // <b>fora</b>" becomes "banco fora". The message of a fault is its fault string, without the
  // code.
  const Result fault = net::soap::ParseEnvelope(FaultAnswer("SOAP-ENV:Server", "CEP inv&#225;lido"));
  EXPECT_EQ(fault.status, Result::Status::Fault);
  EXPECT_EQ(fault.fault.code, QStringLiteral("SOAP-ENV:Server"));
  EXPECT_EQ(fault.fault.string, QStringLiteral("CEP inválido"));
  EXPECT_EQ(fault.fault.detail, QStringLiteral("banco fora"));
  EXPECT_EQ(fault.message(), QStringLiteral("CEP inválido"));

  const QByteArray ok = CepAnswer("ConsultaCep", {kPaulista});
  // Each entry must end as Malformed with a message. The entity sample expands to just 60
  // characters, six times ten, so its refusal does not hinge on a huge expansion. The last entry
  // turns 300 x characters into 300 opening tags, each nested in the one before.
  const QByteArray bad[] = {
      ok.left(ok.size() / 2),                        // cut short
      "<html><body>Service Unavailable</body></html>",  // not an envelope
      "",
      "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"/>",  // no body
      "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body/></env:Envelope>",
      "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
      "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body><x>&b;</x></env:Body></env:Envelope>",
      "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body><r><return href=\"#nowhere\"/></r>"
      "</env:Body></env:Envelope>",
      "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body><r><return href=\"#c\"/></r>"
      "<s id=\"c\"><m href=\"#c\"/></s></env:Body></env:Envelope>",  // reference cycle
      "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body>" + QByteArray(300, 'x').replace("x", "<a>") +
          "</env:Body></env:Envelope>",  // nested too deep
  };
  // Only the first 120 bytes go into the failure text, enough to recognise the sample without
  // flooding the log.
  for (const QByteArray& b : bad) {
    const Result r = net::soap::ParseEnvelope(b);
    EXPECT_EQ(r.status, Result::Status::Malformed) << b.left(120).constData();
    EXPECT_FALSE(r.message().isEmpty());
  }
  // Many flat items: refused once the count passes the cap, before the rest is read into a tree.
  auto items = [](int n) {
    QByteArray b = "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body><r>";
    for (int k = 0; k < n; ++k) b += "<i>1</i>";
    return b + "</r></env:Body></env:Envelope>";
  };
  EXPECT_EQ(net::soap::ParseEnvelope(items(1000)).status, Result::Status::Ok);
  // At 8 bytes per item this is about 8 MB of input. The message is checked as well as the status,
  // because Malformed alone would not show that the element cap of 100000 was the reason.
  const Result many = net::soap::ParseEnvelope(items(1000000));
  EXPECT_EQ(many.status, Result::Status::Malformed);
  EXPECT_TRUE(many.message().contains(QStringLiteral("passa de 100000 elementos"))) << many.message().toStdString();
  // Well-formed SOAP, but not the shape a CepStructArray answer has.
  const QByteArray scalar = "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body><r>"
                            "<return>texto</return></r></env:Body></env:Envelope>";
  // The mismatch surfaces when the typed list is read: a return value that is plain text throws
  // SoapCallError instead of passing as an empty list.
  EXPECT_THROW(net::IJQXCep::ReadCepStructArray(net::soap::ParseEnvelope(scalar)), net::SoapCallError);
}

// SetUp runs before each test body, so EnsureApp has been called by the time a server or an HTTP
// client is constructed. The parser tests above use plain TEST and do without it.
class SoapService : public ::testing::Test {
 protected:
  void SetUp() override { nettest::EnsureApp(); }
};

TEST_F(SoapService, ConsultaCepOverHttp) {
  // One handler serves both operations, telling them apart by the name in the request body; the
  // items returned are the same three either way.
  LocalServer server([](const Received& r) {
    Answer a;
    a.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    a.body = CepAnswer(r.body.contains("ConsultaEndereco") ? "ConsultaEndereco" : "ConsultaCep",
                       {kPaulista, CepItem("1", "01310200", "B", "SP", "SÃO PAULO", "X"), CepItem("2", "01310300", "C", "SP", "SÃO PAULO", "Y")});
    return a;
  });
  net::HttpClient http;
  http.setTimeout(5000);
  // EndpointOn is given the server's root address and must supply the service path, without
  // doubling the slash the root already ends with.
  const QUrl endpoint = net::IJQXCep::EndpointOn(server.url("/").toString());
  EXPECT_EQ(endpoint.path(), QStringLiteral("/WS/ConsultaCepWS.dll/soap/IJQXCep"));
  net::IJQXCep service(http, endpoint);

  const net::CepStructArray list = service.ConsultaCep(QStringLiteral("01310100"));
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0].cep, QStringLiteral("01310100"));
  EXPECT_EQ(list[2].bairro, QStringLiteral("Y"));
  ASSERT_EQ(server.received.size(), 1);
  // This refers to an entry inside the server's list, so it is used only before the second call
  // below adds another one.
  const Received& req = server.received[0];
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.path, "/WS/ConsultaCepWS.dll/soap/IJQXCep");
  // The double quotes are part of the header value. Inside them is the service namespace, a hash
  // sign and the operation name.
  EXPECT_EQ(req.header("SOAPAction"), "\"urn:U_JQX-IJQXCep#ConsultaCep\"");
  EXPECT_EQ(req.header("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_EQ(req.body, net::IJQXCep::ConsultaCepEnvelope(QStringLiteral("01310100")));

  EXPECT_EQ(service.ConsultaEndereco(QStringLiteral("PAULISTA"), {}, QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), 30).size(), 3);
  ASSERT_EQ(server.received.size(), 2);
  EXPECT_EQ(server.received[1].header("SOAPAction"), "\"urn:U_JQX-IJQXCep#ConsultaEndereco\"");
}

// Each case is run twice against the same server: first through the bare client, which reports a
// status, then through the service, which must throw to match it.
TEST_F(SoapService, FailuresAreToldApart) {
  struct Case {
    const char* what;
    Answer answer;
    int timeoutMs;
    Result::Status status;
  };
  // SOAP 1.1 over HTTP sends faults with status 500, so the body has to be looked at before the
  // status is taken as a transport error. The next answer has the same status with an HTML body
  // and must count as Transport, not Malformed.
  Answer fault;
  fault.status = 500;
  fault.reason = "Internal Server Error";
  fault.body = FaultAnswer("SOAP-ENV:Client", "CEP nao informado");
  Answer html;
  html.status = 500;
  html.reason = "Internal Server Error";
  html.body = "<html>erro</html>";
  Answer malformed;
  malformed.body = "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body>";
  // The server accepts the request but gives no answer, so only the client's timeout ends the
  // call. Its case uses 300 ms instead of 5000 to keep the two waits short.
  Answer silent;
  silent.silent = true;
  const Case cases[] = {
      {"fault with status 500", fault, 5000, Result::Status::Fault},
      {"error status without a fault", html, 5000, Result::Status::Transport},
      {"malformed body", malformed, 5000, Result::Status::Malformed},
      {"server that never answers", silent, 300, Result::Status::Transport},
  };
  for (const Case& c : cases) {
    // The handler captures the current case by reference, which holds because the server is
    // destroyed at the end of each round, before the loop moves on.
    LocalServer server([&](const Received&) { return c.answer; });
    net::HttpClient http;
    http.setTimeout(c.timeoutMs);
    net::soap::Client client(http, server.url("/WS/ConsultaCepWS.dll/soap/IJQXCep"), QStringLiteral("urn:U_JQX-IJQXCep"));
    const Result r = client.call(QStringLiteral("ConsultaCep"), {Value::String(QStringLiteral("cep"), QStringLiteral("1"))});
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.message().toStdString();
    EXPECT_FALSE(r.message().isEmpty()) << c.what;

    net::IJQXCep service(http, server.url("/WS/ConsultaCepWS.dll/soap/IJQXCep"));
    try {
      service.ConsultaCep(QStringLiteral("01310100"));
      // Reached only when the call returns normally. It records a failure without throwing, so the
      // remaining cases still run.
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const net::SoapFaultError& e) {
      // The exception's text is the bare fault string; the code has to be taken from fault().
      EXPECT_EQ(c.status, Result::Status::Fault) << c.what;
      EXPECT_EQ(e.fault().code, QStringLiteral("SOAP-ENV:Client"));
      EXPECT_STREQ(e.what(), "CEP nao informado");
    } catch (const net::SoapCallError& e) {
      // Non-fault failures carry the whole result, so a caller can still tell Transport from
      // Malformed. The first check also catches a fault that was thrown as this general type.
      EXPECT_NE(c.status, Result::Status::Fault) << c.what;
      EXPECT_EQ(e.result().status, c.status) << c.what;
    }
  }
}

}  // namespace
