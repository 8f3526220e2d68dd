/*
 * Holds a fixed table that gives exports of the libraries a menu area, a document kind and a
 * caption, and turns those into menu text. A lookup takes a library and an export name, scans the
 * table for that exact pair and, when no row matches, builds an entry from the shape of the name.
 * Separate functions give the captions of areas and document kinds with their accelerators already
 * marked, while the captions of the rows are plain and get theirs from withAccelerator. The only
 * state is the constant table, so the one order that matters is the caller's: the string of used
 * keys must be carried from one caption to the next.
 */
#include "host/erphost/MenuTable.h"

#include <algorithm>
#include <cctype>

namespace host {

namespace {

// clang-format off
const std::vector<MenuRow> kRows = {
    // Windows.
    {"ledgerpatch", "ex_entidade2", Documento::Nenhum, "Entidades (clientes, fornecedores, transportadoras, funcionários)", Area::Cadastros},
    {"orderpatch", "Ex_F_DigitacaoPedido", Documento::Nenhum, "Digitação de pedidos (romaneios, liberação de preços)", Area::Pedidos},
    {"stockpatch", "Ex_F_ConsultaEstoqueVendas", Documento::Nenhum, "Consulta de estoque para vendas", Area::Estoque},
    // Print layouts, by the client word of the export.
    {"ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", Documento::NotaSaida, "Sormaki"},
    {"ledgerpatch", "ex_impressao_nota_saida_murlane", Documento::NotaSaida, "Murlane"},
    {"ledgerpatch", "ex_impressao_nota_saida_murlanenorte", Documento::NotaSaida, "Murlane Norte"},
    {"ledgerpatch", "ex_impressao_nota_saida_dulvero", Documento::NotaSaida, "Dulvero"},
    {"ledgerpatch", "ex_ImpressaoNotaSaidaDulveroNovo", Documento::NotaSaida, "Dulvero Novo"},
    {"ledgerpatch", "ex_impressao_nota_saida_orvalen", Documento::NotaSaida, "Orvalen"},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar", Documento::NotaSaida, "Quenvar"},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_continuo", Documento::NotaSaida, "Quenvar Contínuo"},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_soltari", Documento::NotaSaida, "Quenvar Soltari"},
    {"ledgerpatch", "ex_impressao_nota_saida_parvone", Documento::NotaSaida, "Quenvar Parvone"},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_drenvik", Documento::NotaSaida, "Quenvar Drenvik"},
    {"ledgerpatch", "ex_impressao_nota_saida_quenvar_calvimor", Documento::NotaSaida, "Quenvar Calvimor"},
    {"ledgerpatch", "ex_impressao_nota_saida_dastrel", Documento::NotaSaida, "Dastrel"},
    {"ledgerpatch", "ex_impressao_nota_saida_dastrelcp", Documento::NotaSaida, "Dastrel CP"},
    {"ledgerpatch", "ex_impressao_nota_saida_trelbom", Documento::NotaSaida, "Trelbom"},
    {"ledgerpatch", "ex_impressao_nota_saida_pexaron", Documento::NotaSaida, "Pexaron"},
    {"ledgerpatch", "ex_ImpressaoNotaSaidaVunda", Documento::NotaSaida, "Vunda"},
    {"ledgerpatch", "ex_impressao_nota_saida_trovisk", Documento::NotaSaida, "Trovisk"},
    {"ledgerpatch", "ex_impressao_nota_saida_hovalmira", Documento::NotaSaida, "Hovalmira"},
    {"ledgerpatch", "ex_impressao_nota_saida_seqanto", Documento::NotaSaida, "Seqanto"},
    {"ledgerpatch", "ex_impressao_nota_saida_brivonel", Documento::NotaSaida, "Brivonel"},
    {"ledgerpatch", "ex_impressao_nota_saida_kalvoto", Documento::NotaSaida, "Kalvoto"},
    {"ledgerpatch", "ex_impressao_nota_saida_ulmerat", Documento::NotaSaida, "Ulmerat"},
    {"ledgerpatch", "ex_impressao_duplicata_crovane", Documento::Duplicata, "Crovane"},
    {"ledgerpatch", "ex_impressao_duplicata_dulvero", Documento::Duplicata, "Dulvero"},
    {"ledgerpatch", "ex_impressao_duplicata_hovalmira", Documento::Duplicata, "Hovalmira"},
    {"ledgerpatch", "ex_impressao_duplicata_brivonel", Documento::Duplicata, "Brivonel"},
    {"ledgerpatch", "ex_impressao_duplicata_ulmerat", Documento::Duplicata, "Ulmerat"},
    {"ledgerpatch", "ex_impressao_boleto_ulmerat", Documento::Boleto, "Ulmerat"},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_banco_do_brasil", Documento::Boleto, "Banco do Brasil"},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_bradesco", Documento::Boleto, "Bradesco"},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_credinosp", Documento::Boleto, "Credinosp"},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_real", Documento::Boleto, "Real"},
    {"ledgerpatch", "ex_ImpressaoNotaAvulsaSormaki", Documento::Avulsa, "Sormaki"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_tavrex", Documento::Avulsa, "Tavrex"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_hexilu", Documento::Avulsa, "Hexilu"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_murlane", Documento::Avulsa, "Murlane"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_murlanenorte", Documento::Avulsa, "Murlane Norte"},
    {"ledgerpatch", "ex_ImpressaoNotaAvulsaGlendorsQuillon", Documento::Avulsa, "Glendors Quillon"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_crovane", Documento::Avulsa, "Crovane"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_dulvero", Documento::Avulsa, "Dulvero"},
    {"ledgerpatch", "ex_ImpressaoNotaAvulsaDulveroNovo", Documento::Avulsa, "Dulvero Novo"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_orvalen", Documento::Avulsa, "Orvalen"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar", Documento::Avulsa, "Quenvar"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_continuo", Documento::Avulsa, "Quenvar Contínuo"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_soltari", Documento::Avulsa, "Quenvar Soltari"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_parvone", Documento::Avulsa, "Quenvar Parvone"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_drenvik", Documento::Avulsa, "Quenvar Drenvik"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_quenvar_calvimor", Documento::Avulsa, "Quenvar Calvimor"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_dastrel", Documento::Avulsa, "Dastrel"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_dastrelcp", Documento::Avulsa, "Dastrel CP"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_trelbom", Documento::Avulsa, "Trelbom"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_pexaron", Documento::Avulsa, "Pexaron"},
    {"ledgerpatch", "ex_ImpressaoNotaAvulsaVunda", Documento::Avulsa, "Vunda"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_trovisk", Documento::Avulsa, "Trovisk"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_seqanto", Documento::Avulsa, "Seqanto"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_varnoc", Documento::Avulsa, "Varnoc"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_brivonel", Documento::Avulsa, "Brivonel"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_kalvoto", Documento::Avulsa, "Kalvoto"},
    {"ledgerpatch", "ex_impressao_nota_avulsa_ulmerat", Documento::Avulsa, "Ulmerat"},
    {"ledgerpatch", "ex_impressao_nota_saida_avulsa_servico_Glendors", Documento::Avulsa, "Glendors (serviço)"},
    {"ledgerpatch", "ex_ImpressaoNotaDevolucaoSormaki", Documento::Devolucao, "Sormaki"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_murlanenorte", Documento::Devolucao, "Murlane Norte"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_dulvero", Documento::Devolucao, "Dulvero"},
    {"ledgerpatch", "ex_ImpressaoNotaDevolucaoDulveroNovo", Documento::Devolucao, "Dulvero Novo"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_orvalen", Documento::Devolucao, "Orvalen"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar", Documento::Devolucao, "Quenvar"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_continuo", Documento::Devolucao, "Quenvar Contínuo"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_soltari", Documento::Devolucao, "Quenvar Soltari"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_parvone", Documento::Devolucao, "Quenvar Parvone"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_dernvik", Documento::Devolucao, "Quenvar Drenvik"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_quenvar_calvimor", Documento::Devolucao, "Quenvar Calvimor"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_dastrel", Documento::Devolucao, "Dastrel"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_dastrelcp", Documento::Devolucao, "Dastrel CP"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_trelbom", Documento::Devolucao, "Trelbom"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_pexaron", Documento::Devolucao, "Pexaron"},
    {"ledgerpatch", "ex_ImpressaoNotaDevolucaoVunda", Documento::Devolucao, "Vunda"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_trovisk", Documento::Devolucao, "Trovisk"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_seqantoe", Documento::Devolucao, "Seqantoe"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_brivonel", Documento::Devolucao, "Brivonel"},
    {"ledgerpatch", "ex_impressao_nota_devolucao_ulmerat", Documento::Devolucao, "Ulmerat"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_murlane", Documento::Certificado, "Murlane - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_murlanenorte", Documento::Certificado, "Murlane Norte - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_crovane", Documento::Certificado, "Crovane - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_zoltre", Documento::Certificado, "Zoltre - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_quenvar", Documento::Certificado, "Quenvar - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_quenvar_parvone", Documento::Certificado, "Quenvar Parvone - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_quenvar_calvimor", Documento::Certificado, "Quenvar Calvimor - por nota"},
    {"ledgerpatch", "ex_ImpressaoCertificadoSanitarioQuenvarYorva", Documento::Certificado, "Quenvar Yorva - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_dastrel", Documento::Certificado, "Dastrel - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_pexaron", Documento::Certificado, "Pexaron - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_fenwik", Documento::Certificado, "Fenwik - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_ambrel", Documento::Certificado, "Ambrel - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_ulmerat", Documento::Certificado, "Ulmerat - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_nuvanta", Documento::Certificado, "Nuvanta - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_avulso_kelvasto", Documento::Certificado, "Kelvasto (avulso) - por nota"},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_tuvrel_alimentos", Documento::Certificado, "Tuvrel Alimentos - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_murlane", Documento::Guia, "Murlane - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_glendor", Documento::Guia, "Glendor - por nota"},
    {"ledgerpatch", "ex_ImpressaoGuiaTransitoZoltre", Documento::Guia, "Zoltre - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_quenvar", Documento::Guia, "Quenvar - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_quenvar_parvone", Documento::Guia, "Quenvar Parvone - por nota"},
    {"ledgerpatch", "ex_ImpressaoGuiaTransitoQuenvarYorva", Documento::Guia, "Quenvar Yorva - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_laskiv", Documento::Guia, "Laskiv - por nota"},
    {"ledgerpatch", "ex_impressaoGuiaTransitoPintel", Documento::Guia, "Pintel - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_pintel_merquoz", Documento::Guia, "Pintel Merquoz - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_yorva", Documento::Guia, "Yorva - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_ambrel", Documento::Guia, "Ambrel - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_nuvanta", Documento::Guia, "Nuvanta - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_avulso_kelvasto", Documento::Guia, "Kelvasto (avulso) - por nota"},
    {"ledgerpatch", "ex_impressao_guia_transito_tuvrel_alimentos", Documento::Guia, "Tuvrel Alimentos - por nota"},
    {"orderpatch", "ex_impressao_certificado_sanitario_avulso_crovane", Documento::Certificado, "Crovane (avulso) - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_murlane", Documento::Certificado, "Murlane - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_murlanenorte", Documento::Certificado, "Murlane Norte - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_crovane", Documento::Certificado, "Crovane - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_zoltre", Documento::Certificado, "Zoltre - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar", Documento::Certificado, "Quenvar - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar_parvone", Documento::Certificado, "Quenvar Parvone - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar_calvimor", Documento::Certificado, "Quenvar Calvimor - por pedido"},
    {"orderpatch", "ex_ImpressaoCertificadoSanitarioQuenvarYorva", Documento::Certificado, "Quenvar Yorva - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_dastrel", Documento::Certificado, "Dastrel - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_dastrel_para", Documento::Certificado, "Dastrel Para - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_pexaron", Documento::Certificado, "Pexaron - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_fenwik", Documento::Certificado, "Fenwik - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_ambrel", Documento::Certificado, "Ambrel - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_kalvoto", Documento::Certificado, "Kalvoto - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_ulmerat", Documento::Certificado, "Ulmerat - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_kelvasto", Documento::Certificado, "Kelvasto - por pedido"},
    {"orderpatch", "ex_impressao_certificado_sanitario_tuvrel_alimentos", Documento::Certificado, "Tuvrel Alimentos - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_avulso_crovane", Documento::Guia, "Crovane (avulso) - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_murlane", Documento::Guia, "Murlane - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_murlanenorte", Documento::Guia, "Murlane Norte - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_glendor", Documento::Guia, "Glendor - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_crovanevane", Documento::Guia, "Crovane Vane - por pedido"},
    {"orderpatch", "ex_ImpressaoGuiaTransitoZoltre", Documento::Guia, "Zoltre - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_dulvero", Documento::Guia, "Dulvero - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_quenvar", Documento::Guia, "Quenvar - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_quenvar_parvone", Documento::Guia, "Quenvar Parvone - por pedido"},
    {"orderpatch", "ex_ImpressaoGuiaTransitoQuenvarYorva", Documento::Guia, "Quenvar Yorva - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_laskiv", Documento::Guia, "Laskiv - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_dastrel", Documento::Guia, "Dastrel - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_dastrel_para", Documento::Guia, "Dastrel Para - por pedido"},
    {"orderpatch", "ex_ImpressaoGuiaTransitoPintel", Documento::Guia, "Pintel - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_pintel_merquoz", Documento::Guia, "Pintel Merquoz - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_yorva", Documento::Guia, "Yorva - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_ambrel", Documento::Guia, "Ambrel - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_ulmerat", Documento::Guia, "Ulmerat - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_kelvasto", Documento::Guia, "Kelvasto - por pedido"},
    {"orderpatch", "ex_impressao_guia_transito_tuvrel_alimentos", Documento::Guia, "Tuvrel Alimentos - por pedido"},
};
// clang-format on

bool lowerEquals(char a, char b) {
    // The casts are required: std::tolower is undefined for negative values other than EOF, and a
    // plain char holding a byte of an accented UTF-8 letter can be negative. The comparison goes
    // byte by byte, so 'P' equals 'p', as Alt keys are matched without regard to case.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

// Hands out a reference to the one table, so nothing is copied and the rows stay valid for the
// whole run. The vector is built during static initialization, so the initializer of a global in
// another source must not call this. Rows come in table order, which is not the order of the
// Documento enumerators: Duplicata and Boleto rows stand before the Avulsa ones.
const std::vector<MenuRow>& menuRows() { return kRows; }

// Excludes two exact, case-sensitive names and accepts everything else, even an empty string or a
// name no library exports. A true result therefore does not promise a row in the table or an
// existing symbol. isWindowOrFrameExport in the print code lists the same two names and should
// change together with this test.
bool isMenuExport(const std::string& exportName) { return exportName != "DBSync" && exportName != "LibExit"; }

// The library is part of the key because both ledgerpatch and orderpatch have exports of the same
// name. For example, ex_impressao_certificado_sanitario_murlane gives "Murlane - por nota" for the
// first and "Murlane - por pedido" for the second. The print code calls this too, for preview
// titles and to choose the kind of run, so a change here reaches further than the menus.
MenuEntry menuEntry(const std::string& library, const std::string& exportName) {
    MenuEntry e;
    // Has to come before the name-based fallback: "DBSync" does not look like a window export, so
    // without this return it would be listed as a print layout under Area::Impressao. Callers
    // recognise the refusal by the empty exportName, as known is also false for a real export
    // without a row.
    if (!isMenuExport(exportName)) return e;
    // Both names are set before the search, so an entry found in the table and one made up by the
    // fallback alike carry what is needed to look the export up again.
    e.library = library;
    e.exportName = exportName;
    // A linear scan in which the first matching row wins. If the same library and export were
    // entered twice, the second row would still be in menuRows() but could not be reached from
    // here.
    for (const MenuRow& r : kRows) {
        // r.library and r.exportName are C strings, but the left operand is a std::string, so
        // these compare contents and not pointers. Case counts, and the table mixes
        // "ex_impressao_" with "ex_Impressao", so a new row must copy the export's spelling
        // exactly.
        if (library != r.library || exportName != r.exportName) continue;
        // The row's own area counts only for window rows; a row with a document kind lands in
        // Impressao whatever its area field says. A window row has to name its area, since the
        // field defaults to Impressao: ex_entidade2 gives Cadastros only because its row says so.
        e.area = r.documento == Documento::Nenhum ? r.area : Area::Impressao;
        // More than a sub-menu: the print command sends Avulsa exports to the stand-alone invoice
        // run and Devolucao exports to the customer return run on the strength of this value,
        // unless windowOf has already sent them to a certificate window. Changing a row's kind can
        // therefore change which window the export receives.
        e.documento = r.documento;
        // Plain text without an accelerator. layoutTitle joins it to the kind's caption, so the
        // NotaSaida row "Murlane Norte" becomes "Notas fiscais de saída - Murlane Norte".
        e.caption = r.caption;
        e.known = true;
        return e;
    }
    // rfind with position 0 can only match at the start, so it is a prefix test. It is
    // case-sensitive: "Ex_F_Teste" is taken for a window, "ex_f_teste" for a print layout. The
    // print code uses the same two tests to refuse window exports, so a new naming pattern has to
    // be added in both places.
    const bool window = exportName == "ex_entidade2" || exportName.rfind("Ex_F_", 0) == 0;
    e.area = window ? Area::Outros : Area::Impressao;
    // Outro matches neither isReturn nor isStandAlone. A return or stand-alone layout without a
    // row would thus be printed through the billed-invoice window unless windowOf names another
    // one, so such a layout needs its row for more than a nice caption.
    e.documento = window ? Documento::Nenhum : Documento::Outro;
    // The library is added because the same export name can exist in two of them; "ex_teste" of
    // stockpatch reads "ex_teste (stockpatch)". known stays false, which makes layoutTitle use the
    // bare export name.
    e.caption = exportName + " (" + library + ")";
    return e;
}

const char* areaCaption(Area a) {
    switch (a) {
        case Area::Cadastros: return "&Cadastros";
        case Area::Pedidos: return "&Pedidos";
        case Area::Estoque: return "&Estoque";
        case Area::Impressao: return "&Impressão";
        case Area::Outros: return "Ou&tros";
    }
    // Reached only by a value outside the enumerators; it gives an empty string so that callers
    // never receive a null pointer.
    return "";
}

const char* documentoCaption(Documento d) {
    // The marked letters s, d, a, u, b, c, g and o are distinct, which is why "Duplicatas" uses
    // its second letter: d belongs to "devolução". layoutTitle removes every "&" from these texts
    // to make a title, so an ampersand meant to be seen would be lost there.
    switch (d) {
        case Documento::NotaSaida: return "Notas fiscais de &saída";
        case Documento::Devolucao: return "Notas de &devolução";
        case Documento::Avulsa: return "Notas &avulsas";
        case Documento::Duplicata: return "D&uplicatas";
        case Documento::Boleto: return "&Boletos";
        case Documento::Certificado: return "&Certificados sanitários";
        case Documento::Guia: return "&Guias de trânsito";
        case Documento::Outro: return "&Outros documentos";
        // The empty caption is relied on: layoutTitle sees it and shows a window's caption alone,
        // without a leading " - ".
        case Documento::Nenhum: return "";
    }
    return "";
}

// Copies the text in one pass, marking the first letter or digit whose key is free. With used =
// "m", "Murlane" becomes "M&urlane" and used becomes "mu". Pass the same string for all entries of
// one menu and start a new one for the next; keys put in it beforehand are kept free. Give it
// plain text only: "&Cadastros" would come out with a visible ampersand.
std::string withAccelerator(const std::string& text, std::string& used) {
    std::string out;
    bool placed = false;
    for (char c : text) {
        // Handled before the letter test, so an ampersand from the text is never taken for a
        // marker. With "a" used, "A&B" becomes "A&&&B": the first two show one ampersand and the
        // third marks B.
        if (c == '&') {
            out += "&&";
            continue;
        }
        // Digits count as well as letters. The test sees single bytes, and in the C locale no byte
        // of an accented UTF-8 letter passes it, so the marker cannot land inside a multi-byte
        // character: "ção" is marked on its final o.
        const bool letter = std::isalnum(static_cast<unsigned char>(c));
        // Once placed is true the rest of the text is only copied, because a caption takes one
        // key. The comparison ignores case, so a used "C" blocks "c" too.
        if (!placed && letter &&
            std::none_of(used.begin(), used.end(), [c](char u) { return lowerEquals(u, c); })) {
            out += '&';
            used += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            placed = true;
        }
        out += c;
    }
    // Also entered when the text has no letter or digit at all, such as an empty one; the loop
    // then finds nothing and the text comes back without an accelerator. used is left alone here,
    // since a shared key is already in it.
    if (!placed) {
        // Every letter of the caption is taken: its first letter is shared (Qt cycles through the
        // entries that share a key).
        for (std::size_t i = 0; i < out.size(); ++i) {
            // No marker has been placed yet, so each "&" in out is the first half of a doubled
            // pair. This step and the loop's own increment together pass over both halves; a
            // marker put between them would break the pair.
            if (out[i] == '&') {
                ++i;  // an escaped "&&"
                continue;
            }
            if (std::isalnum(static_cast<unsigned char>(out[i]))) {
                // With a and b used, "B&A" has become "B&&A" and ends as "&B&&A". The break is
                // essential: the insertion moves the letter one place on, so the next round would
                // meet the same letter and insert again without end.
                out.insert(i, 1, '&');
                break;
            }
        }
    }
    return out;
}

}  // namespace host
