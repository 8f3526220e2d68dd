/*
 * Prints its form by calling the shared Brivonel engine with Forma::Prendix as the variant.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Prendix.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Brivonel.h"

void ImprimeNotaAvulsaPrendix(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    avulsa::brivonel::Imprime(janela, rd, avulsa::brivonel::Forma::Prendix);
}
