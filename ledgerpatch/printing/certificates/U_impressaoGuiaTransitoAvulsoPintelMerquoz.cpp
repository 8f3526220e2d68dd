#include "ledgerpatch/printing/certificates/U_impressaoGuiaTransitoAvulsoPintelMerquoz.h"

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

constexpr int S = -5;

void ImprimeDados(Contexto& x) {
    using namespace valores;
    using Q = Quando;
    static const std::vector<Celula> celulas = {
        {24, S + 25, Notas}, {24, S + 55, Serie}, {24, S + 73, PesoJanela}, {24, S + 96, QuantidadeJanela},
        {24, S + 112, Graus}, {26, S + 26, PontoEmbarque}, {26, S + 89, Remetente}, {28, S + 89, Embarcador35},
        {28, S + 27, Estabelecimento}, {28, S + 37, CidadeEmpresa, Q::I},
        {27, S + 25, Fixo, Q::Sempre, print::comp17, 0, 0, "PINTEL"}, {27, S + 90, ConsignatarioDiversos},
        {28, S + 27, NomeEmpresa35, Q::I}, {29, S + 26, MeioTransporte, Q::NaoI}, {29, S + 26, RodoviarioPlaca, Q::I},
        {29, S + 87, DestinoDiversos}, {30, S + 36, HoraLacre}, {30, S + 87, NumeroLacre}, {31, S + 60, Vias},
        {34, S + 25, Lugar24, Q::Sempre, print::normal}, {34, S + 75, Dia, Q::Sempre, print::normal},
        {34, S + 95, Mes, Q::Sempre, print::normal}, {34, S + 120, Ano2, Q::Sempre, print::normal},
    };
    const int deslocamento = x.deslocamento;
    x.deslocamento = 0;
    ImprimeCelulas(celulas, x);
    x.deslocamento = deslocamento;
}

Quadro PintelMerquoz() {
    Quadro q{{11, 12, S + 7, S + 73, S + 97, S + 113}, S + 125, ImprimeDados, FormaObservacao::TresPecas, 126, S + 15};
    q.asteriscos = 70;
    q.colunaSeparador = S + 8;
    q.continuaSeparador = q.continuaPeca1 = q.continuaPeca23 = S + 125;
    return q;
}
const Quadro kPintelMerquoz = PintelMerquoz();
}  // namespace

void ImprimeGuiaTransitoAvulsoPintelMerquoz(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { ImprimeQuadro(kPintelMerquoz, janela); }
