#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Murlane.h"

#include "framework/certificados/CertificadoFamiliaB.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_b;

const Layout kMurlane{
    Comando::DoHost, false, false,
    Remetente::Corvela, 0, Observacao::PecasDoMemo, false, false, false, false,
};

}  // namespace

void ImprimeCertificadoSanitarioMurlane(TF_CertificadoInspecao*& janela) {
    Imprime(kMurlane, janela, VerificaConsignatarioDestino);
}
