#pragma once
#include "host/print/U_Nota_Faturada.h"

// Prints the selected invoices on Sormaki's 160-column form, one job per invoice, and writes each
// printed one back with its form number, series and kind (nothing while the printer previews).
void ImprimeNotaSaidaSormaki(TF_Nota_Faturada*& Janela);
