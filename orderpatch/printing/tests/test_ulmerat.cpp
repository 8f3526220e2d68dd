// The Ulmerat certificate at its page boundaries in both billing modes, its three observation
// pieces, and the window's data blocks of the transit guides: the column shift, the inspection
// number list in both modes and the shift restored when that list fails.
#include "CertificadoTestSupport.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Ulmerat.h"

using namespace certificado_teste;

namespace {

constexpr const char* kUlmerat = "ex_impressao_certificado_sanitario_ulmerat";

// Items fill rows 12 to 21, ten to a page. With 25 items the third page holds items 21 to 25 in
// rows 12 to 16, so "FINALIZADO" is expected in row 16, the asterisks in 17 and an observation
// from 18.
struct CasoUlmerat {
    const char* nome;
    int itens;
    bool metodoC;
    int memo;          // characters of Memo1
    int paginas;
    int finalizado;    // row of "FINALIZADO" on the last page with items (0 = none)
    int asteriscos;    // row of the asterisk line on the last page (0 = none)
    int observacao;    // row of the first observation line on the last page (0 = none)
};
void PrintTo(const CasoUlmerat& c, std::ostream* os) { *os << c.nome; }

// The parameter rows drive a single body, so each row has to state all its expected positions,
// including the zeros for what must not appear.
class Ulmerat : public CertificadoTest, public ::testing::WithParamInterface<CasoUlmerat> {};

TEST_P(Ulmerat, PagesContinuationAndClosing) {
    const CasoUlmerat& c = GetParam();
    // The billing mode is read from the database, so it has to be set before Imprime runs.
    if (c.metodoC) Executa("UPDATE MERIX.CONFIG_MERIX SET CALCULO_FATURAMENTO = 'METODO_C'");
    PedidoComItens(c.itens, 1);
    janela_->Memo1->setText(std::string(std::size_t(c.memo), 'M'));
    auto p = Paginas(Imprime(kUlmerat, ImprimeCertificadoSanitarioUlmerat, {5191}));
    ASSERT_EQ(int(p.size()), c.paginas);
    // METODO_C moves the item area ten columns to the left: the product name goes from column 20
    // to 10 and the asterisks from 15 to 5. The data block does not follow S; its invoice numbers
    // go from column 30 to 25.
    const int S = c.metodoC ? -10 : 0;
    // Every full page ends with "CONTINUA..." on its last item row, and its data block.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        EXPECT_EQ(Em(p[i], 21, S + 140, 11), "CONTINUA...") << "page " << i + 1;
        EXPECT_EQ(Em(p[i], c.metodoC ? 23 : 23, c.metodoC ? 25 : 30, 3), "901") << "page " << i + 1;
    }
    EXPECT_EQ(Em(p[0], 12, S + 20, 10), "PRODUTO 01");
    // Rounds up to find the index of the last page with items: 9 and 10 items give 0, 25 give (25
    // + 9) / 10 - 1 = 2. It needs at least one item, as zero items would give -1.
    const int comItens = (c.itens + 9) / 10 - 1;
    const auto& comFim = p[std::size_t(comItens)];
    for (int l = 12; l <= 21; ++l) {
        // Both sides are compared as truth values, so the word must stand in the expected row and
        // in no other item row. With finalizado 0 no row matches and the word must be absent.
        const bool fim = l == c.finalizado;
        EXPECT_EQ(Em(comFim, l, S + 140, 10) == "FINALIZADO", fim) << "row " << l;
    }
    // This can be a later page than the one above: ten items and a memo put the last item on page
    // 1 and the observation on page 2.
    const auto& ultima = p.back();
    for (int l = 12; l <= 21; ++l) {
        EXPECT_EQ(Em(ultima, l, S + 15, 89) == std::string(89, '*'), l == c.asteriscos) << "row " << l;
    }
    if (c.observacao) {
        EXPECT_EQ(Em(ultima, c.observacao, S + 15, 3), "MMM");
    }
    EXPECT_EQ(Em(ultima, c.metodoC ? 23 : 23, c.metodoC ? 25 : 30, 3), "901");
}

// Nine items leave row 21 for the asterisks, while ten use it for the last item and leave no room
// for them. A memo then forces a second page, where the observation starts in row 12.
INSTANTIATE_TEST_SUITE_P(
    Casos, Ulmerat,
    ::testing::Values(CasoUlmerat{"NineItems", 9, false, 0, 1, 0, 21, 0},
                      CasoUlmerat{"TenItemsFillTheForm", 10, false, 0, 1, 21, 0, 0},
                      // "CONTINUA..." prints over "FINALIZADO   ".
                      CasoUlmerat{"TenItemsAndAMemoGoOn", 10, false, 5, 2, 0, 0, 12},
                      CasoUlmerat{"TwentyFiveItems", 25, false, 0, 3, 16, 17, 0},
                      CasoUlmerat{"TwentyFiveItemsMetodoC", 25, true, 30, 3, 16, 17, 18},
                      CasoUlmerat{"NineItemsMetodoC", 9, true, 0, 1, 0, 21, 0}),
    [](const ::testing::TestParamInfo<CasoUlmerat>& i) { return std::string(i.param.nome); });

