/*
 * Prints the Zoltre certificate on one of two constant pages, chosen by the edibility check. Both
 * pages share one cell list and one block printer, and differ in the framework form they are built
 * from and in how far the block moves the current row. The list and the pages are built at
 * start-up; printing only reads them.
 */
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoZoltre.h"

#include "framework/certificados/FormaZoltre.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace valores;
using namespace certificados::formas;
using Q = Quando;

// Zoltre's form with the invoice's values: the invoice's totals, the brand or the setting's.
const std::vector<Celula> kCelulas = CelulasDaForma(
    ZoltreComestivel(), ZoltreNaoComestivel(),
    {
        {kNotas, Notas}, {kSerie, Serie}, {kPeso, PesoImpressao}, {kQuantidade, QuantidadeImpressao9},
        {kTemperatura, Graus}, {kPontoEmbarque, PontoEmbarque},
        {kFirma, MarcaOuAjuste, Q::Sempre, print::comp17, "certificados/marca_zoltre"},
        {kOrigem, EstabelecimentoMarca}, {kTransporte, TransporteRodoviario}, {kHoraLacre, HoraLacre, Q::HoraDada},
        {kNumeroLacre, NumeroLacre}, {kRemetente, Remetente}, {kConsignatario, Consignatario},
        {kEmbarcador, Embarcador}, {kDestino, Destino}, {kVias, Vias}, {kLugar, Lugar30},
        {kDia, Dia, Q::Sempre, print::normal}, {kMes, Mes, Q::Sempre, print::normal},
        {kAno, Ano2, Q::Sempre, print::normal},
    });

// Both pages reach the list through this function, so a cell changed there changes on both forms.
void ImprimeDados(Contexto& x) { ImprimeCelulas(kCelulas, x); }

// The inedible form's block leaves the current row one row lower.
Quadro Forma(const certificados::formas::Forma& forma, int desce) {
    Quadro q = QuadroDe(forma, ImprimeDados);
    q.desceBloco = desce;
    return q;
}
const Quadro kComestivel = Forma(ZoltreComestivel(), 0);
const Quadro kNaoComestivel = Forma(ZoltreNaoComestivel(), 1);
}  // namespace

void ImprimeCertificadoAvulsoZoltre(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    // Only an answer of exactly 1 selects the edible form; anything else prints the inedible one.
    const bool comestivel = VerificaComestivel(*janela) == 1;
    // Page and flag must come from the same answer, since the cell list was built from both forms
    // and the page from just one.
    ImprimeQuadro(comestivel ? kComestivel : kNaoComestivel, janela, comestivel);
}
