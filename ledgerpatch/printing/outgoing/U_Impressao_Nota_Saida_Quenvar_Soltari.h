#pragma once
#include "host/print/U_Nota_Faturada.h"

void ImprimeNotaSaidaQuenvarSoltari(TF_Nota_Faturada*& Janela);
