#pragma once
// Dulvero's stand-alone invoice forms on the client's 68-row form: the address block from the
// rural property chosen in the window or the client's own, the service items with the fiscal
// observations among them over sheets of 14 lines, only the first title.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaDulvero(TF_Nota_Avulsa* janela, print::TRDprint* rd);

namespace avulsa::dulvero {

// The older form (`novo` false) or the newer one with the IPI columns in the item lines.
void ImprimeNotas(TF_Nota_Avulsa& janela, print::TRDprint& rd, bool novo);

}  // namespace avulsa::dulvero
