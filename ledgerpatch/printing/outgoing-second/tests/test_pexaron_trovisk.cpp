// Pexaron's and Trovisk's previewed forms: golden pages, what the preview writes back, the sheets
// of a long invoice, the load's seal line and the carrier's document.
// ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_DastrelCP.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Pexaron.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trovisk.h"
#include "platform/print/Preview.h"
#include "platform/ui/Dispatch.h"

using namespace nota_teste;

namespace {

class PreviaTest : public NotaTest {
protected:
    void SetUp() override {
        NotaTest::SetUp();
        Imprimir(true);
    }
    void TearDown() override {
        print::TRDprint::SetPreviewHook(nullptr);
        NotaTest::TearDown();
    }
    // How the clerk leaves each preview: printed from it, or closed.
    void Imprimir(bool imprime) {
        previas_ = 0;
        print::TRDprint::SetPreviewHook([this, imprime](print::TPreview& p) {
            ++previas_;
            if (imprime && p.onPrint) p.onPrint();
        });
    }
    void MantemItens(long long nota, int n) {
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota) +
                " AND SEQUENCIA > " + std::to_string(n));
    }
    int previas_ = 0;
};

TEST_F(PreviaTest, FormsPrintTheirGoldenPagesFromThePreview) {
    struct Caso {
        const char* nome;
        Layout layout;
        std::vector<long long> chaves;
        const char* estados;
    };
    const Caso casos[] = {
        {"pexaron", ImprimeNotaSaidaPexaron, {62301, 62302, 62303}, "I 1301;I 1302;I 1303;"},
        {"trovisk", ImprimeNotaSaidaTrovisk, {62401, 62402, 62403}, "I 1401;I 1402;I 1403;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Imprimir(true);
        const std::string paginas = SemHora(Imprime(c.layout, c.chaves));
        EXPECT_TRUE(ConfereGolden(paginas, PastaGolden() + "/" + c.nome + ".txt"));
        EXPECT_EQ(Estado(c.chaves), c.estados);
        EXPECT_EQ(previas_, 3);  // one job, and one preview, per invoice
    }
}

// The preview is forced on: only what is printed from it is written back, a printed invoice is
// printed again and not written, and a cancelled set-up ends the run with nothing printed.
TEST_F(PreviaTest, OnlyWhatIsPrintedFromThePreviewIsWrittenBack) {
    struct Caso {
        Layout layout;
        long long nota;
        const char* situacao;
        bool imprime, setup;
        bool paginas;
        const char* estado;  // SITUACAO NOTA_SAIDA SERIE after the run
    };
    const Caso casos[] = {
        {ImprimeNotaSaidaPexaron, 62301, "A", true, true, true, "I 1301 5"},
        {ImprimeNotaSaidaPexaron, 62301, "A", false, true, false, "A 1301 <null>"},
        {ImprimeNotaSaidaPexaron, 62301, "I", true, true, true, "I 1301 <null>"},
        {ImprimeNotaSaidaPexaron, 62301, "A", true, false, false, "A 1301 <null>"},
        {ImprimeNotaSaidaTrovisk, 62401, "A", true, true, true, "I 1401 6"},
        {ImprimeNotaSaidaTrovisk, 62401, "A", false, true, false, "A 1401 <null>"},
        {ImprimeNotaSaidaTrovisk, 62401, "I", true, true, true, "I 1401 <null>"},
        {ImprimeNotaSaidaTrovisk, 62401, "A", true, false, false, "A 1401 <null>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.nota) + " " + c.situacao + (c.imprime ? " printed" : " closed") +
                     (c.setup ? "" : " set-up cancelled"));
        const std::string nota = std::to_string(c.nota);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SERIE = NULL, SITUACAO = '" + std::string(c.situacao) +
                "' WHERE SEQUENCIAL_NOTA_SAIDA = " + nota);
        Imprimir(c.imprime);
        print::TRDprint::SetSetupHook([&c](print::TRDprint&) { return c.setup; });
        std::string paginas;
        if (c.setup) paginas = Imprime(c.layout, {c.nota});
        else EXPECT_THROW(paginas = Imprime(c.layout, {c.nota}), ui::EAbort);
        EXPECT_EQ(!paginas.empty(), c.paginas);
        EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '<null>') FROM MERIX_MAT.NOTA_SAIDA "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota),
                  c.estado);
    }
}

