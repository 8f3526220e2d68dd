#pragma once
// Orvalen's stand-alone invoice form: 17 item lines a sheet, continued on further sheets, the
// body observation among the items.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaOrvalen(TF_Nota_Avulsa* janela, print::TRDprint* rd);
