// Dulvero invoices run over pages of 20 item rows: a full page ends with the carried amount and
// starred totals, the next starts with the amount carried over.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"

using namespace nota_teste;

namespace {

struct CasoPaginas {
    int produtos;
    int descontos;
    size_t paginas;
};

void PrintTo(const CasoPaginas& c, std::ostream* os) {
    *os << c.produtos << " products, " << c.descontos << " discounts";
}

class PaginasDulvero : public NotaTest, public ::testing::WithParamInterface<CasoPaginas> {};

std::string Coluna(const std::string& pagina, int linha, int coluna) {
    std::string l = Linha(pagina, linha);
    return l.size() >= size_t(coluna) ? l.substr(coluna - 1) : std::string();
}

TEST_P(PaginasDulvero, CarriesTheAmountOverPages) {
    const auto& c = GetParam();
    Empresa(40);
    Executa("DELETE FROM MERIX_VEN.ITEM_GRUPO_ICMS");
    Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 4001");
    Executa("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_NOTA = NULL WHERE SEQUENCIAL_PEDIDO = 4001");
    for (int i = 1; i <= c.produtos; ++i)
        Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS) VALUES (" +
                std::to_string(7000 + i) + ", 4001, " + std::to_string(i) + ", 1, 1, 10, 1, 10, 12)");
    const char* tipos[] = {"XA", "XB"};
    for (int i = 0; i < c.descontos; ++i)
        Executa(std::string("INSERT INTO MERIX_MAT.DESCONTO_NOTA_SAIDA VALUES (4001, '") + tipos[i] + "', 1, 5)");

    auto paginas = Paginas(Imprime(ImprimeNotaSaidaDulvero, {4001}));
    ASSERT_EQ(paginas.size(), c.paginas);
    for (size_t p = 0; p + 1 < paginas.size(); ++p) {
        // A carried page: its last item row is followed by the amount to carry and starred totals.
        bool achou = false;
        for (int l = 19; l <= 40; ++l)
            if (Coluna(paginas[p], l, 32).starts_with("A TRANSPORTAR....")) achou = true;
        EXPECT_TRUE(achou) << "page " << p + 1 << "\n" << paginas[p];
        EXPECT_TRUE(Coluna(paginas[p], 41, 24).starts_with("******")) << "page " << p + 1;
        EXPECT_TRUE(Coluna(paginas[p], 64, 124).starts_with("88001"));
        // The next page starts with the amount carried over.
        EXPECT_TRUE(Coluna(paginas[p + 1], 19, 32).starts_with("DE TRANSPORTE .....  ")) << paginas[p + 1];
        EXPECT_FALSE(Linha(paginas[p + 1], 3).empty()) << "the header is repeated";
    }
    EXPECT_FALSE(Coluna(paginas.back(), 41, 24).starts_with("******"));
    EXPECT_TRUE(Coluna(paginas.back(), 41, 24).find("5.800,00") != std::string::npos) << Linha(paginas.back(), 41);
}

INSTANTIATE_TEST_SUITE_P(Linhas, PaginasDulvero,
                         ::testing::Values(CasoPaginas{20, 0, 1},   // a full page, nothing carried
                                           CasoPaginas{21, 0, 2},   // the 21st row on page 2
                                           CasoPaginas{40, 0, 3},   // continuation pages hold 19 rows
                                           CasoPaginas{18, 1, 1},   // a discount counts twice: 20
                                           CasoPaginas{20, 1, 2}));  // the discount on page 2

TEST_F(NotaTest, DulveroCarryLinesOnTheSecondPage) {
    Empresa(40);
    Executa("DELETE FROM MERIX_VEN.ITEM_GRUPO_ICMS");
    Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 4001");
    for (int i = 1; i <= 21; ++i)
        Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, TOTAL_ITEM) VALUES (" +
                std::to_string(7000 + i) + ", 4001, " + std::to_string(i) + ", 1, 1, 10, 1, 10)");
    auto paginas = Paginas(Imprime(ImprimeNotaSaidaDulvero, {4001}));
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(Coluna(paginas[0], 38, 24), "   1010  CARNE BOVINA TRASEIRO RES    1  PC                          KG    10,000        1,00           10,00    %");
    EXPECT_EQ(Coluna(paginas[0], 39, 32), "A TRANSPORTAR....    200,00");
    EXPECT_EQ(Coluna(paginas[1], 19, 32), "DE TRANSPORTE .....  200,00");
    EXPECT_TRUE(Coluna(paginas[1], 20, 24).starts_with("   1010")) << Linha(paginas[1], 20);
}

}  // namespace
