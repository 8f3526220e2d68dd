#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Yorva's transit guide on RDprint1 with the window's data block; stamps the orders' lots.
void ImprimeGuiaTransitoYorva(TF_CertificadoInspecao*& janela);
