/*
 * Prints the guide through the shared Imprime, giving both halves the same body and the same
 * position table.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Quenvar_Parvone.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;

// Twelve lines from row 17 end on row 28 and the block starts directly below, on 29; a longer body
// would print over it.
const int kG3[20][2] = {
    {29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 107}, {35, 37}, {35, 107}, {37, 40},
    {37, 107}, {39, 34}, {39, 107}, {41, 49}, {41, 107}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150}
};

const Layout kLayout = {"", {17, 12, 120, 8, 85, 106, 130, Bloco(kG3, SerieTres())}, {17, 12, 120, 8, 85, 106, 130, Bloco(kG3, SerieTres())}};
}  // namespace

void ImprimeGuiaTransitoAvulsoQuenvarParvone(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
