/*
 * Asks for the billing method at each print and hands ImprimeQuadro one of two frames built
 * beforehand.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Ulmerat.h"

#include "framework/certificados/Certificado.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

// s shifts the columns and b is the first row: with s = -10 the weight goes from column 76 to 66,
// where the block's METODO_C cell puts its total.
Quadro Ulmerat(int s, int b) {
    Quadro q{{b, 10, s + 15, s + 76, s + 97, s + 113}, s + 125,
             [](Contexto& x) { ImprimeDadosCertificadoUlmerat(x.j); }, FormaObservacao::TresPecas, 126, s + 15};
    q.asteriscos = 70;
    q.colunaSeparador = s + 15;
    q.continuaSeparador = q.continuaPeca1 = q.continuaPeca23 = s + 125;
    return q;
}
const Quadro kMetodoC = Ulmerat(-10, 13);
const Quadro kOutros = Ulmerat(0, 12);
}  // namespace

void ImprimeCertificadoAvulsoUlmerat(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    ImprimeQuadro(certificados::CalculoMetodoC() ? kMetodoC : kOutros, janela);
}
