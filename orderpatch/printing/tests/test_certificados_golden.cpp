// Each certificate export prints its company's demo loading list through the host's preparation;
// the pages must match the expected form text, and only the selected orders' lots of the
// company's inspection number carry the document. ERP_UPDATE_GOLDEN=1 rewrites the pages.
#include "CertificadoTestSupport.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioAmBrel.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioTuvrelAlimentos.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Ulmerat.h"

using namespace certificado_teste;

namespace {

struct CasoGolden {
    const char* nome;
    const char* exportacao;
    Layout layout;
    std::vector<long long> pedidos;
    const char* lotes;  // the lots stamped "C 7", in key order
};
void PrintTo(const CasoGolden& c, std::ostream* os) { *os << c.nome; }

class CertificadoGolden : public CertificadoTest, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(CertificadoGolden, PrintsTheFormAndStampsTheLots) {
    const CasoGolden& c = GetParam();
    janela_->VuzuzeDateTimeEdit3->setTexto("06:30");
    janela_->edVias->setValue(3);
    std::string paginas = Imprime(c.exportacao, c.layout, c.pedidos);
    std::string arquivo = PastaGolden() + "/" + c.nome + ".txt";
    if (std::getenv("ERP_UPDATE_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << paginas;
    EXPECT_EQ(paginas, LeArquivo(arquivo)) << "golden page " << arquivo;

    // A second session sees the stamps: the host committed them.
    auto outra = erpdb::openAsOwner(caminho_);
    std::string lotes;
    auto cur = outra->execute("SELECT ID_LOTE_ENTRADA FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'C' "
                              "AND NUMERO_DOCUMENTO = 7 ORDER BY ID_LOTE_ENTRADA");
    while (cur->next()) lotes += (lotes.empty() ? "" : ",") + cur->value(0).asString();
    EXPECT_EQ(lotes, c.lotes);
}

INSTANTIATE_TEST_SUITE_P(
    Certificados, CertificadoGolden,
    ::testing::Values(CasoGolden{"zoltre", "ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoSanitarioZoltre,
                                 {5001, 5002}, "95001101,95001102,95001201,95002101,95002102"},
                      CasoGolden{"ambrel", "ex_impressao_certificado_sanitario_ambrel",
                                 ImprimeCertificadoSanitarioAmbrel, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102"},
                      CasoGolden{"kelvasto", "ex_impressao_certificado_sanitario_kelvasto",
                                 ImprimeCertificadoSanitarioKelvasto, {5001},
                                 "95001101,95001102,95001201"},
                      CasoGolden{"tuvrel", "ex_impressao_certificado_sanitario_tuvrel_alimentos",
                                 ImprimeCertificadoSanitarioTuvrel, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102"},
                      CasoGolden{"ulmerat", "ex_impressao_certificado_sanitario_ulmerat",
                                 ImprimeCertificadoSanitarioUlmerat, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102"}),
    [](const ::testing::TestParamInfo<CasoGolden>& i) { return std::string(i.param.nome); });

}  // namespace
