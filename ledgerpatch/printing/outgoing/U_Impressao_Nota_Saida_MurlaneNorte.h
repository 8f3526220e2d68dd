#pragma once
#include "host/print/U_Nota_Faturada.h"

// Murlane's northern form: 166 columns on the window's RDprint, no six-digit rule, a due-date line.
void ImprimeNotaSaidaMurlaneNorte(TF_Nota_Faturada*& Janela);
