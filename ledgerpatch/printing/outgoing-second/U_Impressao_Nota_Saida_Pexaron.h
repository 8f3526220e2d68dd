#pragma once
#include "host/print/U_Nota_Faturada.h"

// Pexaron's narrow continuous form (72 x 83, 10 cpi, condensed fields), each invoice previewed on
// the port of its billing kind: the invoice's own number, receivables three to a row, sheets of 11
// items (10 on a continued one), the public-body ICMS discount or the reduced bases.
void ImprimeNotaSaidaPexaron(TF_Nota_Faturada*& Janela);
