#pragma once
// Vunda's stand-alone form: Trelbom's engine with the blocks higher on the sheet.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaVunda(TF_Nota_Avulsa* janela, print::TRDprint* rd);
