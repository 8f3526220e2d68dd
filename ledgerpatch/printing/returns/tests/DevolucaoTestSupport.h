#pragma once
// The demo database with its customer returns, the host's return window on it and helpers to
// print through a return layout into a text file.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"

#include "host/print/U_Devolucao_Nota_Saida.h"
#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoSormaki.h"
#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoVunda.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dastrel.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_DastrelCP.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Orvalen.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Calvimor.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Parvone.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Continuo.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Soltari.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_MurlaneNorte.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Trelbom.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Ulmerat.h"
#include "platform/print/Preview.h"

namespace devolucao_teste {

using LayoutDevolucao = void (*)(TF_Devolucao_Nota_Saida*, print::TRDprint*);

struct FormaDevolucao {
    const char* nome;
    LayoutDevolucao layout;
    int empresa;
    std::vector<long long> chaves;  // the company's two demo returns
};

inline const FormaDevolucao kSoltari{"quenvar_soltari", ImprimeNotaDevolucaoQuenvarSoltari, 4, {36001, 36002}};
inline const FormaDevolucao kDrenvik{"quenvar_drenvik", ImprimeNotaDevolucaoQuenvarDrenvik, 5, {36011, 36012}};
inline const FormaDevolucao kQuenvar{"quenvar", ImprimeNotaDevolucaoQuenvar, 362, {36021, 36022}};
inline const FormaDevolucao kSormaki{"sormaki", ImprimeNotaDevolucaoSormaki, 363, {36031, 36032}};
inline const FormaDevolucao kTrelbom{"trelbom", ImprimeNotaDevolucaoTrelbom, 360, {36041, 36042}};
inline const FormaDevolucao kVunda{"vunda", ImprimeNotaDevolucaoVunda, 361, {36051, 36052}};
inline const FormaDevolucao kNorte{"murlanenorte", ImprimeNotaDevolucaoMurlaneNorte, 364, {36061, 36062}};
inline const FormaDevolucao kUlmerat{"ulmerat", ImprimeNotaDevolucaoUlmerat, 365, {36071, 36072}};
inline const FormaDevolucao kParvone{"quenvar_parvone", ImprimeNotaDevolucaoQuenvarParvone, 366, {36081, 36082}};
inline const FormaDevolucao kCalvimor{"quenvar_calvimor", ImprimeNotaDevolucaoQuenvarCalvimor, 367, {36091, 36092}};
inline const FormaDevolucao kDastrel{"dastrel", ImprimeNotaDevolucaoDastrel, 368, {36101, 36102}};
// Company 6's returns print on the Quimica form through the Dastrel export.
inline const FormaDevolucao kQuimica{"dastrel_quimica", ImprimeNotaDevolucaoDastrel, 6, {36111, 36112}};
inline const FormaDevolucao kDastrelCP{"dastrelcp", ImprimeNotaDevolucaoDastrelCP, 369, {36121, 36122}};
// The Orvalen form prints the Dastrel company's returns in the demo (no hand-over).
inline const FormaDevolucao kOrvalen{"orvalen", ImprimeNotaDevolucaoOrvalen, 368, {36101, 36102}};
// The head office's return behind six sold invoices, with 30 items.
constexpr long long kLonga = 36099;

inline std::string PastaGoldenDevolucao() {
    return golden_teste::PastaGolden("ledgerpatch/printing/returns/tests", __FILE__);
}

// A golden case of a return form: its golden file, the returns it prints and what the print
// leaves in the database.
struct CasoGolden {
    const char* arquivo;
    const FormaDevolucao* forma;
    std::vector<long long> chaves;
    const char* estado;           // "SITUACAO NUMERO_NOTA_ENTRADA;" of each return after the print
    const char* sequencia;        // the company's form counter after it
    const char* lotes = nullptr;  // DOCUMENTO of the first return's lots after it (forms that stamp lots)
};
inline void PrintTo(const CasoGolden& c, std::ostream* os) { *os << c.arquivo; }
// The case's test name: its golden file.
inline std::string NomeCasoGolden(const ::testing::TestParamInfo<CasoGolden>& i) { return i.param.arquivo; }

class DevolucaoTest : public nota_teste::NotaTest {
protected:
    void SetUp() override {
        NotaTest::SetUp();
        janelaDevolucao_ = std::make_unique<TF_Devolucao_Nota_Saida>(conn_);
        janelaDevolucao_->RDprint1.Destino = print::Destination::text(saida_);
    }
    void TearDown() override {
        print::TRDprint::SetPreviewHook(nullptr);
        janelaDevolucao_.reset();
        NotaTest::TearDown();
    }

