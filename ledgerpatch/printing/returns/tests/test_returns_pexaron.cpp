// The Pexaron and Trovisk return forms: golden pages, the numbered sheets and the amount carried,
// the item rows (products, discounts, the free-trade-zone code), the client's kind and the write-back's states.
// A changed page is rewritten only by `./run golden TEST-REGEX`, which shows its difference first.
#include "DevolucaoTestSupport.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Pexaron.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Trovisk.h"

using namespace devolucao_teste;
using nota_teste::Linha;

namespace {

inline const FormaDevolucao kPexaron{"pexaron", ImprimeNotaDevolucaoPexaron, 420, {42001, 42002}};
inline const FormaDevolucao kTrovisk{"trovisk", ImprimeNotaDevolucaoTrovisk, 421, {42011, 42012}};
// The 30-item return is Pexaron's company's; Trovisk (no hand-over) prints it too.
inline const FormaDevolucao kTroviskTrinta{"trovisk", ImprimeNotaDevolucaoTrovisk, 420, {42099}};
constexpr long long kTrinta = 42099;

class DevolucaoPexaronTest : public DevolucaoTest {
protected:
    // Prints through the form, its preview (Trovisk) printed from its button.
    std::vector<std::string> Imprime(const FormaDevolucao& forma, const std::vector<long long>& chaves) {
        ImprimePrevia();
        return nota_teste::Paginas(ImprimeDevolucao(forma.layout, chaves));
    }
    // Return 42001's items replaced by `n` rows of 4201 (one kilo at 10.00) and its sold invoice's
    // discounts by `descontos` ("TIPO PERCENTUAL VALOR" rows).
    void Itens(int n, const std::vector<std::string>& descontos = {}) {
        Executa("DELETE FROM MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_NOTA = 42301");
        Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = 42201");
        for (int i = 1; i <= n; ++i)
            Executa("INSERT INTO MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO) VALUES (" +
                    std::to_string(42700 + i) + ", 42301, 42001, 1, 10, 1)");
        int k = 0;
        for (const std::string& d : descontos) {
            std::istringstream in(d);
            std::string tipo, percentual, valor;
            in >> tipo >> percentual >> valor;
            Executa("INSERT INTO MERIX_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, DESCRICAO, PERCENTUAL, "
                    "VALOR, TIPO) VALUES (42201, " + std::to_string(++k) + ", 'D', " + percentual + ", " + valor + ", '" +
                    tipo + "')");
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Golden pages.

class DevolucaoPexaronGolden : public DevolucaoTest, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(DevolucaoPexaronGolden, PrintsTheFormAndWritesBack) {
    const CasoGolden& c = GetParam();
    ImprimePrevia();
    ImprimeDevolucao(c.forma->layout, c.chaves);
    EXPECT_TRUE(ComparaGolden(c.arquivo));
    EXPECT_EQ(EstadoDevolucoes(c.chaves), c.estado);
    EXPECT_EQ(Sequencia(c.forma->empresa), c.sequencia);
}

INSTANTIATE_TEST_SUITE_P(
    DevolucaoPexaronFormas, DevolucaoPexaronGolden,
    ::testing::Values(
        // 42002 and its entry invoice were printed before: printed again with its number, not
        // written back; its ICMS base is its product total, so no ICMS observation.
        CasoGolden{"pexaron", &kPexaron, {42001, 42002}, "I 42001;I 42002;", "42001"},
        // 42012 is cancelled: printed with its entry number, left cancelled.
        CasoGolden{"trovisk", &kTrovisk, {42011, 42012}, "I 42111;C ;", "42111"},
        // 30 items: 11 + 10 + 9 and 15 + 14 + 1 rows, the amount carried.
        CasoGolden{"pexaron_30", &kPexaron, {kTrinta}, "I 42099;", "42099"},
        CasoGolden{"trovisk_30", &kTroviskTrinta, {kTrinta}, "I 42099;", "42099"}),
    NomeCasoGolden);

// ---------------------------------------------------------------------------------------------
// Sheets.

TEST_F(DevolucaoPexaronTest, AReturnRunsOverNumberedSheetsCarryingTheProductsAmount) {
    // (form, products, discounts) -> each sheet's number text, the rows of the carry lines and the
    // amount carried from the first sheet. A continued sheet's carried line is one of its lines,
    // so every sheet closes on the same row and a full sheet breaks only when a row follows.
    struct Caso {
        const FormaDevolucao* forma;
        int itens;
        std::vector<std::string> descontos;
        std::vector<std::string> folhas;  // the sheet-number text of each sheet ("" none)
        const char* carregado;            // the amount the first sheet carries ("" none)
    } casos[] = {
        {&kPexaron, 11, {}, {""}, ""},
        {&kPexaron, 12, {}, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, "110,00"},
        {&kPexaron, 21, {}, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, "110,00"},
        {&kPexaron, 22, {}, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}, "110,00"},
        // The discounts come after the products and add nothing to the amount carried.
        {&kPexaron, 10, {"PR 5 9.58", "CO 2 4.00"}, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, "100,00"},
        {&kTrovisk, 15, {}, {""}, ""},
        {&kTrovisk, 16, {}, {"01 / 02", "02 / 02"}, "150,00"},
        {&kTrovisk, 29, {}, {"01 / 02", "02 / 02"}, "150,00"},
        {&kTrovisk, 30, {}, {"01 / 03", "02 / 03", "03 / 03"}, "150,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma->nome) + " " + std::to_string(c.itens) + "+" +
                     std::to_string(c.descontos.size()));
        Itens(c.itens, c.descontos);
        const bool pexaron = c.forma == &kPexaron;
        const auto p = Imprime(*c.forma, {42001});
        ASSERT_EQ(p.size(), c.folhas.size());
        const int linhaFolha = pexaron ? 65 : 89, transporte = pexaron ? 36 : 47, entrada = pexaron ? 25 : 32;
        for (std::size_t i = 0; i < p.size(); ++i) {
            SCOPED_TRACE("sheet " + std::to_string(i + 1));
            EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[i], linhaFolha)), c.folhas[i]);
            const bool continua = i + 1 < p.size();
            EXPECT_EQ(Onde(p[i], "A TRANSPORTAR").first, continua ? transporte : 0);
            EXPECT_EQ(Onde(p[i], "DE TRANSPORTE").first, i > 0 ? entrada : 0);
            // Only a continued sheet voids the boxes the last one fills; the totals print on the last.
            EXPECT_EQ(Onde(p[i], "**********").first != 0, continua);
            EXPECT_EQ(Onde(p[i], "42001").first, pexaron ? 6 : 4) << "the header on every sheet";
        }
        if (p.size() > 1) {
            EXPECT_NE(Linha(p[0], transporte).find(c.carregado), std::string::npos);
            EXPECT_NE(Linha(p[1], entrada).find(c.carregado), std::string::npos);
        }
        if (pexaron && p.size() > 1) {
            // The authorisation text has a row of its own, below the carry line.
            EXPECT_EQ(Onde(p[0], "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32").first, 37);
            EXPECT_EQ(Onde(p.back(), "EMISSAO AUTORIZADA").first, 0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Item rows.

TEST_F(DevolucaoPexaronTest, TheDiscountAndFreeTradeZoneRowsFollowTheProducts) {
    // (the sold invoice's discounts, the client's free-trade-zone code and its validity, the order
    // category checks it) -> the texts after the products; the products' ICMS rate.
    struct Caso {
        std::vector<std::string> descontos;
        const char* suframa;
        const char* validade;
        int validaSuframa;
        std::vector<std::string> linhas;  // the rows after the product
        bool aliquota;
    } casos[] = {
        {{"PR 5 9.58", "ES 1 1.92"}, nullptr, nullptr, 0, {"DESCONTO PROMOCIONAL.....:  5.00%"}, true},
        {{"CO 2 4", "SF 7 14"}, nullptr, nullptr, 0,
         {"DESCONTO CONCEDIDO.......:  2.00%", "DESCONTO DE 7.00% (Art. 84 do anexo I do RICMS)"}, true},
        // A kind without a label prints its percentage alone.
        {{"XX 3 6"}, nullptr, nullptr, 0, {"3.00%"}, true},
        {{}, "200123456", "2024-12-31", 1, {"Cod. Suframa: 200123456"}, false},
        // Expired before the sold invoice, or a category that does not check it: no row.
        {{}, "200123456", "2024-01-31", 1, {}, false},
        {{}, "200123456", "2024-12-31", 0, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(&c - casos));
        Itens(1, c.descontos);
        Executa(std::string("UPDATE MERIX_FIN.CLIENTE SET SUFRAMA = ") +
                (c.suframa ? "'" + std::string(c.suframa) + "'" : "NULL") + ", DATA_VALIDADE_SUFRAMA = " +
                (c.validade ? "DATE '" + std::string(c.validade) + "'" : "NULL") + " WHERE CODIGO_CLIENTE = 501");
        Executa("UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = " + std::to_string(c.validaSuframa) +
                " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        const auto p = Imprime(kTrovisk, {42001});
        ASSERT_EQ(p.size(), 1u);
        const std::string produto = Linha(p[0], 32);
        EXPECT_EQ(produto.substr(0, 15), " 4201     PICAN") << produto;
        std::vector<std::string> depois;
        for (int l = 33; l < 47; ++l)
            if (const std::string t = Rotinas::TiraEspacos(Linha(p[0], l)); !t.empty()) depois.push_back(t);
        ASSERT_EQ(depois.size(), c.linhas.size());
        for (std::size_t i = 0; i < depois.size(); ++i) EXPECT_EQ(depois[i].rfind(c.linhas[i], 0), 0u) << depois[i];
        EXPECT_EQ(produto.size() >= 161 && produto.substr(159, 2) == "12", c.aliquota) << produto;
    }
}

TEST_F(DevolucaoPexaronTest, AProductPrintsItsBillingUnitDescriptionAndReverseNature) {
    // The demo return 42001: 4201 sold by weight (its product's unit, kilo), 4202 billed by the
    // box under the order item's own description, with the value by quantity.
    const auto p = Imprime(kTrovisk, {42001});
    ASSERT_EQ(p.size(), 1u);
    auto coluna = [&](int linha, int c, int n) { return Rotinas::TiraEspacos(Linha(p[0], linha).substr(c - 1, n)); };
    // code, description, classification (none for 4202), unit, weight, quantity, unit value, total
    EXPECT_EQ(coluna(32, 11, 27), "PICANHA BOVINA RESFRIADA");
    EXPECT_EQ(coluna(32, 87, 4), "0201");
    EXPECT_EQ(coluna(32, 100, 2), "KG");
    EXPECT_EQ(coluna(32, 69, 12), "5,250");
    EXPECT_EQ(coluna(32, 103, 12), "2,000");
    EXPECT_EQ(coluna(32, 145, 10), "209,48");
    EXPECT_EQ(coluna(33, 11, 27), "HAMBURGUER BOVINO CX 12 UN");
    EXPECT_EQ(coluna(33, 87, 4), "");
    EXPECT_EQ(coluna(33, 100, 2), "CX");
    EXPECT_EQ(coluna(33, 145, 10), "25,00");

    // The reverse nature of the ICMS item: "9999" without tenths, "9999.9" with.
    db::Query q;
    devolucao::AbrePorDevolucao(q, devolucao::pexaron::ConsultaItens(), "ID_DEVOLUCAO_CLIENTE", db::Value(42001));
    std::vector<std::string> naturezas;
    for (; !q.Eof(); q.Next()) naturezas.push_back(q.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString());
    EXPECT_EQ(naturezas, (std::vector<std::string>{" 1201", " 1410.5", ""}));
}

TEST_F(DevolucaoPexaronTest, BothFormsListTheProductsByCodeThenTheOtherRows) {
    // The items typed in the other order: 4202 first.
    Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM SET SEQUENCIAL_PRODUTO = 84003 - SEQUENCIAL_PRODUTO "
            "WHERE ID_DEVOLUCAO_CLIENTE_ITEM IN (42401, 42402)");
    for (const FormaDevolucao* forma : {&kPexaron, &kTrovisk}) {
        SCOPED_TRACE(forma->nome);
        const auto p = Imprime(*forma, {42001});
        ASSERT_EQ(p.size(), 1u);
        const int primeira = forma == &kPexaron ? 25 : 32;
        EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[0], primeira)).substr(0, 4), "4201");
        EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[0], primeira + 1)).substr(0, 4), "4202");
        EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[0], primeira + 2)).rfind("DESCONTO PROMOCIONAL", 0), 0u);
    }
}

