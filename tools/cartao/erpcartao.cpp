// erpcartao DATABASE --user NAME [--order KEY] [--settings INI] [--fault NAME]
// The demo's card payment-link provider: an HTTPS service on 127.0.0.1 whose certificate is signed
// by an authority made at start (trusted through the network layer's CA file, verification on),
// speaking the checkout's API (token with Basic authentication, then Bearer; links created, read,
// paid and deleted). The demo API row is pointed at it, and the checkout then creates, queries and
// deletes the payment link of the demo card order, printing each outcome. --fault spoils the
// provider's answer to the link creation: bad-json (201 with a body that is not JSON), price (a
// price that is not a whole number), cut (the body ends before its announced length), huge (an
// 8 MB body), slow (a byte a second), 500 (an error, no link made); the provider answers the
// checkout's DELETE of the link made in each case. The API row is written
// on the first run with a secret drawn then; credentials are printed nowhere.
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "orderpatch/payments/Cielo.API.Checkout.h"
#include "platform/db/Query.h"
#include "platform/net/Json.h"
#include "orderpatch/payments/tests/FalhasProvedor.h"
#include "platform/net/tests/LocalServer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"

namespace {

// The provider's state: the token it issued and the links it holds.
class Provedor {
public:
    Provedor(std::string usuario, std::string senha, std::shared_ptr<nettest::TlsIdentity> tls, falhas::Falha falha)
        : usuario_(std::move(usuario)), senha_(std::move(senha)), falha_(falha),
          server([this](const nettest::Received& r) { return responde(r); }, std::move(tls)) {}

    nettest::Answer responde(const nettest::Received& r) {
        const QByteArray basic = "Basic " + QByteArray::fromStdString(usuario_ + ":" + senha_).toBase64();
        if (r.path.endsWith("/oauth/token")) {
            if (r.method != "POST" || r.header("Authorization") != basic) return {401, "Unauthorized", {}, {}};
            token_ = "demo-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
            return json(201, "{\"access_token\":\"" + token_ + "\",\"token_type\":\"bearer\",\"expires_in\":1200}");
        }
        if (token_.isEmpty() || r.header("Authorization") != "Bearer " + token_) return {401, "Unauthorized", {}, {}};
        const QByteArray base = "/api/links";
        QByteArray resto = r.path.mid(r.path.indexOf(base) + base.size());
        if (r.method == "POST" && resto.isEmpty()) {
            const QByteArray id = "lnk-" + QByteArray::number(++proximo_);
            QByteArray preco;
            try {
                const net::Json corpo = net::Json::parse(r.body.toStdString());
                if (const net::Json* p = corpo.find("price")) preco = QByteArray::fromStdString(p->text());
            } catch (const net::JsonError&) {
                return {400, "Bad Request", {}, {}};
            }
            if (preco.isEmpty()) preco = "0";
            if (falha_ != falhas::Falha::Nenhuma) {
                if (falhas::CriaLink(falha_)) links_[id] = "{\"id\":\"" + id + "\"}";
                return falhas::RespostaLinkCriado(r.path.left(r.path.indexOf(base)) + "/api", id, preco, falha_);
            }
            links_[id] = "{\"id\":\"" + id + "\",\"shortUrl\":\"https://127.0.0.1/l/" + id + "\",\"price\":" + preco +
                         ",\"expirationDate\":\"" + QDate::currentDate().addDays(2).toString(Qt::ISODate).toLatin1() + "\"}";
            nettest::Answer a = json(201, links_[id]);
            a.headers.append({"Location", base + "/" + id});
            return a;
        }
        const bool pagamentos = resto.endsWith("/payments");
        const QByteArray id = (pagamentos ? resto.chopped(9) : resto).mid(1);
        auto it = links_.find(id);
        if (it == links_.end()) return {404, "Not Found", {}, {}};
        if (r.method == "DELETE") {
            links_.erase(it);
            return {204, "No Content", {}, {}};
        }
        if (pagamentos)
            return json(200, "{\"orders\":[{\"orderNumber\":\"ord-" + id.mid(4) + "\",\"payment\":{\"createdDate\":\"" +
                                 QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() +
                                 "\",\"status\":\"Pending\",\"price\":0}}]}");
        return json(200, it->second);
    }

