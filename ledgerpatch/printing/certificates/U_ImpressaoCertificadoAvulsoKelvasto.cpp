/*
 * Prints the Kelvasto certificate from two tables built at start-up, the block's cells and the
 * page that draws them.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoKelvasto.h"

#include "framework/certificados/FormasKelvasto.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

const std::vector<Celula> kBloco = BlocoPorPosicoes(certificados::formas::Kelvasto().bloco, false, valores::Marca);
const Quadro kKelvasto = QuadroDe(certificados::formas::Kelvasto(), [](Contexto& x) { ImprimeCelulas(kBloco, x); });
}  // namespace

void ImprimeCertificadoAvulsoKelvasto(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    // The answer picks no form here: the same page prints either way.
    VerificaComestivel(*janela, "/*PRG#8938*/");
    ImprimeQuadro(kKelvasto, janela);
}
