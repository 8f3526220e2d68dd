/*
 * Prints the guide through the shared Imprime with one layout of two halves, each with its own
 * position table and variant.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Yorva.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;

const int kYI[20][2] = {
    {27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116}, {29, 40}, {29, 104}, {30, 40}, {30, 104}, {31, 40},
    {31, 104}, {32, 40}, {32, 104}, {33, 40}, {33, 104}, {34, 104}, {40, 49}, {40, 99}, {40, 113}, {40, 143}
};
// Differs from kYI in one entry, {34, 89} against {34, 104}. It serves the first, edible half of
// kLayout, although it is defined second.
const int kYE[20][2] = {
    {27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116}, {29, 40}, {29, 104}, {30, 40}, {30, 104}, {31, 40},
    {31, 104}, {32, 40}, {32, 104}, {33, 40}, {33, 104}, {34, 89}, {40, 49}, {40, 99}, {40, 113}, {40, 143}
};
Variante Yorva(print::TFonte data) {
    Variante v;
    v.serie = valores::SerieTres;
    v.firma = valores::Marca;
    // Marca reads the brand from the query and ignores the cell's text.
    v.textoFirma = nullptr;
    v.sif = valores::SifLinha;
    v.ano = valores::Ano2;
    v.fonteData = data;
    return v;
}
// The two variants differ only in the date font. Both must stay above kLayout, which uses them,
// since initialisation follows the order of definition.
const Variante kComestivel = Yorva(print::normal);
const Variante kNaoComestivel = Yorva(print::comp17);
const Layout kLayout = {"", {15, 12, 120, 20, 80, 101, 122, Bloco(kYE, kComestivel), 7, 8, 7},
                        {15, 12, 120, 20, 80, 101, 122, Bloco(kYI, kNaoComestivel), 7, 8, 8}, Fecho::AposItens};
}  // namespace

void ImprimeGuiaTransitoAvulsoYorva(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
