// The Quenvar forms: the hand-over to the plants' forms, the receivable places, the item-row limit
// and its blank row, the reference-price block, the SUFRAMA exemption and the amount in words.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"
#include "framework/Rotinas.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/ui/Dispatch.h"

using namespace nota_teste;

namespace {

class Quenvar : public NotaTest {
protected:
    // Adds `n` product rows of product `produto` to an invoice.
    void AdicionaItens(long long nota, int n, int produto, int primeira = 10) {
        for (int k = primeira; k < primeira + n; ++k)
            Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                    "SEQUENCIAL_PRODUTO, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, "
                    "TOTAL_ITEM, ALIQUOTA_ICMS) VALUES (" +
                    std::to_string(nota * 100 + k) + ", " + std::to_string(nota) + ", " + std::to_string(k) + ", " +
                    std::to_string(produto) + ", '020', 1, 10, 11, 110, 12)");
    }
    // Titles 3.. up to `n` for the invoice's order (it has one or two already).
    void AdicionaTitulos(long long pedido, int de, int ate) {
        for (int k = de; k <= ate; ++k) {
            std::string seq = std::to_string(pedido * 10 + k);
            Executa("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
                    "VALOR, ID_ESPECIE_COBRANCA) VALUES (" + seq + ", 'X-" + std::to_string(k) +
                    "', TO_DATE('01/05/2024', 'DD/MM/YYYY') + " + std::to_string(k) + ", 10, 1)");
            Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
                    "TITULO_ADIANTAMENTO) VALUES (" + seq + ", " + std::to_string(pedido) + ", 0)");
        }
    }
    static int Conta(const std::string& texto, const std::string& parte) {
        int n = 0;
        for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
        return n;
    }
    static std::string Coluna(const std::string& pagina, int linha, int coluna, int n) {
        std::string l = Linha(pagina, linha);
        return l.size() < std::size_t(coluna) ? std::string() : Rotinas::TiraEspacos(l.substr(coluna - 1, n));
    }
};

// ---------------------------------------------------------------------------------------------
// Hand-over: the main form sends a plant's selection to the plant's form, and refuses a selection
// that mixes a plant's invoices with others'.

TEST_F(Quenvar, APlantSelectionPrintsOnThePlantsForm) {
    for (const LayoutEmpresa* planta : {&kSoltari, &kDrenvik}) {
        SCOPED_TRACE(planta->nome);
        Empresa(planta->empresa);
        std::string paginas = Imprime(ImprimeNotaSaidaQuenvar, planta->chaves);
        EXPECT_TRUE(ComparaComGolden(paginas, PastaGolden() + "/" + planta->nome + ".txt"));
        EXPECT_EQ(Paginas(paginas).size(), 2u);
    }
}

