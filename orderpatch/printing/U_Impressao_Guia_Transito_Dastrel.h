#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Dastrel's transit guide on RDprint2; marks no lots.
void ImprimeGuiaTransitoDastrel(TF_CertificadoInspecao*& janela);
