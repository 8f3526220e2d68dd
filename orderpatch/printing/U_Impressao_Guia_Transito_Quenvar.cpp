#include "orderpatch/printing/U_Impressao_Guia_Transito_Quenvar.h"

#include "framework/certificados/GuiaObservacaoReservada.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::LayoutReservado;

// The inedible form has one item row less and its data block one row higher, except the origin
// and transport lines.
LayoutReservado Quenvar() {
    LayoutReservado l{
        {17, 18, 8, 80, 103, 122,
         {{36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122},
          {38, 37}, {38, 107}, {40, 37}, {40, 107}, {42, 49}, {42, 107},
          {44, 37}, {44, 107}, {47, 49}, {47, 107}, {49, 104},
          {51, 64}, {51, 101}, {51, 115}, {51, 150}}},
        {17, 17, 8, 80, 103, 122,
         {{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122},
          {37, 37}, {37, 107}, {39, 37}, {39, 107}, {42, 49}, {42, 107},
          {44, 36}, {44, 107}, {46, 49}, {46, 107}, {48, 104},
          {50, 64}, {50, 101}, {50, 115}, {50, 150}}},
        120,
    };
    l.anoRecuado = true;
    return l;
}

const LayoutReservado kQuenvar = Quenvar();

}  // namespace

void ImprimeGuiaTransitoQuenvar(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeGuiaObservacaoReservada(kQuenvar, janela, VerificaConsignatarioDestino);
}
