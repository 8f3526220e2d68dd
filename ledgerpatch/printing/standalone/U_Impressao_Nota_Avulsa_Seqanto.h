#pragma once
// Seqanto's stand-alone form: its own shorter statements (the items and the ICMS observations by
// product code), titles two to a row, 14 item lines a sheet tested after each line, and a plain
// update of the state (and, when the installation controls the forms, the series) as write-back.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaSeqanto(TF_Nota_Avulsa* janela, print::TRDprint* rd);
