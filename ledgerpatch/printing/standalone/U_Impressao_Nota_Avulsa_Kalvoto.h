#pragma once
// Kalvoto's stand-alone form: Trelbom's engine without the ICMS breakdown and the classification
// list.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaKalvoto(TF_Nota_Avulsa* janela, print::TRDprint* rd);
