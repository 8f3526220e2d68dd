#pragma once
#include "host/print/U_Nota_Faturada.h"

// The Quenvar Calvimor plant's continuous form; a selection of the Soltari (4) or Drenvik (5) plant goes to its form.
void ImprimeNotaSaidaQuenvarCalvimor(TF_Nota_Faturada*& Janela);
