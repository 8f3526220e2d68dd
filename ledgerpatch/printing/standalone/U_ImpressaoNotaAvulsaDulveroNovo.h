#pragma once
// Dulvero's newer stand-alone invoice form: the older form's layout with the IPI rate and amount
// in the item lines.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaDulveroNovo(TF_Nota_Avulsa* janela, print::TRDprint* rd);
