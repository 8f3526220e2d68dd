// The frame's sheet engine and observation pieces on a printer that keeps its pages in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotaTestSupport.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "platform/print/RDprint.h"

namespace {

using impressao::FolhasContinuas;

TEST(FolhasContinuasFolhas, SheetsOfABodyByItsCapacities) {
    struct Caso {
        int linhas, primeira, seguintes, folhas;
    };
    const Caso casos[] = {
        {0, 15, -1, 0},  {1, 15, -1, 1},  {15, 15, -1, 1}, {16, 15, -1, 2}, {29, 15, -1, 2},
        {30, 15, -1, 3}, {27, 14, -1, 2}, {28, 14, -1, 3}, {21, 11, 10, 2}, {22, 11, 10, 3},
        {40, 20, 19, 3}, {39, 20, 19, 2},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FolhasContinuas::Folhas(c.linhas, c.primeira, c.seguintes), c.folhas)
            << c.linhas << " lines, " << c.primeira << "/" << c.seguintes;
}

class FolhasContinuasTest : public ::testing::Test {
protected:
    void SetUp() override {
        nota_teste::GaranteAplicacao();
        rd.Destino = print::Destination::memory();
        rd.TamanhoQteLinhas = 20;
        rd.TamanhoQteColunas = 80;
    }
    // Each row's first line is "Rn", the further lines "Rn+k"; returns the pages' rows as text.
    std::vector<std::string> Corpo(const std::vector<int>& linhasPorLinha, int limite, int limiteContinuacao) {
        rd.Abrir();
        FolhasContinuas* f = nullptr;
        FolhasContinuas folhas(rd, limite, 5, {{15, 40, "*****"}}, [&] {
            rd.Imp(1, 1, "CABECALHO", print::clNone);
            f->linha = 3;
            f->contagem = 0;
        });
        f = &folhas;
        folhas.limiteContinuacao = limiteContinuacao;
        folhas.fechaFolha = [&] { rd.Imp(18, 1, "CONTINUA", print::clNone); };
        folhas.linha = 3;
        int n = 0;
        for (int linhas : linhasPorLinha) {
            ++n;
            folhas.ProximaLinha(linhas);
            for (int k = 0; k < linhas; ++k)
                rd.Imp(folhas.linha + k, 1, "R" + std::to_string(n) + (k ? "+" + std::to_string(k) : ""), print::clNone);
            folhas.total += 10;
        }
        rd.Fechar();
        std::vector<std::string> paginas;
        for (const print::Page& p : rd.LastJob().pages) {
            std::string texto;
            for (int l = 1; l <= 20; ++l) texto += std::to_string(l) + ":" + p.line(l) + "|";
            paginas.push_back(texto);
        }
        return paginas;
    }
    print::TRDprint rd{"RDteste"};
};

// A row of several lines goes whole to the next sheet when it does not fit, and the next row
// starts below all its lines.
TEST_F(FolhasContinuasTest, ARowOfSeveralLinesMovesWholeToTheNextSheet) {
    const std::vector<std::string> p = Corpo({1, 1, 1, 2, 1}, 4, 0);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p[0].find("4:R1|5:R2|6:R3|7:    A TRANSPORTAR....           30,00|"), std::string::npos) << p[0];
    EXPECT_NE(p[0].find("15:                                       *****|"), std::string::npos) << p[0];
    EXPECT_NE(p[0].find("18:CONTINUA|"), std::string::npos);
    EXPECT_NE(p[1].find("1:CABECALHO|"), std::string::npos);
    EXPECT_NE(p[1].find("4:    DE TRANSPORTE....           30,00|5:R4|6:R4+1|7:R5|"), std::string::npos) << p[1];
}

// A continued sheet may hold other than the first one: its own limit counts the carried amount.
TEST_F(FolhasContinuasTest, AContinuedSheetKeepsItsOwnLimit) {
    // 3 rows on the first sheet; 3 under the carried amount on a continued one.
    std::vector<std::string> p = Corpo({1, 1, 1, 1, 1, 1}, 3, 4);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p[1].find("5:R4|6:R5|7:R6|8:|"), std::string::npos) << p[1];
    // Without a limit of its own a continued sheet holds one row less than the first.
    p = Corpo({1, 1, 1, 1, 1, 1}, 3, 0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NE(p[1].find("5:R4|6:R5|7:    A TRANSPORTAR"), std::string::npos) << p[1];
    EXPECT_NE(p[2].find("5:R6|"), std::string::npos) << p[2];
}

// The pieces of an observation, each of its own width and column, in the form's font.
TEST_F(FolhasContinuasTest, ObservationPiecesTakeTheirWidthsAndColumns) {
    const impressao::PecaObservacao pecas[3] = {{5, 3}, {4, 3}, {5, 6}};
    struct Caso {
        std::string texto;
        std::vector<std::string> linhas;  // rows 10, 11, 12
    };
    const Caso casos[] = {
        {"ABCDEFGHIJKLMN", {"  ABCDE", "  FGHI", "     JKLMN"}},
        {"ABCDEFGHIJKLMNOPQ", {"  ABCDE", "  FGHI", "     JKLMN"}},  // past the third piece: not printed
        {"ABC\r\nDE", {"  ABC D", "  E", ""}},                       // joined into one line first
        {"ABC", {"  ABC", "", ""}},
    };
    for (const Caso& c : casos) {
        rd.Abrir();
        int linha = 10, contagem = 0;
        impressao::ImprimeObservacaoPartes(rd, c.texto, linha, contagem, pecas, &print::comp17);
        int pecasImpressas = 0;
        for (const std::string& l : c.linhas)
            if (!l.empty()) ++pecasImpressas;
        EXPECT_EQ(linha, 10 + pecasImpressas) << c.texto;
        EXPECT_EQ(contagem, pecasImpressas) << c.texto;
        const print::Page& p = rd.LastJob().pages.front();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p.line(10 + k).empty(), c.linhas[k].empty()) << c.texto << " row " << 10 + k;
        EXPECT_EQ(p.at(10, 3).font, print::comp17.bits) << c.texto;
        rd.Abandona();
    }
}

}  // namespace
