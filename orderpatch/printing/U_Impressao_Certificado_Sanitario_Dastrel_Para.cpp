#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Dastrel_Para.h"

#include "framework/certificados/CertificadoFamiliaC.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_c;
using print::comp17;
using print::normal;

// Every block carries its page's totals; no brand, boarding point or copies.
const Layout kDastrelPara{
    [](TF_CertificadoInspecao& j) { j.RDprint2.FonteTamanhoPadrao = print::S17cpp; },
    2, 15, 14,
    {
        {0, 4, comp17, Conteudo::Descricao},
        {0, 66, comp17, Conteudo::Peso, Condicao::Sempre, ",0.000", 15},
        {0, 85, comp17, Conteudo::Quantidade, Condicao::Sempre, ",0.00", 10},
        {0, 108, comp17, Conteudo::NaturezaVolume},
    },
    {
        {30, 23, comp17, Conteudo::Notas},
        {30, 53, comp17, Conteudo::Serie},
        {30, 66, comp17, Conteudo::PesoPagina, Condicao::Sempre, ",0.000", 15},
        {30, 85, comp17, Conteudo::QuantidadePagina, Condicao::Sempre, ",0.00", 10},
        {32, 88, comp17, Conteudo::Remetente},
        {33, 88, comp17, Conteudo::Consignatario},
        {34, 36, comp17, Conteudo::Origem},
        {34, 88, comp17, Conteudo::Embarcador},
        {35, 50, comp17, Conteudo::Placa},
        {35, 88, comp17, Conteudo::Destino},
        {36, 35, comp17, Conteudo::HoraLacre, Condicao::HoraDada},
        {36, 88, comp17, Conteudo::NumeroLacre},
        {40, 75, normal, Conteudo::Dia},
        {40, 98, normal, Conteudo::NomeMes},
        {40, 125, normal, Conteudo::Ano4},
    },
    122, comp17, false,
    73, 4, normal,
    false,
    126, 3, 4, comp17,
    4,
    true, true, DataSemEmissao::ItemDataEmissao,
};

}  // namespace

void ImprimeCertificadoSanitarioDastrelPara(TF_CertificadoInspecao*& janela) {
    Imprime(kDastrelPara, janela, VerificaConsignatarioDestino);
}
