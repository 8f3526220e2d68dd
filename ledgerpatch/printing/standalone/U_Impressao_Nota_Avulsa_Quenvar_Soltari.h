#pragma once
// The Soltari plant's (company 4) stand-alone invoice form: one sheet, 20 body rows.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaQuenvarSoltari(TF_Nota_Avulsa* janela, print::TRDprint* rd);
