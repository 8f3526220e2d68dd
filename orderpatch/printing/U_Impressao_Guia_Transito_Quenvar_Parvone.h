#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The transit guide of Quenvar's Parvone plant on RDprint1 (12 item rows, the vehicle's plate), on the
// geometry the host set; stamps the lots of the orders and products it prints.
void ImprimeGuiaTransitoQuenvarParvone(TF_CertificadoInspecao*& janela);
