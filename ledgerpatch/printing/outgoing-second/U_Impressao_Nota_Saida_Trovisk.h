#pragma once
#include "host/print/U_Nota_Faturada.h"

// Trovisk's continuous form (96 x 175, 8 lpi, 20 cpi), each invoice previewed: the invoice's own
// number, receivables two to a row, pages of 20 body rows (19 on a continued one).
void ImprimeNotaSaidaTrovisk(TF_Nota_Faturada*& Janela);
