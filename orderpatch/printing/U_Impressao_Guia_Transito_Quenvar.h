#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The Quenvar transit guide on RDprint1 (18 item rows for edible products, 17 for inedible), on the
// geometry the host set; stamps the lots of the orders and products it prints.
void ImprimeGuiaTransitoQuenvar(TF_CertificadoInspecao*& janela);
