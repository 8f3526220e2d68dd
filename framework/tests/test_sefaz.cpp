/*
 * Drives the taxpayer registry lookup of TF_SEFAZ against a local HTTP server and a test database.
 * A test describes registrations as data, turns them into the registry's XML, points the settings
 * row at the server and runs the lookup, then checks the result code, the fields of XMLCadastro,
 * the window's texts and the requests received. Results seen here are 0 for usable data, 1 for not
 * enabled, -1 for not found, 3 for a postal code not found and 9 for a failure. Answers are cached
 * by document and state, so a test that changes the answer to a question already asked must empty
 * the cache table first. The window tests run their steps inside the modal loop that the lookup
 * opens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUrlQuery>

#include "U_CEPServico.h"
#include "framework/U_SEFAZ.h"

using namespace lookuptest;

namespace {

// Written to the settings, expected back in the Authorization header, and searched for in the
// texts the lookup shows.
constexpr char kSenha[] = "s3cr3t-Pw";
// Punctuated as the lookup sends and caches it, while the registry's answer carries bare digits.
// Keys in `respostas` need this punctuated form.
constexpr char kCliente[] = "22.333.444/0001-05";

// One registration as raw tag text. The defaults describe an enabled one in SP; IE and the two
// names start empty and are left to the test.
struct Cadastro {
    std::string IE, CNPJ = "22333444000105", UF = "SP", cSit = "1", xNome, xFant, xRegApur = "NORMAL", CNAE = "1011201";
    bool ender = true;
    std::string xLgr = "AV PAULISTA", nro = "1000", xCpl, xBairro = "BELA VISTA", cMun = "3550308", xMun = "SAO PAULO",
                CEP = "01310100";
};

// Nothing is escaped, so entities must already stand in the value, and an empty value gives an
// empty element rather than none.
std::string Tag(const std::string& t, const std::string& v) { return "<" + t + ">" + v + "</" + t + ">"; }

std::string Bloco(const Cadastro& c) {
    std::string s = "<infCad>" + Tag("IE", c.IE) + Tag("CNPJ", c.CNPJ) + Tag("UF", c.UF) + Tag("cSit", c.cSit) +
                    "<indCredNFe>1</indCredNFe>" + Tag("xNome", c.xNome) + Tag("xFant", c.xFant) +
                    Tag("xRegApur", c.xRegApur) + Tag("CNAE", c.CNAE);
    // Without the address the whole element is absent, which is how a test sees whether data of an
    // earlier block stays.
    if (c.ender) {
        s += "<ender>" + Tag("xLgr", c.xLgr) + Tag("nro", c.nro) + (c.xCpl.empty() ? "" : Tag("xCpl", c.xCpl)) +
             Tag("xBairro", c.xBairro) + Tag("cMun", c.cMun) + (c.xMun == "<none>" ? "" : Tag("xMun", c.xMun)) +
             Tag("CEP", c.CEP) + "</ender>";
    }
    return s + "</infCad>";
}

// A registry answer as the manager service passes it on.
std::string Retorno(const std::string& cStat, const std::string& xMotivo, const std::vector<Cadastro>& blocos = {}) {
    // The UF and CNPJ at this level stand before the blocks and hold other values than they do, so
    // a reader that took the first such tag of the whole answer would fail the field checks.
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\" "
                    "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>SP-NFE</verAplic>" +
                    Tag("cStat", cStat) + Tag("xMotivo", xMotivo) + "<UF>XX</UF><CNPJ>99999999999999</CNPJ>";
    // The order given is the order in the answer, and the choice among several registrations
    // depends on it.
    for (const Cadastro& c : blocos) s += Bloco(c);
    return s + "</infCons></retConsCad>";
}

// Enabled through the default cSit of "1". The names and the complement carry entities, numeric
// and named, so each test that compares them also checks the decoding.
Cadastro Habilitado() {
    Cadastro c;
    c.IE = "111222333444";
    c.xNome = "FRIGOR&#205;FICO A&amp;B LTDA";
    c.xFant = "A&amp;B CARNES";
    c.xCpl = "ANDAR 5 &#8211; SALA 2";
    return c;
}

// The manager service: answers by "CNPJConsCad|UF", or `padrao`.
class ServicoEdoc {
public:
    std::map<std::string, std::string> respostas;
    // Says "not registered", so a question no test prepared ends in -1 rather than in data.
    std::string padrao = Retorno("259", "Rejeicao: CNPJ da consulta nao cadastrado como contribuinte na UF");
    // Applies to every answer of this service, prepared or default.
    int status = 200;

    // The handler keeps a pointer to this object, so the object must stay at one address while the
    // server runs.
    explicit ServicoEdoc(std::shared_ptr<nettest::TlsIdentity> tls = nullptr)
        : server([this](const nettest::Received& r) { return answer(r); }, std::move(tls)) {}
    // Declared after the data the handler reads: members are destroyed in reverse order, so the
    // server goes first and cannot call into a map that is already gone.
    nettest::LocalServer server;

private:
    nettest::Answer answer(const nettest::Received& r) {
        // Splits the path of the request, then decodes each parameter fully. A document sent as
        // 1%26UF%3DRJ is therefore looked up as 1&UF=RJ.
        const QUrlQuery q(QUrl(QString::fromUtf8(r.path)).query());
        const std::string chave = q.queryItemValue("CNPJConsCad", QUrl::FullyDecoded).toStdString() + "|" +
                                  q.queryItemValue("UF", QUrl::FullyDecoded).toStdString();
        nettest::Answer a;
        // Status and body are independent: with status 500 a prepared registration is still sent,
        // which lets a test show that the body of a failed request is not used.
        a.status = status;
        a.reason = status == 200 ? "OK" : "Internal Server Error";
        a.headers = {{"Content-Type", "application/xml; charset=UTF-8"}};
        auto it = respostas.find(chave);
        a.body = QByteArray::fromStdString(it == respostas.end() ? padrao : it->second);
        return a;
    }
};

// Gives each test its own service and points the settings of company 1, the one the lookups ask
// for, at it.
class SefazTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        edoc_ = std::make_unique<ServicoEdoc>();
        configura("127.0.0.1", edoc_->server.serverPort());
        // The lookup reads the client's document and registration from merix_fin.cliente; add
        // them while the client table of the schema does not carry them yet.
        try {
            // The condition matches no row, so the statement tests just that both columns exist; a
            // missing one raises the exception that adds them.
            rows("select cgc, inscricao_estadual from merix_fin.cliente where 1 = 0");
        } catch (const std::exception&) {
            exec("alter table merix_fin.cliente add (cgc varchar2(18), inscricao_estadual varchar2(20))");
        }
    }
    // Changes the existing row and creates none, so it has no effect once a test has deleted the
    // settings. The host goes into the statement as it is and must not contain a quote.
    void configura(const std::string& host, int porta) {
        exec("update merix_nfe.parametros set edoc_host = '" + host + "', edoc_porta = " + std::to_string(porta) +
             ", edoc_grupo = 'FRIGO', edoc_usuario = 'edoc', edoc_senha = '" + kSenha + "' where codigo_empresa = 1");
    }
    // Counts the requests to the fixture's own service. Tests that start further servers look at
    // the `received` list of those.
    size_t pedidos() const { return edoc_->server.received.size(); }

    // Held by pointer because it is made anew in SetUp, and because its address must not change
    // afterwards.
    std::unique_ptr<ServicoEdoc> edoc_;
};

TEST_F(SefazTest, FoundAndEnabledFillsEveryField) {
    edoc_->respostas[std::string(kCliente) + "|SP"] = Retorno("111", "Consulta cadastro com uma ocorr&#234;ncia", {Habilitado()});
    TF_SEFAZ w;
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 0);
    const TXMLCadastro& x = w.XMLCadastro;
    EXPECT_EQ(x.SituacaoRetorno, "111");
    EXPECT_EQ(x.MotivoRetorno, "Consulta cadastro com uma ocorr&#234;ncia");  // not decoded
    EXPECT_EQ(x.SituacaoCadastro, "1");
    EXPECT_EQ(x.Nome, "FRIGORÍFICO A&B LTDA");
    EXPECT_EQ(x.Fantasia, "A&B CARNES");
    EXPECT_EQ(x.CNPJ, "22333444000105");
    EXPECT_EQ(x.IE, "111222333444");
    // Street and complement are joined with a comma, and the number stays in its own field. The
    // dash comes from the entity &#8211;.
    EXPECT_EQ(x.Endereco, "AV PAULISTA, ANDAR 5 – SALA 2");
    EXPECT_EQ(x.Numero, "1000");
    EXPECT_EQ(x.Bairro, "BELA VISTA");
    EXPECT_EQ(x.Cidade, "SAO PAULO");
    // The eight digits are formatted: 01310100 becomes 01310-100.
    EXPECT_EQ(x.CEP, "01310-100");
    EXPECT_EQ(x.UF, "SP");
    EXPECT_EQ(x.RegimeApuracao, "NORMAL");
    EXPECT_EQ(x.CNAE, "1011201");
    // The answer is also kept as received, next to the fields taken from it.
    EXPECT_NE(x.XML.find("<retConsCad"), std::string::npos);
    EXPECT_EQ(w.LProgresso->text(), QStringLiteral("Retorno: 111 - Consulta cadastro com uma ocorr&#234;ncia"));
    EXPECT_EQ(w.L_nome->text(), QStringLiteral("FRIGORÍFICO A&B LTDA"));
    // The first address choice joins street with complement, number, district and town, then a
    // hyphen and the state.
    EXPECT_EQ(w.R_endereco1->text(), QStringLiteral("AV PAULISTA, ANDAR 5 – SALA 2 1000 BELA VISTA SAO PAULO-SP"));

    // The request as the manager service expects it.
    ASSERT_EQ(pedidos(), 1u);
    const nettest::Received& r = edoc_->server.received.front();
    EXPECT_EQ(r.method, "GET");
    // Two documents travel here: `cnpj` is the asking company in bare digits, `CNPJConsCad` the
    // one looked up, with the punctuation it was given.
    EXPECT_EQ(r.path, "/ManagerAPIWeb/nfe/conscad?grupo=FRIGO&cnpj=11222333000181&CNPJConsCad=22.333.444/0001-05&UF=SP");
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("edoc:").append(kSenha).toBase64());
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "11222333000181");
    EXPECT_EQ(r.header("grupo"), "FRIGO");
    EXPECT_EQ(r.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
}

TEST_F(SefazTest, ResultCodes) {
    Cadastro inapto = Habilitado();
    inapto.cSit = "0";
    Cadastro semCep = Habilitado();
    semCep.CEP = "";
    // The failure texts lose the exception name with its bar and the closing semicolon, while text
    // before the name stays: "br.com.EspdManNFeException|Certificado digital vencido;" becomes
    // "br.com.Certificado digital vencido".
    struct Case {
        const char* name;
        std::string answer;
        int status;
        int want;
        std::string situacao, motivo, cep;
    } cases[] = {
        {"found, enabled", Retorno("111", "ok", {Habilitado()}), 200, 0, "111", "ok", "01310-100"},
        {"found, not enabled", Retorno("111", "ok", {inapto}), 200, 1, "111", "ok", "01310-100"},
        {"found without CEP", Retorno("111", "ok", {semCep}), 200, 0, "111", "ok", ""},
        {"not found", Retorno("259", "Rejeicao: nao cadastrado"), 200, -1, "259", "Rejeicao: nao cadastrado", ""},
        {"refused", Retorno("243", "Rejeicao: XML mal formado"), 200, -1, "243", "Rejeicao: XML mal formado", ""},
        {"failure text", "br.com.EspdManNFeException|Certificado digital vencido;", 200, 9, "",
         "br.com.Certificado digital vencido", ""},
        {"upper-case failure text", "EXCEPTION|Timeout na SEFAZ;", 200, 9, "", "Timeout na SEFAZ", ""},
        {"no cStat at all", "<html>manutencao</html>", 200, 9, "", "", ""},
        {"http error", Retorno("111", "ok", {Habilitado()}), 500, 9, "",
         "O serviço de consulta ao cadastro respondeu com erro (HTTP 500 Internal Server Error)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case asks the same document and state, so a cached answer of an earlier case would
        // be used instead of this one's.
        exec("delete from merix.cache_cadastro");
        edoc_->padrao = c.answer;
        edoc_->status = c.status;
        TF_SEFAZ w;
        EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), c.want);
        EXPECT_EQ(w.XMLCadastro.SituacaoRetorno, c.situacao);
        EXPECT_EQ(w.XMLCadastro.MotivoRetorno, c.motivo);
        EXPECT_EQ(w.XMLCadastro.CEP, c.cep);
        // With a good status the whole text is kept, even when it is no registry answer at all.
        if (c.status == 200) {
            EXPECT_EQ(w.XMLCadastro.XML, c.answer);
        }
        // No block was read in these cases, so the registration's own status stays empty. That
        // includes the HTTP error, whose body did hold an enabled registration.
        if (c.want == -1 || c.want == 9) {
            EXPECT_EQ(w.XMLCadastro.SituacaoCadastro, "");
        }
    }
}

TEST_F(SefazTest, CacheOfOneDay) {
    edoc_->respostas[std::string(kCliente) + "|SP"] = Retorno("111", "ok", {Habilitado()});
    Cadastro rs = Habilitado();
    rs.UF = "RS";
    rs.xNome = "FILIAL RS";
    edoc_->respostas[std::string(kCliente) + "|RS"] = Retorno("111", "ok", {rs});
    // One window serves all the lookups below, so each of them must replace the data the one
    // before it left.
    TF_SEFAZ w;

    ASSERT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 0);
    EXPECT_EQ(pedidos(), 1u);
    // The row is stored under the document as it was typed, punctuation included.
    EXPECT_EQ(rows("select cnpj, uf from merix.cache_cadastro"), std::vector<std::string>{std::string(kCliente) + "|SP"});

    // Again within the day: from the cache, no request; the same data.
    ASSERT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 0);
    EXPECT_EQ(pedidos(), 1u);
    // The decoded name shows that a cached answer goes through the same reading as a fresh one.
    EXPECT_EQ(w.XMLCadastro.Nome, "FRIGORÍFICO A&B LTDA");

    // Another state is another question.
    ASSERT_EQ(w.ConsultaCNPJ(1, kCliente, "RS"), 0);
    EXPECT_EQ(pedidos(), 2u);
    EXPECT_EQ(w.XMLCadastro.Nome, "FILIAL RS");
    EXPECT_EQ(one("select count(*) from merix.cache_cadastro"), "2");

    // An answer older than a day is asked again and replaced; rows two days old go.
    exec("update merix.cache_cadastro set data = sysdate - 1.5 where uf = 'SP'");
    // This document is not looked up again, so its row can go just by the clean-up of old rows,
    // not by being replaced.
    exec("insert into merix.cache_cadastro (cnpj, uf, xml, data) values ('velho', 'SP', '<cStat>111</cStat>', "
         "trunc(sysdate) - 3)");
    ASSERT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 0);
    // The SP row is 36 hours old, past the one-day limit, so it costs one more request.
    EXPECT_EQ(pedidos(), 3u);
    EXPECT_EQ(one("select count(*) from merix.cache_cadastro where cnpj = 'velho'"), "0");
    // One row means that the new answer took the place of the old one instead of standing beside
    // it.
    EXPECT_EQ(one("select count(*) from merix.cache_cadastro where uf = 'SP'"), "1");
    // A hundredth of a day is about 14 minutes, enough for a slow run and far from the 1.5 days
    // set above.
    EXPECT_EQ(one("select case when data >= sysdate - 0.01 then 'fresh' else 'old' end from merix.cache_cadastro "
                  "where uf = 'SP'"),
              "fresh");

    // A cached row without cStat is not trusted: asked again.
    exec("update merix.cache_cadastro set xml = '<erro/>' where uf = 'RS'");
    // The RS row is still of today, so its content alone is what causes the new request.
    ASSERT_EQ(w.ConsultaCNPJ(1, kCliente, "RS"), 0);
    EXPECT_EQ(pedidos(), 4u);
}

TEST_F(SefazTest, WhatIsNotCached) {
    std::string longa = Retorno("111", "ok", {Habilitado()});
    // Blanks before the closing tag lengthen the answer by 4100 characters without changing a tag,
    // so only its size sets it apart from one that is cached.
    longa.insert(longa.find("</infCons>"), std::string(4100, ' '));
    edoc_->respostas["A|SP"] = longa;
    edoc_->respostas["B|SP"] = "EspdManNFeException|falhou;";
    edoc_->respostas["C|SP"] = Retorno("259", "nao cadastrado");
    TF_SEFAZ w;
    EXPECT_EQ(w.ConsultaCNPJ(1, "A", "SP"), 0);  // used but not cached
    // A failure text has no cStat, so it leaves no row and the next lookup can ask again.
    EXPECT_EQ(w.ConsultaCNPJ(1, "B", "SP"), 9);
    EXPECT_EQ(w.ConsultaCNPJ(1, "C", "SP"), -1);  // an answer with cStat is cached even when negative
    EXPECT_EQ(rows("select cnpj from merix.cache_cadastro order by cnpj"), std::vector<std::string>{"C"});
}

TEST_F(SefazTest, SeveralRegistrationsPickOne) {
    // The client row refers to this entity, so the entity goes in first.
    exec("insert into merix_ven.entidade (id_entidade, nome, tipo_pessoa) values (900, 'CLIENTE', 'J')");
    exec(std::string("insert into merix_fin.cliente (codigo_cliente, id_entidade, razao_social, cgc, "
                     "inscricao_estadual, sequencial_situacao_cliente) values (900, 900, 'CLIENTE', '") +
         kCliente + "', '222.333.444.555', 1)");
    Cadastro a = Habilitado(), b = Habilitado(), c = Habilitado();
    // This postal code differs from the default, so the check of CEP below can tell the first
    // block's address from the others.
    a.IE = "111111111111", a.cSit = "0", a.xNome = "PRIMEIRA", a.CEP = "01001000";
    b.IE = "222333444555", b.cSit = "0", b.xNome = "SEGUNDA", b.ender = false;  // keeps the first's address
    c.IE = "333333333333", c.cSit = "1", c.xNome = "TERCEIRA", c.xLgr = "RUA TRES";
    edoc_->respostas[std::string(kCliente) + "|SP"] = Retorno("112", "varias", {a, b, c});

    TF_SEFAZ w;
    // The client's registration is the second block: the walk stops there, with its result.
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 1);
    EXPECT_EQ(w.XMLCadastro.SituacaoRetorno, "112");
    // The third block is enabled but is not reached, as the client's own registration outranks an
    // enabled one. Its cSit of "0" gives the result 1.
    EXPECT_EQ(w.XMLCadastro.Nome, "SEGUNDA");
    EXPECT_EQ(w.XMLCadastro.IE, "222333444555");
    EXPECT_EQ(w.XMLCadastro.Endereco, "AV PAULISTA, ANDAR 5 – SALA 2");
    EXPECT_EQ(w.XMLCadastro.CEP, "01001-000");

    // Not the client's: the first enabled block wins.
    exec("update merix_fin.cliente set inscricao_estadual = '999'");
    // The answer is the same as before; with the cache empty it is fetched again and chosen by the
    // changed client row.
    exec("delete from merix.cache_cadastro");
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 0);
    EXPECT_EQ(w.XMLCadastro.Nome, "TERCEIRA");
    // This block has an address of its own, so nothing of the first block's remains.
    EXPECT_EQ(w.XMLCadastro.Endereco, "RUA TRES, ANDAR 5 – SALA 2");

    // None enabled and none the client's: the last block's data, result 1.
    c.cSit = "0";
    // The earlier answer is finished text holding the old cSit, so it has to be built again after
    // the change.
    edoc_->respostas[std::string(kCliente) + "|SP"] = Retorno("112", "varias", {a, b, c});
    // Without this the cached answer, where the third block is enabled, would still give 0.
    exec("delete from merix.cache_cadastro");
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 1);
    EXPECT_EQ(w.XMLCadastro.Nome, "TERCEIRA");
    EXPECT_EQ(w.XMLCadastro.SituacaoCadastro, "0");

    // A status of several registrations without any block found nothing.
    edoc_->respostas[std::string(kCliente) + "|SP"] = Retorno("112", "varias");
    exec("delete from merix.cache_cadastro");
    // The status announces registrations, but the result follows the blocks actually present.
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), -1);
}

TEST_F(SefazTest, TownFromTheCityTableWhenTheRegistryGivesNone) {
    // Towns of a municipal code of the test's own (the demo holds São Paulo's real one).
    exec("insert into merix_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
         "values (7, 7, 'SÃO PAULO', 'SP', 3500001)");
    // Shares its municipal code with the row above and differs in state, so a search by code alone
    // could return the wrong town.
    exec("insert into merix_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
         "values (8, 8, 'OUTRA UF', 'RJ', 3500001)");
    struct Case {
        const char* name;
        std::string xMun, cMun, uf, want;
    } cases[] = {
        {"town given", "CAMPINAS", "3500001", "SP", "CAMPINAS"},
        {"town decoded", "S&#195;O PAULO", "3500001", "SP", "SÃO PAULO"},
        {"dash: from the table", "-", "3500001", "SP", "SÃO PAULO"},
        {"no town: from the table", "<none>", "3500001", "SP", "SÃO PAULO"},
        {"empty: by the registration's state", "", "3500001", "RJ", "OUTRA UF"},
        {"unknown code", "-", "1234567", "SP", ""},
        {"a state that is no abbreviation stays out of the statement", "-", "3500001", "SP' or 'a'='a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cadastro k = Habilitado();
        // Sets the state inside the registration, while the lookup below still asks for SP. In the
        // RJ case the town found is OUTRA UF, so the registration's state decides and not the one
        // asked for.
        k.xMun = c.xMun, k.cMun = c.cMun, k.UF = c.uf;
        edoc_->padrao = Retorno("111", "ok", {k});
        exec("delete from merix.cache_cadastro");
        TF_SEFAZ w;
        // A town that cannot be found leaves Cidade empty but does not change the result.
        EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 0);
        EXPECT_EQ(w.XMLCadastro.Cidade, c.want);
    }
}

TEST_F(SefazTest, HostSettingAndFailures) {
    // Port 1 stands for a host where nothing listens. `reaches` tells whether the request must
    // have arrived at the fixture's service.
    struct Case {
        const char* name;
        std::string host;
        int port;
        int want;
        bool reaches;
    } cases[] = {
        {"bare host gets http://", "127.0.0.1", edoc_->server.serverPort(), 0, true},
        {"host with blanks", "  127.0.0.1 ", edoc_->server.serverPort(), 0, true},
        {"http prefix kept", "http://127.0.0.1", edoc_->server.serverPort(), 0, true},
        {"connection refused", "127.0.0.1", 1, 9, false},
    };
    edoc_->padrao = Retorno("111", "ok", {Habilitado()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from merix.cache_cadastro");
        configura(c.host, c.port);
        // Drops the requests of the earlier cases, so the check below speaks of this case alone.
        edoc_->server.received.clear();
        TF_SEFAZ w;
        EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), c.want);
        EXPECT_EQ(!edoc_->server.received.empty(), c.reaches);
        if (c.want == 9) {
            EXPECT_FALSE(w.XMLCadastro.MotivoRetorno.empty());
            EXPECT_EQ(w.XMLCadastro.SituacaoRetorno, "");
            // No status came back, so its place between the colon and the dash is empty, which
            // leaves two blanks.
            EXPECT_EQ(w.LProgresso->text(), "Retorno:  - " + QString::fromStdString(w.XMLCadastro.MotivoRetorno));
        }
        // The password is never part of what the lookup shows.
        EXPECT_EQ(w.XMLCadastro.MotivoRetorno.find(kSenha), std::string::npos);
        EXPECT_FALSE(w.LProgresso->text().contains(QLatin1String(kSenha)));
    }
}

TEST_F(SefazTest, ADocumentCannotChangeTheRequestParameters) {
    edoc_->respostas["1&UF=RJ|SP"] = Retorno("111", "ok", {Habilitado()});
    TF_SEFAZ w;
    EXPECT_EQ(w.ConsultaCNPJ(1, "1&UF=RJ", "SP"), 0);
    ASSERT_EQ(pedidos(), 1u);
    // The ampersand and the equals sign of the document arrive as %26 and %3D, so the request
    // still has one UF parameter, the SP asked for.
    EXPECT_EQ(edoc_->server.received.front().path,
              "/ManagerAPIWeb/nfe/conscad?grupo=FRIGO&cnpj=11222333000181&CNPJConsCad=1%26UF%3DRJ&UF=SP");
}

TEST_F(SefazTest, MissingSettings) {
    exec("delete from merix_nfe.parametros");
    TF_SEFAZ w;
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 9);
    EXPECT_EQ(w.XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    // The missing settings are noticed before anything is sent.
    EXPECT_EQ(pedidos(), 0u);
}

TEST_F(SefazTest, CredentialsDoNotFollowARedirect) {
    // Holds a perfectly good answer: were the redirect followed, the lookup would return 0 and
    // this server would have a request on record.
    ServicoEdoc outro;
    outro.padrao = Retorno("111", "ok", {Habilitado()});
    // Refers to `outro` by reference, which is declared first and so outlives this server.
    nettest::LocalServer redireciona([&](const nettest::Received&) {
        nettest::Answer a;
        a.status = 302;
        a.reason = "Found";
        a.headers = {{"Location", outro.server.url(QStringLiteral("/ManagerAPIWeb/nfe/conscad")).toEncoded()}};
        return a;
    });
    configura("127.0.0.1", redireciona.serverPort());
    TF_SEFAZ w;
    // The redirect itself counts as a failure.
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 9);
    EXPECT_EQ(redireciona.received.size(), 1u);
    EXPECT_TRUE(outro.server.received.empty());
}

// The registry's answer is capped while it is read: a bigger one is a failure with its reason.
TEST_F(SefazTest, AnAnswerOverTheCapIsRefused) {
    edoc_->padrao = Retorno("111", "ok", {Habilitado()});
    configura("127.0.0.1", edoc_->server.serverPort());
    exec("delete from merix.cache_cadastro");
    qputenv("ERP_NET_MAX_ANSWER_BYTES", "64");
    // Made while the variable is set; the lookup runs after it is removed and still obeys the
    // limit. The limit is therefore read when the window is made, not when it asks.
    TF_SEFAZ w;
    qunsetenv("ERP_NET_MAX_ANSWER_BYTES");
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 9);
    EXPECT_NE(w.XMLCadastro.MotivoRetorno.find("passa de 64 bytes"), std::string::npos) << w.XMLCadastro.MotivoRetorno;
    // The refused answer must not be stored either, or the next lookup would be served from it.
    EXPECT_EQ(one("select count(*) from merix.cache_cadastro"), "0");
}

TEST_F(SefazTest, SelfSignedCertificateOnlyWhenTrusted) {
    // The certificate comes back by pointer, null when it could not be made; the server and the
    // trust file below both use it.
    auto tls = nettest::MakeSelfSigned();
    ASSERT_TRUE(tls) << "openssl could not make a certificate";
    ServicoEdoc seguro(tls);
    seguro.padrao = Retorno("111", "ok", {Habilitado()});
    configura("https://127.0.0.1", seguro.server.serverPort());
    {
        TF_SEFAZ w;
        EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 9);
        EXPECT_NE(w.XMLCadastro.MotivoRetorno.find("TLS"), std::string::npos) << w.XMLCadastro.MotivoRetorno;
        // The handshake fails before any HTTP is sent, so neither the request nor its credentials
        // reach the server.
        EXPECT_TRUE(seguro.server.received.empty());
    }
    const QString ca = dir_.filePath(QStringLiteral("ca.pem"));
    QFile f(ca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tls->certificatePem);
    // Closing writes out what is still buffered, so the file is complete before a window reads it.
    f.close();
    setenv("ERP_NET_CA_FILE", ca.toUtf8().constData(), 1);
    // A new window, made after the variable names the certificate file. The same server and
    // settings now succeed.
    TF_SEFAZ w;
    EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 0);
    ASSERT_EQ(seguro.server.received.size(), 1u);
    EXPECT_EQ(seguro.server.received.front().header("grupo"), "FRIGO");
}

// Needs no fixture, as the function is static and works on text alone. The first complete pair
// wins, a missing or misplaced end tag gives an empty text, and <IEST> is not taken for <IE>.
TEST(SefazText, GetValueTag) {
    struct Case {
        std::string tag, xml, want;
    } cases[] = {
        {"cStat", "<a><cStat>111</cStat></a>", "111"},
        {"cStat", "<cStat>1</cStat><cStat>2</cStat>", "1"},
        {"cStat", "<cStat versao=\"1\">111</cStat>", ""},  // literal tags only
        {"cStat", "<cStat>111", ""},
        {"cStat", "111</cStat>", ""},
        {"cStat", "</cStat><cStat>9", ""},
        {"IE", "<IEST>1</IEST><IE>22</IE>", "22"},
        {"x", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TF_SEFAZ::GetValueTag(c.tag, c.xml), c.want) << c.xml;
}

// Runs `steps` once the modal window's loop is running.
void WhenShown(std::function<void()> steps) { QTimer::singleShot(0, std::move(steps)); }

// Adds helpers for the tests that operate the window itself.
class SefazWindowTest : public SefazTest {
protected:
    // Set as the default answer, so it is given for whatever state the test selects.
    void resposta(const Cadastro& c) { edoc_->padrao = Retorno("111", "ok", {c}); }
    // An abbreviation not in the list gives index -1, which clears the selection.
    void escolheUF(TF_SEFAZ& w, const char* uf) { w.cmbUF->setCurrentIndex(w.cmbUF->findText(QLatin1String(uf))); }
};

TEST_F(SefazWindowTest, PostalAddressChosen) {
    // The postal service is keyed by bare digits, although the lookup shows and stores the code
    // with its hyphen.
    cep_->porCep["01310100"] = {kPaulista};
    resposta(Habilitado());
    TF_SEFAZ w;
    // Set inside the steps and checked after the window closes, so the test also fails if the
    // steps did not run.
    bool panelShown = false;
    // Scheduled before the lookup because that call blocks in its own event loop. The steps
    // capture locals by reference, which is sound as they run before the call returns.
    WhenShown([&] {
        EXPECT_TRUE(w.Panel1->isHidden());
        EXPECT_FALSE(w.b_confirmar->isEnabled());
        EXPECT_EQ(w.LTipoDocumento->text(), QStringLiteral("CNPJ"));
        EXPECT_EQ(w.edDocumento->text(), QLatin1String(kCliente));
        escolheUF(w, "SP");
        // The click does the whole lookup before it returns, so the window can be checked on the
        // next line.
        w.cxButton1->Click();
        panelShown = !w.Panel1->isHidden() && w.b_confirmar->isEnabled();
        EXPECT_EQ(w.LProgresso->text(), QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
        EXPECT_EQ(w.R_endereco2->text(), QStringLiteral("AVENIDA PAULISTA BELA VISTA SÃO PAULO-SP"));
        // The second choice is the postal service's address, the first the registry's. Confirming
        // closes the window and lets the blocked call return.
        w.R_endereco2->setChecked(true);
        w.b_confirmar->Click();
    });
    EXPECT_EQ(w.ConsultaNovoCNPJ(1, kCliente), 0);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(w.XMLCadastro.Endereco, "AVENIDA PAULISTA");
    EXPECT_EQ(w.XMLCadastro.Bairro, "BELA VISTA");
    EXPECT_EQ(w.XMLCadastro.Cidade, "SÃO PAULO");
    EXPECT_EQ(w.XMLCadastro.UF, "SP");
    // The postal address has no house number, and the registry's is not kept with a street from
    // another source.
    EXPECT_EQ(w.XMLCadastro.Numero, "");
    EXPECT_EQ(w.XMLCadastro.CEP, "01310-100");
    // The CEP check wrote the city and the CEP.
    EXPECT_EQ(one("select logradouro from merix_fin.cep where cep = '01310-100'"), "AVENIDA PAULISTA");
    EXPECT_TRUE(ui::Messages::log().empty());
}

TEST_F(SefazWindowTest, InteractiveResults) {
    Cadastro inapto = Habilitado();
    inapto.cSit = "0";
    Cadastro semCep = inapto;
    semCep.CEP = "";
    // `want` is the result after the steps, so it includes the choice of address: a registration
    // not enabled gives 0 once the postal address is confirmed, and 1 when there is no postal code
    // to check.
    struct Case {
        const char* name;
        Cadastro cadastro;
        ServicoCep::Modo cepModo;
        bool cepConhecido;
        int want;
        bool asked;  // "Deseja efetuar nova consulta?" (answered No)
        QString progresso;
    } cases[] = {
        {"CEP unknown to the postal service", Habilitado(), ServicoCep::Modo::Normal, false, 3, false,
         QStringLiteral("CEP não encontrado!")},
        {"not enabled with a known CEP", inapto, ServicoCep::Modo::Normal, true, 0, false,
         QStringLiteral("Escolha o endereço e clique em \"Confirmar\".")},
        {"not enabled without CEP", semCep, ServicoCep::Modo::Normal, true, 1, false, QStringLiteral("Retorno: 111 - ok")},
        {"postal service failing", Habilitado(), ServicoCep::Modo::Falha, true, 9, true,
         QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente "
                        "consultar novamente.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Messages::script();
        exec("delete from merix.cache_cadastro");
        cep_->porCep.clear();
        if (c.cepConhecido) cep_->porCep["01310100"] = {kPaulista};
        cep_->modo = c.cepModo;
        resposta(c.cadastro);
        ui::Messages::answer(ui::mrNo);
        TF_SEFAZ w;
        // Read right after the click, before confirming can change the text.
        QString progresso;
        // Starts as true so that the case expecting a disabled choice fails if the steps did not
        // run.
        bool segundaHabilitada = true;
        WhenShown([&] {
            escolheUF(w, "SP");
            w.cxButton1->Click();
            progresso = w.LProgresso->text();
            segundaHabilitada = w.R_endereco2->isEnabled();
            // Some results close the window within the click, and then there is nothing left to
            // confirm.
            if (w.isVisible()) {
                w.R_endereco2->setChecked(true);  // refused when disabled
                w.b_confirmar->Click();
            }
        });
        EXPECT_EQ(w.ConsultaNovoCNPJ(1, kCliente), c.want);
        EXPECT_EQ(progresso, c.progresso);
        EXPECT_EQ(ui::Messages::log().size(), c.asked ? 1u : 0u);
        if (c.want == 3) {
            EXPECT_FALSE(segundaHabilitada);
            EXPECT_EQ(w.R_endereco2->text(), QStringLiteral("CEP não encontrado!"));
        }
        if (c.want == 3 || c.want == 1) {
            // The registry's address stays.
            EXPECT_EQ(w.XMLCadastro.Endereco, "AV PAULISTA, ANDAR 5 – SALA 2");
            EXPECT_EQ(w.XMLCadastro.Numero, "1000");
        }
    }
    cep_->modo = ServicoCep::Modo::Normal;
}

TEST_F(SefazWindowTest, NothingFoundAsksForAnotherTry) {
    TF_SEFAZ w;
    bool stillOpen = false;
    WhenShown([&] {
        escolheUF(w, "RS");
        // The answer must be queued before the click, since the question is asked and answered
        // inside it.
        ui::Messages::answer(ui::mrYes);
        w.cxButton1->Click();  // not found: the user wants another try
        stillOpen = w.isVisible();
        ui::Messages::answer(ui::mrNo);
        w.cxButton1->Click();  // and gives up
    });
    EXPECT_EQ(w.ConsultaNovoCNPJ(1, kCliente), -1);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(ui::Messages::log().size(), 2u);
    EXPECT_EQ(ui::Messages::log()[0].text, "Deseja efetuar nova consulta?");
    // "Not registered" carries a cStat, so the first try left it in the cache.
    ASSERT_EQ(pedidos(), 1u);  // the second try got the cached answer
    EXPECT_NE(edoc_->server.received[0].path.indexOf("&UF=RS"), -1);

    // Closed without a lookup: nothing found.
    WhenShown([&] { w.Close(); });
    // The same window is used again, so this also covers a second opening after an earlier lookup.
    EXPECT_EQ(w.ConsultaNovoCNPJ(1, kCliente), -1);
}

TEST_F(SefazWindowTest, StateListIgnoresTyping) {
    TF_SEFAZ w;
    // The 26 states and the Federal District, in alphabetical order from AC to TO.
    EXPECT_EQ(w.cmbUF->count(), 27);
    EXPECT_EQ(w.cmbUF->itemText(0), QStringLiteral("AC"));
    EXPECT_EQ(w.cmbUF->itemText(26), QStringLiteral("TO"));
    w.cmbUF->setCurrentIndex(3);
    // A plain combo box would jump to an entry starting with S. The event is sent directly, so its
    // effect is complete when the index is read.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QApplication::sendEvent(w.cmbUF, &key);
    EXPECT_EQ(w.cmbUF->currentIndex(), 3);
}

// Why the registry could not be read reaches the clerk in Portuguese with the transport's detail
// after it; an answer that trickles in is given up at the call's one deadline, the read time-out
// of the settings.
TEST_F(SefazTest, AFailureIsToldInPortugueseAndTheWholeCallEndsAtTheReadTimeOut) {
    constexpr int kTimeoutMs = 2000;
    qputenv("ERP_SEFAZ_TIMEOUT_MS", QByteArray::number(kTimeoutMs));
    // Removes the variable in a destructor, so it is gone even when the assertion below leaves the
    // test early.
    struct Desfaz {
        ~Desfaz() { qunsetenv("ERP_SEFAZ_TIMEOUT_MS"); }
    } desfaz;
    auto tls = nettest::MakeSelfSigned();
    ASSERT_TRUE(tls) << "openssl could not make a certificate";
    ServicoEdoc naoConfiavel(tls);
    const std::string resposta = Retorno("111", "ok", {Habilitado()});
    // Sends a valid answer in pieces 500 ms apart. Each pause is a quarter of the time-out, so a
    // limit that restarts with each piece would not expire; it takes one deadline over the whole
    // call.
    nettest::LocalServer lento([&](const nettest::Received&) {
        nettest::Answer a;
        a.body = QByteArray::fromStdString(resposta);
        a.trickleMs = kTimeoutMs / 4;  // never silent for the read time-out, 15 s in all
        a.trickleChunks = 30;
        return a;
    });
    // The reason is compared by its beginning, as the transport's detail after it can vary.
    struct Caso {
        const char* nome;
        std::string host;
        int porta, status;
        std::string motivo;  // how the reason begins
    };
    const Caso casos[] = {
        {"erro HTTP", "127.0.0.1", edoc_->server.serverPort(), 503,
         "O serviço de consulta ao cadastro respondeu com erro (HTTP 503"},
        {"conexão recusada", "127.0.0.1", 1, 200, "Não foi possível conectar ao serviço de consulta ao cadastro ("},
        {"certificado não confiável", "https://127.0.0.1", naoConfiavel.server.serverPort(), 200,
         "A conexão segura com o serviço de consulta ao cadastro falhou (TLS handshake failed"},
        {"resposta a conta-gotas", "127.0.0.1", lento.serverPort(), 200,
         "O serviço de consulta ao cadastro não respondeu a tempo ("},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("delete from merix.cache_cadastro");
        configura(c.host, c.porta);
        // Matters for the first case, the one that reaches this service; the others go to another
        // server or to none.
        edoc_->status = c.status;
        TF_SEFAZ w;
        QElapsedTimer relogio;
        // Started after the window is made, so just the lookup is timed.
        relogio.start();
        EXPECT_EQ(w.ConsultaCNPJ(1, kCliente, "SP"), 9);
        // The time-out at most, with room for a loaded machine; four reads' worth would be 8 s.
        EXPECT_LT(relogio.elapsed(), 2 * kTimeoutMs);
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a test of the prefix.
        EXPECT_EQ(w.XMLCadastro.MotivoRetorno.rfind(c.motivo, 0), 0u) << w.XMLCadastro.MotivoRetorno;
        EXPECT_EQ(w.LProgresso->text(), "Retorno:  - " + QString::fromStdString(w.XMLCadastro.MotivoRetorno));
    }
}

}  // namespace
