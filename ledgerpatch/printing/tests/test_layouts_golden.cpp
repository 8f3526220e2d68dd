// Each layout prints its company's two demo invoices, drawing the form numbers; the pages must
// match the expected form text and the invoices be written back with consecutive numbers.
// ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "NotaTestSupport.h"
#include "ledgerpatch/printing/U_ImpressaoNotaSaidaDulveroNovo.h"
#include "ledgerpatch/printing/U_ImpressaoNotaSaidaSormaki.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Dulvero.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Murlane.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_MurlaneNorte.h"

using namespace nota_teste;

namespace {

struct CasoLayout {
    const char* nome;
    Layout layout;
    int empresa;
    std::vector<long long> chaves;
    const char* numeros;  // form numbers written back, in invoice-key order
};
void PrintTo(const CasoLayout& c, std::ostream* os) { *os << c.nome; }

class LayoutGolden : public NotaTest, public ::testing::WithParamInterface<CasoLayout> {};

TEST_P(LayoutGolden, PrintsTheFormAndWritesBack) {
    const CasoLayout& c = GetParam();
    Empresa(c.empresa);
    std::string paginas = Imprime(c.layout, c.chaves);
    std::string arquivo = PastaGolden() + "/" + c.nome + ".txt";
    if (std::getenv("ERP_UPDATE_GOLDEN")) {
        std::ofstream(arquivo, std::ios::binary) << paginas;
    }
    EXPECT_EQ(paginas, LeArquivo(arquivo)) << "golden page " << arquivo;

    std::string numeros;
    for (long long k : c.chaves) {
        std::string seq = std::to_string(k);
        numeros += Valor("SELECT SITUACAO || ' ' || NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + seq) + ";";
    }
    EXPECT_EQ(numeros, c.numeros);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutGolden,
    ::testing::Values(
        CasoLayout{"sormaki", ImprimeNotaSaidaSormaki, 30, {3001, 3002}, "I 12345;I 12346;"},
        CasoLayout{"murlane", ImprimeNotaSaidaMurlane, 1, {1001, 1002}, "I 4711;I 4712;"},
        CasoLayout{"murlanenorte", ImprimeNotaSaidaMurlaneNorte, 1, {1001, 1002}, "I 4711;I 4712;"},
        CasoLayout{"dulvero", ImprimeNotaSaidaDulvero, 40, {4001, 4002}, "I 88001;I 88002;"},
        CasoLayout{"dulveronovo", ImprimeNotaSaidaDulveroNovo, 40, {4001, 4002}, "I 88001;I 88002;"}),
    [](const ::testing::TestParamInfo<CasoLayout>& i) { return std::string(i.param.nome); });

}  // namespace
