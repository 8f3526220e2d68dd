#pragma once
#include "host/print/U_Nota_Faturada.h"

// Prints the window's selected invoices on Seqanto's 66-row continuous form on RDprint2, all in
// one job, each with its own number (or the window's, raised per invoice); a long body continues on
// further sheets with the amount carried. Each printed invoice is marked printed and committed.
void ImprimeNotaSaidaSeqanto(TF_Nota_Faturada*& Janela);
