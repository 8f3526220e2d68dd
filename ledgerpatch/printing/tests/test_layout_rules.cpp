// Placement rules of the layouts that the golden pages do not reach: where the body observation
// starts after the items, the receivables wrapping on the Sormaki form, and the observation area
// of the Murlane form.
#include "NotaTestSupport.h"

using namespace nota_teste;

namespace {

int LinhaCom(const std::string& pagina, const std::string& texto) {
    std::istringstream in(pagina);
    std::string l;
    for (int i = 1; std::getline(in, l); ++i)
        if (l.find(texto) != std::string::npos) return i;
    return 0;
}

struct CasoSalto {
    int itens;
    int murlane, norte;  // row of the body observation
};
void PrintTo(const CasoSalto& c, std::ostream* os) { *os << c.itens << " items"; }

class SaltoObservacao : public NotaTest, public ::testing::WithParamInterface<CasoSalto> {};

TEST_P(SaltoObservacao, BodyObservationRowFollowsTheItemCount) {
    const auto& c = GetParam();
    Empresa(1);
    Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    for (int i = 1; i <= c.itens; ++i)
        Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, TOTAL_ITEM) VALUES (" +
                std::to_string(8000 + i) + ", 1001, " + std::to_string(i) + ", 1, 1, 10, 1, 10)");
    EXPECT_EQ(LinhaCom(Imprime(ImprimeNotaSaidaMurlane, {1001}), "PRODUTO INSPECIONADO"), c.murlane);
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    EXPECT_EQ(LinhaCom(Imprime(ImprimeNotaSaidaMurlaneNorte, {1001}), "PRODUTO INSPECIONADO"), c.norte);
}

INSTANTIATE_TEST_SUITE_P(Itens, SaltoObservacao,
                         ::testing::Values(CasoSalto{1, 35, 34}, CasoSalto{9, 35, 34}, CasoSalto{10, 35, 34},
                                           CasoSalto{11, 36, 35}, CasoSalto{12, 36, 35}, CasoSalto{13, 37, 36},
                                           CasoSalto{16, 37, 36}));

TEST_F(NotaTest, SormakiTitlesWrapPastColumn146) {
    Empresa(30);
    for (int i = 3; i <= 4; ++i)
        Executa("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
                "VALOR, ID_ESPECIE_COBRANCA) VALUES (3001" + std::to_string(i) + ", '501-" + std::to_string(i) +
                "', TO_DATE('2" + std::to_string(i) + "/04/2024', 'DD/MM/YYYY'), 2975, 1)");
    Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (30013, 3001, NULL, 0)");
    Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (30014, 3001, NULL, 0)");
    std::string texto = Imprime(ImprimeNotaSaidaSormaki, {3001});
    // Each title is 29 characters and the next starts 10 columns after it: 1, 40, 79; the fourth
    // would end at column 146 + 1 and goes to column 1 of the next row.
    EXPECT_EQ(Linha(texto, 18),
              "12345-1  25/03/2024  2.975,00          12345-2  08/04/2024  2.975,00          "
              "12345-3  23/04/2024  2.975,00");
    EXPECT_EQ(Linha(texto, 19), "12345-4  24/04/2024  2.975,00");
}

TEST_F(NotaTest, MurlaneObservationAreaEndsAtRow56) {
    Empresa(1);
    std::string longa;
    for (int i = 0; i < 6; ++i) longa += "OBSERVACAO DA LINHA " + std::to_string(i + 1) + " QUE OCUPA QUASE SESSENTA COLUNAS ";
    Executa("UPDATE MERIX_FIS.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + longa + "'");
    std::string texto = Imprime(ImprimeNotaSaidaMurlane, {1001});
    EXPECT_EQ(LinhaCom(texto, "LINHA 1 "), 53);
    EXPECT_EQ(LinhaCom(texto, "LINHA 4 "), 56);
    EXPECT_EQ(LinhaCom(texto, "LINHA 5 "), 0) << "lines past row 56 are dropped";
}

}  // namespace
