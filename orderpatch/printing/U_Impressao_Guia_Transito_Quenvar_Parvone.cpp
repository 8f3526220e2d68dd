#include "orderpatch/printing/U_Impressao_Guia_Transito_Quenvar_Parvone.h"

#include "framework/certificados/GuiaObservacaoReservada.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::BlocoReservado;
using certificados::LayoutReservado;

// Both forms alike but for the plate's column on the transport line.
BlocoReservado Bloco(int colunaPlaca) {
    return {{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132},
            {33, 37}, {33, 107}, {35, 37}, {35, 107}, {37, 40}, {37, 107},
            {39, colunaPlaca}, {39, 107}, {41, 49}, {41, 107}, {43, 85},
            {47, 64}, {47, 101}, {47, 117}, {47, 150}};
}

LayoutReservado Parvone() {
    LayoutReservado l{
        {17, 12, 8, 85, 106, 130, Bloco(34)},
        {17, 12, 8, 85, 106, 130, Bloco(37)},
        120,
    };
    l.placaVeiculo = true;
    l.anoRecuado = true;
    return l;
}

const LayoutReservado kParvone = Parvone();

}  // namespace

void ImprimeGuiaTransitoQuenvarParvone(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeGuiaObservacaoReservada(kParvone, janela, VerificaConsignatarioDestino);
}
