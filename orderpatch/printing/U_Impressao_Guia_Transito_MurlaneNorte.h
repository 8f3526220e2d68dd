#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Murlane Norte's transit guide on RDprint2 with its 8-line observation area; marks no lots.
void ImprimeGuiaTransitoMurlaneNorte(TF_CertificadoInspecao*& janela);
