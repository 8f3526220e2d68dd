/*
 * Prints the Kelvasto transit guide on one of two constant pages chosen by the window's form
 * model. Each page has its own positions, cell list and block printer, and there is no edibility
 * check.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoKelvasto.h"

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

// Form A's items take rows 16 to 27, so the block can start on 29.
const certificados::formas::Posicao kKA[20] = {
    {29, 32}, {29, 63}, {29, 70}, {29, 90}, {29, 114}, {31, 27}, {31, 98}, {33, 26}, {33, 103}, {35, 35},
    {35, 102}, {37, 28}, {37, 97}, {39, 36}, {39, 100}, {41, 75}, {49, 50}, {49, 92}, {49, 103}, {49, 134}
};
// Form B's items take rows 15 to 23 and its block starts on 25; moving either body means checking
// this gap.
const certificados::formas::Posicao kKB[20] = {
    {25, 25}, {25, 57}, {25, 70}, {25, 90}, {25, 110}, {27, 32}, {27, 92}, {28, 30}, {28, 97}, {29, 37},
    {29, 95}, {31, 30}, {31, 90}, {32, 39}, {32, 92}, {34, 78}, {36, 50}, {36, 95}, {36, 108}, {36, 134}
};
const std::vector<Celula> kBlocoA = BlocoPorPosicoes(kKA, true, valores::Marca);
const std::vector<Celula> kBlocoB = BlocoPorPosicoes(kKB, true, valores::Marca);

void ImprimeDadosModeloA(Contexto& x) { ImprimeCelulas(kBlocoA, x); }
void ImprimeDadosModeloB(Contexto& x) { ImprimeCelulas(kBlocoB, x); }

const Quadro kModeloA{{16, 12, 8, 70, 90, 114}, 125, ImprimeDadosModeloA, FormaObservacao::Juntada, 128, 8, 125};
const Quadro kModeloB{{15, 9, 8, 70, 90, 110}, 125, ImprimeDadosModeloB, FormaObservacao::Juntada, 128, 8, 125};
}  // namespace

void ImprimeGuiaTransitoAvulsoKelvasto(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    // Any nonzero model, not just 1, gives form A. The window must exist, as it is read here
    // before printing starts.
    ImprimeQuadro(janela->ModeloFormulario != 0 ? kModeloA : kModeloB, janela);
}
