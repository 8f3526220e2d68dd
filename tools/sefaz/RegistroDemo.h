#pragma once
// The demo's taxpayer registry: the electronic-invoice manager service's registry query
// ("/ManagerAPIWeb/nfe/conscad") served over TLS on 127.0.0.1, answering from
// MERIX.DEMO_CADASTRO_SEFAZ. It asks what the lookup sends: Basic authentication with the
// company's service user and password, the company's group and CNPJ; the answer is the registry's
// retConsCad (111 with the registration, enabled or not, or 259 not registered).
#include <QString>
#include <QUrl>

#include <memory>
#include <string>

#include "platform/net/tests/LocalServer.h"

namespace registro {

class RegistroDemo {
public:
    // Serves with `tls` (the certificate the companies' clients trust).
    explicit RegistroDemo(std::shared_ptr<nettest::TlsIdentity> tls);

    // Points every company whose service is on the loopback at this server's port, and gives a
    // password to those that have none yet (drawn here, printed nowhere). Runs on "Data_Base".
    void Aponta();

    int porta() const { return server_.serverPort(); }
    QUrl url() const { return server_.url(QStringLiteral("/")); }
    qsizetype consultas() const { return server_.received.size(); }

    // The answer to one request, as the service gives it (public for the tool's own report).
    nettest::Answer Responde(const nettest::Received& r);

    static constexpr const char* kHost = "https://127.0.0.1";

private:
    nettest::LocalServer server_;
};

// The answer text for one document and state, from the demo table: a registration (111) or a
// rejection (259).
std::string RetornoCadastro(const std::string& cnpj, const std::string& uf);

}  // namespace registro
