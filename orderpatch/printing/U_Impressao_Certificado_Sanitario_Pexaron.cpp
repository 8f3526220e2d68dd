/*
 * Builds one constant family C layout from the shared measurements of Pexaron(), adding here what
 * each place shows: fixed text, order values or window values. The entry point hands that layout,
 * the window and the consignee and destination check to Imprime. Rows and columns come from P, so
 * a cell is moved in the shared form and not in this table.
 */
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Pexaron.h"

#include "framework/certificados/CertificadoFamiliaC.h"
#include "framework/certificados/FormaPexaron.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_c;
using namespace certificados::formas;
using print::comp17;

// Must stay above kPexaron: the objects of one source file initialise from top to bottom, and both
// the table and Em read P at that time.
const FormaPexaron& P = Pexaron();

// Looks up row and column in the shared form and leaves the cell without a number format and with
// width 0. A cell that needs another font or a cut, as kPontoEmbarque does, is written out in full
// instead.
Celula Em(Campo campo, Conteudo conteudo, Condicao quando = Condicao::Sempre, const char* texto = nullptr) {
    return {P.forma.bloco[campo].linha, P.forma.bloco[campo].coluna, kPadrao, conteudo, quando, nullptr, 0, texto};
}

// Pexaron's form with the order's values: "DIVERSOS" by the window's flag, the company's name as
// the shipper, the billing date; no totals; the temperature inside the data block.
const Layout kPexaron{
    [](TF_CertificadoInspecao& j) {
        // Runs on the window given at print time; page size and font come from the same P as the
        // cells, so the two stay in step.
        j.RDprint1.TamanhoQteLinhas = P.linhasPagina;
        j.RDprint1.TamanhoQteColunas = P.colunasPagina;
        j.RDprint1.FonteTamanhoPadrao = P.fontePagina;
    },
    1, P.forma.primeira, P.forma.linhas,
    {
        {0, P.forma.descricao, comp17, Conteudo::Descricao, Condicao::Sempre, nullptr, P.corteDescricao},
        {0, P.forma.peso, kPadrao, Conteudo::Peso, Condicao::Sempre, ",0.000", P.larguraPeso},
        {0, P.forma.quantidade, kPadrao, Conteudo::Quantidade, Condicao::Sempre, ",0.00", P.larguraQuantidade},
        {0, P.forma.volume, kPadrao, Conteudo::NaturezaVolume},
    },
    {
        Em(kNotas, Conteudo::Notas),
        Em(kSerie, Conteudo::Serie),
        Em(kTemperatura, Conteudo::Graus),
        Em(kRemetente, Conteudo::RemetenteLido),
        Em(kConsignatario, Conteudo::ConsignatarioDiversos),
        Em(kOrigem, Conteudo::FixoSif, Condicao::Sempre, "PEXARON - SIF "),
        Em(kFirma, Conteudo::Fixo, Condicao::Sempre, "PEXARON"),
        Em(kEmbarcador, Conteudo::NomeEmpresa),
        Em(kTransporte, Conteudo::Placa),
        Em(kDestino, Conteudo::DestinoDiversos),
        Em(kHoraLacre, Conteudo::HoraLacre, Condicao::HoraDada),
        Em(kNumeroLacre, Conteudo::NumeroLacre),
        Em(kVias, Conteudo::ViasTexto, Condicao::ViasPositivas),
        {P.forma.bloco[kPontoEmbarque].linha, P.forma.bloco[kPontoEmbarque].coluna, comp17, Conteudo::PontoEmbarqueCampo,
         Condicao::Sempre, nullptr, P.cortePontoEmbarque},
        Em(kDia, Conteudo::Dia),
        Em(kMes, Conteudo::NomeMes),
        Em(kAno, Conteudo::Ano2),
    },
    P.forma.continua, kPadrao, true,
    P.forma.asteriscos, P.colunaAsteriscos, kPadrao,
    false,
    P.forma.largura, 3, P.forma.descricao, kPadrao,
    0,
    false, false, DataSemEmissao::DataFaturamento,
};

}  // namespace

void ImprimeCertificadoSanitarioPexaron(TF_CertificadoInspecao*& janela) {
    Imprime(kPexaron, janela, VerificaConsignatarioDestino);
}
