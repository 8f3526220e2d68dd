#pragma once
// Sormaki's stand-alone invoice form: one sheet, 13 body rows, the titles along a line.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaSormaki(TF_Nota_Avulsa* janela, print::TRDprint* rd);