TEST_F(DevolucaoPexaronTest, TheCarrierDocumentIsPunctuatedOnlyWhenItHasDigits) {
    // (stored document) -> printed document; a return without a carrier prints none.
    const std::pair<const char*, const char*> casos[] = {
        {"11444777000161", "11.444.777/0001-61"}, {"1444777000161", "01.444.777/0001-61"}, {".", "."}};
    for (const auto& [guardado, impresso] : casos) {
        SCOPED_TRACE(guardado);
        Executa(std::string("UPDATE MERIX_VEN.TRANSPORTADORA SET CGC = '") + guardado +
                "' WHERE SEQUENCIAL_TRANSPORTADORA = 31");
        const auto p = Imprime(kTrovisk, {42001});
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[0], 67).substr(134)), impresso);
    }
}

TEST_F(DevolucaoPexaronTest, AForeignClientPrintsNoDocumentAndItsGrossWeight) {
    // (client kind) -> document, registration and the gross weight box.
    struct Caso {
        const char* tipo;
        const char* documento;
        const char* inscricao;
        bool bruto;
    } casos[] = {
        {"E", "00.000.000/0000-00", "ISENTO", true},
        {"F", "123.456.789-01", "110042490114", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Executa(std::string("UPDATE MERIX_FIN.CLIENTE SET TIPO_PESSOA = '") + c.tipo +
                "', CGC = '12345678901' WHERE CODIGO_CLIENTE = 501");
        const auto p = Imprime(kTrovisk, {42001});
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[0], 15).substr(109, 20)), c.documento);
        EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[0], 20).substr(114, 20)), c.inscricao);
        EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[0], 72).substr(89, 10)) == "12,40", c.bruto);
    }
}

