#pragma once
// What every outgoing-invoice layout shares over the host's window (TF_Nota_Faturada): re-opening
// the window's print query, the write-back blocks, the observation choice and the freight. Each
// layout is one routine over the window with its own coordinates; what needs no window is in
// U_Impressao_Nota_Comum.
#include <functional>
#include <string>

#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

namespace impressao {

// A1: the window's base statement restricted to the keys under key 0 of MERIX.CLAUSULA_IN, in the
// order of the invoices' current numbers; opened on its first row.
void ReabreImpressaoPorChaves(TF_Nota_Faturada& w);
// A2: a layout's own statement restricted to the window's ListaNotas, same order.
// `nota` names the invoice table in the statement (its alias).
void ReabreImpressaoPorLista(TF_Nota_Faturada& w, const std::string& selecao, const std::string& nota = "NOTA_SAIDA");

// After an invoice of a batch is printed and written back: the host's progress; false when the
// host stopped the batch before the next invoice.
bool ContinuaLote(TF_Nota_Faturada& w);

// Write-back W-A (Q_Atualiza_Nota) / W-C (Q_Atualiza_NotaC) / W-T (Q_Atualiza_Titulo) for the
// current row of the print query and the form number `nota`. The blocks commit themselves.
void GravaNota(TF_Nota_Faturada& w, double nota);
void GravaNotaC(TF_Nota_Faturada& w, double nota);
void RenumeraTitulos(TF_Nota_Faturada& w, double nota);
// The same write-backs made later: the invoice's keys are taken from the current row now.
Gravacao GravacaoNota(TF_Nota_Faturada& w, double nota);
Gravacao GravacaoNotaC(TF_Nota_Faturada& w, double nota);

// The own-number write-back (GravaNumeroProprio) for the invoice on the window's print query's
// current row.
Gravacao GravacaoNumeroProprio(TF_Nota_Faturada& w);

// The SUFRAMA exemption of the invoice on the print query's current row: its order's category
// validates SUFRAMA, the client has a SUFRAMA registration and the invoice is issued on or before
// the registration's expiry.
bool IsencaoSuframa(TF_Nota_Faturada& w);

// The items of the invoice on the print query as the refrigerated-goods layouts read them:
// Q_Item_Nota given Q_Item_Nota_Frig's statement and opened for the invoice.
db::Query& AbreItensFrig(TF_Nota_Faturada& w);

// Step F: Q_Observacao takes the long observation statement when neither shipment count is
// above 0, the short one otherwise, and is opened for the invoice.
void AbreObservacao(TF_Nota_Faturada& w, const db::Value& sequencialNotaSaida);

// The company's parameters (Q_Parametros) and the freight of type `tipoFrete` of the invoice on
// the print query (Q_Frete), re-opened for that invoice.
void AbreParametrosEFrete(TF_Nota_Faturada& w, const db::Value& tipoFrete);

// The CIF freight note of an invoice with freight at (linha, coluna), counted as an item row.
void ImprimeNotaFrete(TF_Nota_Faturada& w, print::TRDprint& rd, int linha, int& contagem, int coluna);
// The freight of the totals row after AbreParametrosEFrete: the invoice's freight when the company
// prints it or the client's city has freight of type 1, "0,00" otherwise.
std::string FreteNosTotais(TF_Nota_Faturada& w);

// The invoice's items in the window's own item statement, or in Q_Item_Nota_MetodoC's for a
// layout billing by units, opened on Q_Item_Nota for the invoice on the print query.
db::Query& AbreItens(TF_Nota_Faturada& w, bool porUnidade);
// The invoice's weights (Q_PesoNota), opened for the invoice on the print query.
db::Query& AbrePesoNota(TF_Nota_Faturada& w);
// ---- The second client group's layouts.

// Sets the printer's port to the one of the billing kind of the invoice on the print query's
// current row; a kind without a port shows its message and ends the run silently.
// `comentario`: the layout's ticket comment in the statement.
void DefinePortaImpressora(TF_Nota_Faturada& w, print::TRDprint& rd, const std::string& comentario = {});

// The own-number write-back of the invoice on the print query's current row with the series given
// (SerieObrigatoria's), its statements carrying the layout's ticket comment.
Gravacao GravacaoNumeroProprio(TF_Nota_Faturada& w, const std::string& serie, const std::string& comentario);

// The company of the invoice the window's list stands on (0 without one).
double EmpresaDaLista(TF_Nota_Faturada& w);

// A document number laid out as a company's ("J") or a person's (any other kind).
std::string DocumentoPessoa(const std::string& tipo, const std::string& numero);
// The carrier's document on the print query's current row: from its entity when the row names a
// carrier (SEQUENCIAL_TRANSPORTADORA) that has one, else CGC_TRANSPORTADORA as a company's. The
// registry keeps documents laid out: their digits are laid out again. `comentario` is the ticket
// comment of the form's statement.
std::string DocumentoTransportadora(db::Query& n, const std::string& comentario);
// The run of the form-numbering layouts that print the selection as one job after PrintDialog1
// (Hovalmira, Ulmerat): nothing happens unless the dialog is confirmed; each invoice's form number
// is the company's next one, drawn under the sequence's lock, or the window's, raised by one for
// the next invoice; a preview is a look at the pages (its print button off, nothing written back,
// the drawn numbers given back). `imprime` prints the invoice on the print query's current row with
// the number in ProximaNota; `gravacao` is its write-back (W-A or W-C).
void ImprimeSelecaoNumerada(TF_Nota_Faturada& w, print::TRDprint& rd, const std::function<void()>& imprime,
                            Gravacao (*gravacao)(TF_Nota_Faturada&, double));

// The run of the layouts with their own statement over the loading list's rows (Seqanto,
// Brivonel): `selecao` restricted by the window's key list (`nota`: the invoice table's alias),
// printed as one job of 66 lines of `colunas` columns in `fonte`. A cancelled set-up drops the job
// and ends the run silently; an invoice the loading-list join returns twice prints once, each after
// the first on a new page. `imprime` prints the invoice on the print query's current row and hands
// its write-back to the job.
void ImprimeSelecaoCarregamento(TF_Nota_Faturada& w, const std::string& selecao, const std::string& nota,
                                print::TRDprint& rd, int colunas, print::TFonteTamanho fonte,
                                const std::function<void(TrabalhoNotas&)>& imprime);
// The invoice's items (Q_Item_Pedido) and receivables (Q_TituloNota), opened for the invoice on the
// print query's current row.
db::Query& AbreItensPedido(TF_Nota_Faturada& w);
db::Query& AbreTitulosNota(TF_Nota_Faturada& w);

// An item's ICMS rate with its percent sign ("12%", "%" without a rate) ending just before column
// `fim`, without the blanks that would overwrite what stands left of it.
void ImprimeTaxaIcms(print::TRDprint& rd, int linha, int fim, const db::Field& aliquota);

}  // namespace impressao
