#include "ledgerpatch/printing/outgoing/U_ImpressaoNotaSaidaDulveroNovo.h"

#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Dulvero.h"

void ImprimeNotaSaidaDulveroNovo(TF_Nota_Faturada*& Janela) { dulvero::ImprimeNotas(Janela, {.novo = true}); }
