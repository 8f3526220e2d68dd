#include "orderpatch/printing/U_Impressao_Guia_Transito_Ulmerat.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

// 9 items from row 13 and the data block the company's parameters choose at every sheet's end;
// a typed consignee is the one written back.
void Dados(TF_CertificadoInspecao& janela) { ImprimeDadosGuiaPelaEscolha(janela, ImprimeDadosGuiaUlmerat); }

certificados::LayoutItens Ulmerat() {
    certificados::LayoutItens l = certificados::LayoutBlocoDaJanela(13, 9, 10, 71, 92, 108, 8, Dados);
    l.consignatarioDigitado = true;
    return l;
}

const certificados::LayoutItens kLayout = Ulmerat();

}  // namespace

void ImprimeGuiaTransitoUlmerat(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kLayout, janela, VerificaConsignatarioDestino);
}
