/*
 * Gives the lookup tests a database and a SOAP server of their own, and publishes the server's
 * address in ERP_CEP_ENDPOINT. A request reaches ServicoCep::answer, which looks at modo first,
 * then at the SOAPAction header, and builds its reply from busca or porCep with CepArray. The
 * tables and modo are read per request, so a test may change them through cep_ between two
 * lookups. The SQL helpers find their connection by the name "Data_Base", so they work only after
 * SetUp has attached it.
 */
#pragma once
// Shared set-up of the lookup tests: a fresh stand-in database on "Data_Base", scripted message
// boxes, and a postal-code service on 127.0.0.1 that answers from a table of addresses as the real
// service does (rpc/encoded CepStructArray, SOAP faults, broken bodies, silence).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/net/tests/LocalServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace lookuptest {

// Codes are kept as text so that leading zeros survive, as in "01310100". The constants at the end
// of the file fill this aggregate by position, so reordering the fields would silently swap their
// values.
struct Endereco {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};

inline QByteArray Escape(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped().toUtf8(); }

// An empty vector still gives a well-formed reply: an array declared as CepStruct[0] with no
// items. That is how "nothing found" is answered, as opposed to a fault.
inline QByteArray CepArray(const char* operation, const std::vector<Endereco>& itens) {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<NS1:" + QByteArray(operation) + "Response xmlns:NS1=\"urn:U_JQX-IJQXCep\">"
        "<return xsi:type=\"SOAP-ENC:Array\" xmlns:NS2=\"urn:ActionWebService\" SOAP-ENC:arrayType=\"NS2:CepStruct[" +
        QByteArray::number(qsizetype(itens.size())) + "]\">";
    for (const Endereco& e : itens) {
        xml += "<item xsi:type=\"NS2:CepStruct\">";
        // Holds pointers to the strings of e, which outlives the array, so nothing is copied. The
        // element names must stay paired with their own fields.
        const std::pair<const char*, const std::string*> campos[] = {{"cod_munic", &e.cod_munic}, {"cep", &e.cep},
                                                                     {"endereco", &e.endereco},   {"uf", &e.uf},
                                                                     {"nome_munic", &e.nome_munic}, {"bairro", &e.bairro}};
        for (const auto& [nome, valor] : campos)
            xml += QByteArray("<") + nome + " xsi:type=\"xsd:string\">" + Escape(*valor) + "</" + nome + ">";
        xml += "</item>";
    }
    xml += "</return></NS1:" + QByteArray(operation) + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return xml;
}

// texto is inserted without escaping, so it must not contain characters that are special in XML.
inline QByteArray SoapFault(const char* texto) {
    return QByteArray(
               "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>") +
           texto + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The text of the first element `name` of a request body (no namespace prefix on parts).
inline std::string Parte(const QByteArray& body, const char* name) {
    // Accepts attributes, a self-closed element and an element with plain text. The captured text
    // is returned as sent, with entities left undecoded; name goes into the pattern unescaped.
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*)?(?:/>|>([^<]*)</%1>)").arg(QLatin1String(name)));
    const auto m = re.match(QString::fromUtf8(body));
    // An empty element gives an empty string, because the group captured nothing, while a missing
    // element gives the marker text. The two cases stay distinguishable.
    return m.hasMatch() ? m.captured(1).toStdString() : std::string("<none>");
}

// The postal-code service: `porCep` answers ConsultaCep by the eight digits, `busca` answers every
// ConsultaEndereco. `modo` switches the whole service to a failure.
class ServicoCep {
public:
    enum class Modo { Normal, Falha, Lixo, Mudo, Http404, Queda };
    std::map<std::string, std::vector<Endereco>> porCep;
    std::vector<Endereco> busca;
    Modo modo = Modo::Normal;

    ServicoCep()
        : server([this](const nettest::Received& r) { return answer(r); }) {}

