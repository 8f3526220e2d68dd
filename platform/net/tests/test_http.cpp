/*
 * Drives net::HttpClient against loopback servers and checks both sides of an exchange: the
 * response the client returns and the requests the server recorded. Typically a test starts a
 * LocalServer with a handler that scripts the answer, sets the client's options and makes a
 * blocking call, during which the same thread's event loop also runs the server. The record shows
 * what a response cannot, such as how often a call was sent or whether credentials reached another
 * origin. The TLS tests share one certificate made for their suite, and charset decoding is tested
 * on responses filled by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <QElapsedTimer>
#include <QTimer>

#include "LocalServer.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/Settings.h"

using nettest::Answer;
using nettest::LocalServer;
using nettest::Received;

namespace {

// LocalServer creates the application object itself, but a test may first build a client or a bare
// QTcpServer, so the fixture makes sure it exists beforehand.
class Http : public ::testing::Test {
 protected:
  void SetUp() override { nettest::EnsureApp(); }
};

// Status and reason keep the Answer defaults, 200 and OK; handlers that need another status change
// the returned value.
Answer Ok(const QByteArray& body, const QByteArray& contentType = "text/plain; charset=utf-8") {
  Answer a;
  a.body = body;
  a.headers = {{"Content-Type", contentType}};
  return a;
}

TEST_F(Http, GetAndPostCarryMethodHeadersAndBodies) {
  // Echoing the method, path and body lets the response itself prove what reached the server.
  LocalServer server([](const Received& r) { return Ok("echo:" + r.method + " " + r.path + " " + r.body); });
  net::HttpClient client;
  client.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  client.setHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");

  const net::HttpResponse get = client.get(server.url("/a/b?x=1&y=2"), {{"grupo", "7"}});
  ASSERT_TRUE(get.ok()) << get.errorText.toStdString();
  EXPECT_EQ(get.status, 200);
  EXPECT_EQ(get.body, "echo:GET /a/b?x=1&y=2 ");
  EXPECT_EQ(get.text(), QStringLiteral("echo:GET /a/b?x=1&y=2 "));
  EXPECT_EQ(get.header("content-type"), "text/plain; charset=utf-8");

  // The explicit length of 5 keeps the NUL byte, which would otherwise end the string. The literal
  // is split before c because \xffc would be read as a single hex escape.
  const net::HttpResponse post = client.post(server.url("/p"), QByteArray("a\0b\xff" "c", 5), "application/octet-stream",
                                             {{"User-Agent", "own-agent"}});
  ASSERT_TRUE(post.ok()) << post.errorText.toStdString();
  ASSERT_EQ(server.received.size(), 2);
  const Received& g = server.received[0];
  EXPECT_EQ(g.header("grupo"), "7");
  EXPECT_EQ(g.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  EXPECT_EQ(g.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
  // No credentials were set on this client, so none may appear.
  EXPECT_FALSE(g.hasHeader("Authorization"));
  const Received& p = server.received[1];
  EXPECT_EQ(p.method, "POST");
  EXPECT_EQ(p.body, QByteArray("a\0b\xff" "c", 5));
  EXPECT_EQ(p.header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(p.header("User-Agent"), "own-agent");  // the request's own header wins
}

TEST_F(Http, ErrorStatusKeepsTheBody) {
  LocalServer server([](const Received&) {
    Answer a = Ok("<html>nada</html>", "text/html");
    a.status = 404;
    a.reason = "Not Found";
    return a;
  });
  net::HttpClient client;
  const net::HttpResponse r = client.get(server.url("/x"));
  EXPECT_EQ(r.error, net::HttpError::Status);
  EXPECT_EQ(r.status, 404);
  // errorDetail holds the bare protocol words; errorText wraps them in a sentence that names the
  // host. The body stays available although the call counts as failed.
  EXPECT_EQ(r.errorDetail, QStringLiteral("HTTP 404 Not Found"));
  EXPECT_EQ(r.errorText, QStringLiteral("O serviço 127.0.0.1 respondeu com erro (HTTP 404 Not Found)."));
  EXPECT_EQ(r.body, "<html>nada</html>");
}

TEST_F(Http, ServerThatNeverAnswersTimesOut) {
  LocalServer server([](const Received&) {
    Answer a;
    a.silent = true;
    return a;
  });
  net::HttpClient client;
  client.setTimeout(300);
  QElapsedTimer clock;
  clock.start();
  const net::HttpResponse r = client.get(server.url("/slow"));
  EXPECT_EQ(r.error, net::HttpError::Timeout);
  EXPECT_TRUE(r.errorText.contains(QStringLiteral("timed out"))) << r.errorText.toStdString();
  // The lower bound proves that the client really waited, with 20 ms of slack below the 300 ms
  // time-out; the upper one is loose so that a slow machine still passes.
  EXPECT_GE(clock.elapsed(), 280);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(server.received.size(), 1);
}

TEST_F(Http, TimeoutCountsSilenceNotTotalTime) {
  // Six chunks 150 ms apart take longer than the 400 ms time-out, but data keeps coming.
  LocalServer server([](const Received&) {
    // Twelve bytes in six chunks are two bytes per tick, the last after about 900 ms. Each 150 ms
    // gap stays below the 400 ms time-out, so a limit on total time would fail here.
    Answer a = Ok("0123456789ab");
    a.trickleMs = 150;
    a.trickleChunks = 6;
    return a;
  });
  net::HttpClient client;
  client.setTimeout(400);
  bool timerFired = false;
  QTimer::singleShot(50, [&] { timerFired = true; });  // the event loop keeps running meanwhile
  const net::HttpResponse r = client.get(server.url("/trickle"));
  ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
  EXPECT_EQ(r.body, "0123456789ab");
  EXPECT_TRUE(timerFired);
}

TEST_F(Http, ConnectionRefusedAndBadAddresses) {
  quint16 port = 0;
  {
    // The probe obtains a free port from the system and releases it at the end of the scope, so
    // that nothing should be listening there when the client dials.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  net::HttpClient client;
  client.setTimeout(3000);
  const net::HttpResponse refused = client.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
  EXPECT_EQ(refused.error, net::HttpError::Connection);
  EXPECT_FALSE(refused.errorText.isEmpty());
  // Status 0 means that no HTTP answer arrived.
  EXPECT_EQ(refused.status, 0);

  // An unsupported scheme, an empty address and a relative one count as unusable addresses, hence
  // Other and not Connection.
  for (const char* bad : {"ftp://127.0.0.1/x", "", "not a url"}) {
    const net::HttpResponse r = client.get(QUrl(QString::fromLatin1(bad)));
    EXPECT_EQ(r.error, net::HttpError::Other) << bad;
  }
}

TEST_F(Http, BasicAuthIsSentWithTheFirstRequest) {
  LocalServer server([](const Received& r) {
    // A client that waited for this challenge before sending its credentials would also end with a
    // 200, but would leave two records.
    if (r.header("Authorization").isEmpty()) {
      Answer a;
      a.status = 401;
      a.reason = "Unauthorized";
      a.headers = {{"WWW-Authenticate", "Basic realm=\"edoc\""}};
      return a;
    }
    return Ok("in");
  });
  net::HttpClient client;
  client.setBasicAuth(QStringLiteral("usuário"), QStringLiteral("s3:cr&t"));
  const net::HttpResponse r = client.get(server.url("/"));
  ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
  ASSERT_EQ(server.received.size(), 1);  // no 401 round trip
  // The user name is encoded as UTF-8 before base64. The colon in the password needs no escape, as
  // Basic credentials are split at the first colon.
  EXPECT_EQ(server.received[0].header("Authorization"),
            "Basic " + QStringLiteral("usuário:s3:cr&t").toUtf8().toBase64());
}

TEST_F(Http, RedirectsAreReturnedUnlessFollowingIsAsked) {
  LocalServer other([](const Received& r) { return Ok("other:" + r.path); });
  const QByteArray otherUrl = other.url("/elsewhere").toEncoded();
  LocalServer server([&](const Received& r) {
    Answer a;
    if (r.path == "/start") {
      a.status = 302;
      a.reason = "Found";
      a.headers = {{"Location", "/next"}};
    } else if (r.path == "/next") {
      a.status = 307;
      a.reason = "Temporary Redirect";
      a.headers = {{"Location", otherUrl}};
    }
    return a;
  });
  net::HttpClient client;
  client.setBasicAuth(QStringLiteral("u"), QStringLiteral("secret"));

  const net::HttpResponse stay = client.get(server.url("/start"));
  // With following off, a redirect is a successful answer, and the caller reads Location for
  // itself.
  EXPECT_TRUE(stay.ok());
  EXPECT_EQ(stay.status, 302);
  EXPECT_EQ(stay.header("Location"), "/next");
  EXPECT_EQ(server.received.size(), 1);
  EXPECT_EQ(other.received.size(), 0);

  client.setFollowRedirects(true);
  // The request's own Authorization header takes the place of the basic credentials set on the
  // client.
  const net::HttpResponse followed = client.get(server.url("/start"), {{"Authorization", "Bearer own"}});
  ASSERT_TRUE(followed.ok()) << followed.errorText.toStdString();
  EXPECT_EQ(followed.body, "other:/elsewhere");
  EXPECT_EQ(followed.url, other.url("/elsewhere"));
  // One request from the call that stayed plus two from the one that followed, so index 2 is the
  // request for /next.
  ASSERT_EQ(server.received.size(), 3);
  EXPECT_EQ(server.received[2].header("Authorization"), "Bearer own");  // same origin keeps it
  ASSERT_EQ(other.received.size(), 1);
  EXPECT_FALSE(other.received[0].hasHeader("Authorization"));  // credentials stay with their host

  // The chain has two hops, so a limit of one redirect ends in an error.
  client.setFollowRedirects(true, 1);
  EXPECT_EQ(client.get(server.url("/start")).error, net::HttpError::Other);
}

TEST_F(Http, CookiesAreKeptBetweenRequests) {
  LocalServer server([](const Received& r) {
    Answer a = Ok("c");
    // The cookie is set by /login alone. The second call must use the same client, and sends back
    // just the name and value, without the Path attribute.
    if (r.path == "/login") a.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("sessao=abc123; Path=/")));
    return a;
  });
  net::HttpClient client;
  ASSERT_TRUE(client.get(server.url("/login")).ok());
  ASSERT_TRUE(client.get(server.url("/again")).ok());
  ASSERT_EQ(server.received.size(), 2);
  EXPECT_EQ(server.received[1].header("Cookie"), "sessao=abc123");
}

// text() needs nothing but headers and body, so no server takes part. The byte e3 alone is ã in
// ISO-8859-1, while UTF-8 writes that letter as c3 a3; the rows state the charset in the header or
// the XML declaration, leave it out, or name an unknown one.
TEST(HttpText, CharsetOfTheAnswer) {
  struct Case {
    QByteArray contentType;
    QByteArray body;
    QString expected;
  } cases[] = {
      {"text/plain; charset=ISO-8859-1", "Jo\xe3o", QStringLiteral("João")},
      {"text/xml; charset=\"utf-8\"", "Jo\xc3\xa3o", QStringLiteral("João")},
      {"text/xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe7</a>",
       QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>ç</a>")},
      {"text/plain", "Jo\xc3\xa3o", QStringLiteral("João")},
      {"text/plain", "Jo\xe3o", QStringLiteral("João")},  // not UTF-8: read as Latin-1
      {"text/plain; charset=no-such-charset", "abc", QStringLiteral("abc")},
  };
  for (const Case& c : cases) {
    net::HttpResponse r;
    r.headers = {{"Content-Type", c.contentType}};
    r.body = c.body;
    EXPECT_EQ(r.text(), c.expected) << c.contentType.constData();
  }
}

class HttpTls : public ::testing::Test {
 protected:
  // Runs once for the suite, since making a certificate starts an external process. It comes
  // before any SetUp, so it has to create the application object itself.
  static void SetUpTestSuite() {
    nettest::EnsureApp();
    identity_ = nettest::MakeSelfSigned();
  }
  void SetUp() override {
    // A Qt without TLS support skips the test, whereas a certificate that could not be made fails
    // it; in both cases the test body does not run.
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    ASSERT_NE(identity_, nullptr) << "openssl could not make a certificate";
  }
  static inline std::shared_ptr<nettest::TlsIdentity> identity_;
};

TEST_F(HttpTls, SelfSignedServerRefusedUnlessTrusted) {
  LocalServer server([](const Received&) { return Ok("secure"); }, identity_);
  {
    // Each block builds its own client, so trust added in one cannot carry over to the next.
    net::HttpClient client;
    client.setTimeout(5000);
    const net::HttpResponse r = client.get(server.url("/"));
    EXPECT_EQ(r.error, net::HttpError::Tls) << r.errorText.toStdString();
    EXPECT_TRUE(r.errorText.startsWith(QStringLiteral("A conexão segura com o serviço 127.0.0.1 falhou (TLS handshake failed")))
        << r.errorText.toStdString();
    EXPECT_TRUE(r.body.isEmpty());
  }
  EXPECT_TRUE(server.received.isEmpty());  // nothing was sent over the refused connection
  {
    net::HttpClient client;
    client.setTimeout(5000);
    // A self-signed certificate is its own issuer, so adding it as a trusted authority completes
    // the chain.
    ASSERT_TRUE(client.addTrustedCaCertificatesFromPem(identity_->certificatePem));
    const net::HttpResponse r = client.get(server.url("/"));
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, "secure");
  }
  {
    // Trusted certificate, but issued for another name than the one dialled.
    net::HttpClient client;
    client.setTimeout(5000);
    client.addTrustedCaCertificates({identity_->certificate});
    QUrl byName = server.url("/");
    byName.setHost(QStringLiteral("localhost"));
    const net::HttpResponse r = client.get(byName);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.body, "secure");
  }
  net::HttpClient client;
  EXPECT_FALSE(client.addTrustedCaCertificatesFromPem("not a certificate"));
}

}  // namespace

namespace {

// The outside-call guards, each against a loopback server that misbehaves in one way.
TEST_F(Http, CallsThatChangeStateAreSentOnceAndAnswersAreBounded) {
  // The request has been read in full when the connection closes, so the client cannot know
  // whether the service acted on it. That is why a repeated POST, PUT or DELETE would matter.
  auto dropping = [](const Received&) {
    Answer a;
    a.drop = true;
    return a;
  };
  auto big = [](const Received&) { return Ok(QByteArray(5000, 'x')); };
  // Without a Content-Length the size has to be counted as data arrives: chunks of 500 bytes pass
  // the cap of 1000 with the third.
  auto bigWithoutLength = [](const Received&) {
    Answer a = Ok(QByteArray(5000, 'x'));
    a.noLength = true;
    a.trickleMs = 10;
    a.trickleChunks = 10;
    return a;
  };
  // One byte every 50 ms would take about 10 seconds. Each gap is far below the 2000 ms time-out,
  // so the 600 ms deadline has to end the call.
  auto slow = [](const Received&) {
    Answer a = Ok(QByteArray(200, 'x'));
    a.trickleMs = 50;  // a steady trickle that never trips the read time-out
    a.trickleChunks = 200;
    return a;
  };
  struct Case {
    const char* name;
    QByteArray method;
    LocalServer::Handler handler;
    net::HeaderList headers;
    net::HttpError error;
    QString text;          // part of the message
    qsizetype received;    // requests the server saw; -1: any number
  } cases[] = {
      {"POST dropped before the answer", "POST", dropping, {}, net::HttpError::Refused, "não foi repetido", 1},
      {"PUT dropped before the answer", "PUT", dropping, {}, net::HttpError::Refused, "não foi repetido", 1},
      {"DELETE dropped before the answer", "DELETE", dropping, {}, net::HttpError::Refused, "não foi repetido", 1},
      {"GET dropped: reading twice is harmless", "GET", dropping, {}, net::HttpError::Connection, "", -1},
      {"answer over the cap", "POST", big, {}, net::HttpError::TooLarge, "passa de 1000 bytes", 1},
      {"answer over the cap, no length given", "GET", bigWithoutLength, {}, net::HttpError::TooLarge,
       "passa de 1000 bytes", 1},
      {"a byte at a time past the deadline", "GET", slow, {}, net::HttpError::Timeout, "no prazo de 600 ms", 1},
      {"a token with a line break", "POST", big, {{"Authorization", "tok\r\nX-Injected: yes"}},
       net::HttpError::Refused, "Authorization tem quebra de linha", 0},
      {"a header name with a line break", "GET", big, {{"X-A\nX-B", "1"}}, net::HttpError::Refused,
       "tem quebra de linha", 0},
  };
  // The cap comes from the settings as the product reads it, so a misspelt key fails here.
  const std::string capVar = settings::envName("net/max_answer_bytes");
  ::setenv(capVar.c_str(), "1000", 1);
  // The variable belongs to the whole process, so the destructor unsets it however the test ends;
  // otherwise the cap could reach later tests.
  struct Limpa {
    std::string nome;
    ~Limpa() { ::unsetenv(nome.c_str()); }
  } limpa{capVar};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh server for each row starts the count of received requests at zero.
    LocalServer server(c.handler);
    net::HttpClient client;
    client.setTimeout(2000);
    client.setDeadline(600);
    // Every row sends the same body, GET included; the method and the headers come from the table.
    const net::HttpResponse r = client.send({c.method, server.url("/call"), c.headers, "{\"pedido\": 1}"});
    EXPECT_EQ(r.error, c.error) << r.errorText.toStdString();
    EXPECT_TRUE(r.errorText.contains(c.text)) << r.errorText.toStdString();
    if (c.received >= 0) {
      EXPECT_EQ(server.received.size(), c.received);
    }
    // A line break let through in a header value would start a new header line, which the server
    // would record as X-Injected.
    for (const auto& rec : server.received) EXPECT_FALSE(rec.hasHeader("X-Injected"));
  }
}

// A call that changes state follows a redirect only to its own origin; a read follows as before.
TEST_F(Http, RedirectsOfCallsThatChangeStayWithTheirOrigin) {
  LocalServer other([](const Received& r) { return Ok("other:" + r.body); });
  const QByteArray otherUrl = other.url("/steal").toEncoded();
  LocalServer server([&](const Received& r) {
    Answer a = Ok("here:" + r.body);
    // A 307 asks for the same method and body at the new address, so following /away would hand
    // the order data to the other server.
    if (r.path == "/away" || r.path == "/same") {
      a.status = 307;
      a.reason = "Temporary Redirect";
      a.headers = {{"Location", r.path == "/away" ? otherUrl : QByteArray("/landed")}};
    }
    return a;
  });
  net::HttpClient client;
  client.setFollowRedirects(true);
  const net::HttpResponse away = client.post(server.url("/away"), "{\"pedido\": 1}", "application/json");
  EXPECT_EQ(away.error, net::HttpError::Refused);
  EXPECT_TRUE(away.errorText.contains(QStringLiteral("redirecionou"))) << away.errorText.toStdString();
  // The redirect answer carried a body of its own, and the refusal must not pass it on as a
  // result.
  EXPECT_TRUE(away.body.isEmpty());
  EXPECT_EQ(other.received.size(), 0);

  const net::HttpResponse same = client.post(server.url("/same"), "{\"pedido\": 2}", "application/json");
  ASSERT_TRUE(same.ok()) << same.errorText.toStdString();
  // The echoed text shows that the POST body was sent again to /landed, and not lost on the way.
  EXPECT_EQ(same.body, "here:{\"pedido\": 2}");

  const net::HttpResponse read = client.get(server.url("/away"));
  ASSERT_TRUE(read.ok()) << read.errorText.toStdString();
  // The GET had no body, so nothing follows the prefix. The same redirect that was refused for a
  // POST is followed here.
  EXPECT_EQ(read.body, "other:");
}

}  // namespace

// https to http, even on the same host, is refused for a call that changes state.
TEST_F(HttpTls, RedirectOfAPostFromHttpsToHttpIsRefused) {
  LocalServer plain([](const Received& r) { return Ok("clear:" + r.body); });
  const QByteArray plainUrl = plain.url("/clear").toEncoded();
  LocalServer secure([&](const Received&) {
    Answer a;
    a.status = 307;
    a.reason = "Temporary Redirect";
    a.headers = {{"Location", plainUrl}};
    return a;
  }, identity_);
  net::HttpClient client;
  client.setTimeout(5000);
  client.setFollowRedirects(true);
  // Without this trust the call would fail in the handshake and never get as far as the redirect.
  ASSERT_TRUE(client.addTrustedCaCertificatesFromPem(identity_->certificatePem));
  const net::HttpResponse r = client.post(secure.url("/link"), "{\"cartao\": 1}", "application/json");
  EXPECT_EQ(r.error, net::HttpError::Refused) << r.errorText.toStdString();
  EXPECT_EQ(plain.received.size(), 0);
  // The secure service received the call once; the refusal concerns the second hop and triggers no
  // repeat.
  EXPECT_EQ(secure.received.size(), 1);
}

// Whatever the service (card links, postal codes, the tax registry), a failed call is said to the
// clerk in Portuguese, the protocol's own words after it for the support.
TEST_F(Http, EveryFailureIsSaidInPortugueseWithItsDetailAfter) {
  quint16 livre = 0;
  {
    // As in the refused-connection test, the port is free again once the probe goes out of scope.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    livre = probe.serverPort();
  }
  LocalServer erro([](const Received&) {
    Answer a = Ok("falhou", "text/plain");
    a.status = 500;
    a.reason = "Internal Server Error";
    return a;
  });
  LocalServer mudo([](const Received&) {
    Answer a;
    a.silent = true;
    return a;
  });
  // Each path, /de-novo included, redirects to /de-novo, so following ends only at the client's
  // limit of 3.
  LocalServer volta([&](const Received&) {
    Answer a = Ok("");
    a.status = 302;
    a.headers.append(qMakePair(QByteArray("Location"), QByteArray("/de-novo")));
    return a;
  });
  // A row without a last value gets the 5000 ms time-out; the silent service sets 300 so that the
  // test does not wait long.
  struct Caso {
    const char* nome;
    QUrl url;
    net::HttpError erro;
    const char* texto;    // the start of what the clerk reads
    const char* detalhe;  // part of the technical detail, which follows in brackets
    int prazoMs = 5000;   // only the silent service waits out a short one; the others answer at once
  } casos[] = {
      {"an error status", erro.url("/x"), net::HttpError::Status, "O serviço 127.0.0.1 respondeu com erro (",
       "HTTP 500 Internal Server Error"},
      {"nothing listens", QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(livre)), net::HttpError::Connection,
       "Não foi possível conectar ao serviço 127.0.0.1 (", ""},
      {"silence past the time-out", mudo.url("/x"), net::HttpError::Timeout, "O serviço 127.0.0.1 parou de responder por",
       "Read timed out", 300},
      {"redirects without end", volta.url("/x"), net::HttpError::Other,
       "O serviço 127.0.0.1 redirecionou a chamada vezes demais (", "too many redirects"},
      {"an address of another protocol", QUrl(QStringLiteral("ftp://127.0.0.1/x")), net::HttpError::Other,
       "O endereço do serviço não pode ser usado (", "invalid address"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    net::HttpClient client;
    client.setTimeout(c.prazoMs);
    client.setFollowRedirects(true, 3);
    const net::HttpResponse r = client.get(c.url);
    EXPECT_EQ(r.error, c.erro) << r.errorText.toStdString();
    // The expected texts are plain UTF-8 bytes, so they are decoded explicitly before the accented
    // letters are compared.
    EXPECT_TRUE(r.errorText.startsWith(QString::fromUtf8(c.texto))) << r.errorText.toStdString();
    EXPECT_FALSE(r.errorDetail.isEmpty());
    EXPECT_TRUE(r.errorDetail.contains(QString::fromUtf8(c.detalhe))) << r.errorDetail.toStdString();
    // The sentence must close with the same detail that errorDetail holds, so the 500 row ends in
    // "(HTTP 500 Internal Server Error)." and support can read the cause from the clerk's message.
    EXPECT_TRUE(r.errorText.endsWith(QStringLiteral("(") + r.errorDetail + QStringLiteral(")."))) << r.errorText.toStdString();
  }
}
