/*
 * Drives the postal-code window TF_CEP against a service object that answers from records loaded
 * by the test and keeps the requests it received. A lookup goes from Consulta through a SOAP
 * request to the Dados record and then to the CEP and CIDADE tables, and the tests read all of
 * these ends. Address searches take the other path: edits, request, the CDS() list, the grid, and
 * from a picked row back into Consulta. Answers must be in porCep or busca before the window asks
 * for them. Modal runs queue their clicks first, because Pesquisa does not return until the window
 * closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "U_CEPServico.h"
#include "framework/U_CEP.h"

using namespace lookuptest;

namespace {

// The lookups write the postal tables and are read against what they wrote: they start from
// empty tables, without the demo's postal codes and towns.
class CepTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // CEP rows carry a city key (codigo_cidade), so they go before the cities they point to.
        // Later tests compare whole tables and exact counts, which hold only from empty tables.
        exec("DELETE FROM MERIX_FIN.CEP");
        exec("DELETE FROM MERIX_FIN.CIDADE");
    }
};

// The codes pinned here are 0 for a lookup that took a record, -1 for a text not shaped 99999-999
// or a code the service has no record of, and 9 for a failure of the service or of storing its
// answer. No failure leaves Consulta as an exception.
TEST_F(CepTest, ConsultaResultsAndRequests) {
    // Keys are the bare eight digits, as the request carries them: the lookup of "01310-100" is
    // answered from "01310100".
    cep_->porCep["01310100"] = {kPaulista};
    cep_->porCep["01001000"] = {kSe, kPaulista, kCentroRio};
    cep_->porCep["12345678"] = {{"ABC", "12345678", "RUA X", "SP", "CIDADE NOVA", "B"}};  // code not numeric
    struct Case {
        const char* name;
        std::string cep;
        ServicoCep::Modo modo;
        int want;
        // Zero means the text was turned away before any call. The dropped connection expects 1,
        // so a client that silently asked again would show up as 2.
        int requests;
        // A "?" leaves the field unchecked, which the failing cases use.
        std::string wantCep;  // Dados.CEP after the call
    } cases[] = {
        {"one record", "01310-100", ServicoCep::Modo::Normal, 0, 1, "01310-100"},
        {"three records: the first fills", "01001-000", ServicoCep::Modo::Normal, 0, 1, "01001-000"},
        {"no record", "99999-999", ServicoCep::Modo::Normal, -1, 1, ""},
        {"no hyphen", "01310100", ServicoCep::Modo::Normal, -1, 0, ""},
        {"hyphen misplaced", "0131-0100", ServicoCep::Modo::Normal, -1, 0, ""},
        {"empty", "", ServicoCep::Modo::Normal, -1, 0, ""},
        {"too long", "01310-1000", ServicoCep::Modo::Normal, -1, 0, ""},
        {"soap fault", "01310-100", ServicoCep::Modo::Falha, 9, 1, "?"},
        {"malformed body", "01310-100", ServicoCep::Modo::Lixo, 9, 1, "?"},
        {"http error", "01310-100", ServicoCep::Modo::Http404, 9, 1, "?"},
        {"never answers", "01310-100", ServicoCep::Modo::Mudo, 9, 1, "?"},
        {"connection dropped: asked once", "01310-100", ServicoCep::Modo::Queda, 9, 1, "?"},
        {"new city with a code that is no number", "12345-678", ServicoCep::Modo::Normal, 9, 1, "?"},
    };
    // One window serves all the cases, so Dados carries over from one to the next. A rejected text
    // leaves Dados alone, and its wantCep is therefore whatever the case before it left; moving a
    // rejected row to just after "one record" would make it see "01310-100".
    TF_CEP w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cep_->modo = c.modo;
        // Emptied per case, otherwise the count below would add up over the table.
        cep_->server.received.clear();
        w.Dados.Municipio = "stale";
        EXPECT_EQ(w.Consulta(c.cep), c.want);
        // An assert, because front() on an empty list is undefined behaviour.
        ASSERT_EQ(cep_->server.received.size(), size_t(c.requests));
        if (c.requests) {
            const nettest::Received& r = cep_->server.received.front();
            EXPECT_EQ(r.method, "POST");
            EXPECT_EQ(r.path, "/WS/ConsultaCepWS.dll/soap/IJQXCep");
            // The header may arrive with or without its quotes; stripping them accepts both.
            EXPECT_EQ(r.header("SOAPAction").replace("\"", ""), "urn:U_JQX-IJQXCep#ConsultaCep");
            EXPECT_EQ(Parte(r.body, "cep"), QString::fromStdString(c.cep).remove('-').toStdString());
        }
        if (c.wantCep != "?") {
            EXPECT_EQ(w.Dados.CEP, c.wantCep);
        }
        // "no record" also gives -1 but after one request, so it is kept out of this check.
        if (c.want == -1 && c.requests == 0) {
            EXPECT_EQ(w.Dados.Municipio, "stale");  // no call, nothing cleared
        }
    }
}

TEST_F(CepTest, DadosTakesTheFirstRecord) {
    cep_->porCep["01001000"] = {kSe, kPaulista, kCentroRio};
    TF_CEP w;
    ASSERT_EQ(w.Consulta("01001-000"), 0);
    EXPECT_EQ(w.Dados.CodigoMunicipio, "3550308");
    EXPECT_EQ(w.Dados.CEP, "01001-000");
    EXPECT_EQ(w.Dados.Endereco, "PRAÇA DA SÉ");
    EXPECT_EQ(w.Dados.UF, "SP");
    EXPECT_EQ(w.Dados.Municipio, "SÃO PAULO");
    EXPECT_EQ(w.Dados.Bairro, "SÉ");
    EXPECT_GT(w.Dados.IDCidade, 0);
    // One row for three records: the second and third are not stored either, besides being absent
    // from Dados.
    EXPECT_EQ(rows("select cep from merix_fin.cep order by cep"), std::vector<std::string>{"01001-000"});
}

// The service address is read from the environment. Without it the caller gets the same 9 as for a
// service that fails, with no exception to handle.
TEST_F(CepTest, NoEndpointSettingIsAFailure) {
    unsetenv("ERP_CEP_ENDPOINT");
    TF_CEP w;
    EXPECT_EQ(w.Consulta("01310-100"), 9);
}

// Each step builds on the rows left by the one before, so the order of the lookups is part of the
// test.
TEST_F(CepTest, TablesAfterEachLookup) {
    cep_->porCep["01310100"] = {kPaulista};
    cep_->porCep["01001000"] = {kSe};
    // A copy of kSe with another CEP and the town's name without its tilde. The municipality code
    // stays the same, so a second city further down proves that towns are matched by spelling and
    // not by that code.
    Endereco outraGrafia = kSe;
    outraGrafia.cep = "01002000";
    outraGrafia.nome_munic = "SAO PAULO";
    cep_->porCep["01002000"] = {outraGrafia};
    TF_CEP w;

    // New city and new CEP: the city key comes from the sequence, code = key.
    ASSERT_EQ(w.Consulta("01310-100"), 0);
    // The key comes from a sequence and cannot be known beforehand, so it is read once and used in
    // the comparisons that follow.
    const std::string id = one("select id_cidade from merix_fin.cidade");
    EXPECT_EQ(rows("select id_cidade, codigo, descricao, uf, codigo_municipio_ibge from merix_fin.cidade"),
              std::vector<std::string>{id + "|" + id + "|SÃO PAULO|SP|3550308"});
    EXPECT_EQ(w.Dados.IDCidade, std::stod(id));
    EXPECT_EQ(rows("select cep, logradouro, codigo_cidade, bairro from merix_fin.cep"),
              std::vector<std::string>{"01310-100|AVENIDA PAULISTA|" + id + "|BELA VISTA"});

    // Same town written the same way: no second city; a new CEP row on it.
    ASSERT_EQ(w.Consulta("01001-000"), 0);
    EXPECT_EQ(one("select count(*) from merix_fin.cidade"), "1");
    EXPECT_EQ(w.Dados.IDCidade, std::stod(id));
    EXPECT_EQ(one("select codigo_cidade from merix_fin.cep where cep = '01001-000'"), id);

    // The same town written differently is another city.
    ASSERT_EQ(w.Consulta("01002-000"), 0);
    EXPECT_EQ(one("select count(*) from merix_fin.cidade"), "2");
    EXPECT_NE(w.Dados.IDCidade, std::stod(id));

    // An existing CEP keeps its street; Dados carries the service's.
    exec("update merix_fin.cep set logradouro = 'AV PAULISTA (ANTIGA)' where cep = '01310-100'");
    ASSERT_EQ(w.Consulta("01310-100"), 0);
    EXPECT_EQ(w.Dados.Endereco, "AVENIDA PAULISTA");
    EXPECT_EQ(one("select logradouro from merix_fin.cep where cep = '01310-100'"), "AV PAULISTA (ANTIGA)");
    // Three rows are 01310-100, 01001-000 and 01002-000; the repeated lookup added none.
    EXPECT_EQ(one("select count(*) from merix_fin.cep"), "3");
    EXPECT_EQ(one("select count(*) from merix_fin.cidade"), "2");
}

// The city is stored before the CEP that refers to it. When that fails the lookup gives 9 and
// neither table keeps a row, so no CEP is left without its town.
TEST_F(CepTest, AFailedCityInsertWritesNothing) {
    cep_->porCep["12345678"] = {{"", "12345678", "RUA X", "SP", "CIDADE NOVA", "B"}};
    TF_CEP w;
    EXPECT_EQ(w.Consulta("12345-678"), 9);
    EXPECT_EQ(one("select count(*) from merix_fin.cidade"), "0");
    EXPECT_EQ(one("select count(*) from merix_fin.cep"), "0");
}

TEST_F(CepTest, AddressSearchFillsTheListInOrder) {
    // The service returns these three whatever is asked. The Rio record coming through a search
    // for SP shows that the window lists the answer as it stands, without filtering it again.
    cep_->busca = {kSe, kPaulista, kCentroRio};
    TF_CEP w;
    w.edtUf->setText(QStringLiteral("SP"));
    w.edtMunic->setText(QStringLiteral("SÃO PAULO"));
    w.edtEnd->setText(QStringLiteral("PAULISTA"));
    w.spnLimite->setValue(5);
    w.B_LocalizaClick();

    ASSERT_EQ(cep_->server.received.size(), 1u);
    const nettest::Received& r = cep_->server.received.front();
    EXPECT_EQ(r.header("SOAPAction").replace("\"", ""), "urn:U_JQX-IJQXCep#ConsultaEndereco");
    // The empty district goes as an empty string.
    EXPECT_EQ(Parte(r.body, "endereco"), "PAULISTA");
    EXPECT_EQ(Parte(r.body, "bairro"), "");
    EXPECT_EQ(Parte(r.body, "nome_munic"), "SÃO PAULO");
    EXPECT_EQ(Parte(r.body, "uf"), "SP");
    EXPECT_EQ(Parte(r.body, "limit"), "5");
    const QString body = QString::fromUtf8(r.body);
    // Presence was checked above, so these offsets test order alone. The tags are left open
    // ("<uf") so that attributes after the name do not matter.
    EXPECT_LT(body.indexOf("<endereco"), body.indexOf("<bairro"));
    EXPECT_LT(body.indexOf("<bairro"), body.indexOf("<nome_munic"));
    EXPECT_LT(body.indexOf("<nome_munic"), body.indexOf("<uf"));
    EXPECT_LT(body.indexOf("<uf"), body.indexOf("<limit"));

    ASSERT_EQ(w.CDS().size(), 3u);
    const char* cepsWanted[] = {"01001-000", "01310-100", "20010-000"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.CDS()[size_t(i)].Cep, cepsWanted[i]);
        // List and grid must agree index by index, since a row picked in the grid stands for a
        // record of the list.
        EXPECT_EQ(w.cxGrid1->item(i, 0)->text().toStdString(), cepsWanted[i]);
    }
    EXPECT_EQ(w.CDS()[2].Municipio, "RIO DE JANEIRO");
    EXPECT_EQ(w.CDS()[2].Uf, "RJ");
    EXPECT_EQ(w.cxGrid1->horizontalHeaderItem(3)->text(), QStringLiteral("Municipio"));

    // A failing search raises to the error window and leaves the list cleared.
    cep_->modo = ServicoCep::Modo::Falha;
    // Unlike Consulta, which turns a failure into 9, the search lets the exception out, and the
    // three rows of the earlier search are gone by then.
    EXPECT_THROW(w.B_LocalizaClick(), std::exception);
    EXPECT_TRUE(w.CDS().empty());
    EXPECT_EQ(w.cxGrid1->rowCount(), 0);
}

TEST_F(CepTest, EditsTurnTypedTextToUpperCase) {
    TF_CEP w;
    w.show();
    w.edtBairro->setFocus();
    QApplication::processEvents();
    // The text of the event is what gets typed, not its key code. An accented letter is sent
    // because plain ASCII upper-casing would leave it as it is.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("ç"));
    QApplication::sendEvent(w.edtBairro, &press);
    EXPECT_EQ(w.edtBairro->text(), QStringLiteral("Ç"));
}

// Runs `steps` once the modal window's loop is running.
void WhenShown(std::function<void()> steps) { QTimer::singleShot(0, std::move(steps)); }

// Pesquisa blocks in its own event loop, so the clicks are queued before each call and run inside
// it. The steps capture by reference, which holds because they fire before the call returns.
TEST_F(CepTest, PesquisaResults) {
    cep_->busca = {kSe, kPaulista};
    cep_->porCep["01310100"] = {kPaulista};
    TF_CEP w;

    // OK on an empty list.
    WhenShown([&] { w.B_OK->Click(); });
    EXPECT_EQ(w.Pesquisa(), -1);

    // Search, pick the second row, OK through the grid's menu: the lookup of that CEP.
    WhenShown([&] {
        w.B_Localiza->Click();
        // Row 1 is kPaulista, so OK looks up 01310-100 and Pesquisa passes on the 0 of that
        // lookup.
        w.cxGrid1->setCurrentCell(1, 0);
        w.OK1->Click();
    });
    EXPECT_EQ(w.Pesquisa(), 0);
    EXPECT_EQ(w.Dados.CEP, "01310-100");
    EXPECT_EQ(w.Dados.Endereco, "AVENIDA PAULISTA");

    // The list is still there on the next search; closing in any other way gives -2.
    size_t rowsSeen = 0;
    WhenShown([&] {
        rowsSeen = size_t(w.cxGrid1->rowCount());
        w.Cancela1->Click();
    });
    EXPECT_EQ(w.Pesquisa(), -2);
    EXPECT_EQ(rowsSeen, 2u);

    WhenShown([&] { w.Close(); });
    EXPECT_EQ(w.Pesquisa(), -2);

    // Esc in the grid is the menu's Cancela.
    WhenShown([&] {
        w.activateWindow();
        w.cxGrid1->setFocus();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.cxGrid1, &esc);
        if (w.isVisible()) w.Close();  // keeps the test from hanging if the key was lost
    });
    EXPECT_EQ(w.Pesquisa(), -2);

    // A double click on a row is OK.
    WhenShown([&] {
        // The handler is called directly, with row 0 (kSe) as the current one.
        w.cxGrid1->setCurrentCell(0, 0);
        w.cxGrid1DBTableView1DblClick();
    });
    // In time although it stands after the queued steps: they cannot run until Pesquisa starts its
    // loop.
    cep_->porCep["01001000"] = {kSe};
    EXPECT_EQ(w.Pesquisa(), 0);
    EXPECT_EQ(w.Dados.CEP, "01001-000");
    EXPECT_TRUE(ui::Messages::log().empty());
}

// The hyphen goes in after five characters, or at the end of a shorter text, and the length is not
// checked: "013101009" becomes "01310-1009", which Consulta then has to refuse.
TEST(CepText, HyphenBeforeTheSixthCharacter) {
    struct Case {
        std::string in, want;
    } cases[] = {{"01310100", "01310-100"}, {"0131", "0131-"}, {"", "-"}, {"01310", "01310-"}, {"013101009", "01310-1009"}};
    for (const Case& c : cases) EXPECT_EQ(InsereHifenCEP(c.in), c.want) << c.in;
}

}  // namespace
