#pragma once
// Dulvero's return forms on the client's 68-row form (the older one and the newer one with the IPI
// columns in the item lines): the address block from the entry invoice's rural property, each
// column falling back to the client's; the number drawn whenever the return is written back; the
// items and their fiscal observations over sheets of 19 counted lines (18 after a carried line).
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "platform/print/RDprint.h"

void ImprimeNotaDevolucaoDulvero(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);

namespace devolucao::dulvero {

// The older form (`novo` false) or the newer one.
void Imprime(TF_Devolucao_Nota_Saida& janela, print::TRDprint& rd, bool novo);

}  // namespace devolucao::dulvero
