#pragma once
// The Laskiv transit guide: ten lines from row 14 three columns left, the three-piece observation in
// pieces of 119 and the window's Laskiv block.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoLaskiv(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
