/*
 * Describes a certificate as data: a function fills a Layout with positioned cells, a constant
 * keeps it from program start, and the entry point passes it with the window to Imprime.
 */
#include "ledgerpatch/printing/U_Impressao_Certificado_Avulso_Murlane.h"

#include "ledgerpatch/printing/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;

Layout Murlane() {
    Layout l{nullptr, 11, 12, {9}, {76, 15}, {97, 10}, {110}, {
        {24, 22, Notas}, {24, 52, Serie}, {24, 76, PesoPagina}, {24, 97, QuantidadePagina}, {24, 116, Graus}, {26, 86, RemetenteGuardado}, {27, 86, Consignatario},
        {28, 86, EmbarcadorGuardado}, {29, 29, MeioEPlaca}, {29, 86, Destino}, {30, 30, HoraLacre}, {30, 86, NumeroLacre},
        {31, 61, Vias}, {34, 76, Dia, Quando::Sempre, print::normal}, {34, 86, Mes, Quando::Sempre, print::normal},
        {34, 126, Ano2, Quando::Sempre, print::normal},
    }, Continua::UltimaLinha, 124, false,
             RegraRemetente::Corvela, nullptr, Fim::Pecas};
    l.asteriscos = 73;
    l.colunaAsteriscos = 9;
    l.largura = 126;
    l.colunaPecas = 9;
    return l;
}
const Layout kLayout = Murlane();
}  // namespace

void ImprimeCertificadoAvulsoMurlane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
