/*
 * Prints the Fenwik certificate through the shared Quenvar paging, which picks the edible or the
 * inedible form.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Fenwik.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;
namespace formas = certificados::formas;


// The inedible form is Quenvar's from row 18.
Forma NaoComestivel() {
    Forma f = FormaDe(formas::QuenvarNaoComestivel());
    // Changes only this copy: its 14 item rows become 18 to 31 instead of 19 to 32, while the
    // block stays in place.
    f.primeira = 18;
    return f;
}
const Layout kLayout = {"/*PRG#8156*/", FormaDe(formas::FenwikComestivel()), NaoComestivel()};
}  // namespace

void ImprimeCertificadoAvulsoFenwik(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
