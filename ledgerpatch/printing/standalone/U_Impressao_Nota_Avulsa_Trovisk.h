#pragma once
// Trovisk's stand-alone invoice form: a wide continuous form of 96 lines of 175 columns with a
// product area of ten lines and a service area of five, printed on the two-area engine.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaTrovisk(TF_Nota_Avulsa* janela, print::TRDprint* rd);
