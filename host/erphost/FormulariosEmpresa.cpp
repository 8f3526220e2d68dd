/*
 * Decides whether a print layout, named by library and export, belongs to a company, and asks
 * before a foreign one is printed. Two sources feed the answer: a per-company setting and the
 * built-in table. FormularioDaEmpresa and EmpresaTemFormularios try the setting first and fall
 * back to the table only when it gives nothing. ConfirmaFormularioDaEmpresa joins those two
 * answers and shows a question only when the company has forms and this layout is none of them.
 * The table is constant and no setting is kept here, so the functions share no changing state and
 * need no order of calls.
 */
#include "host/erphost/FormulariosEmpresa.h"

#include <algorithm>
#include <sstream>

#include "platform/settings/Settings.h"
#include "platform/ui/Messages.h"

namespace host {

namespace {

// One row of the built-in table. Library and export name together identify a layout, because both
// libraries can export the same name: ex_impressao_guia_transito_ambrel has a row for ledgerpatch
// and another for orderpatch. A new row must spell both exactly as the callers pass them.
struct Formulario {
    const char* library;
    const char* exportName;
    // Company codes, in no required order, since the lookups search the whole list. One layout may
    // serve several companies: ex_impressao_nota_avulsa_brivonel carries 3, 7 and 356.
    std::vector<long long> empresas;
};

// clang-format off
const std::vector<Formulario> kFormularios = {
    {"ledgerpatch", "ex_impressao_nota_avulsa_murlane", {1}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_murlanenorte", {1}},
    {"ledgerpatch", "ex_impressao_nota_saida_murlane", {1}},
    {"ledgerpatch", "ex_impressao_nota_saida_murlanenorte", {1}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_brivonel", {3, 7, 356}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_soltari", {4}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_soltari", {4}},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_soltari", {4}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_drenvik", {5}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_continuo", {5}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_dernvik", {5}},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_drenvik", {5}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_dastrel", {6, 350}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_dastrel", {6, 368}},
    {"ledgerpatch", "ex_impressao_nota_saida_dastrel", {6, 620}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_calvimor", {9}},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_calvimor", {9}},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar_calvimor", {9}},
    {"ledgerpatch", "ex_ImpressaoNotaAvulsaSormaki", {30}},
    {"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", {30}},
    {"ledgerpatch", "ex_ImpressaoNotaAvulsaDulveroNovo", {40}},
    {"ledgerpatch", "ex_ImpressaoNotaSaidaDulveroNovo", {40}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_dulvero", {40}},
    {"ledgerpatch", "ex_impressao_nota_saida_dulvero", {40}},
    {"orderpatch", "ex_ImpressaoGuiaTransitoZoltre", {50}},
    {"orderpatch", "ex_impressao_certificado_sanitario_zoltre", {50}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar", {51}},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar", {51}},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar", {51}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_continuo", {60}},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_continuo", {60}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_parvone", {70}},
    {"ledgerpatch", "ex_impressao_nota_saida_parvone", {70}},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar_parvone", {70}},
    {"ledgerpatch", "ex_impressao_boleto_ulmerat", {80}},
    {"ledgerpatch", "ex_impressao_duplicata_brivonel", {80}},
    {"ledgerpatch", "ex_impressao_duplicata_crovane", {80}},
    {"ledgerpatch", "ex_impressao_duplicata_dulvero", {80}},
    {"ledgerpatch", "ex_impressao_duplicata_hovalmira", {80}},
    {"ledgerpatch", "ex_impressao_duplicata_ulmerat", {80}},
    {"ledgerpatch", "ex_impressao_nota_saida_orvalen", {80}},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_banco_do_brasil", {80}},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_bradesco", {80}},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_credinosp", {80}},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_real", {80}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_orvalen", {341}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_tavrex", {342}},
    {"ledgerpatch", "ex_ImpressaoNotaAvulsaGlendorsQuillon", {343}},
    {"ledgerpatch", "ex_impressao_nota_saida_avulsa_servico_Glendors", {343}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_crovane", {344}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_hexilu", {345}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_dastrelcp", {351}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_trelbom", {352}},
    {"ledgerpatch", "ex_ImpressaoNotaAvulsaVunda", {353}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_kalvoto", {354}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_seqanto", {355}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_ulmerat", {357}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_trelbom", {360}},
    {"ledgerpatch", "ex_ImpressaoNotaDevolucaoVunda", {361}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar", {362}},
    {"ledgerpatch", "ex_ImpressaoNotaDevolucaoSormaki", {363}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_murlanenorte", {364}},
    {"orderpatch", "ex_impressao_certificado_sanitario_murlanenorte", {364}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_ulmerat", {365}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_parvone", {366}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_calvimor", {367}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_orvalen", {368}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_dastrelcp", {369}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_pexaron", {370}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_trovisk", {371}},
    {"ledgerpatch", "ex_impressao_nota_avulsa_varnoc", {380}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_dulvero", {390}},
    {"ledgerpatch", "ex_ImpressaoNotaDevolucaoDulveroNovo", {391}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_pexaron", {420}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_trovisk", {421}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_seqantoe", {430}},
    {"ledgerpatch", "ex_impressao_nota_devolucao_brivonel", {431}},
    {"orderpatch", "ex_ImpressaoGuiaTransitoQuenvarYorva", {531}},
    {"orderpatch", "ex_impressao_guia_transito_glendor", {531}},
    {"orderpatch", "ex_impressao_guia_transito_quenvar", {531}},
    {"orderpatch", "ex_impressao_guia_transito_quenvar_parvone", {531}},
    {"orderpatch", "ex_impressao_certificado_sanitario_murlane", {532}},
    {"orderpatch", "ex_impressao_guia_transito_crovanevane", {532}},
    {"orderpatch", "ex_impressao_guia_transito_murlane", {532}},
    {"orderpatch", "ex_impressao_guia_transito_murlanenorte", {532}},
    {"orderpatch", "ex_impressao_certificado_sanitario_dastrel_para", {533}},
    {"orderpatch", "ex_impressao_guia_transito_dastrel", {533}},
    {"orderpatch", "ex_impressao_guia_transito_dastrel_para", {533}},
    {"orderpatch", "ex_impressao_guia_transito_dulvero", {533}},
    {"orderpatch", "ex_impressao_guia_transito_laskiv", {533}},
    {"orderpatch", "ex_ImpressaoGuiaTransitoPintel", {535}},
    {"orderpatch", "ex_impressao_guia_transito_ulmerat", {535}},
    {"orderpatch", "ex_impressao_guia_transito_yorva", {535}},
    {"orderpatch", "ex_impressao_certificado_sanitario_dastrel", {620}},
    {"ledgerpatch", "ex_impressao_nota_saida_dastrelcp", {621}},
    {"ledgerpatch", "ex_impressao_nota_saida_pexaron", {622}},
    {"orderpatch", "ex_impressao_certificado_sanitario_pexaron", {622}},
    {"ledgerpatch", "ex_impressao_nota_saida_trovisk", {623}},
    {"ledgerpatch", "ex_impressao_nota_saida_trelbom", {630}},
    {"ledgerpatch", "ex_ImpressaoNotaSaidaVunda", {631}},
    {"ledgerpatch", "ex_impressao_nota_saida_kalvoto", {632}},
    {"orderpatch", "ex_impressao_certificado_sanitario_kalvoto", {632}},
    {"ledgerpatch", "ex_impressao_nota_saida_hovalmira", {633}},
    {"ledgerpatch", "ex_impressao_nota_saida_ulmerat", {634}},
    {"orderpatch", "ex_impressao_certificado_sanitario_ulmerat", {634}},
    {"ledgerpatch", "ex_impressao_nota_saida_seqanto", {635}},
    {"ledgerpatch", "ex_impressao_nota_saida_brivonel", {636}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_ambrel", {640}},
    {"ledgerpatch", "ex_impressao_guia_transito_ambrel", {640}},
    {"orderpatch", "ex_impressao_certificado_sanitario_ambrel", {640}},
    {"orderpatch", "ex_impressao_guia_transito_ambrel", {640}},
    {"ledgerpatch", "ex_impressaoGuiaTransitoPintel", {641}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_ulmerat", {641}},
    {"ledgerpatch", "ex_impressao_guia_transito_pintel_merquoz", {641}},
    {"orderpatch", "ex_impressao_guia_transito_pintel_merquoz", {641}},
    {"ledgerpatch", "ex_impressao_guia_transito_glendor", {642}},
    {"ledgerpatch", "ex_impressao_guia_transito_laskiv", {642}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_nuvanta", {643}},
    {"ledgerpatch", "ex_impressao_guia_transito_nuvanta", {643}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_avulso_kelvasto", {644}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_tuvrel_alimentos", {644}},
    {"ledgerpatch", "ex_impressao_guia_transito_avulso_kelvasto", {644}},
    {"ledgerpatch", "ex_impressao_guia_transito_tuvrel_alimentos", {644}},
    {"orderpatch", "ex_impressao_certificado_sanitario_kelvasto", {644}},
    {"orderpatch", "ex_impressao_certificado_sanitario_tuvrel_alimentos", {644}},
    {"orderpatch", "ex_impressao_guia_transito_kelvasto", {644}},
    {"orderpatch", "ex_impressao_guia_transito_tuvrel_alimentos", {644}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_quenvar", {645}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_quenvar_calvimor", {645}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_quenvar_parvone", {645}},
    {"ledgerpatch", "ex_impressao_guia_transito_quenvar", {645}},
    {"ledgerpatch", "ex_impressao_guia_transito_quenvar_parvone", {645}},
    {"ledgerpatch", "ex_ImpressaoCertificadoSanitarioQuenvarYorva", {646}},
    {"ledgerpatch", "ex_ImpressaoGuiaTransitoQuenvarYorva", {646}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_fenwik", {646}},
    {"ledgerpatch", "ex_impressao_guia_transito_yorva", {646}},
    {"orderpatch", "ex_ImpressaoCertificadoSanitarioQuenvarYorva", {646}},
    {"orderpatch", "ex_impressao_certificado_sanitario_fenwik", {646}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_murlane", {647}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_murlanenorte", {647}},
    {"ledgerpatch", "ex_impressao_guia_transito_murlane", {647}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_crovane", {648}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_dastrel", {648}},
    {"orderpatch", "ex_impressao_certificado_sanitario_avulso_crovane", {648}},
    {"orderpatch", "ex_impressao_certificado_sanitario_crovane", {648}},
    {"orderpatch", "ex_impressao_guia_transito_avulso_crovane", {648}},
    {"ledgerpatch", "ex_ImpressaoGuiaTransitoZoltre", {649}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_pexaron", {649}},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_zoltre", {649}},
    // The Quenvar outgoing forms without a plant form of their own hand companies 4 and 5 to the
    // Soltari and Drenvik forms, which are those companies' own.
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar", {4, 5}},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_continuo", {4, 5}},
    {"ledgerpatch", "ex_impressao_nota_saida_parvone", {4, 5}},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_calvimor", {4, 5}},
};
// clang-format on

// The setting's layouts of the company; nullopt-like false when the setting is not given.
bool formulariosDaConfiguracao(long long empresa, std::vector<std::string>& nomes) {
    // The company code goes into the key in plain decimal without padding, so company 7 reads
    // host/formularios_empresa_7. The value is read again on each call and nothing is cached here.
    const std::string v = settings::value("host/formularios_empresa_" + std::to_string(empresa));
    // An empty value counts as not given, so the table still answers for that company. Emptying
    // the setting therefore does not take the company's forms away; a value of a single comma
    // does, as it is not empty but yields no names.
    if (v.empty()) return false;
    std::stringstream ss(v);
    std::string nome;
    while (std::getline(ss, nome, ',')) {
        // Blanks around a name are cut so that a list may be written with spaces after the commas.
        // For a piece made of blanks only, the search finds nothing and returns npos, and erasing
        // npos characters from 0 empties the string; the next line then has nothing left to cut.
        nome.erase(0, nome.find_first_not_of(" \t"));
        nome.erase(nome.find_last_not_of(" \t") + 1);
        // Empty pieces are dropped: "a, ,b," gives just a and b. Were they kept, a stray comma
        // would make EmpresaTemFormularios believe the company has a form. Names are appended
        // without clearing the list first, so callers pass an empty one.
        if (!nome.empty()) nomes.push_back(nome);
    }
    // True even when no name was collected. Callers must take that as a company with no forms of
    // its own, not as a reason to look in the table.
    return true;
}

}  // namespace

// A given setting settles the answer alone and is never merged with the table. With
// host/formularios_empresa_620 set to ex_impressao_nota_saida_dastrelcp, the layout
// ex_impressao_nota_saida_dastrel stops being a form of company 620, although its table row lists
// 6 and 620. Whoever sets it must therefore list the company's whole set of layouts.
bool FormularioDaEmpresa(const std::string& library, const std::string& exportName, long long empresa) {
    std::vector<std::string> nomes;
    if (formulariosDaConfiguracao(empresa, nomes))
        return std::any_of(nomes.begin(), nomes.end(), [&](const std::string& n) {
            // A bare export name matches in either library, while a qualified one matches in its
            // own only. For ledgerpatch:ex_impressao_guia_transito_ambrel the ledgerpatch layout
            // is accepted and the orderpatch layout of the same name is not. No blanks are removed
            // around the colon.
            return n == exportName || n == library + ":" + exportName;
        });
    // The parameters are std::string, so these comparisons are by text and not by pointer, and
    // they respect case: ex_ImpressaoGuiaTransitoPintel and ex_impressaoGuiaTransitoPintel are
    // different exports, with rows for companies 535 and 641.
    for (const Formulario& f : kFormularios)
        if (library == f.library && exportName == f.exportName)
            return std::find(f.empresas.begin(), f.empresas.end(), empresa) != f.empresas.end();
    // A layout without a row is nobody's form. A company that has forms of its own is therefore
    // asked before printing on it.
    return false;
}

// Returns a copy the caller may change without touching the table. The list is empty when no row
// has this library and export, which callers have to expect for layouts the table does not know.
std::vector<long long> EmpresasDoFormulario(const std::string& library, const std::string& exportName) {
    std::vector<long long> empresas;
    for (const Formulario& f : kFormularios)
        if (library == f.library && exportName == f.exportName) empresas = f.empresas;
    return empresas;
}

// Decides whether a layout can be foreign to the company at all. Company 2 stands in no row, so
// without a setting the answer is false and its prints go on unasked; company 1 has rows, so for
// it every other layout is foreign.
bool EmpresaTemFormularios(long long empresa) {
    std::vector<std::string> nomes;
    // A setting that yields no names, such as a single comma, answers false here even if the table
    // has rows for the company. That is the way to switch the question off for one company.
    if (formulariosDaConfiguracao(empresa, nomes)) return !nomes.empty();
    return std::any_of(kFormularios.begin(), kFormularios.end(), [empresa](const Formulario& f) {
        return std::find(f.empresas.begin(), f.empresas.end(), empresa) != f.empresas.end();
    });
}

bool ConfirmaFormularioDaEmpresa(const std::string& library, const std::string& exportName, long long empresa) {
    // Both checks are needed. Without the first, a company with no known form would be asked at
    // every print, because FormularioDaEmpresa is false for each layout. With no settings given,
    // ex_impressao_nota_saida_dastrel passes unasked for company 6 by the second check and for
    // company 2 by the first, but is asked for company 1.
    if (!EmpresaTemFormularios(empresa) || FormularioDaEmpresa(library, exportName, empresa)) return true;
    // The second button is the default, so pressing Enter without reading does not print on the
    // wrong form. Any result other than IDYES returns false, and the caller must then drop the
    // print.
    return ui::Messages::MessageBox("Este formulário não é o da empresa " + std::to_string(empresa) +
                                        ". Imprimir assim mesmo?",
                                    "Impressão", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
}

}  // namespace host
