#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Avulso_Crovane.h"

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "framework/certificados/FormaMurlane.h"
#include "orderpatch/printing/U_CertificadoInspecaoAvulsa.h"
#include "platform/db/DisplayFormat.h"

namespace {

using namespace certificados::formas;

const Forma& C = Murlane();

// Crovane's form with the stand-alone window's edits and the values read at the start; the
// inspection number edit also prints beside the shipper.
void Bloco(TF_CertificadoInspecaoAvulsa& j, const certificado_avulso::Lidos& lidos, double peso, double volume) {
    auto em = [&j](Campo c, const std::string& t, print::TFonte f = print::comp17) {
        j.RDprint1.ImpF(C.bloco[c].linha, C.bloco[c].coluna, t, f, print::clNone);
    };
    em(kNotas, j.Edit8->Text());
    em(kSerie, j.Edit9->Text());
    em(kPeso, certificados::Numero(peso, ",0.000", 15));
    em(kQuantidade, certificados::Numero(volume, ",0.00", 10));
    em(kTemperatura, j.Edit10->Text() + " " + j.Edit11->Text());
    em(kRemetente, lidos.remetente);
    em(kConsignatario, lidos.consignatario);
    em(kEmbarcador, lidos.embarcador);
    j.RDprint1.ImpF(C.bloco[kEmbarcador].linha, 36, j.Edit14->Text(), print::comp17, print::clNone);
    em(kTransporte, j.Edit3->Text());
    em(kDestino, lidos.destino);
    em(kHoraLacre, j.Edit5->Text());
    em(kNumeroLacre, j.Edit6->Text() + " / " + j.Edit14->Text());
    em(kVias, j.Edit7->Text());
    const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(certificados::Hoje());
    em(kDia, db::formatFloat("00", d.Dia), print::normal);
    em(kMes, Rotinas::NomeMes(d.Mes), print::normal);
    em(kAno, db::formatFloat("00", d.Ano % 100), print::normal);
}

const certificado_avulso::Layout kCertificado{C.primeira, C.linhas, C.descricao, C.peso, C.quantidade, 10, C.volume,
                                              true, true, C.asteriscos, C.descricao, "", C.linhas, C.descricao, Bloco};

}  // namespace

void ImprimeCertificadoSanitarioAvulsoCrovane(TF_CertificadoInspecaoAvulsa*& janela) {
    certificado_avulso::Imprime(kCertificado, janela);
}
