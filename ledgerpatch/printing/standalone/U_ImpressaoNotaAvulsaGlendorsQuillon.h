#pragma once
// Glendors Quillon's stand-alone invoice form: a continuous form of 32 item lines a sheet.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaGlendorsQuillon(TF_Nota_Avulsa* janela, print::TRDprint* rd);
