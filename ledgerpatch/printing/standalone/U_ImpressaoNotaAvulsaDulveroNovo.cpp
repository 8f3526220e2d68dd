/*
 * Runs the older Dulvero printer on the caller's window and printer, last argument true.
 */
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaDulveroNovo.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dulvero.h"

void ImprimeNotaAvulsaDulveroNovo(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    avulsa::dulvero::ImprimeNotas(*janela, *rd, true);
}
