#pragma once
// The Drenvik plant's (company 5) stand-alone invoice form: one sheet, 20 body rows.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaQuenvarDrenvik(TF_Nota_Avulsa* janela, print::TRDprint* rd);
