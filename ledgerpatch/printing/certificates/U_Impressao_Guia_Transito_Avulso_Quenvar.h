#pragma once
// The Quenvar transit guide: edible (18 lines from row 17) or inedible (17); series "1" prints "3".
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoQuenvar(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
