/*
 * Prints the Tuvrel certificate from a constant page built on the framework's form, after running
 * the edibility check.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoTuvrelAlimentos.h"

#include "framework/certificados/FormasKelvasto.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

const std::vector<Celula> kBloco = BlocoPorPosicoes(certificados::formas::Tuvrel().bloco, false, valores::Marca);

Quadro Tuvrel() {
    Quadro q = QuadroDe(certificados::formas::Tuvrel(), [](Contexto& x) { ImprimeCelulas(kBloco, x); });
    // The framework form does not pass through this cut, so it is added here: a consignee of 40
    // characters loses its last 6.
    q.corteConsignatario = 34;
    return q;
}
const Quadro kTuvrel = Tuvrel();
}  // namespace

void ImprimeCertificadoAvulsoTuvrelAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    VerificaComestivel(*janela, "/*PRG#8990*/");
    ImprimeQuadro(kTuvrel, janela);
}
