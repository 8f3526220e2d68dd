#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Tuvrel's transit guide on RDprint1 (both form models print alike); stamps the orders' lots.
void ImprimeGuiaTransitoTuvrel(TF_CertificadoInspecao*& janela);
