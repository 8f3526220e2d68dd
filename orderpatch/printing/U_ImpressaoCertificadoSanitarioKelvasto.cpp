#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"

#include "framework/certificados/FormasKelvasto.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Condicao;
using certificados::Fonte;
using namespace certificados::formas;
using print::comp17;
using print::normal;

const certificados::LayoutItens kKelvasto = LayoutKelvasto(Kelvasto(), "8936");

}  // namespace

certificados::LayoutItens LayoutKelvasto(const Forma& forma, const char* ticket) {
    certificados::LayoutItens l{};
    l.ticket = ticket;
    certificados::DaForma(l, forma, forma,
                          {
                              {kNotas, comp17, Fonte::Notas},
                              {kSerie, comp17, Fonte::Serie},
                              {kPeso, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
                              {kQuantidade, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
                              {kTemperatura, comp17, Fonte::Graus},
                              {kPontoEmbarque, comp17, Fonte::PontoEmbarque},
                              {kRemetente, comp17, Fonte::RemetenteLido},
                              {kFirma, comp17, Fonte::Marca},
                              {kConsignatario, comp17, Fonte::Consignatario},
                              {kOrigem, comp17, Fonte::Origem},
                              {kEmbarcador, comp17, Fonte::EmbarcadorLido},
                              {kTransporte, comp17, Fonte::MeioTransporte},
                              {kDestino, comp17, Fonte::Destino},
                              {kHoraLacre, comp17, Fonte::HoraLacre},
                              {kNumeroLacre, comp17, Fonte::NumeroLacre},
                              {kVias, comp17, Fonte::Vias, Condicao::ViasPositivas},
                              {kDia, normal, Fonte::Dia},
                              {kMes, normal, Fonte::NomeMes},
                              {kAno, normal, Fonte::Ano2},
                          });
    l.desceDepois = 1;
    l.consignatarioDigitado = true;
    l.separadorObservacao = " ";
    l.dataEmissao = true;
    return l;
}

void ImprimeCertificadoSanitarioKelvasto(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kKelvasto, janela, VerificaConsignatarioDestino);
}
