#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Pexaron.h"

#include "framework/certificados/CertificadoFamiliaC.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_c;
using print::comp17;

// A narrow form at 10 cpi, most cells in the default font; "DIVERSOS" by the window's flag; no
// totals; the temperature inside the data block.
const Layout kPexaron{
    [](TF_CertificadoInspecao& j) {
        j.RDprint1.TamanhoQteLinhas = 44;
        j.RDprint1.TamanhoQteColunas = 94;
        j.RDprint1.FonteTamanhoPadrao = print::S10cpp;
    },
    1, 12, 10,
    {
        {0, 4, comp17, Conteudo::Descricao, Condicao::Sempre, nullptr, 50},
        {0, 55, kPadrao, Conteudo::Peso, Condicao::Sempre, ",0.000", 10},
        {0, 66, kPadrao, Conteudo::Quantidade, Condicao::Sempre, ",0.00", 7},
        {0, 78, kPadrao, Conteudo::NaturezaVolume},
    },
    {
        {24, 12, kPadrao, Conteudo::Notas},
        {24, 45, kPadrao, Conteudo::Serie},
        {24, 75, kPadrao, Conteudo::Graus},
        {26, 18, kPadrao, Conteudo::RemetenteLido},
        {26, 56, kPadrao, Conteudo::ConsignatarioDiversos},
        {27, 17, kPadrao, Conteudo::FixoSif, Condicao::Sempre, nullptr, 0, "PEXARON - SIF "},
        {28, 23, kPadrao, Conteudo::Fixo, Condicao::Sempre, nullptr, 0, "PEXARON"},
        {28, 56, kPadrao, Conteudo::NomeEmpresa},
        {29, 18, kPadrao, Conteudo::Placa},
        {29, 53, kPadrao, Conteudo::DestinoDiversos},
        {30, 24, kPadrao, Conteudo::HoraLacre, Condicao::HoraDada},
        {31, 13, kPadrao, Conteudo::NumeroLacre},
        {32, 55, kPadrao, Conteudo::ViasTexto, Condicao::ViasPositivas},
        {34, 47, comp17, Conteudo::PontoEmbarqueCampo, Condicao::Sempre, nullptr, 21},
        {34, 66, kPadrao, Conteudo::Dia},
        {34, 71, kPadrao, Conteudo::NomeMes},
        {34, 89, kPadrao, Conteudo::Ano2},
    },
    4, kPadrao, true,
    90, 3, kPadrao,
    false,
    86, 3, 4, kPadrao,
    0,
    false, false, DataSemEmissao::DataFaturamento,
};

}  // namespace

void ImprimeCertificadoSanitarioPexaron(TF_CertificadoInspecao*& janela) {
    Imprime(kPexaron, janela, VerificaConsignatarioDestino);
}
