// The print-only forms (Dastrel, its Pará plant, Pexaron) at their page boundaries, their
// observation pieces and Pexaron's billing date.
#include "CertificadoTestSupport.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Dastrel.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Dastrel_Para.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Pexaron.h"

using namespace certificado_teste;

namespace {

// These names go to Imprime beside the layout function of the same form, so a case has to take
// both from one form.
constexpr const char* kDastrel = "ex_impressao_certificado_sanitario_dastrel";
constexpr const char* kPara = "ex_impressao_certificado_sanitario_dastrel_para";
constexpr const char* kPexaron = "ex_impressao_certificado_sanitario_pexaron";

// One page-boundary case. The initialisers are mostly bare integers, so their order matters: {10,
// 0, 5, 2, 24, 124, 16, 6} is ten items, no memo, five characters on the order, two pages,
// "CONTINUA..." at row 24, column 124, and the temperature at row 16, column 6.
struct CasoC {
    const char* nome;
    const char* exportacao;
    Layout layout;
    int itens;
    int memo;        // characters of Memo1
    // Kept apart from the memo because the two come from different places, the order's record and
    // the window, and either alone can force another form.
    int obsPedido;   // characters of the order's observation
    int paginas;
    // Rows are searched from 1, so 0 matches none and asks that the text be absent.
    int continua;    // row of "CONTINUA..." on page 1 (0 = none)
    int colunaContinua;
    int temperatura; // row of "Temp.: " on the last page (0 = the layout has none)
    int colunaTemperatura;
};
void PrintTo(const CasoC& c, std::ostream* os) { *os << c.nome; }

class FamiliaC : public CertificadoTest, public ::testing::WithParamInterface<CasoC> {};

// Sets up the items and both observation sources, prints, then checks the number of pages, the
// continuation mark on the first and the temperature line on the last.
TEST_P(FamiliaC, PagesContinuationAndTemperature) {
    const CasoC& c = GetParam();
    PedidoComItens(c.itens, 1);
    // Written for each case, also with zero characters, so that the order's observation is what
    // the case says and not what the setup left there.
    Executa("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + std::string(std::size_t(c.obsPedido), 'P') +
            "' WHERE SEQUENCIAL_PEDIDO = 5191");
    janela_->Memo1->setText(std::string(std::size_t(c.memo), 'M'));
    auto p = Paginas(Imprime(c.exportacao, c.layout, {5191}));
    // Has to stop the test here, since the first and last page are indexed below.
    ASSERT_EQ(int(p.size()), c.paginas);
    for (int l = 1; l <= 44; ++l) {
        const bool aqui = l == c.continua;
        EXPECT_EQ(Em(p[0], l, c.colunaContinua, 11) == "CONTINUA...", aqui) << "row " << l;
    }
    // Pexaron's cases carry 0 here and skip the check.
    if (c.temperatura) {
        EXPECT_EQ(Em(p.back(), c.temperatura, c.colunaTemperatura, 13), "Temp.: 0 GRAU");
    }
}

// Dastrel holds ten items, its Pará form fourteen and Pexaron ten; one more item opens a second
// page. On a full Dastrel form an observation does the same, whether from the order or from the
// memo. The temperature follows the content down: row 15 without items, row 25 after ten, and on a
// second Dastrel form row 16 after an observation alone or row 17 after the eleventh item.
INSTANTIATE_TEST_SUITE_P(
    Casos, FamiliaC,
    ::testing::Values(CasoC{"DastrelNoItems", kDastrel, ImprimeCertificadoSanitarioDastrel, 0, 0, 0, 1, 0, 124, 15, 6},
                      CasoC{"DastrelTenItems", kDastrel, ImprimeCertificadoSanitarioDastrel, 10, 0, 0, 1, 0, 124, 25, 6},
                      CasoC{"DastrelTenAndOrderObservation", kDastrel, ImprimeCertificadoSanitarioDastrel, 10, 0, 5, 2,
                            24, 124, 16, 6},
                      CasoC{"DastrelTenAndMemo", kDastrel, ImprimeCertificadoSanitarioDastrel, 10, 5, 0, 2, 24, 124, 16, 6},
                      CasoC{"DastrelEleven", kDastrel, ImprimeCertificadoSanitarioDastrel, 11, 0, 0, 2, 24, 124, 17, 6},
                      CasoC{"ParaFourteen", kPara, ImprimeCertificadoSanitarioDastrelPara, 14, 0, 0, 1, 0, 122, 29, 4},
                      CasoC{"ParaFourteenAndMemo", kPara, ImprimeCertificadoSanitarioDastrelPara, 14, 3, 0, 2, 28, 122,
                            16, 4},
                      CasoC{"ParaFifteen", kPara, ImprimeCertificadoSanitarioDastrelPara, 15, 0, 0, 2, 28, 122, 17, 4},
                      CasoC{"PexaronTen", kPexaron, ImprimeCertificadoSanitarioPexaron, 10, 0, 0, 1, 0, 4, 0, 0},
                      CasoC{"PexaronEleven", kPexaron, ImprimeCertificadoSanitarioPexaron, 11, 0, 0, 2, 22, 4, 0, 0}),
    [](const ::testing::TestParamInfo<CasoC>& i) { return std::string(i.param.nome); });

// One cutting case: a memo of the given length and the lengths of the pieces it must be printed
// in, one piece a row.
struct CasoPecas {
    const char* nome;
    const char* exportacao;
    Layout layout;
    int caracteres;
    int primeiraLinha;  // of the first piece (one item and the asterisk line above it)
    int coluna;
    // The lengths may add up to less than the memo, as the layouts print a limited number of
    // pieces: Para400 expects three of 126, which is 378 characters. An empty list expects no
    // piece at all.
    std::vector<int> pecas;  // the pieces' lengths
};
void PrintTo(const CasoPecas& c, std::ostream* os) { *os << c.nome; }

class PecasC : public CertificadoTest, public ::testing::WithParamInterface<CasoPecas> {};

// The memo's characters are numbered by a cycle of digits so that a lost or doubled character
// shows in the pieces.
TEST_P(PecasC, CutsTheObservationAtItsWidth) {
    const CasoPecas& c = GetParam();
    PedidoComItens(1, 1);
    std::string memo;
    // The digit at a position is the position modulo 10. After a cut at 126 the next piece must
    // start with '6', and after 252 with '2'; a character lost or doubled at a cut would shift
    // that digit.
    for (int i = 0; i < c.caracteres; ++i) memo += char('0' + i % 10);
    janela_->Memo1->setText(memo);
    auto p = Paginas(Imprime(c.exportacao, c.layout, {5191}));
    ASSERT_EQ(p.size(), 1u);
    // Offset of the current piece in the memo. It advances by the expected lengths, so the pieces
    // must join without gap or overlap.
    std::size_t de = 0;
    for (std::size_t i = 0; i < c.pecas.size(); ++i) {
        const std::size_t n = std::size_t(c.pecas[i]);
        // Reads one character more than the piece has, so a piece cut too wide fails as well as
        // one cut too short.
        EXPECT_EQ(Em(p[0], c.primeiraLinha + int(i), c.coluna, n + 1), memo.substr(de, n)) << "piece " << i;
        de += n;
    }
    // With an empty list this looks at the first piece's row. The one-character memo is "0", so
    // the check shows that it wasn't printed there.
    EXPECT_NE(Em(p[0], c.primeiraLinha + int(c.pecas.size()), c.coluna, 1), "0");
}

// Both Dastrel forms cut at 126 and Pexaron at 86. The lengths 253 and 173 are two full pieces and
// one character, which must still get a row of its own.
INSTANTIATE_TEST_SUITE_P(
    Casos, PecasC,
    ::testing::Values(CasoPecas{"Dastrel300", kDastrel, ImprimeCertificadoSanitarioDastrel, 300, 17, 6, {126, 126, 48}},
                      CasoPecas{"DastrelOneCharacter", kDastrel, ImprimeCertificadoSanitarioDastrel, 1, 17, 6, {}},
                      CasoPecas{"Para400", kPara, ImprimeCertificadoSanitarioDastrelPara, 400, 17, 4, {126, 126, 126}},
                      CasoPecas{"Para253", kPara, ImprimeCertificadoSanitarioDastrelPara, 253, 17, 4, {126, 126, 1}},
                      CasoPecas{"Pexaron300", kPexaron, ImprimeCertificadoSanitarioPexaron, 300, 14, 4, {86, 86, 86}},
                      CasoPecas{"Pexaron173", kPexaron, ImprimeCertificadoSanitarioPexaron, 173, 14, 4, {86, 86, 1}}),
    [](const ::testing::TestParamInfo<CasoPecas>& i) { return std::string(i.param.nome); });

// Pexaron's date: the typed one, else the company's billing date (its latest issued invoice's);
// a failing billing-date statement stops the print.
TEST_F(CertificadoTest, PexaronDatesByTheBillingDate) {
    PedidoComItens(1, 1);
    // Gives the invoice a date of its own. With no date typed, the form must then show 20, "Abril"
    // and 24.
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('20/04/2024', 'DD/MM/YYYY') "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 5191");
    auto p = Paginas(Imprime(kPexaron, ImprimeCertificadoSanitarioPexaron, {5191}));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Em(p[0], 34, 66, 2), "20");
    EXPECT_EQ(Em(p[0], 34, 71, 5), "Abril");
    EXPECT_EQ(Em(p[0], 34, 89, 2), "24");
    // The layout's own page stays; the host gives the next print the design set-up back.
    EXPECT_EQ(janela_->RDprint1.TamanhoQteColunas, 94);
    EXPECT_EQ(janela_->RDprint1.FonteTamanhoPadrao, print::S10cpp);

    // A typed date wins over the invoice's date in April, so the month becomes "Janeiro".
    janela_->edit_data_emissao->setTexto("02/01/2024");
    p = Paginas(Imprime(kPexaron, ImprimeCertificadoSanitarioPexaron, {5191}));
    EXPECT_EQ(Em(p[0], 34, 71, 7), "Janeiro");
    // Cleared again so that the next print depends on the billing date, whose statement is about
    // to fail.
    janela_->edit_data_emissao->setTexto("");

    // The statement fails once the window is prepared: the print stops, nothing is printed.
    host::PreparaCertificadoInspecao(*janela_, {5191}, 7, TF_CertificadoInspecao::Itens::Padrao);
    // Renaming the column makes the statement that reads it fail. It comes after the preparation
    // so that the error arises inside the layout.
    Executa("ALTER TABLE MERIX_MAT.NOTA_SAIDA RENAME COLUMN SITUACAO TO SITUACAO_ANTIGA");
    // The earlier prints left their output here; without the removal the last check would find
    // that old file.
    std::filesystem::remove(saida_);
    // The layout is called directly, so the test opens the printer itself and, after the
    // exception, abandons the job instead of closing it. No file may remain.
    janela_->RDprint1.Abrir();
    TF_CertificadoInspecao* w = janela_.get();
    EXPECT_ANY_THROW(ImprimeCertificadoSanitarioPexaron(w));
    janela_->RDprint1.Abandona();
    EXPECT_FALSE(std::filesystem::exists(saida_));
}

