#pragma once
#include "host/print/U_Nota_Faturada.h"

// Dulvero's newer form: the same print with IPI columns and the rural property's CNPJ.
void ImprimeNotaSaidaDulveroNovo(TF_Nota_Faturada*& Janela);
