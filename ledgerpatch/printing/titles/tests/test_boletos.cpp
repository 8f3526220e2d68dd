// The bank slips: one page per title numbered from the first slip number, the numbers and the
// printed state written only once the printer has the job, and the forms' conditional lines.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"
#include "platform/print/Preview.h"
#include "host/print/U_Nota_Faturada_Detalhe_Impressao.h"
#include "ledgerpatch/printing/titles/U_Impressao_Boleto_Ulmerat.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Real.h"

using namespace nota_teste;

namespace {

using Boleto = void (*)(db::Query*&, print::TRDprint*&);

struct CasoBoleto {
    const char* nome;
    Boleto boleto;
};
void PrintTo(const CasoBoleto& c, std::ostream* os) { *os << c.nome; }

const CasoBoleto kBancoDoBrasil{"banco_do_brasil", ImprimeBoletosNotaSaidaBancoDoBrasil};
const CasoBoleto kBradesco{"bradesco", ImprimeBoletosNotaSaidaBradesco};
const CasoBoleto kCredinosp{"credinosp", ImprimeBoletosNotaSaidaCredinosp};
const CasoBoleto kReal{"real", ImprimeBoletosNotaSaidaReal};
const CasoBoleto kUlmerat{"ulmerat", ImprimeBoletoUlmerat};

// 11/03/2024 as a day number.
constexpr double kDataBase = 45362;

class Boletos : public NotaTest {
protected:
    void SetUp() override {
        NotaTest::SetUp();
        Empresa(80);
        detalhe_ = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>(conn_);
        detalhe_->RDprint.Destino = print::Destination::text(saida_);
    }
    void TearDown() override {
        detalhe_.reset();
        NotaTest::TearDown();
    }
    // Prints the slips of invoice 7601's titles from slip number `primeiro`; the pages as text.
    std::string Imprime(Boleto boleto, double primeiro = 12345, double dataBase = kDataBase) {
        std::filesystem::remove(saida_);
        host::PreparaBoletos(*detalhe_, {7601}, std::nullopt, primeiro, dataBase, std::nullopt);
        db::Query* dados = &detalhe_->Q_Impressao_Boleto;
        print::TRDprint* rd = &detalhe_->RDprint;
        boleto(dados, rd);
        return LeArquivo(saida_);
    }
    // "NUMERO_TITULO_BANCO SITUACAO;" of the three titles.
    std::string Titulos() {
        std::string r;
        for (int t : {76011, 76012, 76013})
            r += Valor("SELECT NVL(TO_CHAR(NUMERO_TITULO_BANCO), '-') || ' ' || NVL(SITUACAO, '-') "
                       "FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                       std::to_string(t)) +
                 ";";
        return r;
    }
    std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> detalhe_;
};

class BoletoGolden : public Boletos, public ::testing::WithParamInterface<CasoBoleto> {};

TEST_P(BoletoGolden, OnePagePerTitleNumberedFromTheFirstSlip) {
    const CasoBoleto& c = GetParam();
    const std::string paginas = Imprime(c.boleto);
    EXPECT_TRUE(ConfereGolden(paginas, PastaGolden() + "/boleto_" + c.nome + ".txt"));
    EXPECT_EQ(Paginas(paginas).size(), 3u);
    EXPECT_EQ(Titulos(), "12345 I;12346 I;12347 I;");
}

INSTANTIATE_TEST_SUITE_P(Formularios, BoletoGolden, ::testing::Values(kBancoDoBrasil, kBradesco, kCredinosp, kReal, kUlmerat),
                         [](const ::testing::TestParamInfo<CasoBoleto>& i) { return std::string(i.param.nome); });

TEST_F(Boletos, SlipNumberPrintsWithThousandsSeparators) {
    const auto paginas = Paginas(Imprime(ImprimeBoletosNotaSaidaBancoDoBrasil));
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(Linha(paginas[0], 8), " 12.345");
    EXPECT_EQ(Linha(paginas[2], 8), " 12.347");
    // The dollar-indexed title: 100 at 4,9735, right-aligned to end before column 81.
    EXPECT_EQ(Linha(paginas[2], 6).size(), 80u);
    EXPECT_EQ(Linha(paginas[2], 6).substr(74), "497,35");
}

// The fee line is for a slip below the charging kind's minimum only (the first title is 3000).
TEST_F(Boletos, BradescoFeeOnlyBelowTheMinimum) {
    const struct {
        const char* minimo;
        bool taxa;
    } casos[] = {{"2999.99", false}, {"3000", false}, {"3000.01", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.minimo);
        Executa(std::string("UPDATE MERIX_FIN.ESPECIE_COBRANCA SET VALOR_MINIMO_BOLETO = ") + c.minimo +
                " WHERE ID_ESPECIE_COBRANCA = 2");
        Executa("UPDATE MERIX_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
        const auto paginas = Paginas(Imprime(ImprimeBoletosNotaSaidaBradesco));
        ASSERT_FALSE(paginas.empty());
        EXPECT_EQ(Linha(paginas[0], 13), c.taxa ? "Taxa Adicional: 3,50" : "");
    }
}

// A cooperative's slips carry the invoices of the title's observation rows, joined by "/" and cut
// after 166 characters; without a cooperative no note and no observation query.
TEST_F(Boletos, InvoiceNoteOnCooperativeSlips) {
    for (int k = 3; k <= 4; ++k)
        Executa("INSERT INTO MERIX_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2) VALUES (" +
                std::to_string(k) + ", 76011, '" + std::to_string(k) + "', RPAD('" + std::to_string(47590 + k) +
                "', 60, 'X'))");
    const std::string nota = "Nota Fiscal: 47601/47588/47593" + std::string(55, 'X') + "/47594" + std::string(55, 'X');
    const struct {
        const char* cooperativa;
        std::string l1, l2;
    } casos[] = {{"0", "", ""}, {"NULL", "", ""}, {"12", nota.substr(0, 55), nota.substr(55, 111)}};
    for (const CasoBoleto* b : {&kCredinosp, &kReal}) {
        const int linha = b == &kCredinosp ? 15 : 12;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(b->nome) + " " + c.cooperativa);
            Executa(std::string("UPDATE MERIX.CONFIG_MERIX SET CODIGO_COOPERATIVA = ") + c.cooperativa);
            const auto paginas = Paginas(Imprime(b->boleto));
            ASSERT_FALSE(paginas.empty());
            EXPECT_EQ(Linha(paginas[0], linha), c.l1);
            EXPECT_EQ(Linha(paginas[0], linha + 1), c.l2);
        }
    }
}

// Nothing is numbered unless the slips reach the printer.
TEST_F(Boletos, ACancelledSetupOrAFailedOutputWritesNothing) {
    print::TRDprint::SetSetupHook([](print::TRDprint&) { return false; });
    EXPECT_EQ(Imprime(ImprimeBoletosNotaSaidaBancoDoBrasil), "");
    EXPECT_EQ(Titulos(), "- A;- A;- A;");
    print::TRDprint::SetSetupHook(nullptr);

    std::filesystem::create_directory(dir_ + "/pasta");
    detalhe_->RDprint.Destino = print::Destination::text(dir_ + "/pasta");
    EXPECT_THROW(Imprime(ImprimeBoletosNotaSaidaBancoDoBrasil), print::PrintError);
    EXPECT_EQ(Titulos(), "- A;- A;- A;");
}

// A preview closed unprinted numbers nothing; printed from its button, every slip is numbered.
TEST_F(Boletos, PreviewNumbersWhatItPrints) {
    for (bool imprime : {false, true}) {
        SCOPED_TRACE(imprime ? "printed" : "closed");
        RespondePrevia(imprime);
        detalhe_->RDprint.OpcoesPreview.Preview = true;
        const std::string paginas = Imprime(ImprimeBoletosNotaSaidaReal);
        print::TRDprint::SetPreviewHook(nullptr);
        EXPECT_EQ(Paginas(paginas).size(), imprime ? 3u : 0u);
        EXPECT_EQ(Titulos(), imprime ? "12345 I;12346 I;12347 I;" : "- A;- A;- A;");
    }
}

// An index-linked title without the index's value on the base date stops the run before anything
// is printed or numbered, naming the title.
TEST_F(Boletos, IndexWithoutValueOnTheBaseDateStopsTheRun) {
    try {
        Imprime(ImprimeBoletosNotaSaidaBradesco, 12345, kDataBase - 30);
        ADD_FAILURE() << "printed a slip without its value";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("47601-3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(LeArquivo(saida_), "");
    EXPECT_EQ(Titulos(), "- A;- A;- A;");
}

}  // namespace
