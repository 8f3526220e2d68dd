#pragma once
// Pexaron's stand-alone invoice form: a continuous form of 72 lines of 83 columns with a product
// area of ten lines and a service area of five, printed on the two-area engine.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaPexaron(TF_Nota_Avulsa* janela, print::TRDprint* rd);
