/*
 * Prints the guide from one constant layout built at start-up, whose cell list pairs each position
 * with a value function that is called when the guide is printed.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Murlane.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;

// Fifteen item rows from row 12 end on row 26, so the block can begin on 27. The page totals reuse
// the items' columns, 76 for weight and 96 for quantity, and must move with them.
Layout Murlane() {
    Layout l{nullptr, 12, 15, {5}, {76, 15}, {96, 9}, {115},
             {
                 {27, 18, Notas}, {27, 58, Serie}, {27, 122, Graus}, {27, 76, PesoPagina}, {27, 96, QuantidadePaginaEm9},
                 {29, 28, PontoEmbarque}, {29, 84, RemetenteGuardado},
                 {31, 28, Fixo, Quando::Sempre, print::comp17, 0, 0, "CARIMBO OFICIAL"}, {31, 84, Consignatario},
                 {32, 35, EstabelecimentoOuSif}, {32, 86, EmbarcadorGuardado}, {34, 33, MeioTransporte},
                 {34, 84, Destino}, {35, 35, HoraLacre}, {35, 84, LacreSif}, {37, 74, Vias}, {39, 72, Cidade},
                 {39, 98, Dia, Quando::Sempre, print::normal}, {39, 110, Mes, Quando::Sempre, print::normal},
                 {39, 128, Ano4, Quando::Sempre, print::normal},
             },
             Continua::Nenhuma, 0, false, RegraRemetente::Corvela, nullptr, Fim::BlocoObservacao};
    l.largura = 126;
    l.colunaPecas = 5;
    l.ordena = true;
    return l;
}
const Layout kLayout = Murlane();
}  // namespace

void ImprimeGuiaTransitoAvulsoMurlane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
