// Dastrel's three forms: the golden pages of the demo invoices, the sheets a long invoice takes,
// the port of each billing kind, the series every invoice needs and the company-6 hand-over.
// ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_DastrelCP.h"
#include "platform/ui/Dispatch.h"

using namespace nota_teste;

namespace {

class DastrelTest : public NotaTest {
protected:
    // The invoice keeps its first `n` product rows.
    void MantemItens(long long nota, int n) {
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota) +
                " AND SEQUENCIA > " + std::to_string(n));
    }
    int Mensagens(const std::string& trecho) {
        int n = 0;
        for (const auto& m : ui::Messages::log())
            if (m.text.find(trecho) != std::string::npos) ++n;
        return n;
    }
};

// Each form prints its company's domestic, foreign and long invoice; each is written back with its
// own number and its company's series.
TEST_F(DastrelTest, FormsPrintTheirGoldenPagesAndWriteEachInvoiceBack) {
    struct Caso {
        const char* nome;
        Layout layout;
        std::vector<long long> chaves;
        const char* serie;
    };
    const Caso casos[] = {
        {"dastrel", ImprimeNotaSaidaDastrel, {62101, 62102, 62103}, "2"},
        {"dastrel_quimica", ImprimeNotaSaidaDastrel, {62001, 62002, 62003}, "3"},
        {"dastrelcp", ImprimeNotaSaidaDastrelCP, {62201, 62202, 62203}, "4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string paginas = Imprime(c.layout, c.chaves);
        EXPECT_TRUE(ConfereGolden(paginas, PastaGolden() + "/" + c.nome + ".txt"));
        // The set-up's line holds every position of the form.
        for (const print::Page& p : janela_->RDprint.LastJob().pages) EXPECT_EQ(p.dropped(), 0);
        for (long long k : c.chaves) {
            const std::string nota = std::to_string(k);
            EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || SERIE FROM MERIX_MAT.NOTA_SAIDA "
                            "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota),
                      "I " + std::to_string(k - 61000) + " " + c.serie);
            EXPECT_NE(Valor("SELECT P.DATA_IMPRESSAO_NOTA FROM MERIX_VEN.PEDIDO P, MERIX_MAT.NOTA_SAIDA N "
                            "WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = " + nota),
                      "<null>");
        }
    }
}

// Sheets are announced by their real count; a full sheet breaks only when a row follows it, so no
// sheet is left with the totals alone. Rows are the products plus the load's seal line, which the
// chemicals form leaves out when the load has no seal.
TEST_F(DastrelTest, SheetsFollowTheRowsTheInvoiceReallyHas) {
    struct Caso {
        Layout layout;
        long long nota;
        int produtos;
        std::size_t folhas;
    };
    const Caso casos[] = {
        // Each invoice's rows only go down from case to case.
        {ImprimeNotaSaidaDastrel, 62103, 27, 3},   // 28 rows
        {ImprimeNotaSaidaDastrel, 62103, 26, 2},   // 27: 14 + 13
        {ImprimeNotaSaidaDastrel, 62103, 14, 2},   // 15
        {ImprimeNotaSaidaDastrel, 62103, 13, 1},   // 14: one full sheet
        {ImprimeNotaSaidaDastrel, 62003, 16, 2},   // chemicals form: the empty seal left out
        {ImprimeNotaSaidaDastrel, 62003, 15, 1},
        {ImprimeNotaSaidaDastrelCP, 62203, 25, 3},
        {ImprimeNotaSaidaDastrelCP, 62203, 24, 2}, // 25: 13 + 12
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.nota) + " with " + std::to_string(c.produtos) + " products");
        MantemItens(c.nota, c.produtos);
        const std::vector<std::string> folhas = Paginas(Imprime(c.layout, {c.nota}));
        ASSERT_EQ(folhas.size(), c.folhas);
        const std::string total = " / 0" + std::to_string(c.folhas);
        for (std::size_t i = 0; i + 1 < folhas.size(); ++i) {
            EXPECT_NE(folhas[i].find("Folha 0" + std::to_string(i + 1) + total + " - Continua..."), std::string::npos);
            EXPECT_NE(folhas[i].find("A TRANSPORTAR"), std::string::npos);
            EXPECT_NE(folhas[i + 1].find("DE TRANSPORTE"), std::string::npos);
        }
        if (c.folhas > 1) EXPECT_NE(folhas.back().find("Folha 0" + std::to_string(c.folhas) + total), std::string::npos);
        else EXPECT_EQ(folhas.back().find("Folha"), std::string::npos);
        // The last sheet carries an item row, not only the carried amount.
        const std::string& ultima = folhas.back();
        EXPECT_TRUE(ultima.find("1010   ") != std::string::npos || ultima.find("1020   ") != std::string::npos ||
                    ultima.find("2030   ") != std::string::npos || ultima.find("NUMERO DO LACRE") != std::string::npos);
    }
}

