#include "orderpatch/printing/U_ImpressaoGuiaTransitoZoltre.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Celula;
using certificados::Condicao;
using certificados::Fonte;
using print::comp17;
using print::normal;

// One form for edible and inedible products; the data block starts one row under the items
// (row 26) and "CONTINUA..." shares that row.
certificados::LayoutItens Zoltre() {
    certificados::LayoutItens l{
        "8637",
        {15, 10, 0},
        {15, 10, 0},
        0,
        false,
        {
            {0, 5, false, comp17, Fonte::Descricao},
            {0, 77, false, comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
            {0, 97, false, comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
            {0, 114, false, comp17, Fonte::NaturezaVolume},
        },
        132,
        5,
        125,
        {
            {0, 20, false, comp17, Fonte::Notas},
            {0, 53, false, comp17, Fonte::Serie},
            {0, 77, false, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
            {0, 97, false, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
            {0, 114, false, comp17, Fonte::Graus},
            {2, 34, false, comp17, Fonte::PontoEmbarque},
            {2, 90, false, comp17, Fonte::Remetente},
            {3, 34, false, comp17, Fonte::Marca},
            {3, 90, false, comp17, Fonte::Consignatario},
            {4, 34, false, comp17, Fonte::Origem},
            {4, 90, false, comp17, Fonte::Embarcador},
            {5, 34, false, comp17, Fonte::MeioTransporte},
            {5, 90, false, comp17, Fonte::Destino},
            {6, 34, false, comp17, Fonte::HoraLacre},
            {6, 90, false, comp17, Fonte::NumeroLacre},
            {8, 70, false, comp17, Fonte::Vias},
            {10, 95, false, normal, Fonte::Dia},
            {10, 108, false, normal, Fonte::NomeMes},
            {10, 131, false, normal, Fonte::Ano2},
        },
    };
    l.desceAntes = 1;
    l.diversos = true;
    return l;
}

const certificados::LayoutItens kZoltre = Zoltre();

}  // namespace

void ImprimeGuiaTransitoZoltre(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kZoltre, janela, VerificaConsignatarioDestino);
}
