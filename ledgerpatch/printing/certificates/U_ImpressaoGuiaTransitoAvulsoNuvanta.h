#pragma once
// The Nuvanta transit guide: the certificate's body, a full body breaks before the observation, and
// the block with the window's totals and the place.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoNuvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
