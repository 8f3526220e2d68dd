#pragma once
// The Murlane transit guide: the lines by product code, fifteen from row 12 without a continuation
// mark, the framed observation filling the body and the block on rows 27 to 39.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoMurlane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
