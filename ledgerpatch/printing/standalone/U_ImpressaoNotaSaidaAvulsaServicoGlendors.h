#pragma once
// Glendors' service invoice form: the window's service invoices (key 3), 24 item rows a sheet
// with the header repeated, the ISS of the invoice's first ISS row and its total on the last
// sheet. A printed invoice marks its electronic-invoice record ('A').
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaSaidaAvulsaServicoGlendors(TF_Nota_Avulsa* janela, print::TRDprint* rd);
