/*
 * Prints one certificate layout held as constants: a table of line and column pairs becomes the
 * cell block, the frame prints that block through a lambda, and the entry point calls
 * VerificaComestivel before ImprimeQuadro.
 */
#include "ledgerpatch/printing/U_ImpressaoCertificadoAvulsoKelvasto.h"

#include "ledgerpatch/printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

const int kKC[20][2] = {
    {24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93}, {27, 24}, {27, 94}, {28, 28},
    {28, 93}, {29, 25}, {29, 92}, {30, 29}, {30, 93}, {31, 61}, {0, 0}, {33, 95}, {33, 105}, {33, 134}
};
const std::vector<Celula> kBloco = BlocoPorPosicoes(kKC, false, valores::Marca);

// The 78, 95 and 111 equal the columns of kKC's third to fifth pairs.
Quadro Kelvasto() {
    Quadro q{{14, 10, 5, 78, 95, 111}, 125, [](Contexto& x) { ImprimeCelulas(kBloco, x); }, FormaObservacao::Juntada, 132, 5};
    q.continuaPeca = 125;
    return q;
}
const Quadro kKelvasto = Kelvasto();
}  // namespace

void ImprimeCertificadoAvulsoKelvasto(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    VerificaComestivel(*janela, "/*PRG#8938*/");
    ImprimeQuadro(kKelvasto, janela);
}
