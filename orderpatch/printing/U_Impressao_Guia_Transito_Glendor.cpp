#include "orderpatch/printing/U_Impressao_Guia_Transito_Glendor.h"

#include "framework/certificados/GuiaObservacaoReservada.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::BlocoReservado;
using certificados::LayoutReservado;
using certificados::VarianteReservada;

// The printed columns (the form's own less 7). 14 item rows from row 17, one form for edible
// and inedible products. The place and date are on row 49, so the page has 49 lines.
const BlocoReservado kBloco{
    {33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115},
    {36, 22}, {36, 83}, {38, 22}, {38, 83}, {40, 32}, {40, 83},
    {42, 25}, {42, 83}, {44, 42}, {44, 83}, {46, 81},
    {49, 33}, {49, 73}, {49, 83}, {49, 123},
};
const VarianteReservada kVariante{17, 14, 1, 68, 86, 108, kBloco};

LayoutReservado Glendor() {
    LayoutReservado l{kVariante, kVariante, 131};
    l.linhasPagina = 49;
    l.colunasPagina = 136;
    l.dataDaNota = true;
    return l;
}

const LayoutReservado kGlendor = Glendor();

}  // namespace

void ImprimeGuiaTransitoGlendor(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeGuiaObservacaoReservada(kGlendor, janela, VerificaConsignatarioDestino);
}
