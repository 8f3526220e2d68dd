#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Murlane's certificate on RDprint2 from the host's item statement; prints only.
void ImprimeCertificadoSanitarioMurlane(TF_CertificadoInspecao*& janela);