// Sheets by their real count: Pexaron holds 11 rows on the first sheet and 10 on a continued one
// (its carried amount above the CAT line), Trovisk 20 and 19; the last sheet always has a row.
TEST_F(PreviaTest, SheetsFollowTheRowsTheInvoiceReallyHas) {
    struct Caso {
        Layout layout;
        long long nota;
        int produtos;  // plus the load's seal line
        std::size_t folhas;
        const char* folha;  // the last sheet's count
    };
    const Caso casos[] = {
        // Each invoice's rows only go down from case to case.
        {ImprimeNotaSaidaPexaron, 62303, 21, 3, "Folha 03 / 03"},
        {ImprimeNotaSaidaPexaron, 62303, 20, 2, "Folha 02 / 02"},  // 21 rows: 11 + 10
        {ImprimeNotaSaidaPexaron, 62303, 11, 2, "Folha 02 / 02"},
        {ImprimeNotaSaidaPexaron, 62303, 10, 1, nullptr},
        {ImprimeNotaSaidaTrovisk, 62403, 39, 3, "03 / 03"},  // 40
        {ImprimeNotaSaidaTrovisk, 62403, 38, 2, "02 / 02"},  // 39 rows: 20 + 19
        {ImprimeNotaSaidaTrovisk, 62403, 19, 1, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.nota) + " with " + std::to_string(c.produtos) + " products");
        MantemItens(c.nota, c.produtos);
        const std::vector<std::string> folhas = Paginas(Imprime(c.layout, {c.nota}));
        ASSERT_EQ(folhas.size(), c.folhas);
        if (c.folha) {
            EXPECT_NE(folhas.back().find(c.folha), std::string::npos);
        }
        for (std::size_t i = 0; i + 1 < folhas.size(); ++i) {
            EXPECT_NE(folhas[i].find("A TRANSPORTAR"), std::string::npos);
            EXPECT_NE(folhas[i + 1].find("DE TRANSPORTE"), std::string::npos);
        }
        if (c.layout == ImprimeNotaSaidaPexaron && folhas.size() > 1) {
            // The carried amount leaves row 37 to the CAT line.
            for (std::size_t i = 0; i + 1 < folhas.size(); ++i) {
                EXPECT_EQ(Linha(folhas[i], 37).find("A TRANSPORTAR"), std::string::npos) << "sheet " << i + 1;
                EXPECT_NE(Linha(folhas[i], 36).find("A TRANSPORTAR"), std::string::npos) << "sheet " << i + 1;
            }
        }
    }
}

// Pexaron's fiscal line: each reduced ICMS base 25 columns right of the one before, none over
// another; a sale to a public body shows its discounted ICMS instead.
TEST_F(PreviaTest, PexaronsFiscalLineShowsEveryReducedBase) {
    Executa("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10, ALIQUOTA = 12 WHERE SEQUENCIAL_GRUPO_ICMS = 34");
    Executa("DELETE FROM MERIX_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 62301");
    int id = 623010;
    for (int aliquota : {7, 12, 18})
        Executa("INSERT INTO MERIX_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, "
                "TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) "
                "VALUES (" + std::to_string(++id) + ", 62301, 1, 1, 5101, " + std::to_string(100 + aliquota) + ", " +
                std::to_string(aliquota) + ", 1, 'REDUZIDA')");
    Executa("UPDATE MERIX_VEN.PEDIDO SET VENDA_ORGAO_PUBLICO = 0 WHERE SEQUENCIAL_PEDIDO = 26301");
    std::string linha = Linha(Paginas(Imprime(ImprimeNotaSaidaPexaron, {62301})).at(0), 59);
    // Each group's text, its amount over the text's tail as the form places it.
    EXPECT_NE(linha.find("Base C.Reduz.    107,00  Base C.Reduz.    112,00  Base C.Reduz.    118,00"),
              std::string::npos)
        << linha;

    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 62301");
    Executa("UPDATE MERIX_VEN.PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_PEDIDO = 26301");
    linha = Linha(Paginas(Imprime(ImprimeNotaSaidaPexaron, {62301})).at(0), 59);
    EXPECT_NE(linha.find("Valor do ICMS descontado R$ "), std::string::npos) << linha;
    EXPECT_EQ(linha.find("Base C.Reduz."), std::string::npos) << linha;
}

