/*
 * Gives the client tests a real peer on a loopback socket whose behaviour each test scripts. An
 * accepted connection collects its bytes in a buffer of its own and hands them on after each
 * arrival; once a request is complete it is parsed, recorded and passed to the handler, and the
 * returned Answer decides what goes back, including misbehaviour such as silence or a dropped
 * connection. The certificate makers supply the identity that turns the same server into a TLS
 * one. The server makes progress only while the thread's event loop runs, and for the same reason
 * the handler and the record need no lock.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the client tests, served by the same thread's event
// loop (the blocking client runs one while it waits). Plain or TLS; answers come from a handler.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "platform/net/HttpClient.h"

namespace nettest {

// Safe to call repeatedly, since an existing application object is kept. The variables are static
// because QCoreApplication holds on to argc and argv for its whole life.
inline void EnsureApp() {
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "erp_net_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
  }
}

// Header lookups ignore case and take the first match. header() returns an empty array both for an
// absent header and for one with an empty value; hasHeader() tells the two apart.
struct Received {
  QByteArray method;
  QByteArray path;  // with query
  net::HeaderList headers;
  QByteArray body;
  QByteArray header(const QByteArray& name) const {
    for (const auto& h : headers)
      if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
  }
  bool hasHeader(const QByteArray& name) const {
    for (const auto& h : headers)
      if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  }
};

// The defaults make an empty 200 answer. serve() tests silent first and drop second, so the
// status, headers and body of such an answer go unused; trickleChunks counts only when trickleMs
// is above 0.
struct Answer {
  int status = 200;
  QByteArray reason = "OK";
  net::HeaderList headers;
  QByteArray body;
  bool silent = false;  // read the request, never answer
  int trickleMs = 0;    // > 0: send the body one byte-chunk at a time with this pause
  int trickleChunks = 1;
  bool drop = false;      // read the request, close the connection without a word
  bool noLength = false;  // no Content-Length: the body ends when the connection closes
};

struct TlsIdentity {
  QSslCertificate certificate;
  QSslKey key;
  QByteArray certificatePem;
};

// A self-signed certificate for 127.0.0.1 made with the openssl tool; null when that fails.
inline std::shared_ptr<TlsIdentity> MakeSelfSigned(const QString& commonName = QStringLiteral("127.0.0.1")) {
  // The directory and the private key in it are deleted on return, so everything needed later is
  // read into memory first.
  QTemporaryDir dir;
  if (!dir.isValid()) return nullptr;
  const QString key = dir.filePath(QStringLiteral("key.pem")), cert = dir.filePath(QStringLiteral("cert.pem"));
  QProcess p;
  // -nodes leaves the key without a passphrase, so it can be read back without one. The name goes
  // into an IP entry of subjectAltName, so commonName must be a numeric address, not a host name.
  p.start(QStringLiteral("openssl"),
          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
           QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
           QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
           QStringLiteral("-subj"), QStringLiteral("/CN=") + commonName, QStringLiteral("-addext"),
           QStringLiteral("subjectAltName=IP:") + commonName});
  // A missing openssl tool ends here too: waitForFinished returns false for a process that never
  // started.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return nullptr;
  QFile cf(cert), kf(key);
  if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly)) return nullptr;
  auto id = std::make_shared<TlsIdentity>();
  id->certificatePem = cf.readAll();
  id->certificate = QSslCertificate(id->certificatePem, QSsl::Pem);
  id->key = QSslKey(kf.readAll(), QSsl::Ec, QSsl::Pem);
  if (id->certificate.isNull() || id->key.isNull()) return nullptr;
  return id;
}

// A certificate authority made at test time and a server certificate for 127.0.0.1 that it
// signed: the client trusts the authority (as a company's own CA), never the server itself.
struct TestCa {
  QByteArray caPem;                       // the authority's certificate, to trust
  std::shared_ptr<TlsIdentity> server;    // what the server presents
};

// Runs openssl three times: the authority's certificate, the server's key with a signing request,
// then the signature, which needs the files of both earlier runs. Any failure gives null.
inline std::shared_ptr<TestCa> MakeCaSigned(const QString& commonName = QStringLiteral("127.0.0.1")) {
  QTemporaryDir dir;
  if (!dir.isValid()) return nullptr;
  const auto f = [&](const char* n) { return dir.filePath(QString::fromLatin1(n)); };
  const auto run = [](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  };
  {
    // The inner scope closes the file, and so flushes it, before openssl reads it in the signing
    // step.
    QFile ext(f("ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly)) return nullptr;
    ext.write("subjectAltName=IP:" + commonName.toLatin1() + "\n");
  }
  const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  if (!run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
           QStringList{QStringLiteral("-keyout"), f("ca.key"), QStringLiteral("-out"), f("ca.pem"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Test CA")}))
    return nullptr;
  if (!run(QStringList{QStringLiteral("req")} + ec +
           QStringList{QStringLiteral("-keyout"), f("srv.key"), QStringLiteral("-out"), f("srv.csr"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=") + commonName}))
    return nullptr;
  // The address comes from the extension file because x509 -req does not by default carry
  // extensions over from the request. -CAcreateserial is needed as the new directory holds no
  // serial file.
  if (!run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), f("srv.csr"), QStringLiteral("-CA"),
            f("ca.pem"), QStringLiteral("-CAkey"), f("ca.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
            f("srv.pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), f("ext.cnf")}))
    return nullptr;
  QFile ca(f("ca.pem")), cert(f("srv.pem")), key(f("srv.key"));
  if (!ca.open(QIODevice::ReadOnly) || !cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return nullptr;
  auto out = std::make_shared<TestCa>();
  out->caPem = ca.readAll();
  out->server = std::make_shared<TlsIdentity>();
  out->server->certificatePem = cert.readAll();
  out->server->certificate = QSslCertificate(out->server->certificatePem, QSsl::Pem);
  out->server->key = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
  if (out->server->certificate.isNull() || out->server->key.isNull()) return nullptr;
  return out;
}

class LocalServer : public QTcpServer {
 public:
  using Handler = std::function<Answer(const Received&)>;

  // Port 0 lets the system choose a free port, so several servers can run side by side; url()
  // reports the one chosen. A null identity means plain HTTP.
  explicit LocalServer(Handler handler, std::shared_ptr<TlsIdentity> tls = nullptr)
      : handler_(std::move(handler)), tls_(std::move(tls)) {
    EnsureApp();
    listen(QHostAddress::LocalHost, 0);
  }

  QUrl url(const QString& pathAndQuery = QStringLiteral("/")) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(serverPort())
                    .arg(pathAndQuery));
  }

  QList<Received> received;  // every complete request, in order

 protected:
  // Overridden so that the descriptor can go to a QSslSocket. The socket is a child of the server
  // and deletes itself on disconnection; it is not queued as a pending connection.
  void incomingConnection(qintptr descriptor) override {
    QTcpSocket* socket = nullptr;
    if (tls_) {
      auto* s = new QSslSocket(this);
      if (!s->setSocketDescriptor(descriptor)) {
        delete s;
        return;
      }
      s->setLocalCertificate(tls_->certificate);
      s->setPrivateKey(tls_->key);
      s->setPeerVerifyMode(QSslSocket::VerifyNone);
      // The certificate and key must be set before the handshake starts.
      s->startServerEncryption();
      socket = s;
    } else {
      socket = new QTcpSocket(this);
      if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
      }
    }
    // Shared with the lambda so that a request arriving in pieces accumulates for as long as the
    // connection lives.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      serve(socket, *buffer);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

 private:
  // Returns without effect until the request is complete, then handles one and removes its bytes.
  // With the blank line found at 40 and a Content-Length of 5, it waits for 40 + 4 + 5 = 49 bytes.
  void serve(QTcpSocket* socket, QByteArray& buffer) {
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    Received req;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    req.method = requestLine.value(0);
    req.path = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon < 0) continue;
      const QByteArray name = lines[i].left(colon).trimmed(), value = lines[i].mid(colon + 1).trimmed();
      req.headers.append({name, value});
      // Without this header the length stays 0, so a GET is complete at the blank line.
      if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
    }
    if (buffer.size() < end + 4 + length) return;
    req.body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    // Recorded before the handler's answer is looked at, so silent and dropped requests count as
    // well.
    received.append(req);
    const Answer a = handler_(req);
    if (a.silent) return;
    if (a.drop) {
      socket->abort();
      return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
    for (const auto& h : a.headers) head += h.first + ": " + h.second + "\r\n";
    if (!a.noLength) head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (a.trickleMs <= 0) {
      socket->write(head + a.body);
      // Closes only after the bytes already written have gone out, unlike abort() above.
      socket->disconnectFromHost();
      return;
    }
    socket->write(head);
    // Rounds up so that no byte is left over: 12 bytes in 6 chunks gives 17 / 6 = 2 bytes each.
    const qsizetype chunk = (a.body.size() + a.trickleChunks - 1) / qMax(1, a.trickleChunks);
    auto sent = std::make_shared<qsizetype>(0);
    // As a child of the socket, the timer stops with it if the client hangs up. The body is copied
    // into the lambda because the answer ends with this call.
    auto* timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, chunk, body = a.body] {
      socket->write(body.mid(*sent, chunk));
      *sent += chunk;
      if (*sent >= body.size()) {
        timer->stop();
        socket->disconnectFromHost();
      }
    });
    timer->start(a.trickleMs);
  }

  Handler handler_;
  std::shared_ptr<TlsIdentity> tls_;
};

}  // namespace nettest
