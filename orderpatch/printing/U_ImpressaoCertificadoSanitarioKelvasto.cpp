#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"

#include "framework/certificados/FormasKelvasto.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::Condicao;
using certificados::Fonte;
using namespace certificados::formas;

const certificados::LayoutItens kKelvasto = LayoutKelvasto(Kelvasto(), "8936");

}  // namespace

certificados::LayoutItens LayoutKelvasto(const Forma& forma, const char* ticket) {
    certificados::LayoutItens l{};
    l.ticket = ticket;
    // The sender and shipper read before the first item; the copies only when there are any.
    std::vector<certificados::CampoBloco> campos = certificados::CamposDoPedido();
    for (certificados::CampoBloco& c : campos) {
        if (c.campo == kRemetente) c.fonteTexto = Fonte::RemetenteLido;
        if (c.campo == kEmbarcador) c.fonteTexto = Fonte::EmbarcadorLido;
        if (c.campo == kVias) c.condicao = Condicao::ViasPositivas;
    }
    certificados::DaForma(l, forma, forma, campos);
    l.desceDepois = 1;
    l.consignatarioDigitado = true;
    l.separadorObservacao = " ";
    l.dataEmissao = true;
    return l;
}

void ImprimeCertificadoSanitarioKelvasto(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeItensComBloco(kKelvasto, janela, VerificaConsignatarioDestino);
}
