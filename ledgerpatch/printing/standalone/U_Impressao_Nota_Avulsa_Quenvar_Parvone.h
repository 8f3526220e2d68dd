#pragma once
// Quenvar Parvone's continuous stand-alone form: the continuous engine with its own positions.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaQuenvarParvone(TF_Nota_Avulsa* janela, print::TRDprint* rd);
