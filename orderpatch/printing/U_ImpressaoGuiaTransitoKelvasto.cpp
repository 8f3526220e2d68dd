#include "orderpatch/printing/U_ImpressaoGuiaTransitoKelvasto.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Celula;
using certificados::Condicao;
using certificados::Fonte;
using print::comp17;
using print::normal;

// What both models share: no edibility check, the typed sender, shipper, consignee and issue
// date, and a data block whose first line is one row under the items and whose other rows count
// from the row under that (the current row left there takes "CONTINUA...").
certificados::LayoutItens Modelo(certificados::Geometria g, int colunaNatureza, std::vector<Celula> bloco) {
    certificados::LayoutItens l{
        "",
        g,
        g,
        0,
        false,
        {
            {0, 8, false, comp17, Fonte::Descricao},
            {0, 70, false, comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
            {0, 90, false, comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
            {0, colunaNatureza, false, comp17, Fonte::NaturezaVolume},
        },
        128,
        8,
        125,
        std::move(bloco),
    };
    l.desceAntes = 1;
    l.desceDepois = 1;
    l.consignatarioDigitado = true;
    l.dataEmissao = true;
    l.semVerificaComestivel = true;
    l.diversos = true;
    return l;
}

// Model A: 12 items from row 16, the data block on rows 29 to 49.
const certificados::LayoutItens kModeloA = Modelo(
    {16, 12, 0}, 114,
    {
        {0, 32, false, comp17, Fonte::Notas},
        {0, 63, false, comp17, Fonte::Serie},
        {0, 70, false, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
        {0, 90, false, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
        {0, 114, false, comp17, Fonte::Graus},
        {2, 27, false, comp17, Fonte::PontoEmbarque},
        {2, 98, false, comp17, Fonte::RemetenteLido},
        {4, 26, false, comp17, Fonte::Marca},
        {4, 103, false, comp17, Fonte::Consignatario},
        {6, 35, false, comp17, Fonte::Origem},
        {6, 102, false, comp17, Fonte::EmbarcadorLido},
        {8, 28, false, comp17, Fonte::MeioTransporte},
        {8, 97, false, comp17, Fonte::Destino},
        {10, 36, false, comp17, Fonte::HoraLacre},
        {10, 100, false, comp17, Fonte::NumeroLacre},
        {12, 75, false, comp17, Fonte::Vias, Condicao::ViasPositivas},
        {20, 50, false, normal, Fonte::CidadeItensVirgula, Condicao::Sempre, nullptr, 24},
        {20, 92, false, normal, Fonte::Dia},
        {20, 103, false, normal, Fonte::NomeMes},
        {20, 134, false, normal, Fonte::Ano2},
    });

// Model B: 9 items from row 15, the data block on rows 25 to 35; the shipper of the item row
// on row 29 and the typed one after "RODOVIARIO" on row 30.
const certificados::LayoutItens kModeloB = Modelo(
    {15, 9, 0}, 110,
    {
        {0, 25, false, comp17, Fonte::Notas},
        {0, 57, false, comp17, Fonte::Serie},
        {0, 70, false, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
        {0, 90, false, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
        {0, 110, false, comp17, Fonte::Graus},
        {2, 32, false, comp17, Fonte::PontoEmbarque},
        {2, 92, false, comp17, Fonte::RemetenteLido},
        {3, 30, false, comp17, Fonte::Marca},
        {3, 97, false, comp17, Fonte::Consignatario},
        {4, 37, false, comp17, Fonte::Origem},
        {4, 95, false, comp17, Fonte::Embarcador},
        {5, 30, false, comp17, Fonte::Fixo, Condicao::Sempre, nullptr, 0, "RODOVIARIO"},
        {5, 55, false, comp17, Fonte::EmbarcadorDigitado},
        {5, 90, false, comp17, Fonte::Destino},
        {6, 39, false, comp17, Fonte::HoraLacre},
        {6, 92, false, comp17, Fonte::NumeroLacre},
        {8, 78, false, comp17, Fonte::Vias, Condicao::ViasPositivas},
        {10, 50, false, normal, Fonte::CidadeItensVirgula, Condicao::Sempre, nullptr, 24},
        {10, 95, false, normal, Fonte::Dia},
        {10, 108, false, normal, Fonte::NomeMes},
        {10, 134, false, normal, Fonte::Ano2},
    });

}  // namespace

void ImprimeGuiaTransitoKelvasto(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(janela->ModeloFormulario != 0 ? kModeloA : kModeloB, janela,
                                       VerificaConsignatarioDestino);
}
