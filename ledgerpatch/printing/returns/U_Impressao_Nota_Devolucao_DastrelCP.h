/*
 * Declares the entry point that prints returns on the CP form.
 */
#pragma once
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "platform/print/RDprint.h"

void ImprimeNotaDevolucaoDastrelCP(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
