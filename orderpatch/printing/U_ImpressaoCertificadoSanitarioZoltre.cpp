#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"

#include "framework/certificados/Certificado.h"
#include "framework/certificados/FormaZoltre.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Condicao;
using certificados::Fonte;
using namespace certificados::formas;
using print::comp17;
using print::normal;

// Zoltre's form with the order's values: the fixed column shift of -1 is in the form's columns.
certificados::LayoutItens Zoltre() {
    certificados::LayoutItens l{};
    l.ticket = "8641";
    l.deslocamento = -1;
    certificados::DaForma(l, ZoltreComestivel(), ZoltreNaoComestivel(),
                          {
                              {kNotas, comp17, Fonte::Notas},
                              {kSerie, comp17, Fonte::Serie},
                              {kPeso, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
                              {kQuantidade, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
                              {kTemperatura, comp17, Fonte::Graus},
                              {kPontoEmbarque, comp17, Fonte::PontoEmbarque},
                              {kFirma, comp17, Fonte::Marca},
                              {kOrigem, comp17, Fonte::Origem},
                              {kTransporte, comp17, Fonte::MeioTransporte},
                              {kHoraLacre, comp17, Fonte::HoraLacre},
                              {kNumeroLacre, comp17, Fonte::NumeroLacre},
                              {kRemetente, comp17, Fonte::Remetente},
                              {kConsignatario, comp17, Fonte::Consignatario},
                              {kEmbarcador, comp17, Fonte::Embarcador},
                              {kDestino, comp17, Fonte::Destino},
                              {kVias, comp17, Fonte::Vias},
                              {kLugar, comp17, Fonte::CidadeEmpresa, Condicao::Sempre, nullptr, 30},
                              {kDia, normal, Fonte::Dia},
                              {kMes, normal, Fonte::NomeMes},
                              {kAno, normal, Fonte::Ano2},
                          });
    return l;
}

const certificados::LayoutItens kZoltre = Zoltre();

}  // namespace

void ImprimeCertificadoSanitarioZoltre(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kZoltre, janela, VerificaConsignatarioDestino);
}