TEST_F(DevolucaoPexaronTest, PexaronPrintsTheICMSObservationsInThreePiecesUnlessTheBaseIsTheTotal) {
    // (observation length, ICMS base) -> the comp17 rows below the references (row 59 heading, 60
    // the sold invoice, one empty row): pieces of 70, nothing past 210 characters.
    struct Caso {
        int comprimento;
        double base;
        std::vector<int> pedacos;  // the length of each printed piece
    } casos[] = {
        {100, 209.48, {70, 30}},
        {300, 209.48, {70, 70, 70}},
        // The base equals the products' total: no observation.
        {300, 259.48, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.comprimento) + " / " + std::to_string(c.base));
        Executa("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = RPAD('O', " + std::to_string(c.comprimento) +
                ", 'O') WHERE CODIGO_GRUPO_ICMS = 42001");
        Executa("UPDATE MERIX_MAT.NOTA_ENTRADA SET BASE_ICMS = " + std::to_string(c.base) +
                " WHERE SEQUENCIAL_NOTA_ENTRADA = 42101");
        const auto p = Imprime(kPexaron, {42001});
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(Onde(p[0], "NOTA FISCAL Nro. 94201").first, 60);
        std::vector<int> pedacos;
        for (int l = 61; l < 65; ++l)
            if (const std::string t = Rotinas::TiraEspacos(Linha(p[0], l)); !t.empty())
                pedacos.push_back(int(t.size()));
        EXPECT_EQ(pedacos, c.pedacos);
        EXPECT_TRUE(Rotinas::TiraEspacos(Linha(p[0], 61)).empty()) << "one empty row after the references";
    }
}

