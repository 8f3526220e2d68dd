#include "orderpatch/printing/U_Impressao_Guia_Transito_Yorva.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

// 12 items from row 15 (rows 15 to 26: the sheet ends before its data block at row 27), Memo1
// with the order's observation while printing and the user's text after.
certificados::LayoutItens Yorva() {
    certificados::LayoutItens l = certificados::LayoutBlocoDaJanela(15, 12, 7, 80, 101, 117, 6, ImprimeDadosGuiaYorva);
    l.consignatarioDigitado = true;
    l.memoComObservacao = true;
    return l;
}

const certificados::LayoutItens kLayout = Yorva();

}  // namespace

void ImprimeGuiaTransitoYorva(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kLayout, janela, VerificaConsignatarioDestino);
}
