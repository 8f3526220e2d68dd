#pragma once
#include "host/print/U_CertificadoInspecaoAvulsa.h"

// Crovane's transit guide of typed items: 15 item lines from row 12, "OBS:" and the memo filled
// with "X" down to row 25, the data block with "CARIMBO OFICIAL".
void ImprimeGuiaTransitoAvulsoCrovane(TF_CertificadoInspecaoAvulsa*& janela);
