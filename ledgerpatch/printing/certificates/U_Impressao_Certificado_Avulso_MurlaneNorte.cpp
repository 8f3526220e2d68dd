/*
 * Prints the Murlane Norte certificate through the fixed-block paging, with Murlane's shared
 * layout adjusted for its sender, shipper and totals.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_MurlaneNorte.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;

// A fixed sender and no page totals.
Layout MurlaneNorte() {
    Layout l = LayoutMurlane(false, Embarcador, Continua::UltimaLinha, RegraRemetente::Fixo, Fim::Pecas);
    // Goes with RegraRemetente::Fixo: the builder takes the rule but not the name, so the name
    // must be set here.
    l.remetenteFixo = "HOVALMIRA DISTRIBUIDORA LTDA";
    return l;
}
const Layout kLayout = MurlaneNorte();
}  // namespace

void ImprimeCertificadoAvulsoMurlaneNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
