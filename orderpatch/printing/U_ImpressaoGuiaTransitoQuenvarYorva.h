#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The transit guide of Quenvar's Yorva plant on RDprint1 (18 item rows from row 16), on the
// geometry the host set; stamps the lots of the orders and products it prints.
void ImprimeGuiaTransitoQuenvarYorva(TF_CertificadoInspecao*& janela);
