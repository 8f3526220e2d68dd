#pragma once
// Ulmerat's stand-alone form: printed on the page the printer already holds, through its preview;
// the item columns with or without IPI and the exit mark by the company's parameters, 14 item
// lines a sheet, the transport service's ICMS or the ICMS breakdown under the volumes, and the
// stub's request. The form number is the company's next one unless the installation controls it.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaUlmerat(TF_Nota_Avulsa* janela, print::TRDprint* rd);
