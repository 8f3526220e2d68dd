// The Orvalen form and the own-number write-back: the invoice keeps its number and titles, is
// marked printed with its company's series and its order gets the print date.
#include "NotaTestSupport.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

using namespace nota_teste;

namespace {

// Runs invoice 7001 of company 4 through the own-number write-back once per parameter setup. Each
// pass resets the rows the write-back changes, notes the values it must leave alone, runs it and
// compares both groups. The passes share one database, so each depends on its own reset and not on
// what the pass before left.
class Orvalen : public NotaTest {};

TEST_F(Orvalen, OwnNumberWriteBackTakesTheCompanysSeries) {
    struct Caso {
        const char* nome;
        const char* parametros;  // the company's MERIX_VEN.PARAMETROS row, or none
        const char* serie;
    };
    // The middle text is spliced in after the company code: "1, '7'" becomes VALUES (4, 1, '7')
    // and expects series 7. With 0 the row still holds '7', yet series 1 is expected, as with no
    // row.
    const Caso casos[] = {
        {"numbering not controlled", "0, '7'", "1"},
        {"numbering controlled", "1, '7'", "7"},
        {"no parameters row", nullptr, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's row; without this the last case would still find one.
        Executa("DELETE FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4");
        if (c.parametros)
            Executa(std::string("INSERT INTO MERIX_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_NUMERACAO_NOTA, SERIE) "
                                "VALUES (4, ") + c.parametros + ")");
        // 'X' is no case's expected series, so the check below passes only if the series is really
        // rewritten.
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = 'X' WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
        Executa("UPDATE MERIX_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL WHERE SEQUENCIAL_PEDIDO = "
                "(SELECT SEQUENCIAL_PEDIDO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001)");
        const std::string antes = Valor("SELECT NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
        const std::string titulos = Valor(
            "SELECT MIN(T.NUMERO_TITULO) || '/' || MAX(T.NUMERO_TITULO) FROM MERIX_FIN.TITULO_RECEBER T, "
            "MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 7001 "
            "AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER");
        // The invoice keeps its own number, so the company's counter must not advance.
        const std::string sequencia = Valor("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4");

        // A reprint (already 'I') is written again.
        host::PreparaNotaFaturada(*janela_, {7001}, 0, false);
        impressao::ReabreImpressaoPorChaves(*janela_);
        // The first call returns the write-back as a callable; the trailing parentheses run it.
        impressao::GravacaoNumeroProprio(*janela_)();

        EXPECT_FALSE(base_->InTransaction());
        // State and series are read as one string, "I7" for the controlled case and "I1" for the
        // others.
        EXPECT_EQ(Valor("SELECT SITUACAO || SERIE FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001"),
                  std::string("I") + c.serie);
        // TRUNC drops the time of day, so 0 means printed today.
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
