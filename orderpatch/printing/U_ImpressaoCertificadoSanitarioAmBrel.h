#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Ambrel's sanitary certificate for the orders selected in the window, on RDprint1 (150-character
// lines); stamps the orders' lots with the document kind and number.
void ImprimeCertificadoSanitarioAmbrel(TF_CertificadoInspecao*& janela);
