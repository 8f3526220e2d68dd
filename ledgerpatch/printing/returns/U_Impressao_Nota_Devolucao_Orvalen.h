/*
 * Declares the call that prints returns on the Orvalen form.
 */
#pragma once
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "platform/print/RDprint.h"

void ImprimeNotaDevolucaoOrvalen(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
