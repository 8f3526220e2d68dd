#include "orderpatch/printing/U_ImpressaoGuiaTransitoQuenvarYorva.h"

#include "framework/certificados/GuiaObservacaoReservada.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::LayoutReservado;
using certificados::VarianteReservada;

const VarianteReservada kVariante{
    16, 18, 8, 80, 103, 122,
    {{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122},
     {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49}, {41, 106},
     {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99},
     {50, 64}, {50, 101}, {50, 115}, {50, 150}},
};

LayoutReservado Yorva() {
    LayoutReservado l{kVariante, kVariante, 120};
    l.anoRecuado = true;
    return l;
}

const LayoutReservado kYorva = Yorva();

}  // namespace

void ImprimeGuiaTransitoQuenvarYorva(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeGuiaObservacaoReservada(kYorva, janela, VerificaConsignatarioDestino);
}
