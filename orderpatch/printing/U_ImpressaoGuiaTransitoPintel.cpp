#include "orderpatch/printing/U_ImpressaoGuiaTransitoPintel.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

// 12 items from row 11 and the data block the company's parameters choose at every sheet's end.
void Dados(TF_CertificadoInspecao& janela) { ImprimeDadosGuiaPelaEscolha(janela, ImprimeDadosGuiaPintel); }

const certificados::LayoutItens kLayout = certificados::LayoutBlocoDaJanela(11, 12, 10, 68, 92, 108, 8, Dados);

}  // namespace

void ImprimeGuiaTransitoPintel(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kLayout, janela, VerificaConsignatarioDestino);
}
