#pragma once
// The Ambrel sanitary certificate: 22 lines from row 15 five columns left, the joined observation in
// pieces of 150 and the window's Ambrel block.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoAmbrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
