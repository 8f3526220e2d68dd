#pragma once
// Quenvar Calvimor's continuous stand-alone form: the continuous engine with its own positions.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaQuenvarCalvimor(TF_Nota_Avulsa* janela, print::TRDprint* rd);
