/*
 * Prints the Zoltre transit guide from one constant page whose block is a cell list written out by
 * hand, after an edibility check that does not choose the form.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoZoltre.h"

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace valores;
using Q = Quando;

void ImprimeDados(Contexto& x) {
    // Built on the first call and reused afterwards. Entries are positional, so the brand's cell
    // fills two zeros to reach its setting name.
    static const std::vector<Celula> celulas = {
        {26, 19, Notas}, {26, 52, Serie}, {26, 76, PesoJanela}, {26, 96, QuantidadeJanela}, {26, 113, Graus},
        {28, 33, PontoEmbarque}, {29, 33, MarcaOuAjuste, Q::Sempre, print::comp17, 0, 0, "certificados/marca_zoltre"},
        {30, 33, EstabelecimentoMarca}, {31, 33, TransporteRodoviario}, {32, 33, HoraLacre, Q::HoraDada},
        {32, 89, NumeroLacre}, {28, 89, Remetente}, {29, 89, Consignatario}, {30, 89, Embarcador}, {31, 89, Destino},
        {34, 69, Vias}, {36, 94, Dia, Q::Sempre, print::normal}, {36, 107, Mes, Q::Sempre, print::normal},
        {36, 130, Ano2, Q::Sempre, print::normal},
    };
    ImprimeCelulas(celulas, x);
}

// Items take rows 15 to 24, above the block on 26; the columns 76 and 96 match the weight and
// quantity totals there.
const Quadro kZoltre{{15, 10, 4, 76, 96, 113}, 124, ImprimeDados, FormaObservacao::Juntada, 133, 4, 139};
}  // namespace

void ImprimeGuiaTransitoAvulsoZoltre(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    VerificaComestivel(*janela);
    ImprimeQuadro(kZoltre, janela);
}
