#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Condicao;
using certificados::Fonte;
using print::comp17;
using print::normal;

// One form for edible and inedible products; the data block's first line is on the current row,
// the rest from the row below it (rows here count from the first line).
certificados::LayoutItens Kelvasto() {
    certificados::LayoutItens l{
        "8936",
        {14, 10, 0},
        {14, 10, 0},
        0,
        false,
        {
            {0, 5, false, comp17, Fonte::Descricao},
            {0, 78, false, comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
            {0, 95, false, comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
            {0, 111, false, comp17, Fonte::NaturezaVolume},
        },
        132,
        5,
        125,
        {
            {0, 20, false, comp17, Fonte::Notas},
            {0, 54, false, comp17, Fonte::Serie},
            {0, 78, false, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
            {0, 95, false, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
            {0, 111, false, comp17, Fonte::Graus},
            {2, 25, false, comp17, Fonte::PontoEmbarque},
            {2, 93, false, comp17, Fonte::RemetenteLido},
            {3, 24, false, comp17, Fonte::Marca},
            {3, 94, false, comp17, Fonte::Consignatario},
            {4, 28, false, comp17, Fonte::Origem},
            {4, 93, false, comp17, Fonte::EmbarcadorLido},
            {5, 25, false, comp17, Fonte::MeioTransporte},
            {5, 92, false, comp17, Fonte::Destino},
            {6, 29, false, comp17, Fonte::HoraLacre},
            {6, 93, false, comp17, Fonte::NumeroLacre},
            {7, 61, false, comp17, Fonte::Vias, Condicao::ViasPositivas},
            {9, 95, false, normal, Fonte::Dia},
            {9, 105, false, normal, Fonte::NomeMes},
            {9, 134, false, normal, Fonte::Ano2},
        },
    };
    l.desceDepois = 1;
    l.consignatarioDigitado = true;
    l.separadorObservacao = " ";
    l.dataEmissao = true;
    return l;
}

const certificados::LayoutItens kKelvasto = Kelvasto();

}  // namespace

void ImprimeCertificadoSanitarioKelvasto(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kKelvasto, janela, VerificaConsignatarioDestino);
}
