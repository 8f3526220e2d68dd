/*
 * Prints the Nuvanta transit guide from one constant page, after an edibility check whose answer
 * does not change the page.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoNuvanta.h"

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

// The first sixteen pairs equal the certificate's; only row 44 differs, so a shift of the shared
// fields belongs in both lists.
const certificados::formas::Posicao kNG[20] = {
    {31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
    {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {44, 39}, {44, 84}, {44, 105}, {44, 130}
};
// The certificate, whose block shows the page's totals, passes false here.
const std::vector<Celula> kBloco = BlocoPorPosicoes(kNG, true, valores::MarcaOuAjuste, "certificados/marca_nuvanta");
const Quadro kNuvanta{{14, 16, 5, 76, 97, 110}, 125, [](Contexto& x) { ImprimeCelulas(kBloco, x); },
                      FormaObservacao::Juntada, 132, 5, 125};
}  // namespace

void ImprimeGuiaTransitoAvulsoNuvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    VerificaComestivel(*janela, "/*PRG#8939*/");
    ImprimeQuadro(kNuvanta, janela);
}
