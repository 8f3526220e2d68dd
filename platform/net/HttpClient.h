#pragma once
// Blocking HTTP(S) client for the user-interface thread. A request runs a local event loop that
// keeps timers, painting and sockets going but holds back keyboard and mouse input, so the
// window stays painted and cannot start a second request while the first one waits.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace net {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

enum class HttpError {
  None,
  Timeout,     // no data for the read time-out
  Connection,  // refused, host unknown, closed before an answer
  Tls,         // handshake failed, certificate not trusted
  Status,      // the server answered with a status of 400 or more (body kept)
  TooLarge,    // the answer passed the size cap (reading stopped there)
  Refused,     // the client would not send or follow it: a header with a line break, an unsafe
               // redirect of a call that changes state, a resend after a dropped connection
  Other,
};

struct HttpRequest {
  QByteArray method = "GET";
  QUrl url;
  HeaderList headers;
  QByteArray body;
};

struct HttpResponse {
  HttpError error = HttpError::None;
  QString errorText;    // empty on success: in Portuguese, the technical detail after it
  QString errorDetail;  // that detail alone (the protocol's or TLS's own words), when there is one
  int status = 0;     // 0 when no answer arrived
  QByteArray reason;
  HeaderList headers;
  QByteArray body;
  QUrl url;  // the address that answered (after redirects)
  bool refused = false;  // the server's port refused the connection (nothing listens there)

  bool ok() const { return error == HttpError::None; }
  // First header of that name, compared without case; empty when absent.
  QByteArray header(const QByteArray& name) const;
  // The body as text: the charset of Content-Type, else the XML declaration's encoding, else UTF-8
  // (Latin-1 when the bytes are not UTF-8).
  QString text() const;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Read time-out: the request fails when nothing arrives (or leaves) for this long.
  void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
  int timeout() const { return timeoutMs_; }

  // Deadline of the whole call, redirects included, however steadily the data trickles in;
  // 0 (the default) is kDeadlineTimeouts times the read time-out.
  static constexpr int kDeadlineTimeouts = 4;
  void setDeadline(int milliseconds) { deadlineMs_ = milliseconds; }
  int deadline() const { return deadlineMs_ > 0 ? deadlineMs_ : timeoutMs_ * kDeadlineTimeouts; }

  // Cap on an answer's body, checked while it is read: setting "net/max_answer_bytes", else
  // kDefaultMaxAnswerBytes.
  static constexpr qint64 kDefaultMaxAnswerBytes = 4 * 1024 * 1024;
  void setMaxAnswerBytes(qint64 bytes) { maxAnswerBytes_ = bytes; }
  qint64 maxAnswerBytes() const { return maxAnswerBytes_; }

  // Redirects are returned to the caller as 3xx answers unless following is switched on.
  // Credentials are not carried to another scheme, host or port. A call that changes state (any
  // method but GET and HEAD) follows a redirect only to its own origin, never from https to http.
  // Such a call is sent once: when the connection drops before the answer it is not sent again.
  void setFollowRedirects(bool follow, int maxHops = 10) {
    followRedirects_ = follow;
    maxRedirects_ = maxHops;
  }

  // Basic authentication, sent with the first request (no round trip for a 401 first).
  void setBasicAuth(const QString& user, const QString& password);
  void clearBasicAuth() { authorization_.clear(); }

  // Headers sent with every request (a request's own header of the same name wins).
  void setHeader(const QByteArray& name, const QByteArray& value);

  // Certificate authorities trusted on top of the system's, e.g. a company's own CA or the
  // self-signed certificate of a test server. Certificates are always verified.
  void addTrustedCaCertificates(const QList<QSslCertificate>& certificates);
  bool addTrustedCaCertificatesFromPem(const QByteArray& pem);

  HttpResponse get(const QUrl& url, const HeaderList& headers = {});
  HttpResponse post(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                    const HeaderList& headers = {});
  HttpResponse send(const HttpRequest& request);

 private:
  HttpResponse sendOnce(const HttpRequest& request, bool withAuthorization, qint64 deadlineAt);

  std::unique_ptr<QNetworkAccessManager> manager_;
  int timeoutMs_ = 30000;
  int deadlineMs_ = 0;
  qint64 maxAnswerBytes_ = kDefaultMaxAnswerBytes;
  bool followRedirects_ = false;
  int maxRedirects_ = 10;
  QByteArray authorization_;
  HeaderList defaultHeaders_;
  QList<QSslCertificate> extraCas_;
};

}  // namespace net
