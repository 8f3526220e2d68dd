// Each library exports the frame's entry points and the names of its export table, and nothing
// else (no run-time or C++ symbols leak out of the hidden build).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <set>
#include <string>

#include "host/ElfExports.h"

namespace {

// The names each library may export, as the host calls them.
const std::set<std::string> kLedgerpatch = {
    "DBSync", "LibExit", "ex_entidade2", "ex_ImpressaoNotaSaidaSormaki",
    "ex_impressao_nota_saida_murlane", "ex_impressao_nota_saida_murlanenorte",
    "ex_impressao_nota_saida_dulvero", "ex_ImpressaoNotaSaidaDulveroNovo",
    "ex_impressao_nota_saida_orvalen", "ex_impressao_nota_saida_quenvar",
    "ex_impressao_nota_saida_quenvar_continuo", "ex_impressao_nota_saida_quenvar_soltari",
    "ex_impressao_nota_saida_parvone", "ex_impressao_nota_saida_quenvar_drenvik",
    "ex_impressao_nota_saida_quenvar_calvimor", "ex_impressao_nota_saida_dastrel",
    "ex_impressao_nota_saida_dastrelcp", "ex_impressao_nota_saida_trelbom",
    "ex_impressao_nota_saida_pexaron", "ex_ImpressaoNotaSaidaVunda",
    "ex_impressao_nota_saida_trovisk", "ex_impressao_nota_saida_hovalmira",
    "ex_impressao_nota_saida_seqanto", "ex_impressao_nota_saida_brivonel",
    "ex_impressao_nota_saida_kalvoto", "ex_impressao_nota_saida_ulmerat",
    "ex_impressao_duplicata_crovane", "ex_impressao_duplicata_dulvero",
    "ex_impressao_duplicata_hovalmira", "ex_impressao_duplicata_brivonel",
    "ex_impressao_duplicata_ulmerat", "ex_impressao_boleto_ulmerat",
    "ex_imprime_boletos_nota_saida_banco_do_brasil", "ex_imprime_boletos_nota_saida_bradesco",
    "ex_imprime_boletos_nota_saida_credinosp", "ex_imprime_boletos_nota_saida_real",
    "ex_ImpressaoNotaAvulsaSormaki", "ex_impressao_nota_avulsa_tavrex",
    "ex_impressao_nota_avulsa_hexilu", "ex_impressao_nota_avulsa_murlane",
    "ex_impressao_nota_avulsa_murlanenorte", "ex_ImpressaoNotaAvulsaGlendorsQuillon",
    "ex_impressao_nota_avulsa_crovane", "ex_impressao_nota_avulsa_dulvero",
    "ex_ImpressaoNotaAvulsaDulveroNovo", "ex_impressao_nota_avulsa_orvalen",
    "ex_impressao_nota_avulsa_quenvar", "ex_impressao_nota_avulsa_quenvar_continuo",
    "ex_impressao_nota_avulsa_quenvar_soltari", "ex_impressao_nota_avulsa_quenvar_parvone",
    "ex_impressao_nota_avulsa_quenvar_drenvik", "ex_impressao_nota_avulsa_quenvar_calvimor",
    "ex_impressao_nota_avulsa_dastrel", "ex_impressao_nota_avulsa_dastrelcp",
    "ex_impressao_nota_avulsa_trelbom", "ex_impressao_nota_avulsa_pexaron",
    "ex_ImpressaoNotaAvulsaVunda", "ex_impressao_nota_avulsa_trovisk",
    "ex_impressao_nota_avulsa_seqanto", "ex_impressao_nota_avulsa_varnoc",
    "ex_impressao_nota_avulsa_brivonel", "ex_impressao_nota_avulsa_kalvoto",
    "ex_impressao_nota_avulsa_ulmerat", "ex_impressao_nota_saida_avulsa_servico_Glendors",
    "ex_ImpressaoNotaDevolucaoSormaki", "ex_impressao_nota_devolucao_murlanenorte",
    "ex_impressao_nota_devolucao_dulvero", "ex_ImpressaoNotaDevolucaoDulveroNovo",
    "ex_impressao_nota_devolucao_orvalen", "ex_impressao_nota_devolucao_quenvar",
    "ex_impressao_nota_devolucao_quenvar_continuo", "ex_impressao_nota_devolucao_quenvar_soltari",
    "ex_impressao_nota_devolucao_quenvar_parvone", "ex_impressao_nota_devolucao_quenvar_dernvik",
    "ex_impressao_nota_devolucao_quenvar_calvimor", "ex_impressao_nota_devolucao_dastrel",
    "ex_impressao_nota_devolucao_dastrelcp", "ex_impressao_nota_devolucao_trelbom",
    "ex_impressao_nota_devolucao_pexaron", "ex_ImpressaoNotaDevolucaoVunda",
    "ex_impressao_nota_devolucao_trovisk", "ex_impressao_nota_devolucao_seqantoe",
    "ex_impressao_nota_devolucao_brivonel", "ex_impressao_nota_devolucao_ulmerat",
    "ex_impressao_certificado_sanitario_murlane", "ex_impressao_certificado_sanitario_murlanenorte",
    "ex_impressao_certificado_sanitario_crovane", "ex_impressao_certificado_sanitario_zoltre",
    "ex_impressao_certificado_sanitario_quenvar",
    "ex_impressao_certificado_sanitario_quenvar_parvone",
    "ex_impressao_certificado_sanitario_quenvar_calvimor",
    "ex_ImpressaoCertificadoSanitarioQuenvarYorva", "ex_impressao_certificado_sanitario_dastrel",
    "ex_impressao_certificado_sanitario_pexaron", "ex_impressao_certificado_sanitario_fenwik",
    "ex_impressao_certificado_sanitario_ambrel", "ex_impressao_certificado_sanitario_ulmerat",
    "ex_impressao_certificado_sanitario_nuvanta",
    "ex_impressao_certificado_sanitario_avulso_kelvasto",
    "ex_impressao_certificado_sanitario_tuvrel_alimentos", "ex_impressao_guia_transito_murlane",
    "ex_impressao_guia_transito_glendor", "ex_ImpressaoGuiaTransitoZoltre",
    "ex_impressao_guia_transito_quenvar", "ex_impressao_guia_transito_quenvar_parvone",
    "ex_ImpressaoGuiaTransitoQuenvarYorva", "ex_impressao_guia_transito_laskiv",
    "ex_impressaoGuiaTransitoPintel", "ex_impressao_guia_transito_pintel_merquoz",
    "ex_impressao_guia_transito_yorva", "ex_impressao_guia_transito_ambrel",
    "ex_impressao_guia_transito_nuvanta", "ex_impressao_guia_transito_avulso_kelvasto",
    "ex_impressao_guia_transito_tuvrel_alimentos",
};
// Names are matched exactly, case included, and the two big lists are not interchangeable: this
// one has ex_ImpressaoGuiaTransitoPintel where kLedgerpatch has ex_impressaoGuiaTransitoPintel.
// Copy a name from the library's own export table, not from the other set. A name listed here that
// the library does not export goes unnoticed, since the test looks up exported names in the set
// and not the reverse.
const std::set<std::string> kOrderpatch = {
    "DBSync", "LibExit", "Ex_F_DigitacaoPedido",
    "ex_impressao_certificado_sanitario_avulso_crovane",
    "ex_impressao_certificado_sanitario_murlane", "ex_impressao_certificado_sanitario_murlanenorte",
    "ex_impressao_certificado_sanitario_crovane", "ex_impressao_certificado_sanitario_zoltre",
    "ex_impressao_certificado_sanitario_quenvar",
    "ex_impressao_certificado_sanitario_quenvar_parvone",
    "ex_impressao_certificado_sanitario_quenvar_calvimor",
    "ex_ImpressaoCertificadoSanitarioQuenvarYorva", "ex_impressao_certificado_sanitario_dastrel",
    "ex_impressao_certificado_sanitario_dastrel_para", "ex_impressao_certificado_sanitario_pexaron",
    "ex_impressao_certificado_sanitario_fenwik", "ex_impressao_certificado_sanitario_ambrel",
    "ex_impressao_certificado_sanitario_kalvoto", "ex_impressao_certificado_sanitario_ulmerat",
    "ex_impressao_certificado_sanitario_kelvasto",
    "ex_impressao_certificado_sanitario_tuvrel_alimentos",
    "ex_impressao_guia_transito_avulso_crovane", "ex_impressao_guia_transito_murlane",
    "ex_impressao_guia_transito_murlanenorte", "ex_impressao_guia_transito_glendor",
    "ex_impressao_guia_transito_crovanevane", "ex_ImpressaoGuiaTransitoZoltre",
    "ex_impressao_guia_transito_dulvero", "ex_impressao_guia_transito_quenvar",
    "ex_impressao_guia_transito_quenvar_parvone", "ex_ImpressaoGuiaTransitoQuenvarYorva",
    "ex_impressao_guia_transito_laskiv", "ex_impressao_guia_transito_dastrel",
    "ex_impressao_guia_transito_dastrel_para", "ex_ImpressaoGuiaTransitoPintel",
    "ex_impressao_guia_transito_pintel_merquoz", "ex_impressao_guia_transito_yorva",
    "ex_impressao_guia_transito_ambrel", "ex_impressao_guia_transito_ulmerat",
    "ex_impressao_guia_transito_kelvasto", "ex_impressao_guia_transito_tuvrel_alimentos",
};
// One window entry beside the frame's two entry points. A further export of this library fails the
// test until its name is added here.
const std::set<std::string> kStockpatch = {
    "DBSync", "LibExit", "Ex_F_ConsultaEstoqueVendas",
};

// Builds the path from the bare library name: with ERP_BIN_DIR unset, "stockpatch" becomes
// "./libstockpatch.so", relative to the current directory. The slash matters, because dlopen takes
// a name containing one as a path and does not go through its library search directories.
std::string libraryFile(const std::string& name) {
    const char* bin = std::getenv("ERP_BIN_DIR");
    return std::string(bin ? bin : ".") + "/lib" + name + ".so";
}

}  // namespace

