#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_MurlaneNorte.h"

#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Murlane.h"

void ImprimeNotaSaidaMurlaneNorte(TF_Nota_Faturada*& Janela) { murlane::ImprimeNotas(Janela, {.norte = true}); }
