#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Laskiv's transit guide on RDprint2; marks no lots.
void ImprimeGuiaTransitoLaskiv(TF_CertificadoInspecao*& janela);
