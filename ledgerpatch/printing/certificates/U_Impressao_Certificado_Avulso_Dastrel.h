#pragma once
// The Dastrel sanitary certificate: ten lines from row 14, no totals, an asterisk line and up to three
// memo pieces of 126.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoDastrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
