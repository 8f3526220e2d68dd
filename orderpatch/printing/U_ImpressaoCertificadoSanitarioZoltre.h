#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Zoltre's sanitary certificate for the orders selected in the window, on RDprint1; stamps the
// orders' lots with the document kind and number.
void ImprimeCertificadoSanitarioZoltre(TF_CertificadoInspecao*& janela);