TEST_F(Quenvar, AMixedSelectionIsRefusedBeforeAnythingPrints) {
    Empresa(51);
    const std::vector<std::vector<long long>> mistas = {{7001, 7201}, {7101, 7202}, {7001, 7101}};
    for (const auto& chaves : mistas) {
        const std::string antes = Estado(chaves);
        try {
            Imprime(ImprimeNotaSaidaQuenvar, chaves);
            ADD_FAILURE() << "a mixed selection printed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("separadamente"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(saida_));
        EXPECT_EQ(Estado(chaves), antes);
    }
    // The main form's own companies may be mixed.
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 7202");
    EXPECT_EQ(Paginas(Imprime(ImprimeNotaSaidaQuenvar, {7201, 7202})).size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Receivables: ten titles, of which each form prints its places' worth.

TEST_F(Quenvar, EachFormPrintsTheTitlesItHasPlacesFor) {
    struct {
        const LayoutEmpresa* e;
        const char* prefixo;  // the titles carry the drawn form number
        int impressos;
    } casos[] = {{&kSoltari, "20101-", 5},       {&kDrenvik, "30201-", 4}, {&kQuenvar, "55001-", 5},
                 {&kContinuoFolha, "66001-", 4}, {&kParvone, "77001-", 9}, {&kCalvimor, "99001-", 6}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.e->nome);
        Empresa(c.e->empresa);
        AdicionaTitulos(c.e->chaves[0], 3, 10);
        std::string pagina = Paginas(Imprime(c.e->layout, {c.e->chaves[0]})).at(0);
        EXPECT_EQ(Conta(pagina, c.prefixo), c.impressos);
    }
}

TEST_F(Quenvar, SoltarisFifthTitleStandsAloneOnTheRightOfRow19) {
    Empresa(4);
    AdicionaTitulos(7001, 3, 5);
    std::string pagina = Paginas(Imprime(ImprimeNotaSaidaQuenvarSoltari, {7001})).at(0);
    EXPECT_EQ(Coluna(pagina, 19, 79, 10), "20101-5");
    EXPECT_EQ(Coluna(pagina, 19, 1, 78), "");
}

// ---------------------------------------------------------------------------------------------
// Item rows: the invoice counts products, text rows, observation pieces and the freight note; a
// blank row precedes the freight note below 19 counted rows, and more than 20 stop the call
// without writing the invoice back.

TEST_F(Quenvar, ItemRowLimitAndTheBlankRowBeforeTheFreight) {
    // Invoice 7001 counts 4 rows before its freight: 2 products, the seal, one observation.
    struct {
        int antesDoFrete;
        bool linhaEmBranco;
        bool recusada;
    } casos[] = {{17, true, false}, {18, true, false}, {19, false, false}, {20, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.antesDoFrete);
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001 AND SEQUENCIA >= 10");
        AdicionaItens(7001, c.antesDoFrete - 4, 2);
        Empresa(4);
        ui::Messages::clearLog();
        if (c.recusada) {
            EXPECT_THROW(Imprime(ImprimeNotaSaidaQuenvarSoltari, {7001}), ui::EAbort);
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_EQ(ui::Messages::log().back().text, "A nota possui mais itens que o permitido!");
            EXPECT_EQ(Estado({7001}), "A 1001;");
            continue;
        }
        std::string pagina = Paginas(Imprime(ImprimeNotaSaidaQuenvarSoltari, {7001})).at(0);
        const int linhaFrete = 21 + c.antesDoFrete + 1 + (c.linhaEmBranco ? 1 : 0);
        EXPECT_EQ(Linha(pagina, linhaFrete).substr(15, 9), "VENDA SOB");
        EXPECT_EQ(Estado({7001}), "I 20101;");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', NOTA_SAIDA = 1001 WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 20100 WHERE CODIGO_EMPRESA = 4");
    }
}

// ---------------------------------------------------------------------------------------------
// Reference prices: products priced below their fiscal reference price, at most twelve, four
// under each heading.

TEST_F(Quenvar, ReferencePriceBlockListsAtMostTwelve) {
    // Invoice 7001 has two such products; eleven more make thirteen candidates.
    for (int k = 0; k < 11; ++k) {
        std::string s = std::to_string(800 + k);
        Executa("INSERT INTO MERIX_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_GRUPO_ICMS) "
                "VALUES (" + s + ", " + std::to_string(8000 + k) + ", 'PRODUTO " + s + "', 10)");
        Executa("INSERT INTO MERIX_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
                "PRECO) VALUES (" + s + ", 90, " + s + ", 20)");
        AdicionaItens(7001, 1, 800 + k, 10 + k);
    }
    Empresa(4);
    std::string pagina = Paginas(Imprime(ImprimeNotaSaidaQuenvarSoltari, {7001})).at(0);
    int entradas = 0;
    for (int linha = 58; linha <= 61; ++linha)
        for (int coluna : {5, 32, 59})
            if (!Coluna(pagina, linha, coluna, 7).empty()) ++entradas;
    EXPECT_EQ(entradas, 12);
    EXPECT_EQ(Conta(pagina, "Produto   Valor Pauta"), 3);
    EXPECT_EQ(Conta(pagina, "Pauta Fiscal:"), 1);
    EXPECT_EQ(Coluna(pagina, 58, 5, 7), "1010");
    EXPECT_EQ(Coluna(pagina, 58, 14, 12), "13,50");
}

// Drenvik's first reference price stands on the driver's row: the driver moves below it.
TEST_F(Quenvar, DrenviksReferencePricesStartUnderItsHeading) {
    Empresa(5);
    std::string pagina = Paginas(Imprime(ImprimeNotaSaidaQuenvarDrenvik, {7101})).at(0);
    EXPECT_EQ(Coluna(pagina, 60, 5, 21), "Produto   Valor Pauta");
    EXPECT_EQ(Coluna(pagina, 61, 5, 7), "1010");
    EXPECT_EQ(Coluna(pagina, 58, 32, 7), "2030");
    EXPECT_EQ(Coluna(pagina, 58, 41, 12), "15,00");
    EXPECT_EQ(Coluna(pagina, 62, 5, 11), "Motorista:");
    Executa("UPDATE MERIX_VEN.ITEM_PRECO SET PRECO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 90");
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    pagina = Paginas(Imprime(ImprimeNotaSaidaQuenvarDrenvik, {7101})).at(0);
    EXPECT_EQ(Coluna(pagina, 61, 5, 11), "Motorista:");
}

// ---------------------------------------------------------------------------------------------
// The SUFRAMA exemption: no ICMS rate, the registration line, neither summary nor reference
// prices; an expired registration or a category that does not validate it is no exemption.

TEST_F(Quenvar, SuframaExemptionSuppressesRateSummaryAndReferencePrices) {
    struct {
        const char* validade;
        int categoria;
        bool isenta;
    } casos[] = {{"31/12/2030", 9, true}, {"01/01/2024", 9, false}, {"31/12/2030", 1, false}};
    Executa("UPDATE MERIX_FIN.CLIENTE SET SUFRAMA = '200998877' WHERE CODIGO_CLIENTE = 501");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.validade) + " " + std::to_string(c.categoria));
        Executa(std::string("UPDATE MERIX_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TO_DATE('") + c.validade +
                "', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 501");
        Executa("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = " + std::to_string(c.categoria) +
                " WHERE SEQUENCIAL_PEDIDO = 7001");
        Empresa(4);
        std::string pagina = Paginas(Imprime(ImprimeNotaSaidaQuenvarSoltari, {7001}, 100)).at(0);
        EXPECT_EQ(Coluna(pagina, 22, 134, 4), c.isenta ? "" : "12,0");
        // The producer line holds row 55: the registration takes the row below it.
        EXPECT_EQ(Coluna(pagina, 55, 5, 48), "MERCADORIA PRODUZIDA POR Quenvar S.A. SIF 1234");
        EXPECT_EQ(Coluna(pagina, 56, 5, 40) == "CADASTRO SUFRAMA Nº 200998877", c.isenta);
        EXPECT_EQ(Conta(pagina, "Pauta Fiscal:"), c.isenta ? 0 : 1);
        EXPECT_EQ(Conta(pagina, "ICMS OPERACAO"), c.isenta ? 0 : 1);
    }
}