    static nettest::Answer json(int status, const QByteArray& body) {
        return {status, status < 300 ? QByteArray("OK") : QByteArray("Error"), {{"Content-Type", "application/json"}}, body};
    }

private:
    std::string usuario_, senha_;
    falhas::Falha falha_;
    QByteArray token_;
    int proximo_ = 0;
    std::map<QByteArray, QByteArray> links_;

public:
    nettest::LocalServer server;
};

std::string valor(const std::string& sql, const std::string& chave) {
    db::Query q("Data_Base");
    q.SQL.Add(sql);
    q.ParamByName("K").AsString(chave);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
}

// The demo API row and its resources, written once: the provider's address changes at every run.
void CriaApiDemo(const std::string& api) {
    if (!valor("SELECT 1 FROM MERIX_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :K", api).empty()) return;
    db::Query q("Data_Base");
    q.SQL.Add("INSERT INTO MERIX_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)");
    q.SQL.Add(" VALUES (:K, 'CHECKOUT DEMO', 'https://127.0.0.1/api/', 'loja-demo', :SENHA)");
    q.ParamByName("K").AsString(api);
    // The demo shop's secret is drawn here; the provider reads it from the same row.
    QByteArray segredo(24, '\0');
    for (char& c : segredo) c = char('a' + QRandomGenerator::system()->bounded(26));
    q.ParamByName("SENHA").AsString(segredo.toStdString());
    q.ExecSQL();
    const char* recursos[][2] = {{"token", "oauth/token"},
                                 {"CriarLinkPagamento", "links"},
                                 {"ConsultarLinkPagamento", "links"},
                                 {"ExcluirLinkPagamento", "links"},
                                 {"ConsultarPagamentoIDLink", "links"}};
    for (const auto& r : recursos) {
        db::Query i("Data_Base");
        i.SQL.Add("INSERT INTO MERIX_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,");
        i.SQL.Add(" STORED_PROCEDURE) SELECT NVL(MAX(ID_INTEGRACAO_RECURSO), 0) + 1, :K, :NOME, :CAMINHO");
        i.SQL.Add("   FROM MERIX_MAT.INTEGRACAO_RECURSO");
        i.ParamByName("K").AsString(api);
        i.ParamByName("NOME").AsString(r[0]);
        i.ParamByName("CAMINHO").AsString(r[1]);
        i.ExecSQL();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string banco, usuario, pedido = "52008";
    falhas::Falha falha = falhas::Falha::Nenhuma;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--order" && i + 1 < argc) pedido = argv[++i];
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (a == "--fault" && i + 1 < argc) {
            if (!falhas::PorNome(argv[++i], falha)) {
                std::cerr << "erpcartao: unknown fault " << argv[i] << " (bad-json, price, cut, huge, slow, 500)\n";
                return 2;
            }
        }
        else if (banco.empty()) banco = a;
    }
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erpcartao DATABASE --user NAME [--order KEY] [--settings INI] [--fault NAME] (password in ERP_PASSWORD)\n";
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application::ensureQt();
    auto ca = nettest::MakeCaSigned();
    QTemporaryDir dir;
    if (!ca || !dir.isValid()) {
        std::cerr << "erpcartao: the provider's certificate could not be made (openssl)\n";
        return 1;
    }
    const QString caFile = dir.filePath(QStringLiteral("ca.pem"));
    {
        QFile f(caFile);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(ca->caPem);
    }
    ::setenv("ERP_NET_CA_FILE", caFile.toLocal8Bit().constData(), 1);
    try {
        auto conn = erpdb::open(banco, usuario, senha);
        TDataModule_Library dm;
        dm.Database1.attach(conn);
        dm.Database1.Params().setValues("USER NAME", usuario);
        dm.Database1.Params().setValues("PASSWORD", senha);
        DataModule_Library = &dm;
        const std::string api = valor("SELECT E.ID_INTEGRACAO_API FROM MERIX_VEN.PEDIDO P, MERIX_FIN.ESPECIE_COBRANCA E"
                                      " WHERE E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND P.SEQUENCIAL_PEDIDO = :K",
                                      pedido);
        if (api.empty()) {
            std::cerr << "erpcartao: order " << pedido << " has no card kind on an API\n";
            return 1;
        }
        CriaApiDemo(api);
        Provedor provedor(valor("SELECT TRIM(USUARIO) FROM MERIX_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :K", api),
                          valor("SELECT SENHA FROM MERIX_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :K", api), ca->server,
                          falha);
        db::Query u("Data_Base");
        u.SQL.Add("UPDATE MERIX_MAT.INTEGRACAO_API SET URL = :URL, TOKEN = NULL, VALIDADE_TOKEN = NULL"
                  " WHERE ID_INTEGRACAO_API = :K");
        u.ParamByName("URL").AsString(provedor.server.url(QStringLiteral("/api/")).toString().toStdString());
        u.ParamByName("K").AsString(api);
        u.ExecSQL();
        std::cout << "erpcartao: provider on " << provedor.server.url(QStringLiteral("/api")).toString().toStdString()
                  << " (TLS, its own CA)\n";
        using Operacao = std::string (TCieloCheckout::*)(const std::string&, std::string&);
        const std::pair<const char*, Operacao> passos[] = {{"create link", &TCieloCheckout::CriarLinkPagamento},
                                                           {"query link", &TCieloCheckout::ConsultarLinkPagamento},
                                                           {"payments of the link", &TCieloCheckout::ConsultarPagamentoIDLink},
                                                           {"delete link", &TCieloCheckout::ExcluirLinkPagamento}};
        bool ok = true;
        for (const auto& [nome, operacao] : passos) {
            TCieloCheckout checkout;
            std::string retorno;
            const std::string r = (checkout.*operacao)(pedido, retorno);
            ok = ok && r == "OK";
            std::cout << "erpcartao: " << nome << ": " << r << "  link "
                      << valor("SELECT NVL(URL_LINK, '-') || ' ' || NVL(CARTAO_SITUACAO, '-') FROM MERIX_VEN.PEDIDO"
                               " WHERE SEQUENCIAL_PEDIDO = :K",
                               pedido)
                      << "\n";
        }
        DataModule_Library = nullptr;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "erpcartao: " << e.what() << "\n";
        return 1;
    }
}
