// Each certificate export prints its company's demo loading list through the host's preparation;
// the pages must match the expected form text, and only the selected orders' lots of the
// company's inspection number carry the document. `./run golden` rewrites the pages.
#include "CertificadoTestSupport.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioAmBrel.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioTuvrelAlimentos.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Dastrel.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Dastrel_Para.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Pexaron.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Ulmerat.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar_Parvone.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioQuenvarYorva.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar_Calvimor.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Fenwik.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Kalvoto.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Murlane.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_MurlaneNorte.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Crovane.h"

using namespace certificado_teste;

namespace {

// One golden run of one form. The name is both the test case's name and the stem of its expected
// file, so "zoltre" is compared with zoltre.txt in the golden folder. Renaming a case therefore
// means renaming its page file, and two cases can't share a name.
struct CasoGolden {
    const char* nome;
    // The export name and the layout function travel as a pair to Imprime, so both have to belong
    // to the same form.
    const char* exportacao;
    Layout layout;
    // The orders selected for the print. They decide which lots may be stamped, so a change here
    // has to be matched in the lots below.
    std::vector<long long> pedidos;
    // Compared as one string: ascending ids joined by commas without blanks. The empty string says
    // that no lot may carry the stamp.
    const char* lotes;  // the lots stamped "C 7", in key order
    // A case that leaves this out gets the empty default, which still goes into the window's edit
    // before the print.
    const char* emissao = "";  // the issue date typed (a form that else prints the server's date)
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoGolden. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const CasoGolden& c, std::ostream* os) { *os << c.nome; }

class CertificadoGolden : public CertificadoTest, public ::testing::WithParamInterface<CasoGolden> {};

// Runs the whole path for one form: fill the window, print through Imprime, compare the page text,
// then read the stamps back through a separate connection.
TEST_P(CertificadoGolden, PrintsTheFormAndStampsTheLots) {
    const CasoGolden& c = GetParam();
    // The time and the number of copies are the same for each case, so that the pages differ by
    // form and not by what was typed. They have to be set before Imprime runs the layout.
    janela_->VuzuzeDateTimeEdit3->setTexto("06:30");
    janela_->edVias->setValue(3);
    janela_->edit_data_emissao->setTexto(c.emissao);
    std::string paginas = Imprime(c.exportacao, c.layout, c.pedidos);
    // An EXPECT and not an ASSERT, so that a difference in the page text still lets the stamp
    // check below run and report.
    EXPECT_TRUE(ConfereGolden(paginas, PastaGolden() + "/" + c.nome + ".txt"));

    // A second session sees the stamps: the host committed them.
    auto outra = erpdb::openAsOwner(caminho_);
    std::string lotes;
    // There is no filter by order here on purpose of the check: a lot stamped outside the selected
    // orders would join the list and fail the comparison. The number is 7 because Imprime is
    // called without one of its own.
    auto cur = outra->execute("SELECT ID_LOTE_ENTRADA FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'C' "
                              "AND NUMERO_DOCUMENTO = 7 ORDER BY ID_LOTE_ENTRADA");
    while (cur->next()) lotes += (lotes.empty() ? "" : ",") + cur->value(0).asString();
    // Kelvasto shows the selection at work: it prints 5001 alone and expects three lots, while the
    // forms that print 5001 and 5002 also expect 95002101 and 95002102.
    EXPECT_EQ(lotes, c.lotes);
}

// A new form needs a row here and its own page file. The generator turns the case name into the
// test name, so it may hold letters, digits and underscores and must be unique. Where a form
// prints the issue date, the fixed 12/03/2024 keeps its pages equal from run to run. Crovane has
// that date but expects no stamps, so a typed date doesn't imply stamping.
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
                                 "95001101,95001102,95001201,95002101,95002102"},
                      // The print-only forms stamp nothing.
                      CasoGolden{"dastrel", "ex_impressao_certificado_sanitario_dastrel",
                                 ImprimeCertificadoSanitarioDastrel, {5001, 5002}, ""},
                      CasoGolden{"dastrel_para", "ex_impressao_certificado_sanitario_dastrel_para",
                                 ImprimeCertificadoSanitarioDastrelPara, {5001, 5002}, ""},
                      CasoGolden{"pexaron", "ex_impressao_certificado_sanitario_pexaron",
                                 ImprimeCertificadoSanitarioPexaron, {5001, 5002}, ""},
                      CasoGolden{"murlane", "ex_impressao_certificado_sanitario_murlane",
                                 ImprimeCertificadoSanitarioMurlane, {5001, 5002}, ""},
                      CasoGolden{"murlanenorte", "ex_impressao_certificado_sanitario_murlanenorte",
                                 ImprimeCertificadoSanitarioMurlaneNorte, {5001, 5002}, ""},
                      CasoGolden{"crovane", "ex_impressao_certificado_sanitario_crovane",
                                 ImprimeCertificadoSanitarioCrovane, {5001, 5002}, "", "12/03/2024"},
                      // The forms that stamp per item row, dated by the typed issue date.
                      CasoGolden{"quenvar", "ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoSanitarioQuenvar, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102", "12/03/2024"},
                      CasoGolden{"quenvar_parvone", "ex_impressao_certificado_sanitario_quenvar_parvone", ImprimeCertificadoSanitarioQuenvarParvone, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102", "12/03/2024"},
                      CasoGolden{"quenvar_yorva", "ex_ImpressaoCertificadoSanitarioQuenvarYorva", ImprimeCertificadoSanitarioQuenvarYorva, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102", "12/03/2024"},
                      CasoGolden{"quenvar_calvimor", "ex_impressao_certificado_sanitario_quenvar_calvimor", ImprimeCertificadoSanitarioQuenvarCalvimor, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102", "12/03/2024"},
                      CasoGolden{"fenwik", "ex_impressao_certificado_sanitario_fenwik", ImprimeCertificadoSanitarioFenwik, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102", "12/03/2024"},
                      CasoGolden{"kalvoto", "ex_impressao_certificado_sanitario_kalvoto", ImprimeCertificadoSanitarioKalvoto, {5001, 5002},
                                 "95001101,95001102,95001201,95002101,95002102", "12/03/2024"}),
    [](const ::testing::TestParamInfo<CasoGolden>& i) { return std::string(i.param.nome); });

}  // namespace
