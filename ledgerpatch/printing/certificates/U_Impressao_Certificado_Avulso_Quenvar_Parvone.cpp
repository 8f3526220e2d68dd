/*
 * Prints through the shared Imprime with one fixed layout; both halves are built from the same
 * stored form, so a change to that form moves the edible and inedible prints together.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Quenvar_Parvone.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;
namespace formas = certificados::formas;


const Layout kLayout = {"", FormaDe(formas::QuenvarParvone()), FormaDe(formas::QuenvarParvone())};
}  // namespace

void ImprimeCertificadoAvulsoQuenvarParvone(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
