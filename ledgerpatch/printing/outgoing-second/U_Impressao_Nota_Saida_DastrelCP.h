#pragma once
#include "host/print/U_Nota_Faturada.h"

// Dastrel's CP form (66 x 166, 20 cpi): each invoice's job on the port of its billing kind with
// the printer set-up, the invoice's own number, sheets of 13 items, and the issuer's new address
// in place of the reference prices on invoices of kind "NS"/99.
void ImprimeNotaSaidaDastrelCP(TF_Nota_Faturada*& Janela);
