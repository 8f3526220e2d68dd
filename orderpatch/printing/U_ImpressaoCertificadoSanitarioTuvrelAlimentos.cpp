#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioTuvrelAlimentos.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Condicao;
using certificados::Fonte;
using print::comp17;
using print::normal;

// Kelvasto's certificate on Tuvrel's form: the data block one row lower, the consignee cut to
// 34 characters (also in what is written back), 130-character observation lines.
certificados::LayoutItens Tuvrel() {
    certificados::LayoutItens l{
        "8992",
        {12, 11, 0},
        {12, 11, 0},
        0,
        false,
        {
            {0, 7, false, comp17, Fonte::Descricao},
            {0, 75, false, comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
            {0, 95, false, comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
            {0, 120, false, comp17, Fonte::NaturezaVolume},
        },
        130,
        7,
        125,
        {
            {0, 25, false, comp17, Fonte::Notas},
            {0, 55, false, comp17, Fonte::Serie},
            {0, 75, false, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
            {0, 95, false, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
            {0, 120, false, comp17, Fonte::Graus},
            {2, 25, false, comp17, Fonte::PontoEmbarque},
            {2, 87, false, comp17, Fonte::RemetenteLido},
            {3, 23, false, comp17, Fonte::Marca},
            {3, 89, false, comp17, Fonte::Consignatario},
            {4, 32, false, comp17, Fonte::Origem},
            {4, 88, false, comp17, Fonte::EmbarcadorLido},
            {5, 25, false, comp17, Fonte::MeioTransporte},
            {5, 84, false, comp17, Fonte::Destino},
            {6, 32, false, comp17, Fonte::HoraLacre},
            {6, 87, false, comp17, Fonte::NumeroLacre},
            {7, 64, false, comp17, Fonte::Vias, Condicao::ViasPositivas},
            {10, 87, false, normal, Fonte::Dia},
            {10, 95, false, normal, Fonte::NomeMes},
            {10, 132, false, normal, Fonte::Ano2},
        },
    };
    l.desceAntes = 1;
    l.desceDepois = 1;
    l.consignatarioDigitado = true;
    l.corteConsignatario = 34;
    l.separadorObservacao = " ";
    l.dataEmissao = true;
    return l;
}

const certificados::LayoutItens kTuvrel = Tuvrel();

}  // namespace

void ImprimeCertificadoSanitarioTuvrel(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kTuvrel, janela, VerificaConsignatarioDestino);
}
