#pragma once
#include "host/print/U_Nota_Faturada.h"

// Dastrel's form (66 x 166, 20 cpi), each invoice's job sent straight to the port of its billing
// kind: the invoice's own number, sheets of 14 items. A selection of company 6 goes to that
// company's own form.
void ImprimeNotaSaidaDastrel(TF_Nota_Faturada*& Janela);
