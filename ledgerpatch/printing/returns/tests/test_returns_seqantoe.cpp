// The return forms of Seqantoe and Brivonel: golden pages, the sheets the item lines take, the
// numbering of Brivonel's returns with the stamp on their lots, and its set-up refusal.
// A changed page is rewritten only by `./run golden TEST-REGEX`, which shows its difference first.
#include "DevolucaoTestSupport.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Brivonel.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Seqantoe.h"

using namespace devolucao_teste;
using nota_teste::Linha;

namespace {

inline const FormaDevolucao kSeqantoe{"seqantoe", ImprimeNotaDevolucaoSeqantoe, 430, {43001, 43002}};
inline const FormaDevolucao kBrivonel{"brivonel", ImprimeNotaDevolucaoBrivonel, 431, {43011, 43012}};
// Thirty items over two sold invoices.
constexpr long long kTrinta = 43099;

class FolhasDevolucaoTest : public DevolucaoTest {
protected:
    // DOCUMENTO of the stock movements of the return's lots, "/"-joined in key order.
    std::string Lotes(long long devolucao) {
        auto cur = conn_->execute(
            "SELECT C.DOCUMENTO FROM MERIX_VEN.CONTA_CORRENTE_PRODUTO C, MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE L, "
            "MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM I, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA N "
            "WHERE C.SEQUENCIAL_CONTA_CORRENTE = L.SEQUENCIAL_CONTA_CORRENTE "
            "AND L.ID_DEVOLUCAO_CLIENTE_ITEM = I.ID_DEVOLUCAO_CLIENTE_ITEM "
            "AND I.ID_DEVOLUCAO_CLIENTE_NOTA = N.ID_DEVOLUCAO_CLIENTE_NOTA "
            "AND N.ID_DEVOLUCAO_CLIENTE = " + std::to_string(devolucao) + " ORDER BY C.SEQUENCIAL_CONTA_CORRENTE");
        std::string r;
        while (cur->next()) {
            const db::Value v = cur->value(0);
            r += (r.empty() ? "" : "/") + (v.isNull() ? std::string("-") : db::formatNumber(v.asFloat()));
        }
        return r;
    }
    // The return's items replaced by `n` rows of one product (of value 10 each, lots kept off).
    void Produtos(long long devolucao, int n, int produto) {
        const std::string k = std::to_string(devolucao);
        const std::string nota = Valor("SELECT MIN(ID_DEVOLUCAO_CLIENTE_NOTA) FROM MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA "
                                       "WHERE ID_DEVOLUCAO_CLIENTE = " + k);
        Executa("DELETE FROM MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_NOTA IN (SELECT "
                "ID_DEVOLUCAO_CLIENTE_NOTA FROM MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = " + k + ")");
        Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                "SEQUENCIAL_PRODUTO, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, VALOR_UNITARIO) SELECT 43990 + "
                "SEQUENCIAL_NOTA_SAIDA - 43200, SEQUENCIAL_NOTA_SAIDA, 9, " + std::to_string(produto) +
                ", '000', 1, 10 FROM MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE_NOTA = " + nota +
                " AND NOT EXISTS (SELECT 1 FROM MERIX_MAT.ITEM_NOTA_SAIDA I WHERE I.SEQUENCIAL_NOTA_SAIDA = "
                "DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA AND I.SEQUENCIAL_PRODUTO = " + std::to_string(produto) + ")");
        for (int i = 1; i <= n; ++i)
            Executa("INSERT INTO MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO) VALUES (" +
                    std::to_string(devolucao * 100 + i) + ", " + nota + ", " + std::to_string(produto) + ", 1, 10, 1)");
    }
    // The demo products' ICMS group with an observation or without.
    void ObservacaoIcms(bool com) {
        Executa(std::string("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = ") +
                (com ? "'ICMS DIFERIDO CONFORME ARTIGO 12'" : "NULL") + " WHERE SEQUENCIAL_GRUPO_ICMS = 34");
    }
};

