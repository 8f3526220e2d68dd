#pragma once
// The Quenvar sanitary certificate: edible (18 lines from row 16) or inedible (14 from row 19).
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoQuenvar(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
