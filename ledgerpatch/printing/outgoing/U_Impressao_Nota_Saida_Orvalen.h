#pragma once
#include "host/print/U_Nota_Faturada.h"

// The Orvalen continuous form (66 x 160): the invoice's own number, one job per invoice running
// over as many sheets as its items take, then the own-number write-back.
void ImprimeNotaSaidaOrvalen(TF_Nota_Faturada*& Janela);

namespace impressao::orvalen {
// The sheets an invoice of `linhas` body lines takes: 17 on the first, 16 on each continued one
// (its first row carries the amount forward); 0 for none.
int Folhas(int linhas);
}  // namespace impressao::orvalen
