#pragma once
// The Nuvanta sanitary certificate: sixteen lines from row 14, the joined observation in pieces of
// 132 and the block from row 31 with the page's totals.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoNuvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
