#pragma once
// The Fenwik sanitary certificate: edible (16 lines from row 18, four columns right) or inedible (14
// from row 18 on the Quenvar inedible block).
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoFenwik(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