// The pieces are characters 1-126, 127-252 and 253-378: nothing between them is lost.
TEST_F(CertificadoTest, UlmeratObservationPiecesKeepEveryCharacter) {
    PedidoComItens(1, 1);
    struct Caso {
        std::string memo;
        std::vector<std::string> linhas;
    };
    const std::string a(126, 'A'), b(126, 'B');
    // The second memo has 452 characters, of which 378 fit the three pieces, so its last 74 are
    // not printed. A memo of one character prints no piece at all, while two characters do.
    for (const Caso& c : {Caso{a + b + "C", {a, b, "C"}}, Caso{a + b + std::string(200, 'C'), {a, b, std::string(126, 'C')}},
                          Caso{"X", {}}, Caso{"XY", {"XY"}}}) {
        janela_->Memo1->setText(c.memo);
        auto p = Paginas(Imprime(kUlmerat, ImprimeCertificadoSanitarioUlmerat, {5191}));
        ASSERT_EQ(p.size(), 1u) << c.memo.size();
        // Row 12 the item, row 13 the asterisks, then the pieces.
        for (std::size_t i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(Em(p[0], 14 + int(i), 15, 127), c.linhas[i]) << c.memo.size() << " piece " << i;
        // The row after the last expected piece must be blank: row 14 for "X", 15 for "XY" and 17
        // after three pieces.
        EXPECT_EQ(Em(p[0], 14 + int(c.linhas.size()), 15, 1), "") << c.memo.size();
    }
}

TEST_F(CertificadoTest, UlmeratStampsTheLotsWithTheDocumentKind) {
    PedidoComItens(2, 1);
    // Items 1 and 2 both stamp "C", so each pass prints under its own number, 40 to 42. With one
    // shared number the third pass could count the stamps left by the second.
    for (auto [item, tipo] : {std::pair{0, "G"}, std::pair{1, "C"}, std::pair{2, "C"}}) {
        janela_->VuzuzeRadioGroup1->setItemIndex(item);
        Imprime(kUlmerat, ImprimeCertificadoSanitarioUlmerat, {5191}, 40 + item);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = '" + std::string(tipo) +
                        "' AND NUMERO_DOCUMENTO = " + std::to_string(40 + item)),
                  "2");
    }
}

// The data blocks on the demo list's two orders, each printed alone on one page.
class BlocoGuia : public CertificadoTest {
protected:
    // Runs one block as a complete print job and returns its first page, or an empty list if
    // nothing was printed. The block gets no set-up beyond the window's current state, so tests
    // set their fields first.
    std::vector<std::string> Bloco(void (*bloco)(TF_CertificadoInspecao&)) {
        // Tests call this several times, and the old output must not be taken for the new.
        std::filesystem::remove(saida_);
        janela_->RDprint1.TamanhoQteColunas = 160;
        janela_->RDprint1.Abrir();
        bloco(*janela_);
        janela_->RDprint1.Fechar();
        auto p = Paginas(LeArquivo(saida_));
        return p.empty() ? std::vector<std::string>() : p[0];
    }
    // The base set-up comes first because it provides the window. The number query is replaced
    // last, giving the blocks a fixed list of three numbers whose column is named SIF.
    void SetUp() override {
        CertificadoTest::SetUp();
        host::PreparaCertificadoInspecao(*janela_, {5001, 5002}, 7, TF_CertificadoInspecao::Itens::Padrao);
        janela_->Q_SIF.SQL.setText("SELECT '1234' SIF FROM DUAL UNION ALL SELECT '5678' FROM DUAL "
                                   "UNION ALL SELECT '910' FROM DUAL");
    }
};

TEST_F(BlocoGuia, InspectionNumbersInBothModesAndTheShift) {
    struct Caso {
        bool metodoC;
        int deslocamento;
        const char* rotulo;  // "S.I.F." at column 45 (nullptr: none)
        int inicio;
        const char* prefixo;
    };
    for (const Caso& c : {Caso{false, 0, "S.I.F.", 50, " "}, Caso{true, 0, nullptr, 52, ","},
                          Caso{false, 3, "S.I.F.", 50, " "}}) {
        // "X" stands for any value other than METODO_C. It is written in every pass because the
        // third one would otherwise still run in the second one's mode.
        Executa(std::string("UPDATE MERIX.CONFIG_MERIX SET CALCULO_FATURAMENTO = '") + (c.metodoC ? "METODO_C" : "X") + "'");
        janela_->DeslocamentoColuna = c.deslocamento;
        auto p = Bloco(ImprimeDadosGuiaPintel);
        const int d = c.deslocamento;
        EXPECT_EQ(janela_->DeslocamentoColuna, d);
        // The first number's blank overprints the label's last character.
        if (c.rotulo) {
            EXPECT_EQ(Em(p, 26, 45 + d, 5), "S.I.F");
        }
        // Each number takes its prefix and four digits, so the next starts five columns on: 50, 55
        // and 60, or 53, 58 and 63 with a shift of 3.
        EXPECT_EQ(Em(p, 26, c.inicio + d, 5), c.prefixo + std::string("1234"));
        EXPECT_EQ(Em(p, 26, c.inicio + 5 + d, 5), c.prefixo + std::string("5678"));
        EXPECT_EQ(Em(p, 26, c.inicio + 10 + d, 4), c.prefixo + std::string("910"));
        EXPECT_EQ(Em(p, 23, 25 + d, 7), "801 a 8");
    }
}

