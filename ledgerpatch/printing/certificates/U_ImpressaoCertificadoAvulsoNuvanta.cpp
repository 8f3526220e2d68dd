/*
 * Prints the Nuvanta certificate by running the edibility check and handing one constant page,
 * with its own cell positions, to the shared page printer.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoNuvanta.h"

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

// The seventeenth pair is 0, 0: the Nuvanta guide has its place field there, at 44, 39.
const certificados::formas::Posicao kNC[20] = {
    {31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
    {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {0, 0}, {44, 76}, {44, 100}, {44, 120}
};
const std::vector<Celula> kBloco = BlocoPorPosicoes(kNC, false, valores::MarcaOuAjuste, "certificados/marca_nuvanta");

Quadro Nuvanta() {
    Quadro q{{14, 16, 5, 76, 97, 110}, 125, [](Contexto& x) { ImprimeCelulas(kBloco, x); }, FormaObservacao::Juntada, 132, 5};
    // Set by name after the braces, which fill only the leading members in order.
    q.continuaPeca = 125;
    return q;
}
const Quadro kNuvanta = Nuvanta();
}  // namespace

void ImprimeCertificadoAvulsoNuvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    VerificaComestivel(*janela, "/*PRG#8938*/");
    ImprimeQuadro(kNuvanta, janela);
}
