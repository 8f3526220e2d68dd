#pragma once
// The Zoltre transit guide: ten lines from row 15, the joined observation in pieces of 133 and the
// block from row 26 with the page's totals.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoZoltre(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