// The billing kind chooses the port each invoice's job goes to; a kind without a port says so and
// nothing of that invoice is printed or written.
TEST_F(DastrelTest, EachBillingKindPrintsOnItsPort) {
    struct Caso {
        const char* especie;
        int categoria;
        const char* porta;  // nullptr: no port for the kind
    };
    const Caso casos[] = {{"NS", 99, "LPT2"}, {"NA", 150, "LPT3"}, {"NS", 1, "LPT1"}, {"NF", 99, "LPT1"},
                          {"NA", 150, nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.especie) + "/" + std::to_string(c.categoria));
        ui::Messages::clearLog();
        Executa("INSERT INTO MERIX_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
                "SELECT 150, 'Remessa NA', 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.CATEGORIA_PEDIDO "
                "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 150)");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET ESPECIE = '" + std::string(c.especie) +
                "', SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 62101");
        Executa("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = " + std::to_string(c.categoria) +
                " WHERE SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM MERIX_MAT.NOTA_SAIDA "
                "WHERE SEQUENCIAL_NOTA_SAIDA = 62101)");
        if (!c.porta) Executa("DELETE FROM MERIX_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 5");
        janela_->RDprint.PortaComunicacao = "LPT9";
        if (c.porta) {
            const std::string paginas = Imprime(ImprimeNotaSaidaDastrel, {62101});
            EXPECT_EQ(janela_->RDprint.PortaComunicacao, c.porta);
            EXPECT_FALSE(paginas.empty());
            EXPECT_EQ(Estado({62101}), "I 1101;");
        } else {
            EXPECT_THROW(Imprime(ImprimeNotaSaidaDastrel, {62101}), ui::EAbort);
            EXPECT_EQ(Mensagens("Não há cadastro de porta para impressão para o tipo de faturamento."), 1);
            EXPECT_FALSE(std::filesystem::exists(saida_));
            EXPECT_EQ(Estado({62101}), "A 1101;");
        }
    }
}

// A company without a series stops the run before its invoice's job opens: the invoices before it
// stay printed and written, it and the ones after it leave no sheet.
TEST_F(DastrelTest, AMissingSeriesStopsBeforeTheInvoicePrints) {
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 621 WHERE SEQUENCIAL_NOTA_SAIDA = 62102");
    Executa("UPDATE MERIX_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 621");
    std::string paginas;
    EXPECT_THROW(paginas = Imprime(ImprimeNotaSaidaDastrel, {62101, 62102, 62103}), ui::EAbort);
    EXPECT_EQ(Mensagens("para a empresa 621."), 1);
    EXPECT_EQ(Estado({62101, 62102, 62103}), "I 1101;A 1102;A 1103;");
    const std::vector<std::string> folhas = Paginas(LeArquivo(saida_));
    ASSERT_EQ(folhas.size(), 1u);
    EXPECT_NE(folhas[0].find("001101"), std::string::npos);
}