TEST_F(BlocoGuia, ShiftRestoredWhenTheNumberListFails) {
    // The column is now called CODIGO, so the block's read of SIF fails while it is printing.
    janela_->Q_SIF.SQL.setText("SELECT '1234' CODIGO FROM DUAL");
    janela_->DeslocamentoColuna = 3;
    janela_->RDprint1.Abrir();
    EXPECT_ANY_THROW(ImprimeDadosGuiaUlmerat(*janela_));
    // The exception skips the normal closing, so the open job is ended here. Bloco is not used
    // because it would leave the job open in the same way.
    janela_->RDprint1.Abandona();
    EXPECT_EQ(janela_->DeslocamentoColuna, 3);
}

TEST_F(BlocoGuia, TotalsUnderMetodoCAreThePagesOwn) {
    janela_->QuantidadeTotal = 12;
    janela_->PesoTotal = 1234.5;
    // Values unlike the pair above show which pair was printed. The default mode runs first
    // because the METODO_C run overwrites PesoTotalImpressao with 1234.5.
    janela_->QuantidadeTotalImpressao = 99;
    janela_->PesoTotalImpressao = 99;
    auto p = Bloco(ImprimeDadosGuiaUlmerat);
    EXPECT_EQ(Em(p, 23, 92, 9), "    99,00");
    Executa("UPDATE MERIX.CONFIG_MERIX SET CALCULO_FATURAMENTO = 'METODO_C'");
    p = Bloco(ImprimeDadosGuiaUlmerat);
    EXPECT_EQ(Em(p, 23, 71, 15), "      1.234,500");
    EXPECT_EQ(Em(p, 23, 92, 9), "    12,00");
    EXPECT_EQ(janela_->PesoTotalImpressao, 1234.5);
}

TEST_F(BlocoGuia, ShortBlocksPrintTheYearInTwoDigits) {
    // In 2030 the last two digits differ from the first two, so a year cut at the wrong end would
    // read "20".
    certificados::DefineHoje([] { return 47484.0; });  // 01/01/2030
    EXPECT_EQ(Em(Bloco(ImprimeDadosGuiaMarcaUlmerat), 36, 134, 2), "30");
    EXPECT_EQ(Em(Bloco(ImprimeDadosGuiaYorva), 40, 143, 2), "30");
    auto p = Bloco(ImprimeDadosGuiaMarcaUlmerat);
    EXPECT_EQ(Em(p, 26, 31, 7), "ULMERAT");
    EXPECT_EQ(Em(p, 31, 96, 6), "445566");
}

TEST_F(BlocoGuia, UlmeratCertificateBlockByCompanyParameters) {
    // Company 50 prints its own data (IMPRIME_DADOS_CERTIFICADO = 1).
    janela_->edit_data_emissao->setTexto("05/02/2024");
    auto p = Bloco(ImprimeDadosCertificadoUlmerat);
    EXPECT_EQ(Em(p, 26, 37, 12), "Campo Grande");
    EXPECT_EQ(Em(p, 26, 103, 7), "Zoltre ");
    EXPECT_EQ(Em(p, 28, 103, 7), "Zoltre ");
    EXPECT_EQ(Em(p, 29, 39, 16), "Rodoviário - RO");
    EXPECT_EQ(Em(p, 34, 94, 2), "05");
    EXPECT_EQ(Em(p, 34, 106, 9), "Fevereiro");
    EXPECT_NE(Em(p, 34, 55, 5), "Campo");
    EXPECT_EQ(Em(p, 31, 87, 2), "");  // no copies typed
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0 WHERE CODIGO_EMPRESA = 50");
    // The block takes the flag from this open query, so the changed row is seen only after closing
    // and opening it again.
    janela_->Q_Verifica_Imprime_Dados.Close();
    janela_->Q_Verifica_Imprime_Dados.Open();
    janela_->edit_data_emissao->setTexto("");
    janela_->edVias->setValue(2);
    p = Bloco(ImprimeDadosCertificadoUlmerat);
    EXPECT_NE(Em(p, 26, 37, 5), "Campo");
    EXPECT_EQ(Em(p, 34, 55, 12), "Campo Grande");
    EXPECT_EQ(Em(p, 34, 94, 2), "11");  // the invoices' issue date
    EXPECT_EQ(Em(p, 31, 87, 2), "02");
}

}  // namespace
