#pragma once
#include "host/print/U_Nota_Faturada.h"

void ImprimeNotaSaidaQuenvarDrenvik(TF_Nota_Faturada*& Janela);
