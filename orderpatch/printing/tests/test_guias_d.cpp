// The new-style transit guides (Zoltre, Pintel Merquoz, Ambrel, Kelvasto, Tuvrel): their demo pages,
// the sheet boundaries of each form, the typed and "DIVERSOS" consignee and the lots stamped "G".
#include "GuiaTestSupport.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoAmbrel.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoKelvasto.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoPintelMerquoz.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoTuvrelAlimentos.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoZoltre.h"

using namespace certificado_teste;

namespace {

// Where a sheet ends: the pages printed, the row of "CONTINUA..." on the first sheet (0: none)
// and the row where the last item or observation line of the last sheet is.
struct CasoFolha {
    // The suite's name generator returns this as the test name, so it must be unique in the table
    // and hold only letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    const char* exportacao;
    Layout layout;
    // Copied to ModeloFormulario before printing; the two Kelvasto cases differ in it, and their
    // last items land on different rows.
    int modelo;
    int itens;
    int observacao;  // characters of Memo1 ("OBS: " comes on top)
    int paginas;
    // Row and column count from 1, so 0 is free to mean that the text is expected nowhere.
    int continua, colunaContinua;
    // With 0 the item check is skipped, as when the last sheet carries just the observation.
    int linhaUltimoItem, colunaItem;  // the last item's row on the last page (0: no item there)
};
// GoogleTest finds this overload by argument-dependent lookup and shows the case name in a failure
// instead of the struct's raw bytes.
void PrintTo(const CasoFolha& c, std::ostream* os) { *os << c.nome; }

// Adding the parameter interface here rather than to Guia leaves Guia usable by the TEST_F tests
// below.
class GuiaFolhas : public Guia, public ::testing::WithParamInterface<CasoFolha> {};

TEST_P(GuiaFolhas, BreaksWhereTheFormEnds) {
    const CasoFolha& c = GetParam();
    PedidoComItens(c.itens, 1);
    janela_->ModeloFormulario = c.modelo;
    janela_->Memo1->setText(std::string(std::size_t(c.observacao), 'M'));
    auto paginas = Paginas(Imprime(c.exportacao, c.layout, {5191}));
    // An ASSERT, because the checks below index paginas[0] and paginas.back(), which need at least
    // one page.
    ASSERT_EQ(int(paginas.size()), c.paginas);
    if (c.continua) {
        EXPECT_EQ(Em(paginas[0], c.continua, c.colunaContinua, 11), "CONTINUA...");
    }
    // No other "CONTINUA..." anywhere.
    int continuas = 0;
    // Searches whole lines for the word without its dots, so a text that moved to another row or
    // column is counted too.
    for (const auto& p : paginas)
        for (const std::string& l : p) continuas += l.find("CONTINUA") != std::string::npos;
    EXPECT_EQ(continuas, c.continua ? 1 : 0);
    if (c.linhaUltimoItem) {
        // The item number is padded to two digits to match the ten characters read: 9 gives
        // "PRODUTO 09", 13 gives "PRODUTO 13".
        const std::string ultimo = c.itens < 10 ? "PRODUTO 0" + std::to_string(c.itens) : "PRODUTO " + std::to_string(c.itens);
        EXPECT_EQ(Em(paginas.back(), c.linhaUltimoItem, c.colunaItem, 10), ultimo);
    }
}

// The cases sit on both sides of a sheet's capacity. Zoltre's tenth item is on row 24 and the
// eleventh opens the second sheet on row 15, so rows 15 to 24 hold ten items. Ambrel's rows 15 to
// 35 hold 21 and Pintel Merquoz's rows 11 to 22 hold twelve. Pintel Merquoz breaks without any
// "CONTINUA...".
INSTANTIATE_TEST_SUITE_P(
    Guias, GuiaFolhas,
    ::testing::Values(
        CasoFolha{"ZoltreTenItemsOneSheet", "ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoZoltre, 0, 10, 0, 1, 0, 0, 24, 5},
        CasoFolha{"ZoltreTenItemsAndAnObservation", "ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoZoltre, 0, 10, 5, 2,
                  26, 125, 0, 0},
        CasoFolha{"ZoltreElevenItems", "ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoZoltre, 0, 11, 0, 2, 26, 125, 15, 5},
        CasoFolha{"KelvastoModelAThirteenItems", "ex_impressao_guia_transito_kelvasto", ImprimeGuiaTransitoKelvasto, 1, 13, 0,
                  2, 30, 125, 16, 8},
        CasoFolha{"KelvastoModelBNineItems", "ex_impressao_guia_transito_kelvasto", ImprimeGuiaTransitoKelvasto, 0, 9, 0, 1, 0,
                  0, 23, 8},
        CasoFolha{"TuvrelThirteenItems", "ex_impressao_guia_transito_tuvrel_alimentos", ImprimeGuiaTransitoTuvrel, 0, 13, 0, 2,
                  24, 125, 12, 13},
        CasoFolha{"AmbrelTwentyOneItems", "ex_impressao_guia_transito_ambrel", ImprimeGuiaTransitoAmbrel, 0, 21, 0, 1, 0, 0,
                  35, 7},
        CasoFolha{"AmbrelTwentyTwoItems", "ex_impressao_guia_transito_ambrel", ImprimeGuiaTransitoAmbrel, 0, 22, 0, 2, 36, 135,
                  15, 7},
        // After 21 items one observation line still takes row 36; a second one starts a sheet.
        CasoFolha{"AmbrelTwentyOneItemsAndTwoObservationLines", "ex_impressao_guia_transito_ambrel",
                  ImprimeGuiaTransitoAmbrel, 0, 21, 150, 2, 37, 135, 0, 0},
        CasoFolha{"PintelMerquozTwelveItems", "ex_impressao_guia_transito_pintel_merquoz", ImprimeGuiaTransitoPintelMerquoz, 0,
                  12, 0, 1, 0, 0, 22, 2},
        CasoFolha{"PintelMerquozThirteenItems", "ex_impressao_guia_transito_pintel_merquoz", ImprimeGuiaTransitoPintelMerquoz,
                  0, 13, 0, 2, 0, 0, 11, 2}),
    [](const ::testing::TestParamInfo<CasoFolha>& i) { return std::string(i.param.nome); });

TEST_F(Guia, AmbrelValidityLineOnTheLastItemRowPushesTheNextItem) {
    PedidoComItens(22, 1);
    // The lot id is the order number followed by the item in five digits: 5191 and 00021 is the
    // lot of item 21, the last one that fits on the first sheet.
    Executa("UPDATE MERIX_PCP.LOTE_ENTRADA SET DATA_PRODUCAO = TO_DATE('01/03/2024', 'DD/MM/YYYY'), "
            "DATA_VALIDADE = TO_DATE('04/04/2024', 'DD/MM/YYYY') WHERE ID_LOTE_ENTRADA = 519100021");
    auto p = Paginas(Imprime("ex_impressao_guia_transito_ambrel", ImprimeGuiaTransitoAmbrel, {5191}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(Em(p[0], 35, 7, 10), "PRODUTO 21");
    // The width of 30 ends the comparison inside the validity date, before its year.
    EXPECT_EQ(Em(p[0], 36, 7, 30), "PROD.: 01/03/2024 VAL.: 04/04/");
    // One row lower than in the plain 22-item case, because the dates took row 36.
    EXPECT_EQ(Em(p[0], 37, 135, 11), "CONTINUA...");
    EXPECT_EQ(Em(p[1], 15, 7, 10), "PRODUTO 22");

    // The lot keeps its dates; clearing the box alone frees row 36, and "CONTINUA..." moves back
    // up to it. Item 22 still needs a second sheet.
    janela_->CheckBox1->setChecked(false);
    p = Paginas(Imprime("ex_impressao_guia_transito_ambrel", ImprimeGuiaTransitoAmbrel, {5191}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(Em(p[0], 36, 135, 11), "CONTINUA...");
}

TEST_F(Guia, ConsigneeTypedCutOrSeveral) {
    // Two clients' orders to two cities: "DIVERSOS" for consignee and destination; one order never.
    auto dois = Paginas(Imprime("ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoZoltre, {5001, 5002}));
    ASSERT_EQ(dois.size(), 1u);
    EXPECT_EQ(Em(dois[0], 29, 90, 8), "DIVERSOS");
    EXPECT_EQ(Em(dois[0], 31, 90, 8), "DIVERSOS");
    auto um = Paginas(Imprime("ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoZoltre, {5001}));
    EXPECT_NE(Em(um[0], 29, 90, 8), "DIVERSOS");
    // Without this check a blank consignee would also pass as "not DIVERSOS".
    EXPECT_NE(Em(um[0], 29, 90, 8), "");
    // Tuvrel cuts a typed consignee to 34 characters; Zoltre writes back the row's consignee.
    janela_->edit_consignatario->setText(std::string(34, 'C') + "XXXXXX");
    // The same two orders printed "DIVERSOS" above, so this also shows that typed text wins over
    // it. Reading 40 columns would reveal the six X if they were printed.
    auto t = Paginas(Imprime("ex_impressao_guia_transito_tuvrel_alimentos", ImprimeGuiaTransitoTuvrel, {5001, 5002}));
    EXPECT_EQ(Em(t[0], 26, 104, 40), std::string(34, 'C'));
    Imprime("ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoZoltre, {5001, 5002});
    EXPECT_EQ(janela_->UltimoConsignatario, janela_->ConsignatarioReferencia);
}

TEST_F(Guia, PintelMerquozByBillingMethod) {
    PedidoComItens(5, 1);
    // Items 2 and 3 get their own SIF, while the other lots share 4410. The guide must list each
    // number once, in ascending order.
    Executa("UPDATE MERIX_PCP.LOTE_ENTRADA SET CODIGO_SIF = '2150' WHERE ID_LOTE_ENTRADA = 519100002");
    Executa("UPDATE MERIX_PCP.LOTE_ENTRADA SET CODIGO_SIF = '3301' WHERE ID_LOTE_ENTRADA = 519100003");
    // 82 + 82 + 3 characters: two full rows at a wrap width of 82, and a remainder.
    Executa("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + std::string(82, 'A') + std::string(82, 'B') +
            "CCC' WHERE SEQUENCIAL_PEDIDO = 5191");
    janela_->Memo1->setText("LINHA UM");
    janela_->edVias->setValue(2);
    auto p = Paginas(Imprime("ex_impressao_guia_transito_pintel_merquoz", ImprimeGuiaTransitoPintelMerquoz, {5191}));
    ASSERT_EQ(p.size(), 1u);
    // Five items from row 11 end on row 15, so the asterisks close the list on row 16 and the
    // observation follows on row 17.
    EXPECT_EQ(Em(p[0], 16, 2, 76), std::string(76, '*'));
    EXPECT_EQ(Em(p[0], 17, 6, 14), "OBS : LINHA UM");
    EXPECT_EQ(Em(p[0], 28, 28, 21), "S.I.F 2150 3301 4410 ");
    EXPECT_EQ(Em(p[0], 31, 59, 2), "02");
    // Under the initial billing method the order's own observation is not printed on this row.
    EXPECT_EQ(Em(p[0], 32, 10, 5), "");

    // Order, memo and copies stay the same, so the differences below come from the billing method
    // alone.
    Executa("UPDATE MERIX.CONFIG_MERIX SET CALCULO_FATURAMENTO = 'METODO_C'");
    p = Paginas(Imprime("ex_impressao_guia_transito_pintel_merquoz", ImprimeGuiaTransitoPintelMerquoz, {5191}));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Em(p[0], 28, 47, 15), ",2150,3301,4410");
    EXPECT_EQ(Em(p[0], 31, 55, 2), "02");
    // Reads 83 columns, one more than the wrap width, so a character too many on the row would
    // fail.
    EXPECT_EQ(Em(p[0], 32, 10, 83), std::string(82, 'A'));
    EXPECT_EQ(Em(p[0], 33, 10, 83), std::string(82, 'B'));
}

TEST_F(Guia, CertificateChosenStampsKindC) {
    janela_->VuzuzeRadioGroup1->setItemIndex(1);
    Imprime("ex_impressao_guia_transito_kelvasto", ImprimeGuiaTransitoKelvasto, {5002});
    EXPECT_EQ(Lotes("C"), "95002101,95002102");
    // The certificate's stamp replaces the guide's; it is not added to it.
    EXPECT_EQ(Lotes("G"), "");
}

TEST_F(Guia, ZoltreRefusesOrdersWithoutProducts) {
    PedidoComItens(0, 1);
    EXPECT_THROW(Imprime("ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoZoltre, {5191}), ui::EAbort);
    // Exactly one message, and an ASSERT because the next line reads the first entry.
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log()[0].text, "Não há produtos para imprimir!");
    // The refusal comes before both the stamping and the output file, so a refused print leaves
    // neither behind.
    EXPECT_EQ(Lotes(), "");
    EXPECT_FALSE(std::filesystem::exists(saida_));
}

}  // namespace
