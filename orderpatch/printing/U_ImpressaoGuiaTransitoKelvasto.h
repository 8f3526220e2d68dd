#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Kelvasto's transit guide on RDprint1, model A of the form when ModeloFormulario is not 0, else
// model B; stamps the orders' lots.
void ImprimeGuiaTransitoKelvasto(TF_CertificadoInspecao*& janela);
