// The guides that keep the item area's last rows for the observation (Glendor and the Quenvar
// plants): what each page's item area holds at the boundaries, the data block's rules and the lots
// stamped for every order and product printed.
#include "GuiaTestSupport.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoQuenvarYorva.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Glendor.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Quenvar.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Quenvar_Parvone.h"

using namespace certificado_teste;

namespace {

struct CasoArea {
    const char* nome;
    const char* exportacao;
    Layout layout;
    int comestivel;
    int itens;
    int observacao;  // characters of Memo1
    int primeira, linhas, coluna;  // the item area: first row, rows, column of the descriptions
    // Per page, items/filler lines/observation lines of its item area.
    const char* paginas;
};
void PrintTo(const CasoArea& c, std::ostream* os) { *os << c.nome; }

class GuiaArea : public Guia, public ::testing::WithParamInterface<CasoArea> {};

TEST_P(GuiaArea, ItemsFillerAndObservationRows) {
    const CasoArea& c = GetParam();
    PedidoComItens(c.itens, c.comestivel);
    janela_->Memo1->setText(std::string(std::size_t(c.observacao), 'M'));
    auto paginas = Paginas(Imprime(c.exportacao, c.layout, {5191}));
    std::string visto;
    for (const auto& p : paginas) {
        int itens = 0, enchimento = 0, observacao = 0;
        for (int l = c.primeira; l < c.primeira + c.linhas; ++l) {
            const std::string t = Em(p, l, c.coluna, 7);
            itens += t == "PRODUTO";
            enchimento += t == "xxxxxxx";
            observacao += !t.empty() && t[0] == 'M';
        }
        visto += (visto.empty() ? "" : " ") + std::to_string(itens) + "/" + std::to_string(enchimento) + "/" +
                 std::to_string(observacao);
    }
    EXPECT_EQ(visto, c.paginas);
}

constexpr auto G = "ex_impressao_guia_transito_glendor";
constexpr auto Q = "ex_impressao_guia_transito_quenvar";

INSTANTIATE_TEST_SUITE_P(
    Guias, GuiaArea,
    ::testing::Values(
        CasoArea{"GlendorNoObservation", G, ImprimeGuiaTransitoGlendor, 1, 3, 0, 17, 14, 1, "3/11/0"},
        CasoArea{"GlendorOneCharacter", G, ImprimeGuiaTransitoGlendor, 1, 3, 1, 17, 14, 1, "3/10/1"},
        CasoArea{"GlendorItemsUpToTheObservation", G, ImprimeGuiaTransitoGlendor, 1, 13, 1, 17, 14, 1, "13/0/1"},
        CasoArea{"GlendorOneItemMore", G, ImprimeGuiaTransitoGlendor, 1, 14, 1, 17, 14, 1, "13/0/1 1/12/1"},
        CasoArea{"GlendorThirtyItems", G, ImprimeGuiaTransitoGlendor, 1, 30, 0, 17, 14, 1, "14/0/0 14/0/0 2/12/0"},
        CasoArea{"Glendor121CharactersAtWidth131", G, ImprimeGuiaTransitoGlendor, 1, 2, 132, 17, 14, 1, "2/10/2"},
        // Past eight lines the observation is cut at the eight reserved rows.
        CasoArea{"GlendorObservationOverEightLines", G, ImprimeGuiaTransitoGlendor, 1, 2, 1100, 17, 14, 1, "2/4/8"},
        // A full last page leaves the observation off instead of printing past the item area.
        CasoArea{"GlendorFullLastPage", G, ImprimeGuiaTransitoGlendor, 1, 27, 1, 17, 14, 1, "13/0/1 14/0/0"},
        CasoArea{"Quenvar121Characters", Q, ImprimeGuiaTransitoQuenvar, 1, 2, 121, 17, 18, 8, "2/14/2"},
        CasoArea{"Quenvar960Characters", Q, ImprimeGuiaTransitoQuenvar, 1, 2, 960, 17, 18, 8, "2/8/8"},
        CasoArea{"QuenvarInedibleSeventeenRows", Q, ImprimeGuiaTransitoQuenvar, 0, 18, 0, 17, 17, 8, "17/0/0 1/16/0"},
        CasoArea{"ParvoneTwelveRows", "ex_impressao_guia_transito_quenvar_parvone", ImprimeGuiaTransitoQuenvarParvone, 1,
                 13, 0, 17, 12, 8, "12/0/0 1/11/0"},
        CasoArea{"YorvaFromRow16", "ex_ImpressaoGuiaTransitoQuenvarYorva", ImprimeGuiaTransitoQuenvarYorva, 1, 19, 1,
                 16, 18, 8, "17/0/1 2/15/1"}),
    [](const ::testing::TestParamInfo<CasoArea>& i) { return std::string(i.param.nome); });

TEST_F(Guia, GlendorSetsItsPageAndEveryPageHasItsSums) {
    PedidoComItens(15, 1);
    auto p = Paginas(Imprime(G, ImprimeGuiaTransitoGlendor, {5191}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(janela_->RDprint1.TamanhoQteLinhas, 49);
    EXPECT_EQ(janela_->RDprint1.TamanhoQteLPP, print::Oito);
    // The place and date row 49 is on the page.
    EXPECT_EQ(Em(p[0], 49, 73, 2), "11");
    EXPECT_EQ(Em(p[0], 33, 68, 15), "        140,000");
    EXPECT_EQ(Em(p[1], 33, 68, 15), "         10,000");
    EXPECT_EQ(Em(p[1], 33, 86, 10), "      1,00");
    // Temperature "0": none; the origin falls back to the product's SIF.
    EXPECT_EQ(Em(p[1], 33, 115, 5), "");
}

TEST_F(Guia, QuenvarYearAndOrigin) {
    PedidoComItens(1, 1);
    janela_->EdtSIF->setText("9999");
    janela_->edGrau1->setText("");
    Executa("UPDATE MERIX_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL WHERE CODIGO_EMPRESA = 50");
    auto p = Paginas(Imprime(Q, ImprimeGuiaTransitoQuenvar, {5191}));
    ASSERT_EQ(p.size(), 1u);
    // IMPRIME_DADOS_CERTIFICADO is 1 for the demo company: the last edible page's year at 148.
    EXPECT_EQ(EmC(p[0], 51, 148, 4), "2024");
    EXPECT_EQ(Em(p[0], 42, 49, 10), "SIF - 9999");
    EXPECT_EQ(Em(p[0], 36, 122, 6), " GRAUS");
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0 WHERE CODIGO_EMPRESA = 50");
    p = Paginas(Imprime(Q, ImprimeGuiaTransitoQuenvar, {5191}));
    EXPECT_EQ(EmC(p[0], 51, 150, 4), "2024");
}

TEST_F(Guia, EveryPrintedOrderAndProductHasItsLotsStamped) {
    // Not only the first row's order and product: both orders' lots of the company's SIF.
    Imprime(Q, ImprimeGuiaTransitoQuenvar, {5001, 5002});
    EXPECT_EQ(Lotes(), "95001101,95001102,95001201,95002101,95002102");
}

TEST_F(Guia, NoProductRefusesBeforeAnythingPrints) {
    PedidoComItens(0, 1);
    EXPECT_THROW(Imprime(G, ImprimeGuiaTransitoGlendor, {5191}), ui::EAbort);
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log()[0].text, "Não há produtos para imprimir!");
    EXPECT_FALSE(std::filesystem::exists(saida_));
}

}  // namespace