TEST_F(CertificadoTest, PexaronDiversosFollowsTheWindowsFlag) {
    PedidoComItens(1, 1);
    // This text stays in the edit for the second print below, where "DIVERSOS" must nevertheless
    // take the consignee's place.
    janela_->edit_consignatario->setText("CLIENTE DIGITADO");
    auto p = Paginas(Imprime(kPexaron, ImprimeCertificadoSanitarioPexaron, {5191}));
    EXPECT_EQ(Em(p[0], 26, 56, 16), "CLIENTE DIGITADO");
    EXPECT_EQ(Em(p[0], 28, 23, 7), "PEXARON");
    // Two orders; under "METODO_C" the references are the layout's (none written): the window
    // decides "DIVERSOS".
    Executa("UPDATE MERIX.CONFIG_MERIX SET CALCULO_FATURAMENTO = 'METODO_C'");
    p = Paginas(Imprime(kPexaron, ImprimeCertificadoSanitarioPexaron, {5001, 5002}));
    // The flag is checked apart from the page, to show that the printed "DIVERSOS" goes with the
    // window's decision.
    EXPECT_TRUE(janela_->ImprimeDiversos);
    EXPECT_EQ(Em(p[0], 26, 56, 8), "DIVERSOS");
    EXPECT_EQ(Em(p[0], 29, 53, 8), "DIVERSOS");
}

