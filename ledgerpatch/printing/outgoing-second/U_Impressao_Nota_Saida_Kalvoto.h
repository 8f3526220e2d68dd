#pragma once
#include "host/print/U_Nota_Faturada.h"

// Prints the selected invoices on Kalvoto's 100-row form, one job per invoice, and writes each one
// printed for real and not yet printed back with its form number, series and kind.
void ImprimeNotaSaidaKalvoto(TF_Nota_Faturada*& Janela);
