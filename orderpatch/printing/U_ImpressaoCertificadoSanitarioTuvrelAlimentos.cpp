#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioTuvrelAlimentos.h"

#include "framework/certificados/FormasKelvasto.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"

namespace {

// Kelvasto's certificate on Tuvrel's form, the consignee cut to 34 characters (also in what is
// written back).
certificados::LayoutItens Tuvrel() {
    certificados::LayoutItens l = LayoutKelvasto(certificados::formas::Tuvrel(), "8992");
    l.corteConsignatario = 34;
    return l;
}

const certificados::LayoutItens kTuvrel = Tuvrel();

}  // namespace

void ImprimeCertificadoSanitarioTuvrel(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kTuvrel, janela, VerificaConsignatarioDestino);
}
