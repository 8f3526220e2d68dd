// The guides that end each sheet with the certificate window's own data block (Pintel, Ulmerat,
// Yorva): the sheet boundaries, the block each company's parameters choose, and Yorva's memo.
#include "GuiaTestSupport.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoPintel.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Ulmerat.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Yorva.h"

using namespace certificado_teste;

namespace {

struct CasoE {
    const char* nome;
    const char* exportacao;
    Layout layout;
    int itens;
    const char* memo;
    int paginas;
    int linhaUltimoItem, colunaItem;  // the last item on the last page
    int linhaFecho, colunaFecho;      // the asterisks on the last page (0: none)
};
void PrintTo(const CasoE& c, std::ostream* os) { *os << c.nome; }

class GuiaE : public Guia, public ::testing::WithParamInterface<CasoE> {};

TEST_P(GuiaE, SheetsEndWithTheWindowsBlock) {
    const CasoE& c = GetParam();
    PedidoComItens(c.itens, 1);
    janela_->Memo1->setText(c.memo);
    auto paginas = Paginas(Imprime(c.exportacao, c.layout, {5191}));
    ASSERT_EQ(int(paginas.size()), c.paginas);
    if (c.linhaUltimoItem) {
        const std::string ultimo = (c.itens < 10 ? "PRODUTO 0" : "PRODUTO ") + std::to_string(c.itens);
        EXPECT_EQ(Em(paginas.back(), c.linhaUltimoItem, c.colunaItem, 10), ultimo);
    }
    int fechos = 0;
    for (const auto& p : paginas)
        for (const auto& l : p) fechos += l.find("*****") != std::string::npos;
    EXPECT_EQ(fechos, c.linhaFecho ? 1 : 0);
    if (c.linhaFecho) {
        EXPECT_EQ(Em(paginas.back(), c.linhaFecho, c.colunaFecho, 5), "*****");
    }
    // Every sheet carries the invoice numbers of its block.
    for (const auto& p : paginas) {
        bool notas = false;
        for (const auto& l : p) notas = notas || l.find("901") != std::string::npos;
        EXPECT_TRUE(notas);
    }
}

constexpr auto P = "ex_ImpressaoGuiaTransitoPintel";
constexpr auto U = "ex_impressao_guia_transito_ulmerat";
constexpr auto Y = "ex_impressao_guia_transito_yorva";

INSTANTIATE_TEST_SUITE_P(
    Guias, GuiaE,
    ::testing::Values(CasoE{"PintelTwelveItemsNoMemo", P, ImprimeGuiaTransitoPintel, 12, "", 1, 22, 10, 0, 0},
                      CasoE{"PintelTwelveItemsAndAMemo", P, ImprimeGuiaTransitoPintel, 12, "CARGA", 2, 0, 0, 0, 0},
                      CasoE{"PintelFiveItems", P, ImprimeGuiaTransitoPintel, 5, "CARGA", 1, 15, 10, 16, 8},
                      CasoE{"UlmeratTenItems", U, ImprimeGuiaTransitoUlmerat, 10, "", 2, 13, 10, 14, 8},
                      // Yorva's sheet ends after 12 items instead of running into its data block.
                      CasoE{"YorvaThirteenItems", Y, ImprimeGuiaTransitoYorva, 13, "", 2, 15, 7, 16, 6}),
    [](const ::testing::TestParamInfo<CasoE>& i) { return std::string(i.param.nome); });

TEST_F(Guia, PintelBlockByTheCompanysParameters) {
    PedidoComItens(2, 1);
    auto temUlmerat = [](const std::string& paginas) { return paginas.find("ULMERAT") != std::string::npos; };
    // The demo company prints its certificate data without the freight: the short Ulmerat block.
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1, SOMA_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 50");
    EXPECT_TRUE(temUlmerat(Imprime(P, ImprimeGuiaTransitoPintel, {5191})));
    Executa("UPDATE MERIX_VEN.PARAMETROS SET SOMA_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 50");
    EXPECT_FALSE(temUlmerat(Imprime(P, ImprimeGuiaTransitoPintel, {5191})));
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0, SOMA_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 50");
    EXPECT_FALSE(temUlmerat(Imprime(P, ImprimeGuiaTransitoPintel, {5191})));
}

TEST_F(Guia, YorvaPrintsTheOrdersObservationAndKeepsTheMemo) {
    PedidoComItens(1, 1);
    Executa("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'DO PEDIDO' WHERE SEQUENCIAL_PEDIDO = 5191");
    janela_->Memo1->setText("PRIMEIRA\nSEGUNDA");
    auto p = Paginas(Imprime(Y, ImprimeGuiaTransitoYorva, {5191}));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Em(p[0], 17, 6, 14), "OBS : PRIMEIRA");
    EXPECT_EQ(Em(p[0], 18, 12, 17), "SEGUNDA DO PEDIDO");
    EXPECT_EQ(janela_->Memo1->Text(), "PRIMEIRA\nSEGUNDA");
    // Written back after the items: the first row's consignee and the page's totals.
    EXPECT_EQ(janela_->PesoTotal, 10);
    EXPECT_EQ(janela_->QuantidadeTotal, 1);
    EXPECT_EQ(Lotes(), "519100001");
}

}  // namespace
