/*
 * Forwards to the shared Dulvero routine with its last argument true; both pointers must be
 * non-null.
 */
#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoDulveroNovo.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dulvero.h"

void ImprimeNotaDevolucaoDulveroNovo(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    devolucao::dulvero::Imprime(*janela, *rd, true);
}
