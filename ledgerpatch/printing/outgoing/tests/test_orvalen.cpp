// The Orvalen form and the own-number write-back: the invoice keeps its number and titles, is
// marked printed with its company's series and its order gets the print date.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"
#include "platform/print/Preview.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

using namespace nota_teste;

namespace {

std::string Formata(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class Orvalen : public NotaTest {
protected:
    // `n` more product rows on the invoice, after its own.
    void AdicionaItens(long long nota, int n) {
        for (int k = 50; k < 50 + n; ++k)
            Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                    "SEQUENCIAL_PRODUTO, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, "
                    "TOTAL_ITEM, ALIQUOTA_ICMS) VALUES (" +
                    std::to_string(nota * 100 + k) + ", " + std::to_string(nota) + ", " + std::to_string(k) +
                    ", 2, '020', 1, 10, 10, 100, 12)");
    }
};

TEST(OrvalenFolhas, ContinuedSheetsHoldOneLineLessForTheCarriedAmount) {
    const std::pair<int, int> casos[] = {{0, 0}, {1, 1}, {17, 1}, {18, 2}, {33, 2}, {34, 3}, {49, 3}, {50, 4}};
    for (auto [linhas, folhas] : casos) EXPECT_EQ(impressao::orvalen::Folhas(linhas), folhas) << linhas << " lines";
}

// Each case: the invoice, product rows added, a body observation, then the sheets and what the
// last sheet announces. The foreign invoice has one product and the seal row (2 lines); the other
// 18 products and the seal row (19 lines).
TEST_F(Orvalen, SheetsBreakWhenFullAndAnnounceTheirRealCount) {
    struct Caso {
        long long nota;
        int itens;
        const char* observacao;
        std::size_t folhas;
    };
    const Caso casos[] = {
        {7602, 0, nullptr, 1},
        {7601, 0, nullptr, 2},
        // 34 lines: 17 + 16 + 1, one sheet more than 17 a sheet would give.
        {7601, 15, nullptr, 3},
        // 16 rows, but the three-line observation makes 18 lines.
        {7602, 13, "PRIMEIRA LINHA\rSEGUNDA LINHA\rTERCEIRA LINHA", 2},
    };
    Empresa(80);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.nota) + " + " + std::to_string(c.itens));
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(c.nota) +
                " AND SEQUENCIA >= 50");
        AdicionaItens(c.nota, c.itens);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = " +
                (c.observacao ? "REPLACE('" + std::string(c.observacao) + "', '\\r', CHR(13))" : std::string("NULL")) +
                " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(c.nota));
        const std::vector<std::string> folhas = Paginas(Imprime(ImprimeNotaSaidaOrvalen, {c.nota}));
        ASSERT_EQ(folhas.size(), c.folhas);
        const std::string total = Formata(c.folhas);
        for (std::size_t k = 0; k + 1 < folhas.size(); ++k) {
            SCOPED_TRACE("sheet " + std::to_string(k + 1));
            const std::string& f = folhas[k];
            // A full sheet: 17 lines, or 16 after the carried amount, then the amount to carry.
            EXPECT_NE(Linha(f, 36).find("A TRANSPORTAR....    "), std::string::npos);
            EXPECT_EQ(Linha(f, 37), "");
            EXPECT_NE(Linha(f, 59).find("Folha " + Formata(int(k) + 1) + " / " + total + " - Continua..."),
                      std::string::npos);
            EXPECT_NE(Linha(f, 42).find("******"), std::string::npos);
            EXPECT_NE(Linha(folhas[k + 1], 19).find("DE TRANSPORTE .....  "), std::string::npos);
            EXPECT_NE(Linha(f, 63).find("Valor Total:"), std::string::npos);
        }
        const std::string& ultima = folhas.back();
        EXPECT_EQ(ultima.find("A TRANSPORTAR"), std::string::npos);
        EXPECT_EQ(ultima.find("******"), std::string::npos);
        const bool variasFolhas = c.folhas > 1;
        EXPECT_EQ(ultima.find("Folha " + total + " / " + total) != std::string::npos, variasFolhas);
        EXPECT_EQ(ultima.find("EMISSAO AUTORIZADA") != std::string::npos, variasFolhas);
    }
}

