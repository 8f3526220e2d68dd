/*
 * Prints the guide through the shared Imprime; the edible and inedible halves share their columns
 * and the SerieTres variant but differ in body length and field positions.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Quenvar.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;

const int kG1[20][2] = {
    {36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122}, {38, 37}, {38, 107}, {40, 37}, {40, 107}, {42, 49},
    {42, 107}, {44, 37}, {44, 107}, {46, 49}, {46, 107}, {49, 104}, {51, 64}, {51, 101}, {51, 115}, {51, 150}
};
// The body of this form is one row shorter than that of kG1, ending on row 33 instead of 34, so
// the first block row moves from 36 to 35.
const int kG2[20][2] = {
    {35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 107}, {39, 37}, {39, 107}, {42, 49},
    {42, 107}, {44, 36}, {44, 107}, {46, 49}, {46, 107}, {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150}
};

const Layout kLayout = {"", {17, 18, 120, 8, 80, 103, 122, Bloco(kG1, SerieTres())}, {17, 17, 120, 8, 80, 103, 122, Bloco(kG2, SerieTres())}};
}  // namespace

void ImprimeGuiaTransitoAvulsoQuenvar(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
