// The return forms of Seqantoe and Brivonel: golden pages, the sheets the item lines take, the
// numbering of Brivonel's returns with the stamp on their lots, and its set-up refusal.
// ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "DevolucaoTestSupport.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Brivonel.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Seqantoe.h"

using namespace devolucao_teste;
using nota_teste::LeArquivo;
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
    // The ICMS observation of the demo products' group on (the demo's) or off.
    void ObservacaoIcms(bool com) {
        if (!com) Executa("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL WHERE SEQUENCIAL_GRUPO_ICMS = 34");
    }
};

// ---------------------------------------------------------------------------------------------
// Golden pages: the two demo returns of each form, and the thirty-item return on both.

struct CasoGolden {
    const char* arquivo;
    const FormaDevolucao* forma;
    std::vector<long long> chaves;
    const char* estado;     // "SITUACAO NUMERO_NOTA_ENTRADA;" of each return after the print
    const char* sequencia;  // the company's form counter after it
    const char* lotes;      // DOCUMENTO of the first return's lots after it
};
void PrintTo(const CasoGolden& c, std::ostream* os) { *os << c.arquivo; }

class FolhasDevolucaoGolden : public FolhasDevolucaoTest, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(FolhasDevolucaoGolden, PrintsTheFormAndWritesBack) {
    const CasoGolden& c = GetParam();
    const std::string paginas = ImprimeDevolucao(c.forma->layout, c.chaves);
    const std::string arquivo = PastaGoldenDevolucao() + "/" + c.arquivo + ".txt";
    if (std::getenv("ERP_UPDATE_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << paginas;
    EXPECT_EQ(paginas, LeArquivo(arquivo)) << "golden page " << arquivo;
    EXPECT_EQ(EstadoDevolucoes(c.chaves), c.estado);
    EXPECT_EQ(Sequencia(c.forma->empresa), c.sequencia);
    EXPECT_EQ(Lotes(c.chaves[0]), c.lotes);
}

INSTANTIATE_TEST_SUITE_P(
    FolhasDevolucao, FolhasDevolucaoGolden,
    ::testing::Values(
        // The entry invoice's number; 43002's entry invoice is cancelled: printed, not written
        // back. Seqantoe leaves the company's counter and the lots alone.
        CasoGolden{"seqantoe", &kSeqantoe, {43001, 43002}, "I 143001;A ;", "43000", "-"},
        // 43011 takes the company's next number, recorded with the stamp on its lots; 43012 was
        // printed before with 43100 and prints that number again.
        CasoGolden{"brivonel", &kBrivonel, {43011, 43012}, "I 43101;I 43100;", "43101", "43101/43101"},
        CasoGolden{"seqantoe_30", &kSeqantoe, {kTrinta}, "I 143099;", "43000", "-/-/-/-/-/-"},
        CasoGolden{"brivonel_30", &kBrivonel, {kTrinta}, "I 43101;", "43101", "43101/43101/43101/43101/43101/43101"}),
    [](const auto& info) { return std::string(info.param.arquivo); });

}  // namespace
