#include "ledgerpatch/printing/certificates/U_impressaoGuiaTransitoAvulsoPintel.h"

#include "framework/certificados/Certificado.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

Quadro Pintel(int s, int b) {
    Quadro q{{b, 12, s + 15, s + 76, s + 97, s + 113}, s + 125,
             [](Contexto& x) { ImprimeDadosGuiaPintel(x.j); }, FormaObservacao::TresPecas, 126, s + 15};
    q.asteriscos = 70;
    q.colunaSeparador = s + 15;
    q.continuaSeparador = q.continuaPeca1 = q.continuaPeca23 = s + 125;
    return q;
}
const Quadro kMetodoC = Pintel(-5, 11);
const Quadro kOutros = Pintel(0, 12);
}  // namespace

void ImprimeGuiaTransitoAvulsoPintel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    ImprimeQuadro(certificados::CalculoMetodoC() ? kMetodoC : kOutros, janela);
}
