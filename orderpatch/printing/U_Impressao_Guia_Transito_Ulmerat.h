#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Ulmerat's transit guide on RDprint1 with the window's data block; stamps the orders' lots.
void ImprimeGuiaTransitoUlmerat(TF_CertificadoInspecao*& janela);
