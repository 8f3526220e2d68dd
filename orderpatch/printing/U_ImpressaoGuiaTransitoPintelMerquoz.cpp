#include "orderpatch/printing/U_ImpressaoGuiaTransitoPintelMerquoz.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Condicao;
using certificados::Fonte;
using print::comp17;
using print::normal;

// 12 items from row 11 (columns include the shift of -5), no "CONTINUA..." and no fill lines,
// Memo1's lines under "OBS : " and the data block at the form's rows 24 to 36, whose inspection
// numbers, copies, observation and date lines follow the billing method.
certificados::LayoutItens PintelMerquoz() {
    certificados::LayoutItens l{
        "",
        {11, 12, 0},
        {11, 12, 0},
        -5,
        false,
        {
            {0, 2, false, comp17, Fonte::Descricao},
            {0, 68, false, comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
            {0, 92, false, comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
            {0, 108, false, comp17, Fonte::NaturezaVolume},
        },
        76,
        6,
        0,
        {
            {24, 20, false, comp17, Fonte::Notas},
            {24, 50, false, comp17, Fonte::Serie},
            {24, 68, false, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
            {24, 91, false, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.00", 9},
            {24, 107, false, comp17, Fonte::Graus},
            {26, 21, false, comp17, Fonte::PontoEmbarque},
            {26, 84, false, comp17, Fonte::RemetenteLido},
            {27, 20, false, comp17, Fonte::Marca},
            {27, 85, false, comp17, Fonte::Consignatario},
            {28, 22, false, comp17, Fonte::OrigemSoMetodoC},
            {28, 28, false, comp17, Fonte::Fixo, Condicao::NaoMetodoC, nullptr, 0, "S.I.F."},
            {28, 33, false, comp17, Fonte::ListaSIF, Condicao::NaoMetodoC},
            {28, 47, false, comp17, Fonte::ListaSIF, Condicao::MetodoC},
            {28, 84, false, comp17, Fonte::EmbarcadorLido},
            {29, 20, false, comp17, Fonte::MeioTransporteCampo},
            {29, 79, false, comp17, Fonte::Destino},
            {30, 31, false, comp17, Fonte::HoraLacre},
            {30, 83, false, comp17, Fonte::NumeroLacre},
            {31, 55, false, comp17, Fonte::Vias, Condicao::ViasPositivasMetodoC},
            {31, 59, false, comp17, Fonte::Vias, Condicao::ViasPositivasNaoMetodoC},
            {32, 10, false, comp17, Fonte::ObservacaoCertificado1, Condicao::MetodoC},
            {33, 10, false, comp17, Fonte::ObservacaoCertificado2, Condicao::MetodoC},
            {34, 20, false, normal, Fonte::CidadeItens, Condicao::MetodoC, nullptr, 24},
            {34, 70, false, normal, Fonte::Dia, Condicao::MetodoC},
            {34, 90, false, normal, Fonte::NomeMes, Condicao::MetodoC},
            {34, 115, false, normal, Fonte::Ano2, Condicao::MetodoC},
            {35, 40, false, normal, Fonte::CidadeItens, Condicao::NaoMetodoC, nullptr, 24},
            {35, 81, false, normal, Fonte::Dia, Condicao::NaoMetodoC},
            {35, 91, false, normal, Fonte::NomeMes, Condicao::NaoMetodoC},
            {36, 120, false, normal, Fonte::Ano4, Condicao::NaoMetodoC},
        },
    };
    l.blocoAbsoluto = true;
    l.consignatarioDigitado = true;
    l.dataEmissao = true;
    l.semVerificaComestivel = true;
    l.semContinua = true;
    l.observacaoLinhasMemo1 = true;
    l.colunaSeparador = 2;
    l.totaisDaJanelaMetodoC = true;
    l.diversos = true;
    return l;
}

const certificados::LayoutItens kPintelMerquoz = PintelMerquoz();

}  // namespace

void ImprimeGuiaTransitoPintelMerquoz(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kPintelMerquoz, janela, VerificaConsignatarioDestino);
}
