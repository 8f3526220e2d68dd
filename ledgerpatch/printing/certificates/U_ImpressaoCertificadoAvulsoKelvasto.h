#pragma once
// The Kelvasto sanitary certificate: ten lines from row 14, the joined observation in pieces of 132
// and the block from row 24 with the page's totals.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoKelvasto(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
