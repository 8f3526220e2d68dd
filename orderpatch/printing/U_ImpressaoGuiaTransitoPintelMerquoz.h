#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The transit guide of Pintel's Merquoz plant on RDprint1: Memo1's lines under "OBS : ", the
// data block by the billing method; stamps the orders' lots.
void ImprimeGuiaTransitoPintelMerquoz(TF_CertificadoInspecao*& janela);
