#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Zoltre's transit guide for the orders selected in the window, on RDprint1; refuses orders without
// invoiced products and stamps the orders' lots with the document kind and number.
void ImprimeGuiaTransitoZoltre(TF_CertificadoInspecao*& janela);
