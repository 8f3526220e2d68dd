#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Dastrel's certificate on RDprint1 (RDprint2's default pitch set to 17 cpi); prints only.
void ImprimeCertificadoSanitarioDastrel(TF_CertificadoInspecao*& janela);
