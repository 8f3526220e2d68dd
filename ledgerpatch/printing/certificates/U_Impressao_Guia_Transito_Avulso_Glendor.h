#pragma once
// The Glendor transit guide: fourteen lines of 131 from row 17 on both forms, at eight lines per inch
// on a page of 49 lines (its date line is on row 49), firm "VIVAVIDAVAR".
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoGlendor(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
