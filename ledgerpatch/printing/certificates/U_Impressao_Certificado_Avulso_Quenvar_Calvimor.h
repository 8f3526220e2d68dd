#pragma once
// The Quenvar Calvimor sanitary certificate: sixteen lines from row 20 on both forms, "XXXXXX" for
// a seal time not given and a two-digit year.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoQuenvarCalvimor(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
