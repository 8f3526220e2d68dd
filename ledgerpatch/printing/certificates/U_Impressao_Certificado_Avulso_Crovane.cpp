/*
 * Prints the Crovane certificate through the fixed-block paging, using Murlane's layout with its
 * own continuation row and ending, plus two settings made afterwards.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Crovane.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;

// Acts on the window's own printer object, so the preview choice is still set there after this
// returns.
void Prepara(TF_Rel_Nota_Avulsa_Certificado_Inspecao& j) { j.RDprint1.OpcoesPreview.Preview = true; }

// A form per invoice with the framed observation, "CONTINUA..." on row 23, its own preview.
Layout Crovane() {
    Layout l = LayoutMurlane(true, EmbarcadorGuardado, Continua::Linha23, RegraRemetente::Corvela, Fim::BlocoObservacao);
    l.prepara = Prepara;
    l.porNota = true;
    return l;
}
const Layout kLayout = Crovane();
}  // namespace

void ImprimeCertificadoAvulsoCrovane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
