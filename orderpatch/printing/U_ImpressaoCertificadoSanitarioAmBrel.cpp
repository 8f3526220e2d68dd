#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioAmBrel.h"

#include "orderpatch/printing/FormularioAmbrel.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

// The certificate: the quantity in 12 places, the origin outside method C, the lots stamped
// with ticket 6111, and "CONTINUA..." of a full page on the last item line printed.
certificados::LayoutItens Ambrel() {
    certificados::LayoutItens l = FormularioAmbrel(12, certificados::Fonte::OrigemForaMetodoC);
    l.ticketLotes = "6111";
    l.continuaNaUltimaLinha = true;
    return l;
}

const certificados::LayoutItens kAmbrel = Ambrel();

}  // namespace

void ImprimeCertificadoSanitarioAmbrel(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kAmbrel, janela, VerificaConsignatarioDestino);
}
