#pragma once
#include "host/print/U_CertificadoInspecaoAvulsa.h"

// Crovane's sanitary certificate of typed items: 12 item lines from row 11, "CONTINUA..." at
// every page break, the memo filled with "X" down to row 22.
void ImprimeCertificadoSanitarioAvulsoCrovane(TF_CertificadoInspecaoAvulsa*& janela);
