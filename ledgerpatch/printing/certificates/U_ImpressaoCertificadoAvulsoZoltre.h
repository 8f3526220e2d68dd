#pragma once
// The Zoltre sanitary certificate: an edible form (ten lines from row 15, the figures four columns
// left) or an inedible one (twelve from row 12), the joined observation in pieces of 132 and the
// block from row 25 with the invoice's totals.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoZoltre(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