// A preview closed unprinted writes nothing back; printed from its button, both invoices are.
TEST_F(Orvalen, PreviewWritesBackWhatItPrints) {
    Empresa(80);
    for (bool imprime : {false, true}) {
        SCOPED_TRACE(imprime ? "printed" : "closed");
        RespondePrevia(imprime);
        const std::string paginas = Imprime(ImprimeNotaSaidaOrvalen, kOrvalen.chaves, 0, true);
        print::TRDprint::SetPreviewHook(nullptr);
        EXPECT_EQ(Paginas(paginas).size(), imprime ? 3u : 0u);
        EXPECT_EQ(Estado(kOrvalen.chaves), imprime ? "I 47601;I 47602;" : "A 47601;A 47602;");
    }
}

TEST_F(Orvalen, ACancelledPrintDialogPrintsAndWritesNothing) {
    Empresa(80);
    TPrintDialog::SetExecuteHook([] { return false; });
    EXPECT_EQ(Imprime(ImprimeNotaSaidaOrvalen, kOrvalen.chaves), "");
    EXPECT_EQ(Estado(kOrvalen.chaves), "A 47601;A 47602;");
}

// The form prints the invoice's own number and writes it back with the company's series.
TEST_F(Orvalen, PrintsTheOwnNumberAndWritesTheSeries) {
    Empresa(80);
    const std::vector<std::string> folhas = Paginas(Imprime(ImprimeNotaSaidaOrvalen, {7602}));
    ASSERT_EQ(folhas.size(), 1u);
    EXPECT_NE(Linha(folhas[0], 3).find("047602"), std::string::npos);
    EXPECT_NE(Linha(folhas[0], 63).find("047602"), std::string::npos);
    EXPECT_EQ(Valor("SELECT SITUACAO || SERIE || NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7602"),
              "I247602");
    // A foreign client without a state: the contract number and the order's note, in pieces of 79.
    EXPECT_NE(Linha(folhas[0], 52).find("EXP-2024/0137"), std::string::npos);
    EXPECT_EQ(Linha(folhas[0], 54).substr(0, 9), "EMBARQUE ");
    EXPECT_EQ(Linha(folhas[0], 55).substr(0, 10), "SANITARIA ");  // from character 80 on
    EXPECT_EQ(Linha(folhas[0], 11).substr(103, 18), "00.000.000/0000-00");
}

TEST_F(Orvalen, OwnNumberWriteBackTakesTheCompanysSeries) {
    struct Caso {
        const char* nome;
        const char* parametros;  // the company's MERIX_VEN.PARAMETROS row, or none
        const char* serie;
    };
    const Caso casos[] = {
        {"numbering not controlled", "0, '7'", "1"},
        {"numbering controlled", "1, '7'", "7"},
        {"no parameters row", nullptr, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("DELETE FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4");
        if (c.parametros)
            Executa(std::string("INSERT INTO MERIX_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_NUMERACAO_NOTA, SERIE) "
                                "VALUES (4, ") + c.parametros + ")");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = 'X' WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
        Executa("UPDATE MERIX_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL WHERE SEQUENCIAL_PEDIDO = "
                "(SELECT SEQUENCIAL_PEDIDO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001)");
        const std::string antes = Valor("SELECT NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
        const std::string titulos = Valor(
            "SELECT MIN(T.NUMERO_TITULO) || '/' || MAX(T.NUMERO_TITULO) FROM MERIX_FIN.TITULO_RECEBER T, "
            "MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 7001 "
            "AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER");
        const std::string sequencia = Valor("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4");

        // A reprint (already 'I') is written again.
        host::PreparaNotaFaturada(*janela_, {7001}, 0, false);
        impressao::ReabreImpressaoPorChaves(*janela_);
        impressao::GravacaoNumeroProprio(*janela_)();

        EXPECT_FALSE(base_->InTransaction());
        EXPECT_EQ(Valor("SELECT SITUACAO || SERIE FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001"),
                  std::string("I") + c.serie);
        EXPECT_EQ(Valor("SELECT TRUNC(P.DATA_IMPRESSAO_NOTA) - TRUNC(SYSDATE) FROM MERIX_VEN.PEDIDO P, "
                        "MERIX_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 7001 "
                        "AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"),
                  "0");
        EXPECT_EQ(Valor("SELECT NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001"), antes);
        EXPECT_EQ(Valor("SELECT MIN(T.NUMERO_TITULO) || '/' || MAX(T.NUMERO_TITULO) FROM MERIX_FIN.TITULO_RECEBER T, "
                        "MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_MAT.NOTA_SAIDA N "
                        "WHERE N.SEQUENCIAL_NOTA_SAIDA = 7001 AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
                        "AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"),
                  titulos);
        EXPECT_EQ(Valor("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4"), sequencia);
    }
}

}  // namespace
