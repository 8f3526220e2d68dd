#pragma once
#include "host/print/U_Nota_Faturada.h"
// The Ulmerat duplicate form: one raw 36-line block per title of the selected invoices, sent to
// the duplicates printer; the titles are then marked printed.

void ImprimeDuplicataUlmerat(TF_Nota_Faturada*& Janela);
