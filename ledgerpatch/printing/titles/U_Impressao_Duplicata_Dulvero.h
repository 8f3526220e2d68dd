#pragma once
#include "host/print/U_Nota_Faturada.h"
// The Dulvero duplicate form on the duplicates printer: one job per title under key 2, each
// confirmed in the printer set-up; a printed title is marked printed.

void ImprimeDuplicataDulvero(TF_Nota_Faturada*& Janela);
