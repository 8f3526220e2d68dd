/*
 * Builds a constant Layout of positioned cells with a fixed sender text, and the entry point
 * passes it with the window to Imprime.
 */
#include "ledgerpatch/printing/U_Impressao_Certificado_Avulso_MurlaneNorte.h"

#include "ledgerpatch/printing/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;

Layout MurlaneNorte() {
    Layout l{nullptr, 11, 12, {9}, {76, 15}, {97, 10}, {110}, {
        {24, 22, Notas}, {24, 52, Serie}, {24, 116, Graus}, {26, 86, RemetenteGuardado}, {27, 86, Consignatario},
        {28, 86, Embarcador}, {29, 29, MeioEPlaca}, {29, 86, Destino}, {30, 30, HoraLacre}, {30, 86, NumeroLacre},
        {31, 61, Vias}, {34, 76, Dia, Quando::Sempre, print::normal}, {34, 86, Mes, Quando::Sempre, print::normal},
        {34, 126, Ano2, Quando::Sempre, print::normal},
    }, Continua::UltimaLinha, 124, false,
             RegraRemetente::Fixo, "HOVALMIRA DISTRIBUIDORA LTDA", Fim::Pecas};
    l.asteriscos = 73;
    l.colunaAsteriscos = 9;
    l.largura = 126;
    l.colunaPecas = 9;
    return l;
}
const Layout kLayout = MurlaneNorte();
}  // namespace

void ImprimeCertificadoAvulsoMurlaneNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
