/*
 * Prints the Dastrel certificate through the fixed-block paging with a layout written out in full
 * rather than taken from Murlane's.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Dastrel.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;

Layout Dastrel() {
    // The braces follow the order of Layout's members, starting with no page set-up. Items take
    // rows 14 to 23 and the block starts right below on 24, so an eleventh item row would run into
    // it.
    Layout l{nullptr, 14, 10, {6}, {70, 15}, {83, 10}, {102},
             {
                 {24, 22, Notas}, {24, 52, Serie}, {24, 110, TempGraus}, {26, 90, Remetente}, {27, 35, Marca},
                 {27, 90, Consignatario}, {28, 90, Embarcador}, {29, 50, Placa}, {29, 90, Destino},
                 {30, 35, HoraLacre}, {30, 90, NumeroLacre}, {34, 55, CidadeVirgula, Quando::Sempre, print::normal},
                 {34, 88, Dia, Quando::Sempre, print::normal}, {34, 102, Mes, Quando::Sempre, print::normal},
                 {34, 129, Ano2, Quando::Sempre, print::normal},
             },
             Continua::UltimaLinha, 124, false, RegraRemetente::DaLinha, nullptr, Fim::Pecas};
    // Starting at column 6, the 73 asterisks end at column 78.
    l.asteriscos = 73;
    l.colunaAsteriscos = 6;
    // Pieces of 126 from column 6 reach column 131.
    l.largura = 126;
    l.colunaPecas = 6;
    return l;
}
const Layout kLayout = Dastrel();
}  // namespace

void ImprimeCertificadoAvulsoDastrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
