#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"

#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Celula;
using certificados::Condicao;
using certificados::Fonte;
using print::comp17;
using print::normal;

// Zoltre's form: columns include the shift of -1; the inedible form starts its items higher and
// its data block one row lower, so both blocks start on row 25.
const certificados::LayoutItens kZoltre{
    "8641",
    {15, 10, -4},
    {12, 12, 0},
    -1,
    true,
    {
        {0, 4, false, comp17, Fonte::Descricao},
        {0, 76, true, comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
        {0, 96, true, comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
        {0, 113, true, comp17, Fonte::NaturezaVolume},
    },
    132,
    4,
    124,
    {
        {0, 22, false, comp17, Fonte::Notas},
        {0, 55, false, comp17, Fonte::Serie},
        {0, 76, true, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
        {0, 96, true, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
        {0, 113, true, comp17, Fonte::Graus},
        {2, 33, false, comp17, Fonte::PontoEmbarque, Condicao::Comestivel},
        {3, 33, false, comp17, Fonte::Marca, Condicao::Comestivel},
        {4, 33, false, comp17, Fonte::Origem, Condicao::Comestivel},
        {5, 33, false, comp17, Fonte::MeioTransporte, Condicao::Comestivel},
        {6, 33, false, comp17, Fonte::HoraLacre},
        {6, 89, false, comp17, Fonte::NumeroLacre},
        {2, 89, false, comp17, Fonte::Remetente},
        {3, 89, false, comp17, Fonte::Consignatario},
        {4, 89, false, comp17, Fonte::Embarcador},
        {5, 89, false, comp17, Fonte::Destino},
        {8, 71, false, comp17, Fonte::Vias, Condicao::Comestivel},
        {10, 62, false, comp17, Fonte::CidadeEmpresa, Condicao::Comestivel, nullptr, 30},
        {10, 94, false, normal, Fonte::Dia, Condicao::Comestivel},
        {10, 107, false, normal, Fonte::NomeMes, Condicao::Comestivel},
        {10, 130, false, normal, Fonte::Ano2, Condicao::Comestivel},
        {10, 75, false, normal, Fonte::Dia, Condicao::NaoComestivel},
        {10, 103, false, normal, Fonte::NomeMes, Condicao::NaoComestivel},
        {10, 121, false, normal, Fonte::Ano2, Condicao::NaoComestivel},
    },
};

}  // namespace

void ImprimeCertificadoSanitarioZoltre(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kZoltre, janela, VerificaConsignatarioDestino);
}
