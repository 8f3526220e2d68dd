#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Glendor's transit guide on RDprint1 (8 lines per inch, 49 lines), the observation in the last
// rows of the first page's item area; stamps the lots of the orders and products it prints.
void ImprimeGuiaTransitoGlendor(TF_CertificadoInspecao*& janela);
