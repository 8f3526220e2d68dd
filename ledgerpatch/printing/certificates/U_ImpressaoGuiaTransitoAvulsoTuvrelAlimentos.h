#pragma once
// The Tuvrel transit guide: twelve lines from row 12, the consignee's first 34 characters, the joined
// observation in pieces of 125; both forms print the same block.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoTuvrelAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
