#include "orderpatch/printing/FormularioAmbrel.h"

using certificados::Condicao;
using certificados::Fonte;
using print::comp17;
using print::normal;

certificados::LayoutItens FormularioAmbrel(int larguraQuantidade, Fonte origem) {
    certificados::LayoutItens l{
        "",
        {15, 22, 0},
        {15, 22, 0},
        -5,
        false,
        {
            {0, 7, false, comp17, Fonte::Descricao},
            {0, 93, false, comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
            {0, 113, false, comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", larguraQuantidade},
            {0, 130, false, comp17, Fonte::NaturezaVolume},
        },
        150,
        7,
        135,
        {
            {38, 20, false, comp17, Fonte::Notas},
            {38, 78, false, comp17, Fonte::Serie},
            {38, 93, false, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
            {38, 130, false, comp17, Fonte::Graus},
            {41, 29, false, comp17, Fonte::PontoEmbarque},
            {41, 96, false, comp17, Fonte::RemetenteLido},
            {42, 28, false, comp17, Fonte::Marca},
            {42, 98, false, comp17, Fonte::Consignatario},
            {43, 35, false, comp17, origem},
            {43, 95, false, comp17, Fonte::EmbarcadorLido},
            {44, 28, false, comp17, Fonte::MeioTransporteCampo},
            {44, 93, false, comp17, Fonte::Destino},
            {45, 43, false, comp17, Fonte::HoraLacre},
            {46, 25, false, comp17, Fonte::NumeroLacre},
            {47, 94, false, comp17, Fonte::Vias, Condicao::ViasPositivas},
            {51, 67, false, normal, Fonte::CidadeItens, Condicao::Sempre, nullptr, 24},
            {51, 115, false, normal, Fonte::Dia},
            {51, 124, false, normal, Fonte::NomeMes},
            {51, 152, false, normal, Fonte::Ano4},
        },
    };
    l.blocoAbsoluto = true;
    l.consignatarioDigitado = true;
    l.dataEmissao = true;
    l.observacaoSoMemo1 = true;
    l.semVerificaComestivel = true;
    l.colunaValidade = 7;
    l.larguraValidade = 150;
    return l;
}
