/*
 * Fills key 0 from the grid selection, opens Murlane's item command and walks the items once, then
 * adds asterisks and the observation. The GuiaB object carries the row counter, the current
 * invoice and the values for the blocks, so its fields are set before the first page can close.
 * kFechamento closes a page when another invoice follows; kBloco closes a full page and the last
 * one of the print.
 */
#include "orderpatch/printing/U_Impressao_Guia_Transito_Crovane.h"

#include <QString>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "framework/certificados/Certificado.h"
#include "framework/certificados/GuiaMurlane.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::CelulaB;
using certificados::FonteB;
using print::comp17;
using print::normal;

// Murlane's block without the transfer edits and the city; the copies always print.
const std::vector<CelulaB> kBloco{
    {27, 18, FonteB::Notas},
    {27, 58, FonteB::Serie},
    {27, 76, FonteB::Peso},
    {27, 96, FonteB::Quantidade},
    {27, 122, FonteB::Graus},
    {29, 28, FonteB::PontoEmbarque},
    {29, 84, FonteB::Remetente},
    {31, 28, FonteB::Fixo, comp17, 0, "CARIMBO OFICIAL"},
    {31, 84, FonteB::Consignatario},
    {32, 35, FonteB::Origem},
    {32, 86, FonteB::Embarcador},
    {34, 33, FonteB::MeioTransporte},
    {34, 84, FonteB::Destino},
    {35, 35, FonteB::HoraLacre},
    {35, 84, FonteB::LacreSIF},
    {37, 74, FonteB::Vias},
    {39, 98, FonteB::Dia, normal},
    {39, 110, FonteB::Mes, normal},
    {39, 128, FonteB::Ano4, normal},
};

// The block that closes an invoice's last page.
const std::vector<CelulaB> kFechamento{
    {24, 22, FonteB::NotaAnterior},
    {24, 52, FonteB::Serie},
    {24, 76, FonteB::Peso},
    {24, 97, FonteB::Quantidade, comp17, 10},
    {24, 116, FonteB::Graus},
    {26, 86, FonteB::RemetenteLido},
    {27, 86, FonteB::Consignatario},
    {28, 86, FonteB::EmbarcadorLido},
    {29, 29, FonteB::MeioTransporte},
    {29, 86, FonteB::Destino},
    {30, 30, FonteB::HoraLacre},
    {30, 86, FonteB::Lacre},
    {31, 61, FonteB::Vias},
    {34, 76, FonteB::Dia, normal},
    {34, 86, FonteB::Mes, normal},
    {34, 126, FonteB::Ano2, normal},
};

constexpr int kLinhasObservacao = 10;
constexpr int kPedacos = 5;
// Pieces are cut by position, not by memo line: the third starts at character 252, counted from 0.
constexpr int kPedaco = 126;

}  // namespace

void ImprimeGuiaTransitoCrovane(TF_CertificadoInspecao*& janela) {
    certificados::GuiaB g{janela};
    g.primeiraLinha = 12;
    g.linhas = 15;
    TF_CertificadoInspecao& j = g.w();
    // Key 0 holds the orders selected in the grid.
    U_MERIX::LimpaClausulaIn(0);
    // Filling the key moves the orders query, so the user's row is remembered here and restored
    // after the loop; without a selection the key stays empty.
    const db::Bookmark atual = j.Q_Pedidos.GetBookmark();
    for (db::Bookmark b : j.DBGrid2->SelectedRows()) {
        j.Q_Pedidos.GotoBookmark(b);
        U_MERIX::InsereClausulaIn(0, j.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    }
    if (atual) j.Q_Pedidos.GotoBookmark(atual);
    g.q().Close();
    g.q().SQL.Clear();
    g.q().SQL.Add(certificados::ComandoItensMurlane(true));
    g.q().Open();
    g.q().First();
    g.consignatario = g.Campo("CONSIGNATARIO");
    g.LeRemetenteEmbarcador(false);
    g.data = certificados::Hoje();
    // Starts as the first invoice, so the first item does not turn the page.
    g.notaAnterior = g.Campo("NOTAS");
    g.linha = g.primeiraLinha;
    while (!g.q().Eof()) {
        // Each invoice starts on a page of its own.
        if (g.Campo("NOTAS") != g.notaAnterior) {
            // The query already stands on the next invoice here; notaAnterior changes only after
            // the old page is closed, because the closing block still prints it.
            g.NovaPagina(kFechamento);
            g.notaAnterior = g.Campo("NOTAS");
        }
        if (g.Cheia()) g.NovaPagina(kBloco);
        g.ImprimeItem(5, 76, 96, 115);
        g.q().Next();
        VerificaConsignatarioDestino(g.w());
    }
    // A full page turns only if there is a memo, and the asterisks are then left out, since no
    // item stands above them.
    if (!j.LinhasMemo1().empty() || !g.Cheia()) {
        if (g.Cheia()) g.NovaPagina(kBloco);
        if (g.linha != g.primeiraLinha) {
            g.rd().ImpF(g.linha, 5, Rotinas::RepeteCaracter("*", 74), normal, print::clNone);
            ++g.linha;
        }
    }
    // A memo with text: up to 10 rows, the first five with 126-character pieces of the text filled
    // with " X"; the memo has the user's own text again afterwards.
    certificados::GuardaMemo1 guarda(janela);
    std::vector<std::string> linhas;
    QString texto;
    if (!guarda.Texto().empty()) {
        // The padded text is read back as lines, cut to ten and joined again with line breaks,
        // which count as characters when the pieces are cut.
        j.Memo1->setText(Rotinas::TiraEspacos(guarda.Texto()) + Rotinas::RepeteTexto(" X", 2016));
        linhas = j.LinhasMemo1();
        if (linhas.size() > kLinhasObservacao) linhas.resize(kLinhasObservacao);
        for (std::size_t i = 0; i < linhas.size(); ++i) texto += (i ? "\n" : "") + QString::fromStdString(linhas[i]);
    }
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // An observation row that would fall on row 24 starts a new page instead, and "OBS:" is
        // repeated there.
        if (g.linha - g.primeiraLinha == 12) g.NovaPagina(kBloco);
        if (i == 0 || g.linha == g.primeiraLinha) g.rd().ImpF(g.linha, 5, "OBS:", comp17, print::clNone);
        if (i < kPedacos) {
            const std::string pedaco = texto.mid(int(i) * kPedaco, kPedaco).toStdString();
            g.rd().ImpF(g.linha, 9, SubstituiQuebraLinha(Rotinas::TiraEspacos(pedaco)), normal, print::clNone);
        }
        // Rows six to ten carry no piece but still use up a row.
        ++g.linha;
    }
    g.ImprimeBloco(kBloco);
}