// ---------------------------------------------------------------------------------------------
// The main form's amount in words: pieces of 80 from row 25, the receivables beside the last.

TEST_F(Quenvar, ReceivablesStandBesideTheLastRowOfTheWords) {
    struct {
        double valor;
        int linhaTitulo;
    } casos[] = {{5950, 25}, {1234567.89, 26}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET VALOR_TOTAL = " + db::formatNumber(c.valor) +
                " WHERE SEQUENCIAL_NOTA_SAIDA = 7201");
        Empresa(51);
        std::string pagina = Paginas(Imprime(ImprimeNotaSaidaQuenvar, {7201}, 100)).at(0);
        EXPECT_EQ(Coluna(pagina, c.linhaTitulo, 101, 10), "100-1");
        EXPECT_EQ(Coluna(pagina, c.linhaTitulo + 1, 101, 10), "100-2");
        EXPECT_EQ(janela_->TextoExtenso.substr(0, 5), c.valor > 10000 ? "UM MI" : "CINCO");
        EXPECT_EQ(Rotinas::Comprimento(janela_->TextoExtenso) > 80, c.linhaTitulo == 26) << janela_->TextoExtenso;
        // The second piece of the words, when there is one, stands on row 26 with its accents replaced.
        EXPECT_EQ(Coluna(pagina, 26, 14, 80).empty(), c.linhaTitulo == 25);
        EXPECT_EQ(Linha(pagina, 25).find("MILHÃO"), std::string::npos);
    }
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The continuous form: 25 body rows per sheet, the amount carried from sheet to sheet, stars in
// the total boxes of a sheet that continues; the freight line by the company's state.

TEST_F(Quenvar, ContinuousSheetsCarryTheAmount) {
    Empresa(60);
    Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7301 AND SEQUENCIA > 30");
    // No observation and no seal: only the 30 products and the freight line.
    Executa("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, SEQUENCIAL_CATEGORIA_PEDIDO = 2 "
            "WHERE SEQUENCIAL_PEDIDO = 7301");
    auto paginas = Paginas(Imprime(ImprimeNotaSaidaQuenvarContinuo, {7301}));
    ASSERT_EQ(paginas.size(), 2u);
    // The products print by code: sheet 1 holds all but the last five (444 + 480 + 516 + 552 + 588).
    const std::string soma = "10.200,00";
    EXPECT_EQ(Coluna(paginas[0], 52, 2, 7), "2030");
    EXPECT_EQ(Linha(paginas[0], 53).substr(9), "A TRANSPORTAR....           " + soma);
    EXPECT_EQ(Coluna(paginas[0], 57, 19, 8), "********");
    EXPECT_EQ(Coluna(paginas[0], 85, 147, 6), "066001") << "every sheet carries the stub's number";
    EXPECT_EQ(Linha(paginas[1], 28).substr(9), "DE TRANSPORTE....           " + soma);
    EXPECT_EQ(Coluna(paginas[1], 33, 2, 7), "2030");
    EXPECT_EQ(Coluna(paginas[1], 34, 11, 20), "Base Cálculo FRETE:");
    EXPECT_EQ(Coluna(paginas[1], 57, 19, 10), "12.780,00");
    EXPECT_EQ(Coluna(paginas[1], 13, 3, 30), "SUPERMERCADO BOA CARNE LTDA");
}

