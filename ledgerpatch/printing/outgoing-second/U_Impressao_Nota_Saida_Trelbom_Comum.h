#pragma once
// The Trelbom family of invoice forms (Trelbom, Vunda, Kalvoto): single sheets of 100 rows of 165
// columns at 8 lines per inch, four receivable boxes, the refrigerated-goods item body limited to
// 20 rows, the SUFRAMA line or the ICMS summary and the reference prices, the classification grid.
// They print through the Quenvar forms' routine with their own table of positions.
#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

namespace impressao::trelbom {

// What the three forms share; each layout sets its rows and the columns it moves.
quenvar::Formulario FormularioOito();

// Prints the key-0 selection on the form, one job per invoice: the form number is drawn for every
// invoice while the window gives none; an invoice printed for real and not yet printed is written
// back (W-C, which renumbers its titles) and its titles print with that number; a preview, a
// reprint or a refused invoice writes nothing and gives its number back. A cancelled printer
// set-up ends the run.
void Imprime(TF_Nota_Faturada*& janela, const quenvar::Formulario& f);

}  // namespace impressao::trelbom
