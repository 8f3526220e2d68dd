#pragma once
// The Tuvrel sanitary certificate: eleven lines from row 12, the consignee's first 34 characters,
// the joined observation in pieces of 130 and the block from row 24 with the page's totals.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoTuvrelAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