TEST_F(Quenvar, ContinuousFreightLineByTheCompanysState) {
    struct {
        const char* uf;
        const char* inicio;
    } casos[] = {{"MS", "Base Cálculo FRETE:   150,00"}, {"SC", "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        Executa(std::string("UPDATE MERIX_FIS.EMPRESA SET UF = '") + c.uf + "' WHERE CODIGO_EMPRESA = 60");
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7301 AND SEQUENCIA > 1");
        Empresa(60);
        std::string pagina = Paginas(Imprime(ImprimeNotaSaidaQuenvarContinuo, {7301}, 100)).at(0);
        // One product, the seal and the observation, then the freight at row 31.
        EXPECT_EQ(Linha(pagina, 31).substr(10, std::string(c.inicio).size()), c.inicio);
    }
}

TEST_F(Quenvar, ContinuousFormHandsAPlantSelectionOver) {
    Empresa(4);
    EXPECT_TRUE(ComparaComGolden(Imprime(ImprimeNotaSaidaQuenvarContinuo, kSoltari.chaves),
                                 PastaGolden() + "/" + kSoltari.nome + ".txt"));
    EXPECT_THROW(Imprime(ImprimeNotaSaidaQuenvarContinuo, {7001, 7301}), std::runtime_error);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The plants' continuous forms.

// A full Calvimor sheet carries its amount on row 52, where its first tax boxes are: the stars
// leave the carry line alone and void the boxes beside it.
TEST_F(Quenvar, CalvimorsStarsLeaveTheCarryLineLegible) {
    Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7501");
    AdicionaItens(7501, 26, 2);
    Executa("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, SEQUENCIAL_CATEGORIA_PEDIDO = 2 "
            "WHERE SEQUENCIAL_PEDIDO = 7501");
    Empresa(9);
    auto paginas = Paginas(Imprime(ImprimeNotaSaidaQuenvarCalvimor, {7501}));
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(Rotinas::TiraEspacos(Linha(paginas[0], 52).substr(0, 48)), "A TRANSPORTAR....           2.750,00");
    EXPECT_EQ(Coluna(paginas[0], 52, 50, 8), "********");
    EXPECT_EQ(Coluna(paginas[0], 54, 19, 8), "********");
    EXPECT_EQ(Linha(paginas[1], 27).substr(9), "DE TRANSPORTE....           2.750,00");
}

// The one-per-row classification list of Parvone and Calvimor starts below a long ICMS summary.
TEST_F(Quenvar, ClassificationsStartBelowTheIcmsSummary) {
    struct {
        const LayoutEmpresa* e;
        int linhaResumo, linhaClassificacao;
    } casos[] = {{&kParvone, 71, 73}, {&kCalvimor, 69, 70}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.e->nome);
        const long long nota = c.e->chaves[0];
        for (int k = 1; k <= 3; ++k)
            Executa("INSERT INTO MERIX_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, "
                    "TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (" +
                    std::to_string(nota * 10 + k) + ", " + std::to_string(nota) + ", 1, 1, 510" + std::to_string(k) +
                    ", 100, 7, 7)");
        Empresa(c.e->empresa);
        std::string pagina = Paginas(Imprime(c.e->layout, {nota})).at(0);
        const int aposResumo = c.linhaResumo + 4;  // four summary rows
        EXPECT_EQ(Coluna(pagina, aposResumo - 1, 3, 7), "6101");
        EXPECT_EQ(Coluna(pagina, std::max(aposResumo, c.linhaClassificacao), 3, 10), "A-02011000");
        EXPECT_EQ(Coluna(pagina, std::max(aposResumo, c.linhaClassificacao) + 1, 3, 10), "C-02062200");
        EXPECT_EQ(Conta(pagina, "Motorista: JOSE APARECIDO DOS SANTOS"), 1) << "the driver is not printed over";
    }
}

}  // namespace
