#include "orderpatch/printing/U_ImpressaoGuiaTransitoAmbrel.h"

#include "orderpatch/printing/FormularioAmbrel.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

// The guide: the quantity in 9 places, the origin of method C only, 21 item rows (an item's
// validity line and the observation may take row 36), and "DIVERSOS" for an empty consignee and
// destination.
certificados::LayoutItens Ambrel() {
    certificados::LayoutItens l = FormularioAmbrel(9, certificados::Fonte::OrigemSoMetodoC);
    l.linhasItens = 21;
    l.diversos = true;
    return l;
}

const certificados::LayoutItens kAmbrel = Ambrel();

}  // namespace

void ImprimeGuiaTransitoAmbrel(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kAmbrel, janela, VerificaConsignatarioDestino);
}
