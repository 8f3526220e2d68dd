#pragma once
// The demo database with its stand-alone invoices, the host's stand-alone invoice window on it and
// helpers to print through a stand-alone layout into a text file.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"

#include <QPushButton>

#include "host/print/U_Nota_Avulsa.h"
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaGlendorsQuillon.h"
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaSormaki.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Crovane.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Murlane.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_MurlaneNorte.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Orvalen.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Calvimor.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Continuo.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Parvone.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Soltari.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Tavrex.h"
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaDulveroNovo.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dulvero.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Hexilu.h"
#include "platform/print/Preview.h"

namespace avulsa_teste {

using LayoutAvulsa = void (*)(TF_Nota_Avulsa*, print::TRDprint*);

struct FormaAvulsa {
    const char* nome;
    LayoutAvulsa layout;
    int empresa;
    std::vector<long long> chaves;  // two small demo invoices of the company
    long long longa;                // its 30-item invoice (0: none)
};

inline const FormaAvulsa kOrvalen{"orvalen", ImprimeNotaAvulsaOrvalen, 341, {34101, 34102}, 34103};
inline const FormaAvulsa kMurlane{"murlane", ImprimeNotaAvulsaMurlane, 1, {34111, 34112}, 34113};
inline const FormaAvulsa kNorte{"murlanenorte", ImprimeNotaAvulsaMurlaneNorte, 1, {34111, 34112}, 34113};
inline const FormaAvulsa kCrovane{"crovane", ImprimeNotaAvulsaCrovane, 344, {34121, 34122}, 34123};
inline const FormaAvulsa kSormaki{"sormaki", ImprimeNotaAvulsaSormaki, 30, {34191, 34192}, 0};
inline const FormaAvulsa kQuenvar{"quenvar", ImprimeNotaAvulsaQuenvar, 51, {34131, 34132}, 0};
inline const FormaAvulsa kSoltari{"quenvar_soltari", ImprimeNotaAvulsaQuenvarSoltari, 4, {34141, 34142}, 0};
inline const FormaAvulsa kContinuo{"quenvar_continuo", ImprimeNotaAvulsaQuenvarContinuo, 60, {34171, 34172}, 34172};
inline const FormaAvulsa kParvone{"quenvar_parvone", ImprimeNotaAvulsaQuenvarParvone, 70, {34181, 34182}, 0};
inline const FormaAvulsa kCalvimor{"quenvar_calvimor", ImprimeNotaAvulsaQuenvarCalvimor, 9, {34161, 34162}, 0};
inline const FormaAvulsa kGlendors{"glendors", ImprimeNotaAvulsaGlendorsQuillon, 343, {34211, 34212}, 34213};
inline const FormaAvulsa kDrenvik{"quenvar_drenvik", ImprimeNotaAvulsaQuenvarDrenvik, 5, {34151, 34152}, 0};
inline const FormaAvulsa kTavrex{"tavrex", ImprimeNotaAvulsaTavrex, 342, {34201, 34202}, 0};
inline const FormaAvulsa kDulvero{"dulvero", ImprimeNotaAvulsaDulvero, 40, {34221, 34222}, 34223};
inline const FormaAvulsa kDulveroNovo{"dulveronovo", ImprimeNotaAvulsaDulveroNovo, 40, {34221, 34222}, 34223};

inline std::string PastaGoldenAvulsa() {
    return golden_teste::PastaGolden("ledgerpatch/printing/standalone/tests", __FILE__);
}

class AvulsaTest : public nota_teste::NotaTest {
protected:
    void SetUp() override {
        NotaTest::SetUp();
        janelaAvulsa_ = std::make_unique<TF_Nota_Avulsa>(conn_);
        janelaAvulsa_->RDprint.Destino = print::Destination::text(saida_);
    }
    void TearDown() override {
        janelaAvulsa_.reset();
        print::TRDprint::SetPreviewHook(nullptr);
        NotaTest::TearDown();
    }

