// The order save's registry lookup against the demo registry on the loopback, as `./run demo`
// serves it: the demo table's three outcomes for its clients, the demo companies pointed at the
// service, and what the save recorded, read back by another workstation.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "framework/U_SEFAZ.h"
#include "framework/tests/Caminhada.h"
#include "orderpatch/orders/tests/ListaPedidosTest.h"
#include "tools/sefaz/RegistroDemo.h"

namespace {

class RegistroDemoTest : public ListaPedidosTest {
protected:
    void SetUp() override {
        // The clients trust the service's authority as the demo's host does: through the setting.
        ca_ = nettest::MakeCaSigned();
        ASSERT_TRUE(ca_ && dir_.isValid()) << "openssl could not make the registry's certificate";
        const QString arquivo = dir_.filePath(QStringLiteral("ca.pem"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ca_->caPem);
        f.close();
        ::setenv("ERP_NET_CA_FILE", arquivo.toLocal8Bit().constData(), 1);
        ListaPedidosTest::SetUp();
        servico_ = std::make_unique<registro::RegistroDemo>(ca_->server);
        servico_->Aponta();
    }
    void TearDown() override {
        servico_.reset();
        ListaPedidosTest::TearDown();
        ::unsetenv("ERP_NET_CA_FILE");
    }
    std::shared_ptr<nettest::TestCa> ca_;
    QTemporaryDir dir_;
    std::unique_ptr<registro::RegistroDemo> servico_;
};

TEST_F(RegistroDemoTest, EveryDemoCompanyAsksTheLoopbackServiceWithAPasswordOfItsOwn) {
    auto outra = walk::outraEstacao(path());
    EXPECT_EQ(walk::le(outra, "SELECT COUNT(*) FROM MERIX_FIS.EMPRESA E WHERE NOT EXISTS (SELECT 1 FROM"
                              " MERIX_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                              " AND P.EDOC_HOST = 'https://127.0.0.1' AND P.EDOC_PORTA = " +
                                  std::to_string(servico_->porta()) + " AND P.EDOC_SENHA IS NOT NULL)")
                  .asInt(),
              0);
    // The password is drawn once: a second start keeps it.
    const std::string senha = walk::le(outra, "SELECT EDOC_SENHA FROM MERIX_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1").asString();
    EXPECT_GE(senha.size(), 16u);
    registro::RegistroDemo segundo(ca_->server);
    segundo.Aponta();
    EXPECT_EQ(walk::le(outra, "SELECT EDOC_SENHA FROM MERIX_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1").asString(), senha);
}

TEST_F(RegistroDemoTest, TheDemoClientsGetEachOfTheRegistrysOutcomes) {
    struct Caso {
        double cliente;
        const char* situacao;  // of the order
        const char* cStat;     // in the answer recorded with the client
        int bloqueios;
    };
    const Caso casos[] = {
        {501, "H", "<cStat>111</cStat>", 0},  // registered and enabled
        {505, "B", "<cStat>111</cStat>", 1},  // registered, not enabled: the client is blocked
        {603, "H", "<cStat>259</cStat>", 0},  // unknown to the registry
    };
    auto outra = walk::outraEstacao(path());
    for (const Caso& c : casos) {
        const std::string cliente = std::to_string(int(c.cliente));
        SCOPED_TRACE(cliente);
        const int antes = walk::le(outra, "SELECT COUNT(*) FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = " +
                                              cliente + " AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'")
                              .asInt();
        const qsizetype consultas = servico_->consultas();
        EXPECT_EQ(lista->ConsultaSituacaoSefazCliente(c.cliente, 2), c.situacao);
        EXPECT_EQ(servico_->consultas(), consultas + 1);  // asked the service, not an old answer
        const std::string arquivo = walk::le(outra, "SELECT ARQUIVO FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = " +
                                                        cliente + " AND TIPO_CONSULTA = 'Z' ORDER BY SEQUENCIAL_OCORRENCIA_CLIENTE DESC")
                                        .asString();
        EXPECT_NE(arquivo.find(c.cStat), std::string::npos) << arquivo;
        EXPECT_EQ(walk::le(outra, "SELECT COUNT(*) FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = " + cliente +
                                      " AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'")
                      .asInt(),
                  antes + c.bloqueios);
    }
}

// The registration's data reach the lookup as the registry holds them, names with "&" and
// accents included; a wrong password or another group is refused.
TEST_F(RegistroDemoTest, TheAnswerCarriesTheRegistrationAndOnlyTheCompanysOwnAccessIsServed) {
    exec("UPDATE MERIX.DEMO_CADASTRO_SEFAZ SET NOME = 'A&B AÇOUGUE <SUL> LTDA' WHERE CNPJ = '12345678000195'");
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, "12345678000195", "SP"), 0);
    EXPECT_EQ(sefaz.XMLCadastro.Nome, "A&B AÇOUGUE <SUL> LTDA");
    EXPECT_EQ(sefaz.XMLCadastro.IE, "110042490114");
    EXPECT_EQ(sefaz.XMLCadastro.CEP, "01010-000");
    EXPECT_EQ(sefaz.XMLCadastro.Cidade, "SAO PAULO");
    // Asked directly: only the company's own user, password and group are answered.
    const std::string cnpj = walk::le(owner, "SELECT CGC FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").asString();
    const std::string senha = walk::le(owner, "SELECT EDOC_SENHA FROM MERIX_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1").asString();
    struct Acesso {
        const char* nome;
        std::string senha, grupo;
        int status;
    };
    const Acesso acessos[] = {{"a sua", senha, "DEMO", 200}, {"outra senha", senha + "x", "DEMO", 401},
                              {"outro grupo", senha, "OUTRO", 401}};
    for (const Acesso& a : acessos) {
        SCOPED_TRACE(a.nome);
        net::HttpClient http;
        http.addTrustedCaCertificatesFromPem(ca_->caPem);
        http.setBasicAuth(QStringLiteral("edoc-demo"), QString::fromStdString(a.senha));
        QUrl u = servico_->url();
        u.setPath(QStringLiteral("/ManagerAPIWeb/nfe/conscad"));
        u.setQuery(QString::fromStdString("grupo=" + a.grupo + "&cnpj=" + cnpj + "&CNPJConsCad=12345678000195&UF=SP"));
        const net::HttpResponse r =
            http.get(u, {{"encode", "true"}, {"cnpj", QByteArray::fromStdString(cnpj)}, {"grupo", QByteArray::fromStdString(a.grupo)}});
        EXPECT_EQ(r.status, a.status) << r.errorText.toStdString();
        EXPECT_EQ(r.body.contains("<cStat>111</cStat>"), a.status == 200);
    }
}

}  // namespace
