/*
 * Prints the guide with one layout whose two halves are alike, joining a table of field positions,
 * a variant with the firm's text and a step that sets up the page.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Glendor.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;

const int kG5[20][2] = {
    {33, 25}, {33, 48}, {33, 75}, {33, 93}, {33, 122}, {36, 29}, {36, 90}, {38, 29}, {38, 90}, {40, 39},
    {40, 90}, {42, 32}, {42, 90}, {44, 49}, {44, 90}, {46, 88}, {49, 40}, {49, 80}, {49, 90}, {49, 130}
};
Variante Glendor() {
    Variante v;
    v.textoFirma = "VIVAVIDAVAR";
    return v;
}
// Must stay above kLayout, which uses it: objects in one file are initialised in order of
// definition.
const Variante kGlendor = Glendor();

void Prepara(TF_Rel_Nota_Avulsa_Certificado_Inspecao& j) {
    j.RDprint1.TamanhoQteLPP = print::Oito;
    j.RDprint1.TamanhoQteLinhas = 49;
}
// Fourteen lines from row 17 end on row 30, clear of the block's first row, 33.
const Layout kLayout = {"", {17, 14, 131, 8, 75, 93, 115, Bloco(kG5, kGlendor)}, {17, 14, 131, 8, 75, 93, 115, Bloco(kG5, kGlendor)},
                        Fecho::Reservado, Prepara};
}  // namespace

void ImprimeGuiaTransitoAvulsoGlendor(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
