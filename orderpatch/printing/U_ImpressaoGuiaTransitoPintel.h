#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Pintel's transit guide on RDprint1 with the window's data block; stamps the orders' lots.
void ImprimeGuiaTransitoPintel(TF_CertificadoInspecao*& janela);
