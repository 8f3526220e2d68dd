#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Ambrel's transit guide on RDprint1, with the validity lines of CheckBox1; stamps the orders' lots.
void ImprimeGuiaTransitoAmbrel(TF_CertificadoInspecao*& janela);
