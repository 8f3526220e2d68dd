/*
 * Prints the Quenvar Yorva certificate through the shared Quenvar paging with one constant layout.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoQuenvarYorva.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;
namespace formas = certificados::formas;


// Both slots need a form because the paging picks one by edibility; closing and page set-up keep
// their defaults, Reservado and none.
const Layout kLayout = {"/*PRG#8276*/", FormaDe(formas::QuenvarComestivel()), FormaDe(formas::QuenvarComestivel())};
}  // namespace

void ImprimeCertificadoAvulsoQuenvarYorva(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
