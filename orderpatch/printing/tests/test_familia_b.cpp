// The fixed-block forms (Murlane, MurlaneNorte, Crovane): the page boundaries, one certificate per
// invoice closed with that invoice's own values, Crovane's observation block and its long
// observation, the "CORVELA" sender and MurlaneNorte's key list from the grid.
#include "CertificadoTestSupport.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Crovane.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Murlane.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_MurlaneNorte.h"

using namespace certificado_teste;

namespace {

// Each export name is passed to Imprime beside the layout function of the same form; the tests
// below keep the two together.
constexpr const char* kMurlane = "ex_impressao_certificado_sanitario_murlane";
constexpr const char* kNorte = "ex_impressao_certificado_sanitario_murlanenorte";
constexpr const char* kCrovane = "ex_impressao_certificado_sanitario_crovane";

// One page-boundary case of Murlane. The order is built with the given number of lines, and the
// remaining fields say what the first and the last page must show.
struct CasoMurlane {
    const char* nome;
    int itens;
    std::string memo;
    int paginas;
    // The test looks at rows 11 to 23, so 0 matches no row and asks that the text be absent from
    // all of them.
    int continua;    // row of "CONTINUA..." on page 1 (0 = none)
    int asteriscos;  // row of the fill line on the last page (0 = none)
    // Fifteen characters, right-aligned with its leading blanks. It covers the last form's items
    // and not the whole order: each line weighs 10,000, so thirteen items leave "10,000" on the
    // second form.
    const char* peso;  // the last block's weight total
};
void PrintTo(const CasoMurlane& c, std::ostream* os) { *os << c.nome; }

class CertificadoMurlane : public CertificadoTest, public ::testing::WithParamInterface<CasoMurlane> {};

// Builds one order, prints it and checks the markers by position. On a one-page print the first
// and the last page are the same, so both markers are then looked for on that page.
TEST_P(CertificadoMurlane, PagesFillLineAndTotals) {
    const CasoMurlane& c = GetParam();
    PedidoComItens(c.itens, 1);
    janela_->Memo1->setText(c.memo);
    auto p = Paginas(Imprime(kMurlane, ImprimeCertificadoSanitarioMurlane, {5191}));
    // This has to stop the test, because the lines below index the first and last page.
    ASSERT_EQ(int(p.size()), c.paginas);
    // Both sides are booleans, so each row is checked two ways: the marker must stand on its own
    // row and must be missing from the others.
    for (int l = 11; l <= 23; ++l) {
        EXPECT_EQ(Em(p[0], l, 124, 11) == "CONTINUA...", l == c.continua) << "row " << l;
        EXPECT_EQ(Em(p.back(), l, 9, 73) == std::string(73, '*'), l == c.asteriscos) << "row " << l;
    }
    EXPECT_EQ(Em(p.back(), 24, 76, 15), c.peso);
}

// A form holds twelve items, on rows 11 to 22. Eleven leave row 22 for the fill line, twelve leave
// no room for it, and the thirteenth opens a second form at row 11 with the fill line on row 12. A
// memo after twelve items also needs a second form, even when it has nothing but line breaks, and
// that form's weight is 0,000.
INSTANTIATE_TEST_SUITE_P(
    Casos, CertificadoMurlane,
    ::testing::Values(CasoMurlane{"NoItems", 0, "", 1, 0, 0, "          0,000"},
                      CasoMurlane{"ElevenItems", 11, "", 1, 0, 22, "        110,000"},
                      CasoMurlane{"TwelveItems", 12, "", 1, 0, 0, "        120,000"},
                      CasoMurlane{"TwelveItemsAndAMemo", 12, "OBSERVACAO", 2, 22, 0, "          0,000"},
                      CasoMurlane{"TwelveItemsAndBlankMemoLines", 12, "\n\n", 2, 22, 0, "          0,000"},
                      CasoMurlane{"ThirteenItems", 13, "", 2, 22, 12, "         10,000"}),
    [](const ::testing::TestParamInfo<CasoMurlane>& i) { return std::string(i.param.nome); });

TEST_F(CertificadoTest, MurlaneCorvelaSender) {
    PedidoComItens(1, 1);
    // The exact name "CORVELA" on the printing company switches the sender at row 26 to company
    // 3's registered name, while row 28 carries the fixed Murlane firm. Company 3 is inserted
    // below so that there is a name to find.
    Executa("UPDATE MERIX_FIS.EMPRESA SET RAZAO_SOCIAL = 'CORVELA' WHERE CODIGO_EMPRESA = 50");
    const std::string empresa3 = "Corvela Industria de Alimentos S.A.";
    Executa("INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (3, '" + empresa3 + "', '3')");
    auto p = Paginas(Imprime(kMurlane, ImprimeCertificadoSanitarioMurlane, {5191}));
    EXPECT_EQ(Em(p[0], 26, 86, empresa3.size()), empresa3);
    EXPECT_EQ(Em(p[0], 28, 86, 24), "FRIGORIFICO MURLANE LTDA");
    // With the box checked, the two transfer edits replace both names, although the company is
    // still called "CORVELA".
    janela_->CheckBox2->setChecked(true);
    janela_->edtRemetente->setText("TRANSF REMETENTE");
    janela_->edtEmbarcador->setText("TRANSF EMBARCADOR");
    p = Paginas(Imprime(kMurlane, ImprimeCertificadoSanitarioMurlane, {5191}));
    EXPECT_EQ(Em(p[0], 26, 86, 16), "TRANSF REMETENTE");
    EXPECT_EQ(Em(p[0], 28, 86, 17), "TRANSF EMBARCADOR");
    // Another case is not the rule.
    janela_->CheckBox2->setChecked(false);
    Executa("UPDATE MERIX_FIS.EMPRESA SET RAZAO_SOCIAL = 'Corvela' WHERE CODIGO_EMPRESA = 50");
    p = Paginas(Imprime(kMurlane, ImprimeCertificadoSanitarioMurlane, {5191}));
    // The comparison is case-sensitive: with "Corvela" the special rule doesn't apply and row 28
    // shows the company's own name.
    EXPECT_EQ(Em(p[0], 28, 86, 8), "Corvela");
}

// Two invoices: 901 for client 501 with `a` lines, 902 for client 502 (another city) with `b`.
class PorNota : public CertificadoTest {
protected:
    // Order 5191 gives invoice 901 and order 5192 gives 902. A count of 0 still creates the second
    // order, without lines; the tests that pass 0 select 5191 alone. Client 502 gets another city
    // so that a destination taken from the wrong invoice shows.
    void DuasNotas(int a, int b) {
        PedidoComItens(a, 1, 5191, 501);
        PedidoComItens(b, 1, 5192, 502);
        Executa("UPDATE MERIX_FIN.CLIENTE SET CIDADE = 'SANTOS', UF = 'SP' WHERE CODIGO_CLIENTE = 502");
    }
    // Reads the name from the database, so the expected text follows the demo data instead of
    // repeating it here.
    std::string Cliente(int codigo) {
        return Valor("SELECT RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = " + std::to_string(codigo));
    }
};

// Each invoice's form closes with its own number, consignee, destination and totals.
TEST_F(PorNota, EachFormShowsItsOwnInvoice) {
    // Different line counts give different totals: three lines make 30,000 and two make 20,000. A
    // total carried over from the first invoice would read 50,000 on the second form.
    DuasNotas(3, 2);
    for (auto [exportacao, layout] : {std::pair<const char*, Layout>{kNorte, ImprimeCertificadoSanitarioMurlaneNorte},
                                      std::pair<const char*, Layout>{kCrovane, ImprimeCertificadoSanitarioCrovane}}) {
        auto p = Paginas(Imprime(exportacao, layout, {5191, 5192}));
        ASSERT_EQ(p.size(), 2u) << exportacao;
        const std::string c1 = Cliente(501), c2 = Cliente(502);
        EXPECT_EQ(Em(p[0], 24, 22, 4), "901 ") << exportacao;
        EXPECT_EQ(Em(p[0], 24, 76, 15), "         30,000") << exportacao;
        EXPECT_EQ(Em(p[0], 27, 86, c1.size()), c1) << exportacao;
        EXPECT_NE(Em(p[0], 29, 86, 6), "SANTOS") << exportacao;
        EXPECT_EQ(Em(p[0], 13, 9, 10), "PRODUTO 03") << exportacao;
        EXPECT_EQ(Em(p[1], 24, 22, 4), "902 ") << exportacao;
        EXPECT_EQ(Em(p[1], 24, 76, 15), "         20,000") << exportacao;
        EXPECT_EQ(Em(p[1], 27, 86, c2.size()), c2) << exportacao;
        EXPECT_EQ(Em(p[1], 29, 86, 11), "SANTOS - SP") << exportacao;
        // Two pages here are two certificates, not one that runs on, so the first must not
        // announce a continuation.
        for (int l = 11; l <= 23; ++l) EXPECT_NE(Em(p[0], l, 124, 8), "CONTINUA") << exportacao << " row " << l;
    }
    // MurlaneNorte's fill line after the last invoice; Crovane's asterisks there (no observation).
    auto p = Paginas(Imprime(kNorte, ImprimeCertificadoSanitarioMurlaneNorte, {5191, 5192}));
    // The second invoice's two items take rows 11 and 12, which puts the closing line on row 13.
    // It is 73 characters wide here and 126 in Crovane.
    EXPECT_EQ(Em(p[1], 13, 9, 73), std::string(73, '*'));
    p = Paginas(Imprime(kCrovane, ImprimeCertificadoSanitarioCrovane, {5191, 5192}));
    EXPECT_EQ(Em(p[1], 13, 9, 126), std::string(126, '*'));
}

TEST_F(PorNota, CrovaneTypedConsigneeWinsOnEveryForm) {
    DuasNotas(1, 1);
    janela_->edit_consignatario->setText("CONSIGNATARIO DIGITADO");
    auto p = Paginas(Imprime(kCrovane, ImprimeCertificadoSanitarioCrovane, {5191, 5192}));
    ASSERT_EQ(p.size(), 2u);
    // The invoices have different clients, so finding the typed text on both forms shows that it
    // replaces each invoice's own consignee.
    for (const auto& f : p) EXPECT_EQ(Em(f, 27, 86, 22), "CONSIGNATARIO DIGITADO");
}

TEST_F(PorNota, MurlaneNorteOneInvoiceOverTwoForms) {
    // Thirteen lines are one more than a form holds, so a single invoice has to be split. The
    // first form carries the data block as well as "CONTINUA...".
    DuasNotas(13, 0);
    auto p = Paginas(Imprime(kNorte, ImprimeCertificadoSanitarioMurlaneNorte, {5191}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(Em(p[0], 22, 124, 11), "CONTINUA...");
    EXPECT_EQ(Em(p[0], 24, 22, 3), "901");
    EXPECT_EQ(Em(p[1], 11, 9, 10), "PRODUTO 13");
    EXPECT_EQ(Em(p[1], 12, 9, 73), std::string(73, '*'));
}

// The form the end of the items closes (a full form and a memo) names the company at row 28 too.
TEST_F(PorNota, MurlaneNorteEndOfItemsCloseNamesTheCompany) {
    // Twelve items fill the first form exactly, so the memo is what forces the second one. The
    // first form is then closed by the end of the items and not by a thirteenth item.
    DuasNotas(12, 0);
    janela_->Memo1->setText("OBSERVACAO");
    auto p = Paginas(Imprime(kNorte, ImprimeCertificadoSanitarioMurlaneNorte, {5191}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(Em(p[0], 28, 30, 23), "Zoltre Frigorifico Ltda");
    EXPECT_EQ(Em(p[1], 28, 30, 6), "      ");
    EXPECT_EQ(Em(p[1], 11, 9, 10), "OBSERVACAO");
}

// The key list comes from the grid's selection, whatever the host put under key 0.
TEST_F(PorNota, MurlaneNorteKeysFromTheGrid) {
    DuasNotas(1, 1);
    // The host prepares both orders first; the selection is changed only afterwards, so that what
    // the host prepared and what the grid shows disagree.
    host::PreparaCertificadoInspecao(*janela_, {5191, 5192}, 7, TF_CertificadoInspecao::Itens::Padrao);
    for (int linha = 0; linha < janela_->Q_Pedidos.RecordCount(); ++linha) janela_->DBGrid2->selectRow(linha, false);
    janela_->Q_Pedidos.First();
    // The row counter advances together with the query's cursor, so it is the grid row of the
    // current record when 5192 is found.
    for (int linha = 0; !janela_->Q_Pedidos.Eof(); janela_->Q_Pedidos.Next(), ++linha)
        if (janela_->Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger() == 5192) janela_->DBGrid2->selectRow(linha, true);
    // The layout is called directly and not through Imprime, which would prepare the window anew.
    // The test therefore opens and closes the printer itself, and reads the output after closing.
    janela_->RDprint2.Abrir();
    TF_CertificadoInspecao* w = janela_.get();
    ImprimeCertificadoSanitarioMurlaneNorte(w);
    janela_->RDprint2.Fechar();
    // Count and smallest number together prove that key 0 holds exactly one entry, order 5192.
    EXPECT_EQ(Valor("SELECT COUNT(*) || ':' || MIN(NUMERO) FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0"), "1:5192");
    auto p = Paginas(LeArquivo(saida_));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Em(p[0], 24, 22, 3), "902");
}

// One Crovane case. Each string pictures one form with twelve letters for rows 11 to 22, and the
// number of strings is the expected number of pages.
struct CasoCrovane {
    const char* nome;
    int itens;
    int corpo;  // characters of the observation body (Memo1)
    // The rows of each form, from row 11: 'I' item, '*' asterisk line, 'O' "Obs:" line, 'T' text,
    // 'X' a line of "X", '.' nothing.
    std::vector<std::string> formas;
};
void PrintTo(const CasoCrovane& c, std::ostream* os) { *os << c.nome; }

class Crovane : public CertificadoTest, public ::testing::WithParamInterface<CasoCrovane> {};

// Sorts a printed row by its content. The asterisk and "X" lines must be exactly 126 characters
// wide; whatever fits no other kind falls through to 'T', so a stray text also reads as 'T'.
char Tipo(const std::vector<std::string>& f, int linha) {
    const std::string t = Em(f, linha, 9, 126);
    if (t.rfind("PRODUTO", 0) == 0) return 'I';
    if (t == std::string(126, '*')) return '*';
    if (t.rfind("Obs:", 0) == 0) return 'O';
    if (t == std::string(126, 'X')) return 'X';
    if (t.empty()) return '.';
    return 'T';
}

TEST_P(Crovane, ObservationBlockInTheItemArea) {
    const CasoCrovane& c = GetParam();
    PedidoComItens(c.itens, 1);
    janela_->Memo1->setText(std::string(std::size_t(c.corpo), 'M'));
    auto p = Paginas(Imprime(kCrovane, ImprimeCertificadoSanitarioCrovane, {5191}));
    ASSERT_EQ(p.size(), c.formas.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::string visto;
        for (int l = 11; l <= 22; ++l) visto += Tipo(p[i], l);
        EXPECT_EQ(visto, c.formas[i]) << "form " << i + 1;
        // Nothing prints over the data block, and each form carries it.
        EXPECT_EQ(Em(p[i], 24, 22, 3), "901") << "form " << i + 1;
        // The last form is left out because nothing follows it. Crovane puts this text on row 23,
        // below the twelve rows pictured above.
        if (i + 1 < p.size()) {
            EXPECT_EQ(Em(p[i], 23, 124, 11), "CONTINUA...");
        }
    }
}

// Each string adds up to twelve rows: three items, the asterisk line, one "Obs:" line and seven
// "X" lines. With fifteen items the first form stops at ten, since the asterisk line and the
// observation take its last two rows, and the observation is repeated after the other five. The
// long block isn't repeated but carried on: eight text lines on the first form, four on the
// second.
INSTANTIATE_TEST_SUITE_P(
    Casos, Crovane,
    ::testing::Values(CasoCrovane{"NoObservation", 3, 0, {"III*........"}},
                      CasoCrovane{"ThreeLines", 3, 10, {"III*OXXXXXXX"}},
                      CasoCrovane{"FifteenLines", 15, 10, {"IIIIIIIIII*O", "IIIII*OXXXXX"}},
                      // 1,500 characters: 13 lines of block, more than a form holds.
                      CasoCrovane{"LongBlockGoesOnTheNextForm", 3, 1500, {"III*OTTTTTTT", "TTTTXXXXXXXX"}}),
    [](const ::testing::TestParamInfo<CasoCrovane>& i) { return std::string(i.param.nome); });

}  // namespace