TEST_F(CertificadoTest, DastrelTransferEditsAndItsPrinterPitch) {
    PedidoComItens(1, 1);
    // Both senders are filled in, so the box alone decides: checked, the transfer edit prints and
    // "NAO SAI" stays off the page.
    janela_->CheckBox2->setChecked(true);
    janela_->edtRemetente->setText("REMETENTE TRANSF");
    janela_->edtPontoEmbarque->setText("PONTO DE EMBARQUE MUITO LONGO");
    janela_->edit_remetente->setText("NAO SAI");
    janela_->edVias->setValue(3);
    auto p = Paginas(Imprime(kDastrel, ImprimeCertificadoSanitarioDastrel, {5191}));
    EXPECT_EQ(Em(p[0], 27, 90, 16), "REMETENTE TRANSF");
    // The place of shipment is cut to 21 characters; the blank in the 22nd position shows that the
    // text stops there.
    EXPECT_EQ(Em(p[0], 35, 54, 22), "PONTO DE EMBARQUE MUI ");
    EXPECT_EQ(Em(p[0], 33, 71, 2), "03");
    EXPECT_EQ(janela_->RDprint2.FonteTamanhoPadrao, print::S17cpp);
    // Same edits with the box cleared: the ordinary sender returns, now with "4410 - " before it,
    // which the transfer sender didn't have.
    janela_->CheckBox2->setChecked(false);
    p = Paginas(Imprime(kDastrel, ImprimeCertificadoSanitarioDastrel, {5191}));
    EXPECT_EQ(Em(p[0], 27, 90, 14), "4410 - NAO SAI");
}

}  // namespace
