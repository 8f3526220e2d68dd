#pragma once
// Prendix's stand-alone form (company 7), reached through Brivonel's: 19 item lines a sheet and
// the kind-11 tax box.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaPrendix(TF_Nota_Avulsa* janela, print::TRDprint* rd);
