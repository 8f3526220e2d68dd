#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Crovane.h"

#include "framework/certificados/CertificadoFamiliaB.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_b;

const Layout kCrovane{
    Comando::PorNotaComObservacao, false, true,
    Remetente::CorvelaDigitado, 0, Observacao::BlocoPorNota, true, true, true, false,
};

}  // namespace

void ImprimeCertificadoSanitarioCrovane(TF_CertificadoInspecao*& janela) {
    Imprime(kCrovane, janela, VerificaConsignatarioDestino);
}
