#pragma once
// Crovane's stand-alone invoice form: the Murlane engine with its own positions.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaCrovane(TF_Nota_Avulsa* janela, print::TRDprint* rd);