// The chemicals form's observations: an observation of the special ICMS regime prints only for a
// client under it; the others for every client of the state.
TEST_F(DastrelTest, ChemicalsFormObservationsFollowTheClientsRegime) {
    Executa("INSERT INTO MERIX_VEN.ITEM_GRUPO_ICMS (CODIGO_GRUPO_ICMS, UF, SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACAO, "
            "DESTINO, SEQUENCIAL_GRUPO_ICMS, REGIME_RICMS_DECRETO_49113) "
            "VALUES (35, 'SP', 1, 'REGIME ESPECIAL DO DECRETO 49113', 35, 34, 1)");
    for (int regime : {0, 1}) {
        SCOPED_TRACE("client regime " + std::to_string(regime));
        Executa("UPDATE MERIX_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = " + std::to_string(regime) +
                " WHERE CODIGO_CLIENTE = 501");
        const std::string pagina = Imprime(ImprimeNotaSaidaDastrel, {62001});
        EXPECT_NE(pagina.find("ICMS DIFERIDO CONFORME ARTIGO 12"), std::string::npos);
        EXPECT_EQ(pagina.find("REGIME ESPECIAL DO DECRETO 49113") != std::string::npos, regime == 1);
    }
}

// An error in the third invoice: the first two stay printed and written, the third's job is closed
// without its pages and the error reaches the caller.
TEST_F(DastrelTest, AnErrorInTheThirdInvoiceKeepsTheFirstTwo) {
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1104 WHERE SEQUENCIAL_NOTA_SAIDA = 62102");
    Executa("DROP TABLE MERIX_PCP.CONTRATO");  // the foreign invoice's contract cannot be read
    EXPECT_ANY_THROW(Imprime(ImprimeNotaSaidaDastrel, {62101, 62102, 62103}));
    EXPECT_EQ(Estado({62101, 62103, 62102}), "I 1101;I 1103;A 1104;");
    const std::vector<std::string> folhas = Paginas(LeArquivo(saida_));
    ASSERT_EQ(folhas.size(), 4u);  // one sheet, then the long invoice's three
    EXPECT_EQ(folhas.back().find("001104"), std::string::npos);
    EXPECT_FALSE(janela_->RDprint.Aberto());
}

// Company 6 prints on its own form: a selection of company 6 is handed over and the call ends
// normally; a selection mixing it with other companies is refused before anything prints.
TEST_F(DastrelTest, CompanySixIsHandedOverAndNeverMixed) {
    const std::string quimica = Imprime(ImprimeNotaSaidaDastrel, {62001});
    EXPECT_NE(quimica.find("Data Vencimento: 17/04/2024 / 01/05/2024"), std::string::npos);
    EXPECT_EQ(Estado({62001}), "I 1001;");

    try {
        Imprime(ImprimeNotaSaidaDastrel, {62002, 62101, 62201});
        FAIL() << "a mixed selection printed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("empresa 6"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("620 e 621"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(saida_));
    EXPECT_EQ(Estado({62002, 62101, 62201}), "A 1002;A 1101;A 1201;");
}

// The CP form: a cancelled printer set-up prints and writes nothing and ends the run; an invoice of
// kind "NS"/99 prints the issuer's new registration and address instead of the reference prices.
TEST_F(DastrelTest, CpFormSetUpAndNewAddressLines) {
    print::TRDprint::SetSetupHook([](print::TRDprint&) { return false; });
    EXPECT_THROW(Imprime(ImprimeNotaSaidaDastrelCP, {62201, 62202}), ui::EAbort);
    EXPECT_FALSE(std::filesystem::exists(saida_));
    EXPECT_EQ(Estado({62201, 62202}), "A 1201;A 1202;");

    print::TRDprint::SetSetupHook([](print::TRDprint&) { return true; });
    const std::string pagina = Paginas(Imprime(ImprimeNotaSaidaDastrelCP, {62201})).at(0);
    EXPECT_NE(pagina.find("NOVA INSCRIÇÃO ESTADUAL: "), std::string::npos);
    EXPECT_NE(pagina.find("NOVO ENDEREÇO: "), std::string::npos);
    EXPECT_EQ(pagina.find("Pauta Fiscal"), std::string::npos);
}

}  // namespace