    QString base() const { return server.url(QString()).toString(); }
    // Declared after the tables and modo, so it is built last and destroyed first: the handler it
    // holds reads those members through this.
    nettest::LocalServer server;

private:
    nettest::Answer answer(const nettest::Received& r) {
        nettest::Answer a;
        a.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
        switch (modo) {
            case Modo::Falha:
                a.status = 500;
                a.reason = "Internal Server Error";
                a.body = SoapFault("Banco de CEPs fora do ar");
                return a;
            case Modo::Lixo:
                a.body = "<html><body>Service Unavailable</body";
                return a;
            case Modo::Mudo:
                a.silent = true;
                return a;
            case Modo::Queda:
                a.drop = true;
                return a;
            case Modo::Http404:
                a.status = 404;
                a.reason = "Not Found";
                a.body = "nao ha";
                return a;
            case Modo::Normal:
                break;
        }
        // Any request that does not name ConsultaEndereco is treated as ConsultaCep, even one
        // without the header.
        if (r.header("SOAPAction").contains("#ConsultaEndereco")) {
            a.body = CepArray("ConsultaEndereco", busca);
        } else {
            // The key is compared exactly as sent: "01310-100" would miss an entry stored under
            // "01310100". A miss yields an empty array.
            auto it = porCep.find(Parte(r.body, "cep"));
            a.body = CepArray("ConsultaCep", it == porCep.end() ? std::vector<Endereco>{} : it->second);
        }
        return a;
    }
};

// A fresh database with the demo data on "Data_Base", and the postal-code service of the test.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::ensureQt();
        ui::Messages::script();
        ASSERT_TRUE(dir_.isValid());
        conn_ = erpdb::createDatabase(dir_.filePath(QStringLiteral("erp.db")).toStdString(), true, "pw_Test1");
        base_ = std::make_unique<db::Database>("Data_Base");
        base_->attach(conn_);
        cep_ = std::make_unique<ServicoCep>();
        // Set only now because the address is known once the server exists. The variables are
        // process-wide, hence their removal in TearDown.
        setenv("ERP_CEP_ENDPOINT", cep_->base().toUtf8().constData(), 1);
        setenv("ERP_CEP_TIMEOUT", "400", 1);
        unsetenv("ERP_NET_CA_FILE");
    }
    void TearDown() override {
        unsetenv("ERP_CEP_ENDPOINT");
        unsetenv("ERP_CEP_TIMEOUT");
        unsetenv("ERP_NET_CA_FILE");
        ui::Messages::script();
        base_.reset();
    }

    void exec(const std::string& sql) {
        db::Query q("Data_Base");
        q.SQL.Add(sql);
        q.ExecSQL();
    }
    // Every row of a query, its columns joined by "|".
    std::vector<std::string> rows(const std::string& sql) {
        db::Query q("Data_Base");
        q.SQL.Add(sql);
        q.Open();
        std::vector<std::string> out;
        for (; !q.Eof(); q.Next()) {
            std::string line;
            // The bar is written before each column but the first, so the values "a", "" and "c"
            // give "a||c".
            for (int i = 0; i < q.FieldCount(); ++i) line += (i ? "|" : "") + q.Fields(i).AsString();
            out.push_back(line);
        }
        return out;
    }
    std::string one(const std::string& sql) {
        auto r = rows(sql);
        return r.empty() ? std::string("<no row>") : r.front();
    }

    // Declared first so that it is destroyed last: the directory is removed after the fixture has
    // released its hold on the connection to the file inside it.
    QTemporaryDir dir_;
    std::shared_ptr<db::Connection> conn_;
    std::unique_ptr<db::Database> base_;
    std::unique_ptr<ServicoCep> cep_;
};

// kPaulista and kSe share a municipality code while kCentroRio has another, so tests can tell a
// change of street from a change of city.
inline const Endereco kPaulista{"3550308", "01310100", "AVENIDA PAULISTA", "SP", "SÃO PAULO", "BELA VISTA"};
inline const Endereco kSe{"3550308", "01001000", "PRAÇA DA SÉ", "SP", "SÃO PAULO", "SÉ"};
inline const Endereco kCentroRio{"3304557", "20010000", "RUA PRIMEIRO DE MARÇO", "RJ", "RIO DE JANEIRO", "CENTRO"};

}  // namespace lookuptest
