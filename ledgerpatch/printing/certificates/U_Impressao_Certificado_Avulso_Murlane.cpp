/*
 * Prints the Murlane certificate through the fixed-block paging, with one constant layout from the
 * shared Murlane builder.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Murlane.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;

Layout Murlane() {
    // The leading true keeps the page totals, which Murlane Norte drops with false.
    return LayoutMurlane(true, EmbarcadorGuardado, Continua::UltimaLinha, RegraRemetente::Corvela, Fim::Pecas);
}
const Layout kLayout = Murlane();
}  // namespace

void ImprimeCertificadoAvulsoMurlane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
