#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"

#include "framework/certificados/Certificado.h"
#include "framework/certificados/FormaZoltre.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::formas;

// Zoltre's form with the order's values: the fixed column shift of -1 is in the form's columns.
certificados::LayoutItens Zoltre() {
    certificados::LayoutItens l{};
    l.ticket = "8641";
    l.deslocamento = -1;
    certificados::DaForma(l, ZoltreComestivel(), ZoltreNaoComestivel(), certificados::CamposDoPedido());
    return l;
}

const certificados::LayoutItens kZoltre = Zoltre();

}  // namespace

void ImprimeCertificadoSanitarioZoltre(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kZoltre, janela, VerificaConsignatarioDestino);
}