// The comparison runs one way: what a library exports must be in its set, while only DBSync and
// LibExit are required to be present. The names are read from the library's file, because dlsym
// can confirm a name already known but cannot list the unknown ones this test is after.
TEST(LibraryExports, OnlyTheFrameTablesNames) {
    // The host owns the application object before it loads a library.
    static int argc = 1;
    // An array and not a pointer to a literal, because argv needs a writable char*. It is static,
    // like argc and argv, since QApplication requires them to stay valid as long as it exists.
    static char arg0[] = "host_tests";
    // Ends with a null pointer as main's argv does; argc stays 1 because the null is not counted.
    static char* argv[] = {arg0, nullptr};
    // A process may have only one application object, and another test of the same program may
    // already have made it. It is not deleted here, so it outlives the libraries loaded below.
    if (!QApplication::instance()) new QApplication(argc, argv);
    struct Case {
        const char* library;
        const std::set<std::string>* allowed;
    } cases[] = {{"ledgerpatch", &kLedgerpatch}, {"orderpatch", &kOrderpatch}, {"stockpatch", &kStockpatch}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        // RTLD_NOW resolves the library's undefined functions at once, so a missing one shows here
        // as a null handle and not later in the middle of a call. RTLD_LOCAL keeps its names out
        // of the global scope, which matters because the libraries all define DBSync and LibExit.
        void* h = dlopen(libraryFile(c.library).c_str(), RTLD_NOW | RTLD_LOCAL);
        // Fatal, as everything below needs the handle: the libraries after a failed one are not
        // checked in that run.
        ASSERT_NE(h, nullptr) << dlerror();
        // The path is asked of the handle and not built again with libraryFile, so the names come
        // from the file the loader really opened.
        auto names = host::exportedNames(host::libraryPath(h));
        // The set holds its own copies of the names, drops repeats and reports failures in sorted
        // order.
        std::set<std::string> got(names.begin(), names.end());
        // These two checks also catch an empty name list, which would pass both loops below
        // without a single comparison.
        EXPECT_TRUE(got.count("DBSync"));
        EXPECT_TRUE(got.count("LibExit"));
        // A non-fatal check per name, so one run reports every stray export. In stockpatch,
        // "Ex_F_ConsultaEstoqueVendas" counts 1 and passes; a mangled C++ name counts 0 and is
        // printed.
        for (const auto& n : got) EXPECT_TRUE(c.allowed->count(n)) << "unexpected export " << n;
        // Every name the library exports is callable by name.
        for (const auto& n : got) EXPECT_NE(dlsym(h, n.c_str()), nullptr) << n;
        // As the host does: LibExit frees the library's windows before it is unloaded.
        reinterpret_cast<void (*)()>(dlsym(h, "LibExit"))();
        // Comes last because dlsym and the LibExit call still need the handle; it pairs with this
        // round's dlopen.
        dlclose(h);
    }
}

// Needs neither the application object nor a built library. Both cases must throw
// std::runtime_error or a class derived from it; another exception type fails as much as none.
TEST(LibraryExports, ElfReaderRejectsOtherFiles) {
    // Normally a short text file: it can be opened, so the refusal has to come from its content.
    EXPECT_THROW(host::exportedNames("/etc/hostname"), std::runtime_error);
    // Here nothing can be opened, and the reader must throw and not return an empty list.
    EXPECT_THROW(host::exportedNames("/nonexistent/file.so"), std::runtime_error);
}
