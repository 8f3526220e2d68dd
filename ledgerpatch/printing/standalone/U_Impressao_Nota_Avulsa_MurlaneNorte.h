#pragma once
// Murlane Norte's stand-alone invoice form: the Murlane engine with its own positions.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaMurlaneNorte(TF_Nota_Avulsa* janela, print::TRDprint* rd);
