#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Dulvero's transit guide on RDprint2 (8 lines per inch, 68 lines); marks no lots.
void ImprimeGuiaTransitoDulvero(TF_CertificadoInspecao*& janela);
