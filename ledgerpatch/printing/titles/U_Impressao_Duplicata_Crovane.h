#pragma once
#include "host/print/U_Nota_Faturada.h"
// The Crovane duplicate form: one raw 36-line block per title of the selected invoices, sent to
// the duplicates printer; the titles are then marked printed.

void ImprimeDuplicataCrovane(TF_Nota_Faturada*& Janela);
