#pragma once
#include "host/print/U_CertificadoInspecao.h"

// MurlaneNorte's certificates on RDprint2, one per invoice, from its own item statement over the orders
// selected in the grid (key 0 rebuilt from them); prints only.
void ImprimeCertificadoSanitarioMurlaneNorte(TF_CertificadoInspecao*& janela);
