/*
 * Builds one constant frame and prints it through ImprimeQuadro.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Laskiv.h"

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

constexpr int S = -3;

// Columns are written as a base plus S, so the weight lands on 73 - 3 = 70. The ten item rows end
// on 23, just above the block's row 24.
Quadro Laskiv() {
    Quadro q{{14, 10, S + 8, S + 73, S + 89, S + 113}, S + 125,
             [](Contexto& x) { ImprimeDadosGuiaLaskiv(x.j); }, FormaObservacao::TresPecas, 119, S + 15};
    q.asteriscos = 74;
    q.colunaSeparador = S + 8;
    q.continuaSeparador = S + 63;
    q.continuaPeca1 = S + 100;
    q.continuaPeca23 = S + 90;
    return q;
}
const Quadro kLaskiv = Laskiv();
}  // namespace

void ImprimeGuiaTransitoAvulsoLaskiv(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { ImprimeQuadro(kLaskiv, janela); }
