#pragma once
// Dulvero's newer return form: the older form's layout with the sold items' IPI rate and amount in
// the item lines.
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "platform/print/RDprint.h"

void ImprimeNotaDevolucaoDulveroNovo(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
