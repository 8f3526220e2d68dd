#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Kelvasto's sanitary certificate for the orders selected in the window, on RDprint1; stamps the
// orders' lots with the document kind and number.
void ImprimeCertificadoSanitarioKelvasto(TF_CertificadoInspecao*& janela);
