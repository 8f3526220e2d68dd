// The guides on Murlane's and Crovane's forms: the observation rows of Murlane, Murlane Norte's
// fixed 8-line area, Crovane's pages per invoice and orders from the grid, the "CORVELA" rule and
// Memo1 given back.
#include "GuiaTestSupport.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Crovane.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Murlane.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_MurlaneNorte.h"

using namespace certificado_teste;

namespace {

class GuiaB : public Guia {
protected:
    void Pedido(int itens) {
        PedidoComItens(itens, 1);
        Executa("UPDATE MERIX_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO WHERE SEQUENCIAL_PRODUTO > 1000");
    }
    int Linhas(const std::vector<std::string>& pagina, const std::string& inicio, int coluna) {
        int n = 0;
        for (std::size_t l = 0; l < pagina.size(); ++l) n += Em(pagina, int(l) + 1, coluna, inicio.size()) == inicio;
        return n;
    }
};

struct CasoMurlane {
    const char* nome;
    int itens;
    int memo;  // characters of Memo1
    int paginas;
    int itensUltima, asteriscos, observacao, enchimento;  // rows of the last page at column 5
};
void PrintTo(const CasoMurlane& c, std::ostream* os) { *os << c.nome; }

class Murlane : public GuiaB, public ::testing::WithParamInterface<CasoMurlane> {};

TEST_P(Murlane, ObservationRows) {
    const CasoMurlane& c = GetParam();
    Pedido(c.itens);
    janela_->Memo1->setText(std::string(std::size_t(c.memo), 'M'));
    auto p = Paginas(Imprime("ex_impressao_guia_transito_murlane", ImprimeGuiaTransitoMurlane, {5191}));
    ASSERT_EQ(int(p.size()), c.paginas);
    const auto& u = p.back();
    EXPECT_EQ(Linhas(u, "PRODUTO", 5), c.itensUltima);
    // The 126 asterisks open the observation; the 74 close a list without one.
    EXPECT_EQ(Linhas(u, std::string(74, '*'), 5), c.asteriscos);
    EXPECT_EQ(Linhas(u, "Obs:", 5), c.observacao);
    EXPECT_EQ(Linhas(u, "XXXXXXXXXX", 5), c.enchimento);
}

INSTANTIATE_TEST_SUITE_P(
    Guias, Murlane,
    ::testing::Values(CasoMurlane{"NoMemo", 3, 0, 1, 3, 1, 0, 0},
                      // 15 items fill the page: no closing line, no observation.
                      CasoMurlane{"FifteenItemsFillThePage", 15, 0, 1, 15, 0, 0, 0},
                      // Two observation rows: the 13th item reaches them and they close the page.
                      CasoMurlane{"ObservationInTheLastRows", 13, 10, 1, 13, 1, 1, 0},
                      CasoMurlane{"ObservationAfterFewItems", 3, 10, 1, 3, 1, 1, 10},
                      // 15 or more lines never fit after an item: printed after the list, cut at the page end.
                      CasoMurlane{"LongObservationIsCut", 2, 2000, 1, 2, 1, 1, 0}),
    [](const ::testing::TestParamInfo<CasoMurlane>& i) { return std::string(i.param.nome); });

TEST_F(GuiaB, MurlaneCorvelaSenderAndShipper) {
    Pedido(1);
    Executa("UPDATE MERIX_FIS.EMPRESA SET RAZAO_SOCIAL = 'CORVELA' WHERE CODIGO_EMPRESA = 50");
    if (Valor("SELECT COUNT(*) FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3") == "0")
        Executa("INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (3, 'CORVELA ALIMENTOS S.A.', "
                "'99.888.777/0001-00')");
    janela_->edit_remetente->setText("DIGITADO");
    auto p = Paginas(Imprime("ex_impressao_guia_transito_murlane", ImprimeGuiaTransitoMurlane, {5191}));
    const std::string empresa3 = Valor("SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3");
    EXPECT_EQ(Em(p[0], 29, 84, empresa3.size()), empresa3);
    EXPECT_EQ(Em(p[0], 32, 86, 24), "FRIGORIFICO MURLANE LTDA");
}

TEST_F(GuiaB, MurlaneNorteAlwaysHasItsEightLineArea) {
    Pedido(12);
    janela_->Memo1->setText("");
    auto p = Paginas(Imprime("ex_impressao_guia_transito_murlanenorte", ImprimeGuiaTransitoMurlaneNorte, {5191}));
    // The items end at a full page: the area goes to a second page with the last block.
    ASSERT_EQ(p.size(), 2u);
    int area = 0;
    for (const auto& l : p[1]) area += l.find("X  X") != std::string::npos;
    EXPECT_EQ(area, 8);
    EXPECT_EQ(janela_->Memo1->Text(), "");
    janela_->Memo1->setText("ANOTACAO");
    p = Paginas(Imprime("ex_impressao_guia_transito_murlanenorte", ImprimeGuiaTransitoMurlaneNorte, {5191}));
    EXPECT_EQ(Em(p[1], 11, 9, 10), " ANOTACAO ");
    EXPECT_EQ(janela_->Memo1->Text(), "ANOTACAO");
}

TEST_F(GuiaB, CrovanePagesPerInvoiceForTheGridsOrders) {
    janela_->Memo1->setText("CARGA\nLACRADA");
    // The host selected 5001 and 5002 in the grid; key 0 is rebuilt from that selection.
    auto p = Paginas(Imprime("ex_impressao_guia_transito_crovanevane", ImprimeGuiaTransitoCrovane, {5001, 5002}));
    ASSERT_EQ(p.size(), 2u);
    // The first invoice closes with its own block (its number at row 24), the second invoice's
    // page ends with the standard block.
    EXPECT_EQ(Em(p[0], 24, 22, 3), "801");
    EXPECT_EQ(Em(p[1], 27, 18, 3), "802");
    EXPECT_EQ(Em(p[1], 14, 5, 4), "OBS:");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0"), "2");
    EXPECT_EQ(janela_->Memo1->Text(), "CARGA\nLACRADA");
    // Nothing selected in the grid: no item, one block.
    host::TipoCertificado tipo = *host::TipoDoCertificado("ex_impressao_guia_transito_crovanevane");
    std::filesystem::remove(saida_);
    host::ImprimeCertificadoInspecao(*janela_, tipo, {5001}, 7, [](TF_CertificadoInspecao*& w) {
        for (int linha = 0; linha < 2; ++linha) w->DBGrid2->selectRow(linha, false);
        ImprimeGuiaTransitoCrovane(w);
    });
    auto vazio = Paginas(LeArquivo(saida_));
    ASSERT_EQ(vazio.size(), 1u);
    EXPECT_EQ(Linhas(vazio[0], "CARNE", 5), 0);
}

}  // namespace
