#pragma once
// The stand-alone form of Dastrel's chemicals plant (company 6), reached through Dastrel's form.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaDastrelQuimica(TF_Nota_Avulsa* janela, print::TRDprint* rd);
