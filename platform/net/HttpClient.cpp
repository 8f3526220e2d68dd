/*
 * Sends HTTP requests and waits for the answer, reporting failures in the HttpResponse instead of
 * throwing. get and post go through send, which checks headers, follows redirects itself and calls
 * sendOnce for each hop under one common deadline. sendOnce runs a local event loop until the
 * reply ends, a timer fires or the answer grows past the cap, then works out which of these
 * happened. Cookies, default headers, extra CAs and the Basic credentials belong to the client and
 * are shared by its calls.
 */
#include "platform/net/HttpClient.h"

#include <dlfcn.h>

#include <cstring>
#include <limits>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringDecoder>
#include <QTimer>

#include "platform/settings/Settings.h"

namespace net {

namespace {

// GET and HEAD only read; every other method may change something at the other end.
bool ChangesState(const QByteArray& method) {
  const QByteArray m = method.toUpper();
  return m != "GET" && m != "HEAD";
}

// The body of a call that changes state, readable once. Qt sends a request again when the
// connection drops before the answer (several times over); it can only do so after rewinding the
// body, and this one does not rewind, so the call fails instead of reaching the server twice.
class OneShotBody : public QIODevice {
 public:
  // Opened here because Qt can only read an upload from a device that is already open.
  explicit OneShotBody(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }
  bool reset() override { return false; }
  bool seek(qint64) override { return false; }
  // The base class may have read ahead into its own buffer. Those bytes are past pos_ but not yet
  // handed out, so they are added here and also checked in atEnd.
  qint64 bytesAvailable() const override { return data_.size() - pos_ + QIODevice::bytesAvailable(); }
  bool atEnd() const override { return pos_ >= data_.size() && QIODevice::bytesAvailable() == 0; }

 protected:
  // With 10 bytes and max 4 the calls give 4, 4, 2 and then -1 for the end. A request for 0 bytes
  // while data is left returns 0, since -1 would end the upload early.
  qint64 readData(char* out, qint64 max) override {
    const qint64 n = qMin<qint64>(max, data_.size() - pos_);
    if (n <= 0) return pos_ >= data_.size() ? -1 : 0;
    memcpy(out, data_.constData() + pos_, size_t(n));
    pos_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray data_;
  // Only moves forward; nothing sets it back, which is what makes the body readable once.
  qint64 pos_ = 0;
};

bool HasLineBreak(const QByteArray& b) { return b.contains('\r') || b.contains('\n'); }

// Builds the answer for a request that is given up before it goes out.
HttpResponse Refusal(const QUrl& url, HttpError error, const QString& text) {
  HttpResponse r;
  r.url = url;
  r.error = error;
  r.errorText = text;
  return r;
}

// Text that is not a whole number ("10 MB"), zero and negative values fall back to the default
// cap; spaces around the number are accepted.
qint64 MaxAnswerFromSettings() {
  bool ok = false;
  const qint64 v = QByteArray::fromStdString(settings::value("net/max_answer_bytes")).trimmed().toLongLong(&ok);
  return ok && v > 0 ? v : HttpClient::kDefaultMaxAnswerBytes;
}

// A missing port counts as the scheme's own, so an https address without a port equals the same
// one with 443. The scheme is part of the comparison: http and https on one host are different
// origins.
bool SameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
             b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

bool HasHeader(const HeaderList& headers, const QByteArray& name) {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The default branch also takes the codes Qt gives for an aborted call, a refused resend and HTTP
// error statuses. sendOnce deals with those before it calls this.
HttpError Classify(QNetworkReply::NetworkError e) {
  switch (e) {
    case QNetworkReply::NoError:
      return HttpError::None;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownNetworkError:
      return HttpError::Connection;
    case QNetworkReply::SslHandshakeFailedError:
      return HttpError::Tls;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
      return HttpError::Timeout;
    default:
      return HttpError::Other;
  }
}

}  // namespace

// Returns the first match. An absent header and one with an empty value look the same to the
// caller.
QByteArray HttpResponse::header(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

// The charset comes from Content-Type, else from the XML declaration. With neither, or with a name
// the decoder does not know, the body is tried as UTF-8 and then read as Latin-1.
QString HttpResponse::text() const {
  QByteArray charset;
  static const QRegularExpression kCharset(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
  if (auto m = kCharset.match(QString::fromLatin1(header("Content-Type"))); m.hasMatch())
    charset = m.captured(1).toLatin1();
  if (charset.isEmpty() && body.startsWith("<?xml")) {
    static const QRegularExpression kEncoding(QStringLiteral("^<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)"));
    const int end = body.indexOf("?>");
    // Without a closing "?>" only the first 200 bytes are searched, so a long body is not
    // converted just to find a name near its start.
    if (auto m = kEncoding.match(QString::fromLatin1(body.left(end < 0 ? 200 : end))); m.hasMatch())
      charset = m.captured(1).toLatin1();
  }
  if (!charset.isEmpty()) {
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid()) return decoder.decode(body);
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(body);
  // Latin-1 has a character for every byte, so this last step cannot fail. A byte 0xE7 followed by
  // a plain letter, for example, is invalid UTF-8 and becomes "ç" here.
  if (utf8.hasError()) return QString::fromLatin1(body);
  return text;
}

namespace {

// Qt's network library registers clean-up work with the application when a first access manager
// is made. A library loaded and unloaded by the host must not take the network library away
// with it while the application still holds that work: the first client pins it in memory.
void pinNetworkLibrary() {
  // The static makes this run once, however many clients are created. dladdr finds the library
  // file from an address inside it; RTLD_NOLOAD then loads nothing new and only adds the no-unload
  // flag to the copy in memory.
  static const bool pinned = [] {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&QNetworkAccessManager::staticMetaObject), &info) && info.dli_fname)
      dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return true;
  }();
  (void)pinned;
}

}  // namespace

// The comma operator runs the pin before the access manager is created, since creating it is what
// registers the clean-up work. The cap is read from the settings at this moment, not again for
// each call.
HttpClient::HttpClient()
    : manager_((pinNetworkLibrary(), std::make_unique<QNetworkAccessManager>())), maxAnswerBytes_(MaxAnswerFromSettings()) {
  // Cookies set by a server are sent back on later requests of the same client.
  manager_->setCookieJar(new QNetworkCookieJar(manager_.get()));
}

HttpClient::~HttpClient() = default;

// Only stores the header value. sendOnce adds it while the request is at its origin and does not
// carry an Authorization header of its own.
void HttpClient::setBasicAuth(const QString& user, const QString& password) {
  authorization_ = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

// Replaces the value when the name is already there in any letter case, so defaultHeaders_ holds a
// name once.
void HttpClient::setHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& h : defaultHeaders_)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      h.second = value;
      return;
    }
  defaultHeaders_.append({name, value});
}