// ---------------------------------------------------------------------------------------------
// Golden pages: the two demo returns of each form, and the thirty-item return on both.

class FolhasDevolucaoGolden : public FolhasDevolucaoTest, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(FolhasDevolucaoGolden, PrintsTheFormAndWritesBack) {
    const CasoGolden& c = GetParam();
    ImprimeDevolucao(c.forma->layout, c.chaves);
    EXPECT_TRUE(ComparaGolden(c.arquivo));
    EXPECT_EQ(EstadoDevolucoes(c.chaves), c.estado);
    EXPECT_EQ(Sequencia(c.forma->empresa), c.sequencia);
    EXPECT_EQ(Lotes(c.chaves[0]), c.lotes);
}

INSTANTIATE_TEST_SUITE_P(
    FolhasDevolucao, FolhasDevolucaoGolden,
    ::testing::Values(
        // The entry invoice's number; 43002's entry invoice is cancelled: printed, not written
        // back. Seqantoe leaves the company's counter and the lots alone.
        CasoGolden{"seqantoe", &kSeqantoe, {43001, 43002}, "I 43001;A ;", "43000", "-"},
        // 43011 takes the company's next number, recorded with the stamp on its lots; 43012 was
        // printed before with 43100 and prints that number again.
        CasoGolden{"brivonel", &kBrivonel, {43011, 43012}, "I 43101;I 43100;", "43101", "43101/43101"},
        CasoGolden{"seqantoe_30", &kSeqantoe, {kTrinta}, "I 43199;", "43000", "-/-/-/-/-/-"},
        CasoGolden{"brivonel_30", &kBrivonel, {kTrinta}, "I 43101;", "43101", "43101/43101/43101/43101/43101/43101"}),
    NomeCasoGolden);

// ---------------------------------------------------------------------------------------------
// Sheets: a row that does not fit its sheet carries over with all its lines, whatever a count of
// the rows alone would have planned (Seqantoe 18 lines, then 17 after the carried amount;
// Brivonel 15, then 14).

// Where the carry lines stand on each page, and the product lines printed over all pages.
struct Folhas {
    std::vector<std::pair<int, int>> saidas, entradas;  // (row, column) per page, (0, 0) when none
    int produtos = 0;
};
Folhas LeFolhas(const std::string& paginas, const std::string& codigo) {
    Folhas f;
    for (const std::string& p : nota_teste::Paginas(paginas)) {
        f.saidas.push_back(Onde(p, "A TRANSPORTAR...."));
        f.entradas.push_back(Onde(p, "DE TRANSPORTE ....."));
        std::istringstream in(p);
        for (std::string l; std::getline(in, l);) f.produtos += l.find(" " + codigo + " ") != std::string::npos;
    }
    return f;
}

