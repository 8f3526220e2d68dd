#pragma once
// Dastrel CP's stand-alone form: Dastrel's engine with its header lower on the sheet.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaDastrelCP(TF_Nota_Avulsa* janela, print::TRDprint* rd);
