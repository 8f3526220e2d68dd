#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Crovane's transit guide on RDprint2 for the orders selected in the window's grid, each invoice
// on pages of its own; marks no lots.
void ImprimeGuiaTransitoCrovane(TF_CertificadoInspecao*& janela);
