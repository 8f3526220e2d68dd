// Each layout prints its company's two demo invoices, drawing the form numbers; the pages must
// match the expected form text and the invoices be written back with consecutive numbers.
// A changed page is rewritten only by `./run golden TEST-REGEX`, which shows its difference first.
#include "NotaTestSupport.h"

using namespace nota_teste;

namespace {

struct CasoLayout {
    LayoutEmpresa e;
    const char* numeros;  // form numbers written back, in invoice-key order
};
void PrintTo(const CasoLayout& c, std::ostream* os) { *os << c.e.nome; }

class LayoutGolden : public NotaTest, public ::testing::WithParamInterface<CasoLayout> {};

TEST_P(LayoutGolden, PrintsTheFormAndWritesBack) {
    const CasoLayout& c = GetParam();
    Empresa(c.e.empresa);
    EXPECT_TRUE(ConfereGolden(SemHora(Imprime(c.e.layout, c.e.chaves)), PastaGolden() + "/" + c.e.nome + ".txt"));

    EXPECT_EQ(Estado(c.e.chaves), c.numeros);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutGolden,
    ::testing::Values(
        CasoLayout{kSormaki, "I 12345;I 12346;"}, CasoLayout{kMurlane, "I 4711;I 4712;"},
        CasoLayout{kNorte, "I 4711;I 4712;"}, CasoLayout{kDulvero, "I 88001;I 88002;"},
        CasoLayout{kDulveroNovo, "I 88001;I 88002;"},
        CasoLayout{kSoltari, "I 20101;I 20102;"}, CasoLayout{kDrenvik, "I 30201;I 30202;"},
        CasoLayout{kQuenvar, "I 55001;I 55002;"}, CasoLayout{kContinuo, "I 66001;I 66002;"},
        CasoLayout{kParvone, "I 77001;I 77002;"}, CasoLayout{kCalvimor, "I 99001;I 99002;"},
        CasoLayout{kOrvalen, "I 47601;I 47602;"}, CasoLayout{kTrelbom, "I 30001;I 30002;I 30003;"},
        CasoLayout{kVunda, "I 31001;I 31002;I 31003;"}, CasoLayout{kKalvoto, "I 32001;I 32002;I 32003;"},
        CasoLayout{kHovalmira, "I 33001;I 33002;"}, CasoLayout{kUlmerat, "I 34001;I 34002;I 66001;"},
        CasoLayout{kSeqanto, "I 63051;I 63052;I 63053;"}, CasoLayout{kBrivonel, "I 36001;I 36002;I 36003;"}),
    [](const ::testing::TestParamInfo<CasoLayout>& i) { return std::string(i.param.e.nome); });

}  // namespace
