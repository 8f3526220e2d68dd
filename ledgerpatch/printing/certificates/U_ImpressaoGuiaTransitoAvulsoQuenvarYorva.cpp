/*
 * Prints the Quenvar Yorva transit guide through the shared Quenvar paging, with the same page in
 * both form slots.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoQuenvarYorva.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;

const int kG4[20][2] = {
    {35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
    {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150}
};

// Items take rows 16 to 33, clear of the block on 35. The last three members stay 0: no product
// code, and the observation and fill lines start at the description's column, 8.
const Layout kLayout = {"/*PRG#8275*/", {16, 18, 120, 8, 80, 103, 122, Bloco(kG4)}, {16, 18, 120, 8, 80, 103, 122, Bloco(kG4)}};
}  // namespace

void ImprimeGuiaTransitoAvulsoQuenvarYorva(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