    // Prints the stand-alone invoices through the layout; the pages as text ("" when none were sent).
    std::string ImprimeAvulsa(LayoutAvulsa layout, const std::vector<long long>& chaves, bool preview = false) {
        std::filesystem::remove(saida_);
        host::PreparaNotaAvulsa(*janelaAvulsa_, chaves, 0, preview);
        layout(janelaAvulsa_.get(), &janelaAvulsa_->RDprint);
        return nota_teste::LeArquivo(saida_);
    }

    // The invoice's items replaced by `n` one-line items of value 10, and nothing else in its body:
    // no body observation, no CIF line, a client without ICMS-group observations.
    void Itens(long long nota, int n) {
        const std::string k = std::to_string(nota);
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + k);
        for (int i = 1; i <= n; ++i)
            Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                    "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, "
                    "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA) VALUES (" +
                    std::to_string(nota * 1000 + i) + ", " + k + ", 1010, 'ITEM " + std::to_string(i) +
                    "', 1, 1, 10, 10, 12, '000', 'KG')");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL, TIPO_FRETE = 'F', CODIGO_CLIENTE = 3402 "
                "WHERE SEQUENCIAL_NOTA_SAIDA = " + k);
    }

    // The invoice's items replaced by `produtos` products and `servicos` services, "ITEM i " and
    // "SERV i " (a service's description `extra` characters longer), each of value `valor`.
    void ItensDuasAreas(long long nota, int produtos, int servicos, int extra = 0, double valor = 10) {
        Itens(nota, 0);
        const std::string k = std::to_string(nota);
        for (int i = 1; i <= produtos + servicos; ++i) {
            const bool servico = i > produtos;
            const std::string n = std::to_string(servico ? i - produtos : i);
            const std::string descricao = servico ? "SERV " + n + " " + std::string(std::size_t(extra), 'X') : "ITEM " + n + " ";
            Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                    "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, "
                    "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, TIPO) VALUES (" +
                    std::to_string(nota * 1000 + i) + ", " + k + ", " + (servico ? "NULL" : "1010") + ", '" +
                    descricao + "', 1, 1, " + std::to_string(valor) + ", " + std::to_string(valor) + ", 12, '000', 'KG', '" +
                    (servico ? "S" : "P") + "')");
        }
    }

    std::string Sequencia(int empresa) {
        return Valor("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }

    std::unique_ptr<TF_Nota_Avulsa> janelaAvulsa_;
};

using nota_teste::RespondePrevia;

// The rows (from 1) of a page that hold a text.
inline std::vector<int> LinhasCom(const std::string& pagina, const std::string& texto) {
    std::vector<int> linhas;
    std::istringstream in(pagina);
    std::string l;
    for (int i = 1; std::getline(in, l); ++i)
        if (l.find(texto) != std::string::npos) linhas.push_back(i);
    return linhas;
}

// The rows of a page where a text starts at a column (from 1).
inline std::vector<int> LinhasNaColuna(const std::string& pagina, const std::string& texto, int coluna) {
    std::vector<int> r;
    for (int l : LinhasCom(pagina, texto))
        if (nota_teste::Linha(pagina, l).find(texto) == std::size_t(coluna - 1)) r.push_back(l);
    return r;
}

// A two-area invoice's sheets: their count, the rows of the first sheet's carry lines (column 28)
// and of the second's carried lines (products at column 8, services at 2), and the sheet and row
// of its last item.
inline void VerificaFolhasDuasAreas(const std::vector<std::string>& p, std::size_t folhas,
                                    const std::vector<int>& aTransportar, const std::vector<int>& deTransporteProdutos,
                                    const std::vector<int>& deTransporteServicos, const char* ultimo,
                                    std::size_t folhaUltimo, int linhaUltimo) {
    ASSERT_EQ(p.size(), folhas);
    EXPECT_EQ(LinhasNaColuna(p[0], "A TRANSPORTAR", 28), aTransportar);
    if (folhas > 1) {
        EXPECT_EQ(LinhasNaColuna(p[1], "DE TRANSPORTE", 8), deTransporteProdutos);
        EXPECT_EQ(LinhasNaColuna(p[1], "DE TRANSPORTE", 2), deTransporteServicos);
    }
    EXPECT_EQ(LinhasCom(p[folhaUltimo], ultimo), std::vector<int>{linhaUltimo});
}

}  // namespace avulsa_teste
