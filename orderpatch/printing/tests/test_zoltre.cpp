// Zoltre's form at its boundaries: a full page, one item more, an observation one character past
// the line, the inedible geometry and an edibility value that is neither.
#include "CertificadoTestSupport.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioAmBrel.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioTuvrelAlimentos.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"

using namespace certificado_teste;

namespace {

struct CasoZoltre {
    const char* nome;
    int itens;
    int comestivel;
    int observacao;   // characters of Memo1 ("OBS: " comes on top)
    int paginas;
    int linhaBloco;   // row of the last page's data block (the invoice numbers at column 22)
    int continua;     // row of "CONTINUA..." on page 1 (0 = none)
};
void PrintTo(const CasoZoltre& c, std::ostream* os) { *os << c.nome; }

class Zoltre : public CertificadoTest, public ::testing::WithParamInterface<CasoZoltre> {};

TEST_P(Zoltre, PagesAndBlocks) {
    const CasoZoltre& c = GetParam();
    PedidoComItens(c.itens, c.comestivel);
    janela_->Memo1->setText(std::string(std::size_t(c.observacao), 'M'));
    auto paginas = Paginas(Imprime("ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoSanitarioZoltre, {5191}));
    ASSERT_EQ(int(paginas.size()), c.paginas);
    const auto& ultima = paginas.back();
    EXPECT_EQ(Em(ultima, c.linhaBloco, 22, 3), "901");
    if (c.continua) {
        EXPECT_EQ(Em(paginas[0], c.continua, 124, 11), "CONTINUA...");
    }
    // The item area of every page is full to its last line: asterisks or text at column 4.
    const int primeira = c.comestivel == 1 ? 15 : 12;
    const int linhas = c.comestivel == 1 ? 10 : 12;
    for (const auto& p : paginas)
        for (int l = primeira; l < primeira + linhas; ++l) EXPECT_NE(Em(p, l, 4, 1), "") << "row " << l;
    // The date block moves with the geometry.
    EXPECT_EQ(Em(ultima, c.linhaBloco + 10, c.comestivel == 1 ? 94 : 75, 2), "11");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Zoltre,
    ::testing::Values(CasoZoltre{"TenEdibleFillThePage", 10, 1, 0, 1, 25, 0},
                      CasoZoltre{"TenEdibleAndAnObservation", 10, 1, 20, 2, 25, 25},
                      CasoZoltre{"ElevenEdible", 11, 1, 0, 2, 25, 25},
                      CasoZoltre{"InedibleMovesTheBlockDown", 3, 0, 0, 1, 25, 0},
                      CasoZoltre{"EdibilityTwoKeepsTheRow", 3, 2, 0, 1, 24, 0}),
    [](const ::testing::TestParamInfo<CasoZoltre>& i) { return std::string(i.param.nome); });

TEST_F(CertificadoTest, ObservationOfOneLineAndOneCharacter) {
    PedidoComItens(1, 1);
    // "OBS: " + 128 characters = 133: one full line and one character with 131 asterisks.
    janela_->Memo1->setText(std::string(127, 'M') + "Z");
    auto p = Paginas(Imprime("ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoSanitarioZoltre, {5191}));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Em(p[0], 16, 4, 132), "OBS: " + std::string(127, 'M'));
    EXPECT_EQ(Em(p[0], 17, 4, 132), "Z" + std::string(131, '*'));
    EXPECT_EQ(Em(p[0], 18, 4, 132), std::string(132, '*'));
}

TEST_F(CertificadoTest, PageTotalsAndSealTime) {
    PedidoComItens(11, 1);
    auto p = Paginas(Imprime("ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoSanitarioZoltre, {5191}));
    ASSERT_EQ(p.size(), 2u);
    // Ten lots of 10 kg on the first form, one on the second (PESO at 76 - 4 in 15, QUANTIDADE at 92 in 9).
    EXPECT_EQ(Em(p[0], 25, 72, 15), "        100,000");
    EXPECT_EQ(Em(p[0], 25, 92, 9), "   10,000");
    EXPECT_EQ(Em(p[1], 25, 72, 15), "         10,000");
    // No seal time: nothing at column 33 of row L + 6, the seal number still prints.
    EXPECT_EQ(Em(p[1], 31, 33, 5), "     ");
    EXPECT_EQ(Em(p[1], 31, 89, 6), "445566");
}

}  // namespace

// The other forms of the family: Tuvrel cuts the typed consignee to 34 characters (also what it
// writes back), Kelvasto prints the typed issue date and its block runs from the current row.
TEST_F(CertificadoTest, TuvrelCutsTheConsigneeAndKelvastoPrintsTheIssueDate) {
    PedidoComItens(11, 1);
    const std::string longo = "SUPERMERCADO COM UM NOME BEM COMPRIDO";  // 37 characters
    janela_->edit_consignatario->setText(longo);
    auto t = Paginas(Imprime("ex_impressao_certificado_sanitario_tuvrel_alimentos", ImprimeCertificadoSanitarioTuvrel,
                             {5191}));
    ASSERT_EQ(t.size(), 1u);  // 11 items fill Tuvrel's form exactly
    EXPECT_EQ(Em(t[0], 27, 89, 40), longo.substr(0, 34));
    EXPECT_EQ(janela_->UltimoConsignatario, longo.substr(0, 34));
    EXPECT_EQ(Em(t[0], 24, 25, 3), "901");

    janela_->edit_data_emissao->setTexto("05/02/2024");
    auto k = Paginas(Imprime("ex_impressao_certificado_sanitario_kelvasto", ImprimeCertificadoSanitarioKelvasto, {5191}));
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(Em(k[0], 24, 20, 3), "901");
    EXPECT_EQ(Em(k[0], 25, 125, 11), "CONTINUA...");
    EXPECT_EQ(Em(k[1], 33, 95, 2), "05");
    EXPECT_EQ(Em(k[1], 33, 105, 9), "Fevereiro");
}

struct CasoAmbrel {
    const char* nome;
    int itens;
    int comValidade;  // the item whose lot has dates (0: none)
    int paginas;
    int continua;     // row of "CONTINUA..." on page 1 (0 = none)
};
void PrintTo(const CasoAmbrel& c, std::ostream* os) { *os << c.nome; }

class Ambrel : public CertificadoTest, public ::testing::WithParamInterface<CasoAmbrel> {};

TEST_P(Ambrel, ValidityLinesAndPageBreaks) {
    const CasoAmbrel& c = GetParam();
    PedidoComItens(c.itens, 0);  // no edibility check: inedible products print the same
    if (c.comValidade)
        Executa("UPDATE MERIX_PCP.LOTE_ENTRADA SET DATA_PRODUCAO = TO_DATE('01/03/2024', 'DD/MM/YYYY') "
                "WHERE ID_LOTE_ENTRADA = " + std::to_string(519100000 + c.comValidade));
    auto p = Paginas(Imprime("ex_impressao_certificado_sanitario_ambrel", ImprimeCertificadoSanitarioAmbrel, {5191}));
    ASSERT_EQ(int(p.size()), c.paginas);
    if (c.continua) {
        EXPECT_EQ(Em(p[0], c.continua, 135, 11), "CONTINUA...");
    }
    for (const auto& pagina : p) EXPECT_EQ(Em(pagina, 38, 20, 3), "901");
    if (c.comValidade == 22) {
        EXPECT_EQ(Em(p[0], 36, 7, 10), "PRODUTO 22");
        EXPECT_EQ(Em(p[0], 37, 7, 18), "PROD.: 01/03/2024 ");
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Ambrel,
                         ::testing::Values(CasoAmbrel{"TwentyTwoFillThePage", 22, 0, 1, 0},
                                           CasoAmbrel{"TwentyThreeBreakOnTheLastItem", 23, 0, 2, 36},
                                           CasoAmbrel{"ValidityLineOnRow37", 23, 22, 2, 37},
                                           CasoAmbrel{"ValidityLineInsideThePage", 3, 2, 1, 0}),
                         [](const ::testing::TestParamInfo<CasoAmbrel>& i) { return std::string(i.param.nome); });
