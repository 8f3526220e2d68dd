#pragma once
// Varnoc's stand-alone form, 88 lines of 166 columns: products (rows 26-38) and services (rows
// 42-56) in two areas of the sheet on the two-area engine, each with the invoice's discounts and
// its own carried amount; six titles in a grid, the ICMS-group and tax observations, and a
// write-back of its own (state, number and titles, no counter).
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaVarnoc(TF_Nota_Avulsa* janela, print::TRDprint* rd);
