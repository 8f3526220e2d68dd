#pragma once
// The Murlane sanitary certificate: twelve lines from row 11, the block on rows 24 to 34, an asterisk
// line and up to three memo pieces of 126.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoMurlane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