    // Prints the returns through the layout; the pages as text ("" when none were sent), the
    // server's entry time (which runs on from 10:30 while a test runs) read as 10:30:00.
    std::string ImprimeDevolucao(LayoutDevolucao layout, const std::vector<long long>& chaves,
                                 double propriedade = 0) {
        std::filesystem::remove(saida_);
        host::PreparaDevolucao(*janelaDevolucao_, chaves, propriedade, false);
        layout(janelaDevolucao_.get(), &janelaDevolucao_->RDprint1);
        return Paginas();
    }
    std::string Paginas() const {
        return nota_teste::SemHora(nota_teste::LeArquivo(saida_));
    }
    // A layout that shows its preview first: the clerk presses its print button.
    static void ImprimePrevia() { nota_teste::RespondePrevia(true); }
    // The same, a silent abort caught: true when the layout stopped that way.
    bool ImprimeAteParar(LayoutDevolucao layout, const std::vector<long long>& chaves) {
        try {
            ImprimeDevolucao(layout, chaves);
        } catch (const ui::EAbort&) {
            return true;
        }
        return false;
    }

    // The pages printed against the golden file `arquivo` (rewritten by `./run golden`).
    ::testing::AssertionResult ComparaGolden(const std::string& arquivo) const {
        return golden_teste::ConfereGolden(Paginas(), PastaGoldenDevolucao() + "/" + arquivo + ".txt");
    }
    // "SITUACAO NUMERO_NOTA_ENTRADA;" of each return, in key order.
    std::string EstadoDevolucoes(const std::vector<long long>& chaves) {
        std::string r;
        for (long long k : chaves)
            r += Valor("SELECT SITUACAO || ' ' || NUMERO_NOTA_ENTRADA FROM MERIX_VEN.DEVOLUCAO_CLIENTE "
                       "WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(k)) + ";";
        return r;
    }
    std::string Sequencia(int empresa) {
        return Valor("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }

    // The return's items replaced by `n` products of value 10 and its entry invoice's observation
    // by `observacao`, its sold invoices' discounts removed.
    void Itens(long long devolucao, int n, const std::string& observacao = {}) {
        const std::string k = std::to_string(devolucao);
        const std::string notas = "SELECT ID_DEVOLUCAO_CLIENTE_NOTA FROM MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA "
                                  "WHERE ID_DEVOLUCAO_CLIENTE = " + k;
        Executa("DELETE FROM MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_NOTA IN (" + notas + ")");
        Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT SEQUENCIAL_NOTA_SAIDA "
                "FROM MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = " + k + ")");
        const std::string nota = Valor("SELECT MIN(ID_DEVOLUCAO_CLIENTE_NOTA) FROM MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA "
                                       "WHERE ID_DEVOLUCAO_CLIENTE = " + k);
        for (int i = 1; i <= n; ++i)
            Executa("INSERT INTO MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO) VALUES (" +
                    std::to_string(devolucao * 100 + i) + ", " + nota + ", 1, 1, 10, 1)");
        Executa("UPDATE MERIX_MAT.NOTA_ENTRADA SET OBSERVACOES = " +
                (observacao.empty() ? std::string("NULL") : "'" + observacao + "'") +
                " WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA FROM MERIX_VEN.DEVOLUCAO_CLIENTE "
                "WHERE ID_DEVOLUCAO_CLIENTE = " + k + ")");
    }

    // A numbering case: controla_formulario, the return's SITUACAO and NUMERO_NOTA_ENTRADA (as
    // "'A', NULL"), its entry invoice's SITUACAO (the entry key is the return's plus 100) and the
    // company's counter ("" no row).
    void Numeracao(long long devolucao, int empresa, int controla, const std::string& estado,
                   const std::string& entrada, const std::string& contador) {
        const std::string e = std::to_string(empresa);
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(controla));
        const auto virgula = estado.find(',');
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = " + estado.substr(0, virgula) +
                ", NUMERO_NOTA_ENTRADA = " + estado.substr(virgula + 1) +
                " WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(devolucao));
        Executa("UPDATE MERIX_MAT.NOTA_ENTRADA SET SITUACAO = '" + entrada +
                "' WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(devolucao + 100));
        Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " + e);
        if (!contador.empty())
            Executa("INSERT INTO MERIX_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (" + e + ", " +
                    contador + ")");
    }

    std::unique_ptr<TF_Devolucao_Nota_Saida> janelaDevolucao_;
};

// (row, column) of the first occurrence of a text on a page, from 1; (0, 0) when absent.
inline std::pair<int, int> Onde(const std::string& pagina, const std::string& texto) {
    std::istringstream in(pagina);
    std::string l;
    for (int i = 1; std::getline(in, l); ++i)
        if (auto c = l.find(texto); c != std::string::npos) return {i, int(c) + 1};
    return {0, 0};
}

}  // namespace devolucao_teste
