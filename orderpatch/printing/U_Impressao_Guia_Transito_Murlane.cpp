/*
 * Opens the item query, prints pages of 15 rows and puts the observation, one long text of
 * asterisks, label and memo, in the last rows of a page. That text is built before the items,
 * since its length decides at which row it must begin; a buffer is used up from the front, line by
 * line, and refilled for the next page. GuiaB carries the row counter and the values for the
 * block.
 */
#include "orderpatch/printing/U_Impressao_Guia_Transito_Murlane.h"

#include <QString>

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "framework/certificados/GuiaMurlane.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::CelulaB;
using certificados::FonteB;
using print::normal;

constexpr int kLargura = 126;

const std::vector<CelulaB> kBloco{
    {27, 18, FonteB::Notas},
    {27, 58, FonteB::Serie},
    {27, 76, FonteB::Peso},
    {27, 96, FonteB::Quantidade},
    {27, 122, FonteB::Graus},
    {29, 28, FonteB::PontoEmbarque},
    {29, 84, FonteB::Remetente},
    {31, 28, FonteB::Fixo, print::comp17, 0, "CARIMBO OFICIAL"},
    {31, 84, FonteB::Consignatario},
    {32, 35, FonteB::Origem},
    {32, 86, FonteB::Embarcador},
    {34, 33, FonteB::MeioTransporte},
    {34, 84, FonteB::Destino},
    {35, 35, FonteB::HoraLacre},
    {35, 84, FonteB::LacreSIF},
    {37, 74, FonteB::ViasPositivas},
    {39, 72, FonteB::Cidade},
    {39, 98, FonteB::Dia, normal},
    {39, 110, FonteB::Mes, normal},
    {39, 128, FonteB::Ano4, normal},
};

}  // namespace

// Closes and clears the old statement first, because Add appends to the SQL; q is left open for
// the caller.
void MontaConsultaItensGuiaMurlane(db::Query& q) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(certificados::ComandoItensMurlane(false));
    q.Open();
}

void ImprimeGuiaTransitoMurlane(TF_CertificadoInspecao*& janela) {
    certificados::GuiaB g{janela};
    g.transferencia = true;
    g.primeiraLinha = 12;
    g.linhas = 15;
    MontaConsultaItensGuiaMurlane(g.q());
    g.q().First();
    TF_CertificadoInspecao& j = g.w();
    // 126 asterisks (the first line printed), "Obs:" and the memo, in lines of 126 filled with "X".
    const QString memo = QString::fromStdString(Rotinas::TiraEspacos(j.Memo1->Text()));
    const QString inicio = QString::fromStdString(Rotinas::RepeteCaracter("*", kLargura)) + "Obs:" + memo;
    QString buffer = inicio;
    // Rounds up: a memo of 100 characters gives 126 + 4 + 100 = 230, so 2 rows, and the
    // observation begins after the page's 13th item.
    const int linhasObservacao = memo.isEmpty() ? 0 : int((buffer.size() + kLargura - 1) / kLargura);
    auto proximaLinha = [&] {
        // Once the text has run out the buffer is empty and the row becomes 126 X: with 3 items
        // and a memo of 100 characters, rows 15 and 16 hold the observation and rows 17 to 26 only
        // X.
        if (buffer.size() < kLargura) buffer += QString(kLargura - buffer.size(), 'X');
        const std::string linha = SubstituiQuebraLinha(Rotinas::TiraEspacos(buffer.left(kLargura).toStdString()));
        buffer = buffer.mid(kLargura);
        g.rd().ImpF(g.linha, 5, linha, print::comp17, print::clNone);
        ++g.linha;
    };

    // Typed values win: a blank edit falls back to the first record's consignee, and an empty date
    // to today.
    g.consignatario = Rotinas::TiraEspacos(j.edit_consignatario->Text()).empty() ? g.Campo("CONSIGNATARIO")
                                                                                 : j.edit_consignatario->Text();
    g.data = j.edit_data_emissao->Date() > 0 ? j.edit_data_emissao->Date() : certificados::Hoje();
    g.LeRemetenteEmbarcador(true);
    g.linha = g.primeiraLinha;
    while (!g.q().Eof()) {
        if (g.Cheia()) g.NovaPagina(kBloco);
        g.ImprimeItem(5, 76, 96, 115);
        // The observation fills the page's last item rows once the items reach them.
        if (linhasObservacao > 0 && g.linha - g.primeiraLinha == g.linhas - linhasObservacao) {
            while (buffer.size() > 1) proximaLinha();
            // Refilled so that the next page repeats the observation from its start.
            buffer = inicio;
        }
        g.q().Next();
        VerificaConsignatarioDestino(g.w());
    }
    // Without a memo one row of asterisks closes the items; a full page, or one without items,
    // gets none.
    if (memo.isEmpty() && !g.Cheia() && g.linha != g.primeiraLinha) {
        g.rd().ImpF(g.linha, 5, Rotinas::RepeteCaracter("*", 74), normal, print::clNone);
        ++g.linha;
    }
    // What does not fit in the page's rows is left off.
    while (memo.size() >= 2 && !g.Cheia()) proximaLinha();
    g.ImprimeBloco(kBloco);
}
