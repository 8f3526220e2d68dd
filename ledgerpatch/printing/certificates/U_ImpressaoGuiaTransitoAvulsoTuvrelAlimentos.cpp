/*
 * Prints the Tuvrel transit guide on the page chosen by the window's form model. Both pages come
 * from one builder and one cell list, so the choice does not alter what is printed.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoTuvrelAlimentos.h"

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

const certificados::formas::Posicao kTG[20] = {
    {24, 33}, {24, 64}, {24, 75}, {24, 95}, {24, 119}, {25, 36}, {25, 100}, {26, 34}, {26, 104}, {27, 44},
    {27, 102}, {28, 36}, {28, 97}, {29, 45}, {29, 101}, {30, 87}, {33, 38}, {33, 84}, {33, 95}, {33, 132}
};
const std::vector<Celula> kBloco = BlocoPorPosicoes(kTG, true, valores::Marca);

// The two block printers read the same list; giving one form its own positions takes a second list
// here.
void ImprimeDadosModeloA(Contexto& x) { ImprimeCelulas(kBloco, x); }
void ImprimeDadosModeloB(Contexto& x) { ImprimeCelulas(kBloco, x); }

Quadro Tuvrel(void (*bloco)(Contexto&)) {
    // Items fill rows 12 to 23 and the block starts on 24, so a thirteenth item row would
    // overprint it.
    Quadro q{{12, 12, 13, 75, 95, 119}, 125, bloco, FormaObservacao::Juntada, 125, 13, 125};
    q.corteConsignatario = 34;
    return q;
}
const Quadro kModeloA = Tuvrel(ImprimeDadosModeloA);
const Quadro kModeloB = Tuvrel(ImprimeDadosModeloB);
}  // namespace

void ImprimeGuiaTransitoAvulsoTuvrelAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    ImprimeQuadro(janela->ModeloFormulario != 0 ? kModeloA : kModeloB, janela);
}
