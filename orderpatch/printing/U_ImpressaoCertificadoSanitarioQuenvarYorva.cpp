#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioQuenvarYorva.h"

#include "framework/certificados/CertificadoFamiliaA.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar.h"

namespace {

using namespace certificados::familia_a;

// Every order on Quenvar's edible form.
const Layout kQuenvarYorva{
    "8274", "8274",
    FormaComestivelQuenvar(),
    FormaComestivelQuenvar(),
    true, Data::EmissaoOuHoje, false, 0, false, false, false, nullptr, false, nullptr,
};

}  // namespace

void ImprimeCertificadoSanitarioQuenvarYorva(TF_CertificadoInspecao*& janela) {
    Imprime(kQuenvarYorva, janela, VerificaConsignatarioDestino);
}
