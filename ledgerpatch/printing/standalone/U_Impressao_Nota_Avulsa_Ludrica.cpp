/*
 * Selects the Ludrica variant of Brivonel's print routine and passes both arguments on unchanged.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Ludrica.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Brivonel.h"

void ImprimeNotaAvulsaLudrica(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    avulsa::brivonel::Imprime(janela, rd, avulsa::brivonel::Forma::Ludrica);
}
