#pragma once
// The continuous-form entry point of the Quenvar group's returns: it prints nothing itself and
// hands the run to the Soltari plant's form (company 4) or to the Drenvik plant's (any other).
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "platform/print/RDprint.h"

void ImprimeNotaDevolucaoQuenvarContinuo(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