TEST_F(FolhasDevolucaoTest, ARowThatDoesNotFitCarriesOverWithAllItsLines) {
    using P = std::pair<int, int>;
    const P nenhuma{0, 0};
    struct Caso {
        const char* nome;
        const FormaDevolucao* forma;
        int produto;  // 2: no product note; 43001: a note of two lines (Brivonel)
        bool icms;    // the products' ICMS observation (Seqantoe: a line under each item)
        int itens;
        std::vector<P> saidas, entradas;  // per page
    } casos[] = {
        {"18 lines fill a sheet", &kSeqantoe, 2, false, 18, {nenhuma}, {nenhuma}},
        {"the 19th opens the next", &kSeqantoe, 2, false, 19, {{39, 28}, nenhuma}, {nenhuma, {21, 10}}},
        {"18 and 17", &kSeqantoe, 2, false, 35, {{39, 28}, nenhuma}, {nenhuma, {21, 10}}},
        {"the 36th needs a third sheet", &kSeqantoe, 2, false, 36, {{39, 28}, {39, 28}, nenhuma},
         {nenhuma, {21, 10}, {21, 10}}},
        {"observations count", &kSeqantoe, 2, true, 9, {nenhuma}, {nenhuma}},
        {"an item and its observation move together", &kSeqantoe, 2, true, 10, {{39, 28}, nenhuma},
         {nenhuma, {21, 10}}},
        // Products, one empty line and the sold invoices' list: 13 + 2 lines fill a sheet.
        {"15 lines fill a sheet", &kBrivonel, 2, false, 13, {nenhuma}, {nenhuma}},
        {"the list moves to the next", &kBrivonel, 2, false, 14, {{36, 28}, nenhuma}, {nenhuma, {22, 1}}},
        // A product with its two-line note takes three lines.
        {"notes count as printed", &kBrivonel, 43001, false, 4, {nenhuma}, {nenhuma}},
        {"a product moves with its note", &kBrivonel, 43001, false, 5, {{37, 28}, nenhuma}, {nenhuma, {22, 1}}},
        {"14 lines after the carried amount", &kBrivonel, 43001, false, 10, {{37, 28}, {35, 28}, nenhuma},
         {nenhuma, {22, 1}, {22, 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const long long k = c.forma->chaves[0];
        ObservacaoIcms(c.icms);
        Produtos(k, c.itens, c.produto);
        const std::string codigo = Valor("SELECT CODIGO_PRODUTO FROM MERIX_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = " +
                                         std::to_string(c.produto));
        const Folhas f = LeFolhas(ImprimeDevolucao(c.forma->layout, {k}), codigo);
        EXPECT_EQ(f.saidas, c.saidas);
        EXPECT_EQ(f.entradas, c.entradas);
        EXPECT_EQ(f.produtos, c.itens) << "every item printed once";
    }
}

TEST_F(FolhasDevolucaoTest, TheIcmsRatePrintsWithItsSignAndAloneWithoutARate) {
    // The demo's ICMS group has no rate: "%" alone (the goldens); with 12: "12%".
    Executa("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA = 12 WHERE SEQUENCIAL_GRUPO_ICMS = 34");
    const std::string seqantoe = nota_teste::Paginas(ImprimeDevolucao(kSeqantoe.layout, {43001})).at(0);
    EXPECT_EQ(Linha(seqantoe, 21).substr(131, 5), "  12%") << "right-aligned to 5 at column 132";
    const std::string brivonel = nota_teste::Paginas(ImprimeDevolucao(kBrivonel.layout, {43011})).at(0);
    EXPECT_EQ(Linha(brivonel, 22).substr(93), "12%") << "at column 94";
}

// ---------------------------------------------------------------------------------------------
// Brivonel's numbers: drawn only for a return its write-back records, recorded with the stamp on
// its lots; the stored number otherwise, never 0.

TEST_F(FolhasDevolucaoTest, BrivonelDrawsOnlyANumberItRecordsAndStampsItsLotsWithIt) {
    struct Caso {
        const char* nome;
        int controla;
        const char* devolucao;  // the return's SITUACAO, NUMERO_NOTA_ENTRADA and TIPO_NOTA
        const char* entrada;    // the entry invoice's SITUACAO
        const char* contador;   // the company's counter before
        const char* impresso;   // the number at the foot
        const char* estado;     // the return afterwards
        const char* sequencia;  // the counter afterwards
        const char* lotes;      // DOCUMENTO of its lots afterwards
    } casos[] = {
        {"drawn", 0, "'A', NULL, 'DV'", "A", "43100", "043101", "I 43101;", "43101", "43101/43101"},
        {"six-digit rule", 0, "'A', NULL, 'DV'", "A", "1999999", "2000001", "I 2000001;", "2000001",
         "2000001/2000001"},
        {"reprint", 0, "'I', 43050, 'DV'", "A", "43100", "043050", "I 43050;", "43100", "-/-"},
        {"entry printed", 0, "'A', NULL, 'DV'", "I", "43100", "043111", "A ;", "43100", "-/-"},
        {"entry cancelled", 0, "'A', NULL, 'DV'", "C", "43100", "043111", "A ;", "43100", "-/-"},
        {"cancelled return", 0, "'C', NULL, 'DV'", "A", "43100", "043111", "C ;", "43100", "-/-"},
        {"kind T keeps its entry number", 0, "'A', NULL, 'T'", "A", "43100", "043111", "I 43111;", "43100",
         "43111/43111"},
        {"controlled forms", 1, "'A', NULL, 'DV'", "A", "43100", "043111", "I 43111;", "43100", "43111/43111"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
        const std::string d = c.devolucao;
        const auto v1 = d.find(','), v2 = d.rfind(',');
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = " + d.substr(0, v1) + ", NUMERO_NOTA_ENTRADA = " +
                d.substr(v1 + 1, v2 - v1 - 1) + ", TIPO_NOTA = " + d.substr(v2 + 1) + " WHERE ID_DEVOLUCAO_CLIENTE = 43011");
        Executa(std::string("UPDATE MERIX_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.entrada +
                "' WHERE SEQUENCIAL_NOTA_ENTRADA = 43111");
        Executa(std::string("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = ") + c.contador +
                " WHERE CODIGO_EMPRESA = 431");
        Executa("UPDATE MERIX_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = NULL WHERE SEQUENCIAL_CONTA_CORRENTE IN "
                "(43656, 43657)");
        const auto p = nota_teste::Paginas(ImprimeDevolucao(kBrivonel.layout, {43011}));
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(Linha(p[0], 61).substr(4), c.impresso);
        EXPECT_EQ(EstadoDevolucoes({43011}), c.estado);
        EXPECT_EQ(Sequencia(431), c.sequencia);
        EXPECT_EQ(Lotes(43011), c.lotes);
        EXPECT_FALSE(conn_->inTransaction()) << "no lock stays";
    }
}

TEST_F(FolhasDevolucaoTest, AFailedWriteBackNamesTheReturnAndKeepsTheOnesBefore) {
    // The second return's number may not be stamped on its lots: its whole write-back is undone.
    Executa("CREATE TABLE MERIX_VEN.NOTAS_ACEITAS (NOTA NUMBER(10) PRIMARY KEY)");
    Executa("INSERT INTO MERIX_VEN.NOTAS_ACEITAS (NOTA) VALUES (43101)");
    Executa("ALTER TABLE MERIX_VEN.CONTA_CORRENTE_PRODUTO ADD CONSTRAINT FK_NOTAS_ACEITAS FOREIGN KEY (DOCUMENTO) "
            "REFERENCES MERIX_VEN.NOTAS_ACEITAS (NOTA)");
    std::string erro;
    try {
        ImprimeDevolucao(kBrivonel.layout, {43011, kTrinta});
    } catch (const std::runtime_error& e) {
        erro = e.what();
    }
    EXPECT_NE(erro.find("A devolução 43099 (nota 43102) não foi gravada"), std::string::npos) << erro;
    EXPECT_EQ(nota_teste::Paginas(Paginas()).size(), 1u) << "only the first return's sheet";
    EXPECT_EQ(EstadoDevolucoes({43011, kTrinta}), "I 43101;A ;");
    EXPECT_EQ(Sequencia(431), "43101");
    EXPECT_EQ(Lotes(43011), "43101/43101");
    EXPECT_EQ(Lotes(kTrinta), "-/-/-/-/-/-");
    EXPECT_FALSE(conn_->inTransaction()) << "no lock stays";
}

TEST_F(FolhasDevolucaoTest, ACancelledSetUpEndsBrivonelsRunBeforeAnyNumber) {
    print::TRDprint::SetSetupHook([](print::TRDprint&) { return false; });
    EXPECT_TRUE(ImprimeAteParar(kBrivonel.layout, {43011}));
    EXPECT_EQ(Paginas(), "");
    EXPECT_EQ(EstadoDevolucoes({43011}), "A ;");
    EXPECT_EQ(Sequencia(431), "43100");
    EXPECT_FALSE(conn_->inTransaction());
    // Seqantoe's form has no set-up dialog.
    EXPECT_EQ(nota_teste::Paginas(ImprimeDevolucao(kSeqantoe.layout, {43001})).size(), 1u);
}

}  // namespace
