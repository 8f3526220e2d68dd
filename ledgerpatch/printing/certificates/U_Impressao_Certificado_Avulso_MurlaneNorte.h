#pragma once
// The Murlane Norte sanitary certificate: Murlane's page with the fixed sender, the row's shipper and
// no totals.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoMurlaneNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