// ---------------------------------------------------------------------------------------------
// Write-back.

TEST_F(DevolucaoPexaronTest, OnlyAReturnNeitherPrintedNorCancelledIsWrittenBack) {
    // (return state, entry invoice state) -> the return after the print and the company's counter;
    // the number printed is always the entry invoice's.
    struct Caso {
        const char* devolucao;
        const char* entrada;
        const char* depois;
        const char* sequencia;
    } casos[] = {
        {"A", "A", "I 42001", "42001"},
        {"A", "I", "A ", "42000"},
        {"A", "C", "A ", "42000"},
        // A cancelled return stays cancelled, whatever its entry invoice says.
        {"C", "A", "C ", "42000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.devolucao) + "/" + c.entrada);
        Executa(std::string("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = '") + c.devolucao +
                "', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 42001");
        Executa(std::string("UPDATE MERIX_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.entrada +
                "' WHERE SEQUENCIAL_NOTA_ENTRADA = 42101");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 42000 WHERE CODIGO_EMPRESA = 420");
        const auto p = Imprime(kPexaron, {42001});
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(Onde(p[0], "42001").first, 6);
        EXPECT_EQ(EstadoDevolucoes({42001}), std::string(c.depois) + ";");
        EXPECT_EQ(Sequencia(420), c.sequencia);
    }
}

}  // namespace
