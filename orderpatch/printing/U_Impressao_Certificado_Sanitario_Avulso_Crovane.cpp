#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Avulso_Crovane.h"

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecaoAvulsa.h"
#include "platform/db/DisplayFormat.h"

namespace {

void Bloco(TF_CertificadoInspecaoAvulsa& j, const certificado_avulso::Lidos& lidos, double peso, double volume) {
    auto escreve = [&j](int linha, int coluna, const std::string& t, print::TFonte f = print::comp17) {
        j.RDprint1.ImpF(linha, coluna, t, f, print::clNone);
    };
    escreve(24, 22, j.Edit8->Text());
    escreve(24, 52, j.Edit9->Text());
    escreve(24, 76, certificados::Numero(peso, ",0.000", 15));
    escreve(24, 97, certificados::Numero(volume, ",0.00", 10));
    escreve(24, 116, j.Edit10->Text() + " " + j.Edit11->Text());
    escreve(26, 86, lidos.remetente);
    escreve(27, 86, lidos.consignatario);
    escreve(28, 86, lidos.embarcador);
    escreve(28, 36, j.Edit14->Text());
    escreve(29, 29, j.Edit3->Text());
    escreve(29, 86, lidos.destino);
    escreve(30, 30, j.Edit5->Text());
    escreve(30, 86, j.Edit6->Text() + " / " + j.Edit14->Text());
    escreve(31, 61, j.Edit7->Text());
    const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(certificados::Hoje());
    escreve(34, 76, db::formatFloat("00", d.Dia), print::normal);
    escreve(34, 86, Rotinas::NomeMes(d.Mes), print::normal);
    escreve(34, 126, db::formatFloat("00", d.Ano % 100), print::normal);
}

const certificado_avulso::Layout kCertificado{11, 12, 9, 76, 97, 10, 110, true, true, 73, 9, "", 12, 9, Bloco};

}  // namespace

void ImprimeCertificadoSanitarioAvulsoCrovane(TF_CertificadoInspecaoAvulsa*& janela) {
    certificado_avulso::Imprime(kCertificado, janela);
}
