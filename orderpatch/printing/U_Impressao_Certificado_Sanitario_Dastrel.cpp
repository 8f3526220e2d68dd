#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Dastrel.h"

#include "framework/certificados/CertificadoFamiliaC.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_c;
using print::comp17;
using print::normal;

const Layout kDastrel{
    [](TF_CertificadoInspecao& j) { j.RDprint2.FonteTamanhoPadrao = print::S17cpp; },
    1, 15, 10,
    {
        {0, 6, comp17, Conteudo::Descricao},
        {0, 68, comp17, Conteudo::Peso, Condicao::Sempre, ",0.000", 15},
        {0, 92, comp17, Conteudo::Quantidade, Condicao::Sempre, ",0.00", 10},
        {0, 110, comp17, Conteudo::NaturezaVolume},
    },
    {
        {25, 22, comp17, Conteudo::Notas},
        {25, 52, comp17, Conteudo::Serie},
        {25, 68, comp17, Conteudo::PesoPagina, Condicao::SoNoFinal, ",0.000", 15},
        {25, 92, comp17, Conteudo::QuantidadePagina, Condicao::SoNoFinal, ",0.00", 10},
        {27, 90, comp17, Conteudo::Remetente},
        {28, 28, comp17, Conteudo::MarcaEmpresa},
        {28, 90, comp17, Conteudo::Consignatario},
        {29, 35, comp17, Conteudo::Origem},
        {29, 90, comp17, Conteudo::Embarcador},
        {30, 52, comp17, Conteudo::Placa},
        {30, 90, comp17, Conteudo::Destino},
        {31, 35, comp17, Conteudo::HoraLacre, Condicao::HoraDada},
        {31, 90, comp17, Conteudo::NumeroLacre},
        {33, 71, kPadrao, Conteudo::Vias, Condicao::ViasPositivas},
        {35, 54, normal, Conteudo::PontoEmbarque, Condicao::Sempre, nullptr, 21},
        {35, 92, normal, Conteudo::Dia},
        {35, 102, normal, Conteudo::NomeMes},
        {35, 132, normal, Conteudo::Ano2},
    },
    124, comp17, false,
    73, 6, normal,
    true,
    126, 0, 6, comp17,
    6,
    true, true, DataSemEmissao::ItemDataEmissao,
};

}  // namespace

void ImprimeCertificadoSanitarioDastrel(TF_CertificadoInspecao*& janela) {
    Imprime(kDastrel, janela, VerificaConsignatarioDestino);
}
