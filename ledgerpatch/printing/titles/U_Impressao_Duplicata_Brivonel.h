#pragma once
#include "host/print/U_Nota_Faturada.h"
// The Brivonel duplicate form on the duplicates printer: one job per title of the invoices under
// key 1, its value by the title's index on the invoice's date; nothing is written back.

void ImprimeDuplicataBrivonel(TF_Nota_Faturada*& Janela);
