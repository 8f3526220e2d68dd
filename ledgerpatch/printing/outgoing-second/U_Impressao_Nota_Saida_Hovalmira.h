#pragma once
#include "host/print/U_Nota_Faturada.h"

// Prints the selected invoices on Hovalmira's 66-row form, all in one job, each with a form number
// written back (W-A) as soon as its page is made; a preview only shows the pages and writes nothing.
void ImprimeNotaSaidaHovalmira(TF_Nota_Faturada*& Janela);
