#pragma once
#include "host/print/U_Nota_Faturada.h"

// Prints the selected invoices on Vunda's 100-row form, one job per invoice, and writes each one
// printed for real and not yet printed back with its form number, series and kind.
void ImprimeNotaSaidaVunda(TF_Nota_Faturada*& Janela);
