#pragma once
// The Pintel transit guide: twelve lines from row 11, five columns left, under the "METODO_C"
// billing (else from row 12), the three-piece observation and the window's Pintel block.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoPintel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