// An empty selection opens no job and writes nothing, on every form.
TEST_F(PreviaTest, AnEmptySelectionPrintsNothing) {
    for (Layout layout : {ImprimeNotaSaidaPexaron, ImprimeNotaSaidaTrovisk, ImprimeNotaSaidaDastrel,
                          ImprimeNotaSaidaDastrelCP}) {
        EXPECT_EQ(Imprime(layout, {}), "");
        EXPECT_FALSE(janela_->RDprint.Aberto());
        EXPECT_EQ(previas_, 0);
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MERIX_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND SEQUENCIAL_NOTA_SAIDA "
                    "BETWEEN 62000 AND 62999"),
              "0");
}

// The load's seal line prints on the invoice of the load's first order only; every invoice counts
// the row.
TEST_F(PreviaTest, TheSealLinePrintsOnTheLoadsFirstOrder) {
    for (Layout layout : {ImprimeNotaSaidaPexaron, ImprimeNotaSaidaTrovisk}) {
        const bool pexaron = layout == ImprimeNotaSaidaPexaron;
        const long long primeira = pexaron ? 62301 : 62401, segunda = pexaron ? 62302 : 62402;
        const std::vector<std::string> folhas = Paginas(Imprime(layout, {primeira, segunda}));
        ASSERT_EQ(folhas.size(), 2u);
        EXPECT_NE(folhas[0].find("NUMERO DO LACRE..........:  661122"), std::string::npos);
        EXPECT_EQ(folhas[1].find("NUMERO DO LACRE"), std::string::npos);
    }
}

// The carrier's document by its person type; one without any digit stops the run naming the
// invoice: the invoices before it stay printed and written, its job is dropped.
TEST_F(PreviaTest, CarrierDocumentWithoutDigitsNamesTheInvoice) {
    const std::string primeira = Imprime(ImprimeNotaSaidaTrovisk, {62401});
    EXPECT_NE(primeira.find("11.444.777/0001-61"), std::string::npos);

    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', SERIE = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 62401");
    Executa("INSERT INTO MERIX_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, CGC_CPF) "
            "VALUES (62999, 'TRANSPORTES SEM CADASTRO', 'J', 'ISENTO')");
    Executa("INSERT INTO MERIX_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (62999, 62999)");
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET CODIGO_TRANSPORTADORA = 62999 WHERE SEQUENCIAL_NOTA_SAIDA = 62403");
    for (Layout layout : {ImprimeNotaSaidaPexaron, ImprimeNotaSaidaTrovisk}) {
        const bool pexaron = layout == ImprimeNotaSaidaPexaron;
        std::vector<long long> chaves = pexaron ? std::vector<long long>{62301, 62302, 62303}
                                                : std::vector<long long>{62401, 62402, 62403};
        if (pexaron)
            Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET CODIGO_TRANSPORTADORA = 62999 WHERE SEQUENCIAL_NOTA_SAIDA = 62303");
        try {
            Imprime(layout, chaves);
            FAIL() << "printed a carrier document without digits";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(pexaron ? "nota 1303" : "nota 1403"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Estado(chaves), pexaron ? "I 1301;I 1302;A 1303;" : "I 1401;I 1402;A 1403;");
        EXPECT_EQ(Paginas(LeArquivo(saida_)).size(), 2u);
        EXPECT_FALSE(janela_->RDprint.Aberto());
    }
}

}  // namespace
