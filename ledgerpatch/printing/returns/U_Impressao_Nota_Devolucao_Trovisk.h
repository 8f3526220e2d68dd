#pragma once
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "platform/print/RDprint.h"

// The Trovisk return form: the Pexaron engine at this form's positions, in the page's pitch, shown
// in the printer's preview.
void ImprimeNotaDevolucaoTrovisk(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
