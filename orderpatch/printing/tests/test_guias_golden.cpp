// Each transit guide prints its demo loading list through the host's preparation; the pages must
// match the expected form text, and only the selected orders' lots of the company's inspection
// number carry the guide. `./run golden` rewrites the pages.
#include "GuiaTestSupport.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoAmbrel.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoKelvasto.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoPintel.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoPintelMerquoz.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoQuenvarYorva.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoTuvrelAlimentos.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoZoltre.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Crovane.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dastrel.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dastrel_Para.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dulvero.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Glendor.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Laskiv.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Murlane.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_MurlaneNorte.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Quenvar.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Quenvar_Parvone.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Ulmerat.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Yorva.h"

using namespace certificado_teste;

namespace {

// The tests compare this whole string with Lotes(), so the sequence of the ids and the bare commas
// between them both count.
constexpr const char* kLotesDemo = "95001101,95001102,95001201,95002101,95002102";

// One row per set of expected pages. lotes stands last and has a default, so a row that stops
// after modelo expects the five demo lots, and a row that ends in "" expects no stamped lot.
struct CasoGolden {
    const char* nome;
    const char* exportacao;
    Layout layout;
    // Copied into ModeloFormulario before printing. The two Kelvasto rows share export name and
    // layout and differ here, 1 against 0, so each needs its own expected pages.
    int modelo;
    const char* lotes = kLotesDemo;  // the lots stamped "G 7" ("" for the layouts that stamp none)
};
// GoogleTest finds this overload through the argument's namespace and shows the row's name in its
// messages instead of the bytes of the struct.
void PrintTo(const CasoGolden& c, std::ostream* os) { *os << c.nome; }

// Two TEST_P bodies use this fixture, so a row added to the table below runs both: the comparison
// with the stored pages and the check for dropped cells.
class GuiaGolden : public Guia, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(GuiaGolden, PrintsTheFormAndStampsTheSelectedOrdersLots) {
    const CasoGolden& c = GetParam();
    // The stored pages hold for exactly these inputs. Changing the time, the copies or the memo
    // here can make many rows differ at once.
    janela_->ModeloFormulario = c.modelo;
    janela_->VuzuzeDateTimeEdit3->setTexto("06:30");
    janela_->edVias->setValue(3);
    janela_->Memo1->setText("CARGA LACRADA NA ORIGEM\nTEMPERATURA CONTROLADA");
    std::string paginas = Imprime(c.exportacao, c.layout, {5001, 5002});
    // nome is also the file name: the row guia_zoltre is compared with guia_zoltre.txt in
    // PastaGolden(). Renaming a row therefore means renaming its file.
    EXPECT_TRUE(ConfereGolden(paginas, PastaGolden() + "/" + c.nome + ".txt"));
    // The two orders' lots of the company's own inspection number, committed by the host; the lot
    // of another plant stays unstamped.
    EXPECT_EQ(Lotes(), c.lotes);
    // The layouts that put the order's observation into Memo1 give the user's text back.
    EXPECT_EQ(janela_->Memo1->Text(), "CARGA LACRADA NA ORIGEM\nTEMPERATURA CONTROLADA");
    // The guides stamp with "G", so the list for "C" must stay empty in every row, also in those
    // whose lotes is "".
    EXPECT_EQ(Lotes("C"), "");
}

// nome becomes the test's suffix, so it has to be unique and keep to letters, digits and
// underscores. The export names come in two spellings, ex_Impressao... and ex_impressao_..., and
// cannot be derived from nome.
INSTANTIATE_TEST_SUITE_P(
    Guias, GuiaGolden,
    ::testing::Values(CasoGolden{"guia_zoltre", "ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoZoltre, 0},
                      CasoGolden{"guia_pintel_merquoz", "ex_impressao_guia_transito_pintel_merquoz",
                                 ImprimeGuiaTransitoPintelMerquoz, 0},
                      CasoGolden{"guia_ambrel", "ex_impressao_guia_transito_ambrel", ImprimeGuiaTransitoAmbrel, 0},
                      CasoGolden{"guia_kelvasto_a", "ex_impressao_guia_transito_kelvasto", ImprimeGuiaTransitoKelvasto, 1},
                      CasoGolden{"guia_kelvasto_b", "ex_impressao_guia_transito_kelvasto", ImprimeGuiaTransitoKelvasto, 0},
                      CasoGolden{"guia_tuvrel", "ex_impressao_guia_transito_tuvrel_alimentos", ImprimeGuiaTransitoTuvrel,
                                 1},
                      CasoGolden{"guia_glendor", "ex_impressao_guia_transito_glendor", ImprimeGuiaTransitoGlendor, 0},
                      CasoGolden{"guia_quenvar", "ex_impressao_guia_transito_quenvar", ImprimeGuiaTransitoQuenvar, 0},
                      CasoGolden{"guia_quenvar_parvone", "ex_impressao_guia_transito_quenvar_parvone",
                                 ImprimeGuiaTransitoQuenvarParvone, 0},
                      CasoGolden{"guia_quenvar_yorva", "ex_ImpressaoGuiaTransitoQuenvarYorva",
                                 ImprimeGuiaTransitoQuenvarYorva, 0},
                      CasoGolden{"guia_dulvero", "ex_impressao_guia_transito_dulvero", ImprimeGuiaTransitoDulvero, 0, ""},
                      CasoGolden{"guia_laskiv", "ex_impressao_guia_transito_laskiv", ImprimeGuiaTransitoLaskiv, 0, ""},
                      CasoGolden{"guia_dastrel", "ex_impressao_guia_transito_dastrel", ImprimeGuiaTransitoDastrel, 0, ""},
                      CasoGolden{"guia_dastrel_para", "ex_impressao_guia_transito_dastrel_para",
                                 ImprimeGuiaTransitoDastrelPara, 0, ""},
                      CasoGolden{"guia_pintel", "ex_ImpressaoGuiaTransitoPintel", ImprimeGuiaTransitoPintel, 0},
                      CasoGolden{"guia_ulmerat", "ex_impressao_guia_transito_ulmerat", ImprimeGuiaTransitoUlmerat, 0},
                      CasoGolden{"guia_yorva", "ex_impressao_guia_transito_yorva", ImprimeGuiaTransitoYorva, 0},
                      CasoGolden{"guia_murlane", "ex_impressao_guia_transito_murlane", ImprimeGuiaTransitoMurlane, 0, ""},
                      CasoGolden{"guia_murlanenorte", "ex_impressao_guia_transito_murlanenorte",
                                 ImprimeGuiaTransitoMurlaneNorte, 0, ""},
                      CasoGolden{"guia_crovane", "ex_impressao_guia_transito_crovanevane", ImprimeGuiaTransitoCrovane, 0,
                                 ""}),
    [](const ::testing::TestParamInfo<CasoGolden>& i) { return std::string(i.param.nome); });

// Each guide's fullest fixture (25 items, every edit typed, a long memo, the transfer edits) on
// the host's set-up of its printer: no character falls outside the form.
TEST_P(GuiaGolden, TheFullestGuideDropsNoCell) {
    const CasoGolden& c = GetParam();
    // 25 items are enough to need a second sheet in every layout of the table, which the last
    // expectation of this test relies on.
    PedidoComItens(25, 1);
    janela_->ModeloFormulario = c.modelo;
    for (ui::TEdit* e : {janela_->edit_notas, janela_->edit_consignatario, janela_->edit_destino, janela_->edit_remetente,
                         janela_->edit_embarcador, janela_->edtPontoEmbarque, janela_->edtMarca,
                         janela_->edtEstabelecimentoOrigem, janela_->edtRemetente, janela_->edtEmbarcador,
                         janela_->EdtSIF, janela_->edObsGeral})
        e->setText(std::string(34, 'W'));
    janela_->CheckBox2->setChecked(true);
    janela_->edVias->setValue(3);
    janela_->VuzuzeDateTimeEdit3->setTexto("23:59");
    janela_->edit_data_emissao->setTexto("28/12/2024");
    // The first line is 300 characters without a blank, so a layout cannot break it at a space.
    janela_->Memo1->setText(std::string(300, 'M') + "\nSEGUNDA LINHA\nTERCEIRA LINHA");
    // The returned text is not used: a character that fell outside the form cannot be seen in it.
    // The count comes from the printer component's own record of the job.
    Imprime(c.exportacao, c.layout, {5191});
    // The host's entry for the export name tells which of the window's two printers the guide
    // used: 2 means RDprint2, other values RDprint1. The job has to be read from that same
    // printer.
    const host::TipoCertificado* tipo = host::TipoDoCertificado(c.exportacao);
    const print::TRDprint& rd = tipo->impressora == 2 ? janela_->RDprint2 : janela_->RDprint1;
    int perdidos = 0;
    for (const print::Page& p : rd.LastJob().pages) perdidos += p.dropped();
    EXPECT_EQ(perdidos, 0);
    // Keeps the zero above meaningful, since a job without pages would also add up to 0 dropped
    // characters.
    EXPECT_GT(rd.LastJob().pages.size(), 1u);
}

}  // namespace
