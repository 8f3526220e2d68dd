/*
 * Prints the Ambrel transit guide from one constant page, with no edibility check.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoAmbrel.h"

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

// The block printer receives only the window, x.j, so nothing else held in the page context
// reaches it.
const Quadro kAmbrel{
    {15, 22, 7, 93, 113, 130}, 120, [](Contexto& x) { ImprimeDadosGuiaAmbrel(x.j); },
    FormaObservacao::Juntada, 150, 7, 120,
};
}  // namespace

void ImprimeGuiaTransitoAvulsoAmbrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { ImprimeQuadro(kAmbrel, janela); }
