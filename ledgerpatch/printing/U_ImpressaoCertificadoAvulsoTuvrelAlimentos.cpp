/*
 * Holds one certificate layout as constants, cell block first and then the frame whose lambda
 * prints it, and sends the frame to ImprimeQuadro once VerificaComestivel has run on the window.
 */
#include "ledgerpatch/printing/U_ImpressaoCertificadoAvulsoTuvrelAlimentos.h"

#include "ledgerpatch/printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

const int kTC[20][2] = {
    {24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87}, {27, 23}, {27, 89}, {28, 32},
    {28, 88}, {29, 25}, {29, 84}, {30, 32}, {30, 87}, {31, 64}, {0, 0}, {34, 87}, {34, 95}, {34, 132}
};
const std::vector<Celula> kBloco = BlocoPorPosicoes(kTC, false, valores::Marca);

Quadro Tuvrel() {
    Quadro q{{12, 11, 7, 75, 95, 120}, 125, [](Contexto& x) { ImprimeCelulas(kBloco, x); }, FormaObservacao::Juntada, 130, 7};
    q.continuaPeca = 125;
    q.corteConsignatario = 34;
    return q;
}
const Quadro kTuvrel = Tuvrel();
}  // namespace

void ImprimeCertificadoAvulsoTuvrelAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    VerificaComestivel(*janela, "/*PRG#8990*/");
    ImprimeQuadro(kTuvrel, janela);
}
