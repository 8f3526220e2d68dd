/*
 * Binds one constant family B layout and the consignee and destination check to the shared
 * Imprime; the entry point only passes the window on.
 */
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_MurlaneNorte.h"

#include "framework/certificados/CertificadoFamiliaB.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_b;

const Layout kMurlaneNorte{
    Comando::PorNota, true, true,
    Remetente::LinhaEEmpresa, 96, Observacao::PecasDoMemo, false, false, false, true,
};

}  // namespace

void ImprimeCertificadoSanitarioMurlaneNorte(TF_CertificadoInspecao*& janela) {
    Imprime(kMurlaneNorte, janela, VerificaConsignatarioDestino);
}