// Certificates add up over several calls and apply from the next request on.
void HttpClient::addTrustedCaCertificates(const QList<QSslCertificate>& certificates) {
  extraCas_.append(certificates);
}

// False means the text held no readable certificate and the list is unchanged.
bool HttpClient::addTrustedCaCertificatesFromPem(const QByteArray& pem) {
  const QList<QSslCertificate> certs = QSslCertificate::fromData(pem, QSsl::Pem);
  if (certs.isEmpty()) return false;
  addTrustedCaCertificates(certs);
  return true;
}

HttpResponse HttpClient::get(const QUrl& url, const HeaderList& headers) {
  return send({"GET", url, headers, {}});
}

HttpResponse HttpClient::post(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                              const HeaderList& headers) {
  HeaderList all = headers;
  // A Content-Type given by the caller wins over the contentType argument.
  if (!contentType.isEmpty() && !HasHeader(all, "Content-Type")) all.prepend({"Content-Type", contentType});
  return send({"POST", url, all, body});
}

// Follows redirects by hand so that the rules on method, body and credentials can be applied at
// each hop. The loop ends only by a return.
HttpResponse HttpClient::send(const HttpRequest& request) {
  // A line break in a header would end it and start another one of the caller's text.
  for (const HeaderList* list : {static_cast<const HeaderList*>(&defaultHeaders_), &request.headers})
    for (const auto& h : *list)
      if (HasLineBreak(h.first) || HasLineBreak(h.second))
        return Refusal(request.url, HttpError::Refused,
                       QStringLiteral("Chamada recusada: o cabeçalho %1 tem quebra de linha no valor.")
                           .arg(QString::fromLatin1(h.first).simplified()));
  // current is rewritten from hop to hop, while origin stays the address the caller chose and is
  // what later targets are compared with.
  HttpRequest current = request;
  const QUrl origin = request.url;
  // Taken from the caller's request and kept: after a 303 has turned a POST into a GET, the ban on
  // leaving the origin still holds.
  const bool changesState = ChangesState(request.method);
  // A fixed point in time, not a duration, so the hops share it: with 30000 ms in all and 20000
  // spent on the first hop, the second has 10000 left.
  const qint64 deadlineAt = QDeadlineTimer(deadline()).deadline();
  for (int hop = 0;; ++hop) {
    HttpResponse response = sendOnce(current, SameOrigin(current.url, origin), deadlineAt);
    const bool redirect = response.status == 301 || response.status == 302 || response.status == 303 ||
                          response.status == 307 || response.status == 308;
    // A redirect status without a Location is returned as an ordinary answer, as is any redirect
    // when following is turned off.
    if (!followRedirects_ || !redirect || response.header("Location").isEmpty()) return response;
    // hop counts from 0, so a limit of 5 allows six requests; a redirect in the sixth answer is
    // the error.
    if (hop >= maxRedirects_) {
      response.error = HttpError::Other;
      response.errorDetail = QStringLiteral("too many redirects (more than %1)").arg(maxRedirects_);
      response.errorText = QStringLiteral("O serviço %1 redirecionou a chamada vezes demais (%2).")
                               .arg(origin.host(), response.errorDetail);
      return response;
    }
    // A relative Location is resolved against the address that sent it, which after an earlier hop
    // may not be the origin.
    const QUrl next = current.url.resolved(QUrl::fromEncoded(response.header("Location")));
    // User info and query are left out of the message because they can carry credentials or
    // personal data.
    if (!next.isValid() || (next.scheme() != QLatin1String("http") && next.scheme() != QLatin1String("https"))) {
      response.error = HttpError::Other;
      response.errorDetail = QStringLiteral("redirect to an unusable address: %1")
                                 .arg(next.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
      response.errorText = QStringLiteral("O serviço %1 redirecionou a chamada para um endereço que não pode ser usado (%2).")
                               .arg(origin.host(), response.errorDetail);
      return response;
    }
    // As the scheme belongs to the origin, a move from http to https on the same host is refused
    // here too.
    if (changesState && (!SameOrigin(next, origin) || (origin.scheme() == QLatin1String("https") &&
                                                        next.scheme() != QLatin1String("https")))) {
      // The order, card or payment data would go in clear or to a host nobody chose, and its
      // answer would be taken as the provider's.
      response.error = HttpError::Refused;
      // The redirecting server's body is dropped so it cannot be read as the result; status and
      // headers stay.
      response.body.clear();
      response.errorText = QStringLiteral("Chamada recusada: o serviço %1 redirecionou o envio para outro endereço (%2).")
                               .arg(origin.host(), next.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
      return response;
    }
    // 303 makes any method a GET, 301 and 302 do so only for POST, and 307 and 308 repeat method
    // and body unchanged. With the body gone, its Content-Type must go too.
    if (response.status == 303 || ((response.status == 301 || response.status == 302) && current.method == "POST")) {
      current.method = "GET";
      current.body.clear();
      HeaderList kept;
      for (const auto& h : current.headers)
        if (h.first.compare("Content-Type", Qt::CaseInsensitive) != 0) kept.append(h);
      current.headers = kept;
    }
    // A header removed here does not come back if a later hop returns to the origin. The Basic
    // credentials do, because withAuthorization is worked out anew for each hop.
    if (!SameOrigin(next, origin)) {
      // The caller's own Authorization header stays with the origin as well.
      HeaderList kept;
      for (const auto& h : current.headers)
        if (h.first.compare("Authorization", Qt::CaseInsensitive) != 0) kept.append(h);
      current.headers = kept;
    }
    current.url = next;
  }
}

// Makes one request and blocks until it is over. Redirect answers are returned as they are, for
// send to judge.
HttpResponse HttpClient::sendOnce(const HttpRequest& request, bool withAuthorization, qint64 deadlineAt) {
  HttpResponse response;
  response.url = request.url;
  if (QCoreApplication::instance() == nullptr) {
    response.error = HttpError::Other;
    response.errorDetail = QStringLiteral("no application object: HTTP requests need a running Qt application");
    response.errorText = QStringLiteral("A chamada ao serviço %1 não pôde ser feita (%2).")
                             .arg(request.url.host(), response.errorDetail);
    return response;
  }
  if (!request.url.isValid() ||
      (request.url.scheme() != QLatin1String("http") && request.url.scheme() != QLatin1String("https"))) {
    response.error = HttpError::Other;
    response.errorDetail = QStringLiteral("invalid address: %1").arg(request.url.toDisplayString(QUrl::RemoveUserInfo));
    response.errorText = QStringLiteral("O endereço do serviço não pode ser usado (%1).").arg(response.errorDetail);
    return response;
  }

  QNetworkRequest req(request.url);
  // If Qt followed redirects itself, the checks in send would be bypassed.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  // Set explicitly so that a changed application-wide default cannot turn the check off. The extra
  // CAs are added to the configured ones and do not replace them.
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!extraCas_.isEmpty()) tls.addCaCertificates(extraCas_);
  req.setSslConfiguration(tls);
  // setRawHeader overwrites an equal name, so the order decides: request headers win over
  // defaults, and the Basic credentials win over a default Authorization but not over one in the
  // request.
  for (const auto& h : defaultHeaders_)
    if (!HasHeader(request.headers, h.first)) req.setRawHeader(h.first, h.second);
  for (const auto& h : request.headers) req.setRawHeader(h.first, h.second);
  if (withAuthorization && !authorization_.isEmpty() && !HasHeader(request.headers, "Authorization"))
    req.setRawHeader("Authorization", authorization_);

  QDeadlineTimer wholeCall;
  wholeCall.setDeadline(deadlineAt);
  const qint64 remaining = wholeCall.remainingTime();
  // Earlier hops may have used up the time; in that case nothing is sent.
  if (remaining == 0)
    return Refusal(request.url, HttpError::Timeout,
                   QStringLiteral("O serviço %1 não concluiu a resposta no prazo de %2 ms.").arg(request.url.host()).arg(deadline()));

  const bool changesState = ChangesState(request.method);
  OneShotBody* body = nullptr;
  QNetworkReply* reply = nullptr;
  if (changesState) {
    // A sequential device has no size Qt can ask for, so the length is given explicitly. Without
    // the no-buffer attribute Qt could keep its own copy of the body, which it can rewind, and the
    // protection against a second send would be lost. The reply becomes the parent because the
    // body must live as long as the upload.
    body = new OneShotBody(request.body);
    req.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
    req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    reply = manager_->sendCustomRequest(req, request.method, body);
    body->setParent(reply);
  } else {
    // Handed over as plain bytes, which Qt may send again after a dropped connection; a repeated
    // GET or HEAD only reads.
    reply = manager_->sendCustomRequest(req, request.method, request.body);
  }
  QEventLoop loop;
  // idle is restarted whenever something moves, whole is not. A server that trickles bytes keeps
  // pushing idle back, and only whole ends the call.
  QTimer idle, whole;
  idle.setSingleShot(true);
  whole.setSingleShot(true);
  bool timedOut = false, pastDeadline = false, tooLarge = false;
  QByteArray received;
  QStringList tlsErrors;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The flag is set before abort, which finishes the reply and ends the loop. Qt reports the same
  // cancel error for all of these aborts, so the flags are what tells the causes apart afterwards.
  QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(&whole, &QTimer::timeout, &loop, [&] {
    pastDeadline = true;
    reply->abort();
  });
  // The body is taken as it arrives, so that the cap holds before it is all in memory.
  auto take = [&] {
    if (tooLarge) return;
    received += reply->readAll();
    // With a cap of 1000, 600 bytes followed by 500 make 1100 and the answer is dropped; exactly
    // 1000 passes. Later calls return at once because tooLarge stays set.
    if (received.size() > maxAnswerBytes_) {
      tooLarge = true;
      received.clear();
      reply->abort();
    }
  };
  QObject::connect(reply, &QIODevice::readyRead, &loop, take);
  // An announced length above the cap stops the call before the body is read. A missing or
  // understated length is caught by take.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxAnswerBytes_) {
      tooLarge = true;
      reply->abort();
    }
  });
  auto progress = [&] { idle.start(timeoutMs_); };
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
  QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, progress);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, progress);
  // The errors are only noted for the message. As ignoreSslErrors is not called, Qt still fails
  // the connection.
  QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
    for (const QSslError& e : errors) tlsErrors.append(e.errorString());
  });
  // A reply that has already finished is not waited for. QTimer takes an int, so a longer
  // remaining time is cut to the largest one.
  if (!reply->isFinished()) {
    idle.start(timeoutMs_);
    whole.start(int(qMin<qint64>(remaining, std::numeric_limits<int>::max())));
    // User input is held back so a click cannot start other work during the wait. Timers and other
    // network events still run, so application code can be entered from here.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  idle.stop();
  whole.stop();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid()) response.status = status.toInt();
  response.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  for (const auto& h : reply->rawHeaderPairs()) response.headers.append({h.first, h.second});
  // Collects bytes that arrived after the last readyRead. An aborted reply is closed and can no
  // longer be read.
  if (reply->isOpen()) take();
  // After a timeout or a broken connection this may be a partial body, so callers must look at
  // error first.
  if (!tooLarge) response.body = std::move(received);

  const QNetworkReply::NetworkError err = reply->error();
  // The order of the tests matters. A stalled answer may already have status 200, so the abort
  // flags come before the status; Qt also reports a status of 400 or more as a network error, so
  // the status comes before err.
  if (tooLarge) {
    response.error = HttpError::TooLarge;
    response.errorText = QStringLiteral("Resposta do serviço %1 recusada: passa de %2 bytes.")
                             .arg(request.url.host())
                             .arg(maxAnswerBytes_);
  } else if (pastDeadline) {
    response.error = HttpError::Timeout;
    response.errorText = QStringLiteral("O serviço %1 não concluiu a resposta no prazo de %2 ms.")
                             .arg(request.url.host())
                             .arg(deadline());
  } else if (changesState && err == QNetworkReply::ContentReSendError) {
    // OneShotBody refused to rewind. The server may or may not have processed the first send, so
    // this is kept apart from a connection error, which could invite a retry.
    response.error = HttpError::Refused;
    response.errorText = QStringLiteral("A conexão com o serviço %1 caiu antes da resposta; o envio não foi repetido "
                                        "para não ser feito duas vezes. Confira no serviço se foi recebido.")
                             .arg(request.url.host());
  } else if (timedOut) {
    response.error = HttpError::Timeout;
    response.errorDetail = QStringLiteral("Read timed out: no data from %1 for %2 ms").arg(request.url.host()).arg(timeoutMs_);
    response.errorText = QStringLiteral("O serviço %1 parou de responder por %2 ms (%3).")
                             .arg(request.url.host())
                             .arg(timeoutMs_)
                             .arg(response.errorDetail);
  } else if (response.status >= 400) {
    response.error = HttpError::Status;
    response.errorDetail = QStringLiteral("HTTP %1 %2").arg(response.status).arg(QString::fromLatin1(response.reason)).trimmed();
    response.errorText = QStringLiteral("O serviço %1 respondeu com erro (%2).").arg(request.url.host(), response.errorDetail);
  } else if (err != QNetworkReply::NoError) {
    response.error = Classify(err);
    // Means nothing accepted the connection at the other end, unlike HttpError::Refused, which is
    // this client declining to send or to repeat.
    response.refused = err == QNetworkReply::ConnectionRefusedError;
    if (response.error == HttpError::None) response.error = HttpError::Other;
    response.errorDetail = reply->errorString();
    // The collected certificate messages say more than Qt's general text and force the Tls class
    // whatever code came with them.
    if (!tlsErrors.isEmpty()) {
      response.error = HttpError::Tls;
      response.errorDetail = QStringLiteral("TLS handshake failed: %1").arg(tlsErrors.join(QStringLiteral("; ")));
    }
    const QString host = request.url.host();
    QString motivo;
    switch (response.error) {
      case HttpError::Connection: motivo = QStringLiteral("Não foi possível conectar ao serviço %1").arg(host); break;
      case HttpError::Tls: motivo = QStringLiteral("A conexão segura com o serviço %1 falhou").arg(host); break;
      case HttpError::Timeout: motivo = QStringLiteral("O serviço %1 não respondeu a tempo").arg(host); break;
      default: motivo = QStringLiteral("A chamada ao serviço %1 falhou").arg(host); break;
    }
    response.errorText = motivo + QStringLiteral(" (") + response.errorDetail + QStringLiteral(").");
  } else if (!status.isValid()) {
    // Neither an error nor a status: reported as a failure so that it does not pass for a
    // successful empty answer.
    response.error = HttpError::Other;
    response.errorDetail = QStringLiteral("no HTTP answer");
    response.errorText = QStringLiteral("O serviço %1 não deu resposta (%2).").arg(request.url.host(), response.errorDetail);
  }
  // Deleted while the locals its handlers refer to still exist; this also frees the upload body,
  // its child.
  delete reply;
  return response;
}

}  // namespace net
