// Placement rules of the layouts that the golden pages do not reach: where the body observation
// starts after the items, the receivables wrapping on the Sormaki form, and the observation area
// of the Murlane form.
#include "NotaTestSupport.h"
#include "host/print/ListaChaves.h"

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
    Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) VALUES (30013, 3001, NULL, 0)");
    Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) VALUES (30014, 3001, NULL, 0)");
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
    Executa("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + longa + "'");
    std::string texto = Imprime(ImprimeNotaSaidaMurlane, {1001});
    EXPECT_EQ(LinhaCom(texto, "LINHA 1 "), 53);
    EXPECT_EQ(LinhaCom(texto, "LINHA 4 "), 56);
    EXPECT_EQ(LinhaCom(texto, "LINHA 5 "), 0) << "lines past row 56 are dropped";
}

// ---------------------------------------------------------------------------------------------
// The host window's statements the layouts read.

// The window keeps the current company's parameters open before the layout runs: the seal
// line of a company that uses fiscal seals is on the first invoice already.
TEST_F(NotaTest, SealLineOnTheFirstInvoice) {
    Empresa(1);
    Executa("UPDATE MERIX_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF' || SEQUENCIAL_NOTA_SAIDA WHERE CODIGO_EMPRESA = 1");
    for (auto [layout, linha] : {std::pair<Layout, int>{ImprimeNotaSaidaMurlane, 16},
                                 std::pair<Layout, int>{ImprimeNotaSaidaMurlaneNorte, 15}}) {
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE CODIGO_EMPRESA = 1");
        auto paginas = Paginas(Imprime(layout, {1001, 1002}));
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_EQ(Linha(paginas[0], linha), "         ESTA NF ACOMPANHA SELO FISCAL N. SF1001");
        EXPECT_EQ(Linha(paginas[1], linha), "         ESTA NF ACOMPANHA SELO FISCAL N. SF1002");
    }
}

// The SUFRAMA discount row is printed only for an order category that validates SUFRAMA and a
// client whose registration is valid on the issue date.
TEST_F(NotaTest, SuframaDiscountFollowsTheCategory) {
    Empresa(30);
    Executa("UPDATE MERIX_FIN.CLIENTE SET SUFRAMA = '200100300', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2030', "
            "'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 501");
    Executa("INSERT INTO MERIX_MAT.DESCONTO_NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, TIPO_DESCONTO, PERCENTUAL, VALOR) "
            "VALUES (3001, 'SF', 7, 406)");
    struct {
        int validaCategoria;
        const char* validade;
        bool impressa;
    } casos[] = {{0, "31/12/2030", false}, {1, "31/12/2030", true}, {1, "01/01/2020", false}};
    for (const auto& c : casos) {
        Executa("UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = " + std::to_string(c.validaCategoria));
        Executa(std::string("UPDATE MERIX_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TO_DATE('") + c.validade +
                "', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 501");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 3001");
        const std::string texto = Imprime(ImprimeNotaSaidaSormaki, {3001});
        const int linha = LinhaCom(texto, "Desconto Referente ICMS Suframa");
        EXPECT_EQ(linha != 0, c.impressa) << c.validaCategoria << " " << c.validade;
        if (linha) {
            EXPECT_EQ(Linha(texto, linha).substr(134), "    406,00");
        }
    }
}

// The shipment's dealer count is the orders whose sales agent has commission type 3, whatever
// the clients' kinds.
TEST_F(NotaTest, DealerCountIsOfAgentsWithCommissionType3) {
    struct {
        const char* sql;
        double quantidade;
    } casos[] = {
        {"UPDATE MERIX_FIN.TIPO_CLIENTE SET MARCHANT = 1", 0},
        {"UPDATE MERIX_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 3", 3},  // orders 1001, 3001, 4001 ride on 9001
        {"UPDATE MERIX_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 2", 0},
    };
    for (const auto& c : casos) {
        Executa(c.sql);
        host::PreparaNotaFaturada(*janela_, {1001}, 0, false);
        EXPECT_EQ(janela_->Q_VerificaMarchant.FieldByName("quantidade").AsFloat(), c.quantidade) << c.sql;
    }
}

// A key list replaces its key's numbers with the ones given, in their order, at any length (it is
// written a few statements of many numbers at a time), and leaves the other keys' numbers.
TEST_F(NotaTest, KeyListReplacesItsNumbersInOrderAtAnyLength) {
    host::GravaListaChaves(*conn_, 7, {42, 43});
    for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(3), host::kMaxNumerosPorInsercao,
                          host::kMaxNumerosPorInsercao + 1, std::size_t(200), std::size_t(5)}) {
        std::vector<long long> numeros;
        for (std::size_t i = 0; i < n; ++i) numeros.push_back(900000 - 7 * (long long)(i * i % 97) - (long long)i);
        host::GravaListaChaves(*conn_, 5, numeros);
        std::vector<long long> lidos;
        auto cur = conn_->execute("SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 5 ORDER BY ROWID");
        while (cur->next()) lidos.push_back(cur->value(0).asInt());
        EXPECT_EQ(lidos, numeros) << n << " numbers";
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MERIX.CLAUSULA_IN WHERE CHAVE = 7"), "2");
}

// The session's company parameters are read for a batch, not for every invoice; a host step
// between invoices that leaves another company's row in the window's parameters does not have
// it taken for the next invoice's totals.
TEST_F(NotaTest, BatchKeepsItsCompanysParametersWhateverIsLeftBetweenInvoices) {
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 1");
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 30");
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET FRETE = 37.5 WHERE SEQUENCIAL_NOTA_SAIDA IN (1001, 1002)");
    auto imprime = [&](bool outraEmpresaEntreNotas) {
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA IN (1001, 1002)");
        janela_->AoTerminarNota = [&, outraEmpresaEntreNotas] {
            if (outraEmpresaEntreNotas) {
                janela_->Q_Parametros.Close();
                janela_->Q_Parametros.ParamByName("CODIGO_EMPRESA").AsInteger(30);
                janela_->Q_Parametros.Open();
            }
            return true;
        };
        const std::vector<std::string> paginas = Paginas(Imprime(ImprimeNotaSaidaMurlane, {1001, 1002}, 5000));
        janela_->AoTerminarNota = nullptr;
        return paginas;
    };
    const std::vector<std::string> lote = imprime(false), comOutra = imprime(true);
    ASSERT_EQ(lote.size(), 2u);
    ASSERT_EQ(comOutra.size(), 2u);
    EXPECT_EQ(comOutra[1], lote[1]);
    // The company's setting does reach that page: printing the freight there changes it.
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    const std::vector<std::string> comFrete = imprime(false);
    ASSERT_EQ(comFrete.size(), 2u);
    EXPECT_NE(comFrete[1], lote[1]);
}

}  // namespace
