// The guides on RDprint2 that list Memo1's lines under "OBS:" (Dulvero, Laskiv, Dastrel, Dastrel
// Pará): the page ends around N items, the observation carried to a new page, Memo1 given back
// on every path and the billing date.
#include "GuiaTestSupport.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dastrel.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dastrel_Para.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dulvero.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Laskiv.h"

using namespace certificado_teste;

namespace {

struct CasoMemo {
    const char* nome;
    const char* exportacao;
    Layout layout;
    int itens;
    const char* memo;
    int paginas;
    int linhaFecho;        // the asterisks' row on the first page (0: none)
    int colunaFecho;
    int linhaObs, colunaObs;  // "OBS:" on the last page (0: none)
    int linhaTotal, colunaTotal;  // the last page's weight total
    const char* total;
};
void PrintTo(const CasoMemo& c, std::ostream* os) { *os << c.nome; }

class GuiaMemo : public Guia, public ::testing::WithParamInterface<CasoMemo> {};

TEST_P(GuiaMemo, ItemsClosingLineAndObservation) {
    const CasoMemo& c = GetParam();
    PedidoComItens(c.itens, 1);
    janela_->Memo1->setText(c.memo);
    auto paginas = Paginas(Imprime(c.exportacao, c.layout, {5191}));
    ASSERT_EQ(int(paginas.size()), c.paginas);
    const auto& ultima = paginas.back();
    if (c.linhaFecho) {
        EXPECT_EQ(Em(paginas[0], c.linhaFecho, c.colunaFecho, 5), "*****");
    }
    int fechos = 0;
    for (const auto& p : paginas)
        for (const auto& l : p) fechos += l.find("*****") != std::string::npos;
    EXPECT_EQ(fechos, c.linhaFecho ? 1 : 0);
    if (c.linhaObs) {
        EXPECT_EQ(Em(ultima, c.linhaObs, c.colunaObs, 4), "OBS:");
    }
    EXPECT_EQ(Em(ultima, c.linhaTotal, c.colunaTotal, 15), c.total);
    EXPECT_EQ(janela_->Memo1->Text(), c.memo);
}

constexpr auto L = "ex_impressao_guia_transito_laskiv";
const std::string kVinteLinhas = [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "LINHA " + std::to_string(i) + "\n";
    return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Guias, GuiaMemo,
    ::testing::Values(
        CasoMemo{"LaskivTenItemsNoMemo", L, ImprimeGuiaTransitoLaskiv, 10, "", 1, 0, 0, 0, 0, 24, 70, "        100,000"},
        CasoMemo{"LaskivTenItemsAndAMemoLine", L, ImprimeGuiaTransitoLaskiv, 10, "CARGA", 2, 0, 0, 14, 6, 24, 70,
                 "          0,000"},
        CasoMemo{"LaskivFewerItems", L, ImprimeGuiaTransitoLaskiv, 3, "CARGA", 1, 17, 6, 18, 6, 24, 70,
                 "         30,000"},
        CasoMemo{"LaskivMemoPastThePage", L, ImprimeGuiaTransitoLaskiv, 2, kVinteLinhas.c_str(), 3, 16, 6, 14, 6, 24,
                 70, "          0,000"},
        CasoMemo{"DulveroNineteenItems", "ex_impressao_guia_transito_dulvero", ImprimeGuiaTransitoDulvero, 19, "", 1, 0,
                 0, 0, 0, 39, 73, "        190,000"},
        CasoMemo{"DastrelParaFourteenItemsAndAMemoLine", "ex_impressao_guia_transito_dastrel_para",
                 ImprimeGuiaTransitoDastrelPara, 14, "CARGA", 2, 0, 0, 15, 4, 30, 66, "          0,000"}),
    [](const ::testing::TestParamInfo<CasoMemo>& i) { return std::string(i.param.nome); });

TEST_F(Guia, DastrelParaMovesTheInvoiceNumbersWhenThePageEndsInTheObservation) {
    PedidoComItens(13, 1);
    janela_->Memo1->setText("UM\nDOIS\nTRES");
    auto p = Paginas(Imprime("ex_impressao_guia_transito_dastrel_para", ImprimeGuiaTransitoDastrelPara, {5191}));
    ASSERT_EQ(p.size(), 2u);
    // Row 28 holds the closing line, row 29 the first memo line: the page ends there.
    EXPECT_EQ(Em(p[0], 30, 27, 3), "901");
    EXPECT_EQ(Em(p[1], 30, 23, 3), "901");
}

TEST_F(Guia, MemoGivenBackAfterAnError) {
    PedidoComItens(2, 1);
    Executa("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'DO PEDIDO' WHERE SEQUENCIAL_PEDIDO = 5191");
    // A column the layout reads is missing from the item statement: the print fails.
    janela_->Memo1->setText("  TEXTO DO USUARIO  ");
    const std::string original = janela_->Q_Relatorio.SQL.Text();
    janela_->Q_RelatorioFrig.SQL.setText(original);
    for (Layout layout : {ImprimeGuiaTransitoDulvero, ImprimeGuiaTransitoLaskiv, ImprimeGuiaTransitoDastrel,
                          ImprimeGuiaTransitoDastrelPara}) {
        host::TipoCertificado sem = *host::TipoDoCertificado("ex_impressao_guia_transito_dastrel");
        EXPECT_ANY_THROW(host::ImprimeCertificadoInspecao(*janela_, sem, {5191}, 7, [layout](TF_CertificadoInspecao*& w) {
            w->Q_Relatorio.Close();
            w->Q_Relatorio.SQL.setText("SELECT DESCRICAO, OBSERVACAO_CERTIFICADO, CONSIGNATARIO FROM MERIX_VEN.PRODUTO");
            w->Q_Relatorio.Open();
            layout(w);
        }));
        EXPECT_EQ(janela_->Memo1->Text(), "  TEXTO DO USUARIO  ");
    }
}

TEST_F(Guia, DulveroDateFromTheBoundBillingDate) {
    PedidoComItens(1, 1);
    // Today is another day: the date printed is the company's last billing day, 11/03/2024.
    certificados::DefineHoje([] { return 45400.0; });
    auto p = Paginas(Imprime("ex_impressao_guia_transito_dulvero", ImprimeGuiaTransitoDulvero, {5191}));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Em(p[0], 54, 97, 2), "11");
    EXPECT_EQ(Em(p[0], 46, 33, 12), "S.I.F.: 3170");
    // Dulvero leaves the window to decide "DIVERSOS" again at the next print.
    EXPECT_FALSE(janela_->DiversosVerificado);
    // A typed issue date comes first.
    janela_->edit_data_emissao->setTexto("05/02/2024");
    p = Paginas(Imprime("ex_impressao_guia_transito_dulvero", ImprimeGuiaTransitoDulvero, {5191}));
    EXPECT_EQ(Em(p[0], 54, 97, 2), "05");
}

}  // namespace
