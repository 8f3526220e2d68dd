#pragma once
#include "host/print/U_Nota_Faturada.h"

// Prints the selected invoices on Ulmerat's form, all in one job on the window's printer as it is
// set up, each with a form number written back (W-C) as soon as its page is made; a preview only
// shows the pages and writes nothing.
void ImprimeNotaSaidaUlmerat(TF_Nota_Faturada*& Janela);
