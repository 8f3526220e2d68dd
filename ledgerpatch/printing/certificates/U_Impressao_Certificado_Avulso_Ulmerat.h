#pragma once
// The Ulmerat sanitary certificate: ten lines from row 13, ten columns left, under the "METODO_C"
// billing (else from row 12), the three-piece observation and the window's Ulmerat block.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoUlmerat(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
