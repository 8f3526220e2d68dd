#pragma once
// The Quenvar Parvone transit guide: twelve lines from row 17 on both forms; series "1" prints "3".
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoQuenvarParvone(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
