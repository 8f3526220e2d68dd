#pragma once
#include "host/print/U_Nota_Faturada.h"

// Dastrel's company-6 form (66 x 166, 20 cpi, through the print manager after the print dialog):
// the invoice's own number, sheets of 15 items, IPI columns and the due dates. It has no export:
// the Dastrel form hands company 6's selections to it.
void ImprimeNotaSaidaDastrelQuimica(TF_Nota_Faturada*& Janela);
