/*
 * Supplies the data block for the shared printing of typed items: kGuia holds the positions and a
 * pointer to Bloco, and certificado_avulso::Imprime gets it with the window. Bloco reads the edits
 * when it runs, so it prints what the window holds at that moment.
 */
#include "orderpatch/printing/U_Impressao_Guia_Transito_Avulso_Crovane.h"

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecaoAvulsa.h"
#include "platform/db/DisplayFormat.h"

namespace {

// Weight and volume arrive as arguments, so the caller decides what the totals cover. Edit14 is
// printed twice, alone on row 32 and after Edit6 on row 35.
void Bloco(TF_CertificadoInspecaoAvulsa& j, const certificado_avulso::Lidos& lidos, double peso, double volume) {
    auto escreve = [&j](int linha, int coluna, const std::string& t, print::TFonte f = print::comp17) {
        j.RDprint1.ImpF(linha, coluna, t, f, print::clNone);
    };
    escreve(27, 18, j.Edit8->Text());
    escreve(27, 58, j.Edit9->Text());
    escreve(27, 122, j.Edit10->Text() + " " + j.Edit11->Text());
    escreve(27, 76, certificados::Numero(peso, ",0.000", 15));
    escreve(27, 96, certificados::Numero(volume, ",0.00", 9));
    escreve(29, 28, j.Edit12->Text());
    escreve(29, 84, lidos.remetente);
    escreve(31, 28, "CARIMBO OFICIAL");
    escreve(31, 84, lidos.consignatario);
    escreve(32, 35, j.Edit14->Text());
    escreve(32, 86, lidos.embarcador);
    escreve(34, 33, j.Edit3->Text());
    escreve(34, 84, lidos.destino);
    escreve(35, 35, j.Edit5->Text());
    escreve(35, 84, j.Edit6->Text() + " / " + j.Edit14->Text());
    escreve(37, 74, j.Edit7->Text());
    escreve(39, 72, j.Q_Empresa.FieldByName("DESCRICAO_CIDADE").AsString());
    // Dated today and not by a window field; the masks pad with zeros, so day 7 prints as 07.
    const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(certificados::Hoje());
    escreve(39, 98, db::formatFloat("00", d.Dia), print::normal);
    escreve(39, 110, Rotinas::NomeMes(d.Mes), print::normal);
    escreve(39, 128, db::formatFloat("0000", d.Ano), print::normal);
}

// 15 rows from row 12 end on row 26, just above Bloco's first row, 27.
const certificado_avulso::Layout kGuia{12, 15, 5, 76, 96, 9, 115, false, false, 74, 5, "OBS:", 14, 5, Bloco};

}  // namespace

void ImprimeGuiaTransitoAvulsoCrovane(TF_CertificadoInspecaoAvulsa*& janela) {
    certificado_avulso::Imprime(kGuia, janela);
}
