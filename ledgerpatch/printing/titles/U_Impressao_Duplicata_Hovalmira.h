#pragma once
#include "host/print/U_Nota_Faturada.h"
// The Hovalmira duplicate form: one raw 36-line block per title of the selected invoices, and per
// instalment of the payment condition for an invoice without titles; nothing is written back.

void ImprimeDuplicataHovalmira(TF_Nota_Faturada*& Janela);
