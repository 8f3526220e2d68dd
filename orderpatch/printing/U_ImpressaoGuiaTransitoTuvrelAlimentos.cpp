#include "orderpatch/printing/U_ImpressaoGuiaTransitoTuvrelAlimentos.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Condicao;
using certificados::Fonte;
using print::comp17;
using print::normal;

// 12 items from row 12 and the data block at the form's rows 24 to 33 ("CONTINUA..." on row 24);
// a typed consignee is cut to 34 characters, the one read from the items is not.
certificados::LayoutItens Tuvrel() {
    certificados::LayoutItens l{
        "",
        {12, 12, 0},
        {12, 12, 0},
        0,
        false,
        {
            {0, 13, false, comp17, Fonte::Descricao},
            {0, 75, false, comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
            {0, 95, false, comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
            {0, 119, false, comp17, Fonte::NaturezaVolume},
        },
        125,
        13,
        125,
        {
            {24, 33, false, comp17, Fonte::Notas},
            {24, 64, false, comp17, Fonte::Serie},
            {24, 75, false, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
            {24, 95, false, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
            {24, 119, false, comp17, Fonte::Graus},
            {25, 36, false, comp17, Fonte::PontoEmbarque},
            {25, 100, false, comp17, Fonte::RemetenteLido},
            {26, 30, false, comp17, Fonte::Marca, Condicao::Transferencia},
            {26, 34, false, comp17, Fonte::Marca, Condicao::SemTransferencia},
            {26, 104, false, comp17, Fonte::Consignatario},
            {27, 44, false, comp17, Fonte::Origem},
            {27, 102, false, comp17, Fonte::EmbarcadorLido},
            {28, 36, false, comp17, Fonte::MeioTransporte},
            {28, 97, false, comp17, Fonte::Destino},
            {29, 45, false, comp17, Fonte::HoraLacre},
            {29, 101, false, comp17, Fonte::NumeroLacre},
            {30, 87, false, comp17, Fonte::Vias, Condicao::ViasPositivas},
            {33, 38, false, normal, Fonte::CidadeItensVirgula, Condicao::Sempre, nullptr, 24},
            {33, 84, false, normal, Fonte::Dia},
            {33, 95, false, normal, Fonte::NomeMes},
            {33, 132, false, normal, Fonte::Ano2},
        },
    };
    l.blocoAbsoluto = true;
    l.consignatarioDigitado = true;
    l.corteDigitado = 34;
    l.dataEmissao = true;
    l.semVerificaComestivel = true;
    l.diversos = true;
    return l;
}

const certificados::LayoutItens kTuvrel = Tuvrel();

}  // namespace

void ImprimeGuiaTransitoTuvrel(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kTuvrel, janela, VerificaConsignatarioDestino);
}
