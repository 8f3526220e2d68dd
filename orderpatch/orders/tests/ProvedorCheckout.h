#pragma once
// A card payment-link provider on 127.0.0.1 speaking TLS with a certificate of a CA made for the
// test: a token endpoint with Basic authentication, every other call wanting the current Bearer
// token, answers per method and path set by the test.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "platform/net/tests/LocalServer.h"

namespace {

const char* const kUsuarioApi = "cliente-api";
const char* const kSenhaApi = "segredo-API-77";
const char* const kToken = "tok-SEGREDO-1";

struct Rota {
    QByteArray method;
    QByteArray path;
};

// The provider: a token endpoint with Basic authentication; everything else wants the current
// Bearer token. Answers per method and path can be replaced by a test.
class Provedor {
public:
    explicit Provedor(std::shared_ptr<nettest::TlsIdentity> tls)
        : server([this](const nettest::Received& r) { return responde(r); }, std::move(tls)) {}

    nettest::Answer responde(const nettest::Received& r) {
        const QByteArray basic = "Basic " + QByteArray(kUsuarioApi).append(':').append(kSenhaApi).toBase64();
        if (r.path.endsWith("/oauth/token")) {
            if (r.method != "POST" || r.header("Authorization") != basic) return {401, "Unauthorized", {}, {}};
            if (tokenFalha) return {500, "Error", {}, "{}"};
            return {201, "Created", {{"Content-Type", "application/json"}},
                    QByteArray("{\"access_token\":\"") + kToken + "\",\"token_type\":\"bearer\",\"expires_in\":1200}"};
        }
        if (r.header("Authorization") != QByteArray("Bearer ") + kToken) return {401, "Unauthorized", {}, {}};
        const QByteArray chave = r.method + " " + r.path;
        if (auto it = respostas.find(chave); it != respostas.end()) {
            const nettest::Answer& a = it->second;
            // The links the provider holds: made by a 2xx to a create (named by its Location, "?"
            // when it names none), gone after a 2xx to their DELETE.
            if (a.status >= 200 && a.status < 300) {
                QByteArray location;
                for (const auto& h : a.headers)
                    if (h.first.compare("Location", Qt::CaseInsensitive) == 0) location = h.second;
                if (r.method == "POST" && r.path.endsWith("/links"))
                    vivos.insert(location.isEmpty() ? QByteArray("?") : location.mid(location.lastIndexOf('/') + 1));
                if (r.method == "DELETE") vivos.erase(r.path.mid(r.path.lastIndexOf('/') + 1));
            }
            return a;
        }
        return {404, "Not Found", {}, {}};
    }

    // The links alive at the provider, joined by " ".
    std::string linksVivos() const {
        std::string out;
        for (const auto& v : vivos) out += (out.empty() ? "" : " ") + v.toStdString();
        return out;
    }

    nettest::LocalServer server;
    std::map<QByteArray, nettest::Answer> respostas;
    std::set<QByteArray> vivos;
    bool tokenFalha = false;
};

nettest::Answer Json(int status, const QByteArray& body) {
    return {status, status < 300 ? QByteArray("OK") : QByteArray("Error"), {{"Content-Type", "application/json"}}, body};
}

// Writes the test CA where the network layer looks for trusted roots; false when it cannot.
inline bool InstalaCa(const nettest::TestCa& ca, const QTemporaryDir& dir) {
    if (!dir.isValid()) return false;
    const QString caFile = dir.filePath(QStringLiteral("ca.pem"));
    QFile f(caFile);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(ca.caPem);
    f.close();
    setenv("ERP_NET_CA_FILE", caFile.toLocal8Bit().constData(), 1);
    return true;
}

// What the checkout's tests set up around the provider: the test CA trusted, the role password,
// a short time-out, and the host's log-in the checkout's own connection uses. False when the CA
// cannot be written.
template <class Modulo>
inline bool PreparaAmbienteCheckout(const nettest::TestCa& ca, const QTemporaryDir& dir, Modulo& dm) {
    if (!InstalaCa(ca, dir)) return false;
    setenv("ERP_DATABASE_ROLE_PASSWORD", "pw_Test1", 1);
    setenv("ERP_INTEGRACAO_TIMEOUT_MS", "1500", 1);
    dm.Database1.Params().setValues("USER NAME", "ANA");
    dm.Database1.Params().setValues("PASSWORD", "ana2024demo");
    return true;
}

inline void LimpaAmbienteCheckout() {
    unsetenv("ERP_NET_CA_FILE");
    unsetenv("ERP_DATABASE_ROLE_PASSWORD");
    unsetenv("ERP_INTEGRACAO_TIMEOUT_MS");
}

// The checkout's API row 1 pointing at `base` (ending in "/", which the connection drops) with
// the provider's resources, resource names in another case than the provider's paths.
inline void InstalaApiCheckout(const std::function<void(const std::string&)>& exec, const std::string& base) {
    exec("INSERT INTO MERIX_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
         " VALUES (1, 'CHECKOUT', '" + base + "/', ' " + std::string(kUsuarioApi) + " ', '" + kSenhaApi + "')");
    const char* recursos[][2] = {{"token", "oauth/token"},
                                 {"CriarLinkPagamento", "links"},
                                 {"AtualizarLinkPagamento", "links"},
                                 {"ConsultarLinkPagamento", "links"},
                                 {"ExcluirLinkPagamento", "links"},
                                 {"ConsultarPagamentoIDLink", "links"},
                                 {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
                                 {"CapturarTransacao", "orders"},
                                 {"CancelarTransacao", "orders"}};
    int id = 1;
    for (const auto& r : recursos)
        exec("INSERT INTO MERIX_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
             " STORED_PROCEDURE) VALUES (" + std::to_string(id++) + ", 1, '" + r[0] + "', '" + r[1] + "')");
}

}  // namespace

