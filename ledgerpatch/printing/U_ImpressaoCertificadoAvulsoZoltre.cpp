/*
 * Prints one certificate form in two geometries, chosen by what VerificaComestivel returns for the
 * window. Both frames share ImprimeDados, whose single cell list carries the two sets of columns,
 * told apart by their Quando condition.
 */
#include "ledgerpatch/printing/U_ImpressaoCertificadoAvulsoZoltre.h"

#include "ledgerpatch/printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace valores;
using Q = Quando;

void ImprimeDados(Contexto& x) {
    static const std::vector<Celula> celulas = {
        {25, 22, Notas}, {25, 55, Serie},
        {25, 72, PesoImpressao, Q::Comestivel}, {25, 76, PesoImpressao, Q::NaoComestivel},
        {25, 92, QuantidadeImpressao9, Q::Comestivel}, {25, 96, QuantidadeImpressao9, Q::NaoComestivel},
        {25, 109, Graus, Q::Comestivel}, {25, 113, Graus, Q::NaoComestivel},
        {27, 33, PontoEmbarque, Q::Comestivel},
        {28, 33, MarcaOuAjuste, Q::Comestivel, print::comp17, 0, 0, "certificados/marca_zoltre"},
        {29, 33, EstabelecimentoMarca, Q::Comestivel}, {30, 33, TransporteRodoviario, Q::Comestivel},
        {31, 33, HoraLacre, Q::HoraDada}, {31, 89, NumeroLacre},
        {27, 89, Remetente}, {28, 89, Consignatario}, {29, 89, Embarcador}, {30, 89, Destino},
        {33, 71, Vias, Q::Comestivel}, {35, 62, Lugar30, Q::Comestivel},
        {35, 94, Dia, Q::Comestivel, print::normal}, {35, 75, Dia, Q::NaoComestivel, print::normal},
        {35, 107, Mes, Q::Comestivel, print::normal}, {35, 103, Mes, Q::NaoComestivel, print::normal},
        {35, 130, Ano2, Q::Comestivel, print::normal}, {35, 121, Ano2, Q::NaoComestivel, print::normal},
    };
    ImprimeCelulas(celulas, x);
}

Quadro Forma(Geometria g, int desce) {
    Quadro q{g, 124, ImprimeDados, FormaObservacao::Juntada, 132, 4};
    q.continuaPeca = 124;
    q.desceBloco = desce;
    return q;
}
const Quadro kComestivel = Forma({15, 10, 4, 72, 92, 109}, 0);
const Quadro kNaoComestivel = Forma({12, 12, 4, 76, 96, 113}, 1);
}  // namespace

void ImprimeCertificadoAvulsoZoltre(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) {
    // A result of 1 picks kComestivel; whatever else comes back picks kNaoComestivel.
    const bool comestivel = VerificaComestivel(*janela) == 1;
    ImprimeQuadro(comestivel ? kComestivel : kNaoComestivel, janela, comestivel);
}
