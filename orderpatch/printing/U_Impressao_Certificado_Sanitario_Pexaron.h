#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Pexaron's certificate on RDprint1 set to 44 x 94 at 10 cpi, dated by the company's billing date when none is typed; prints only.
void ImprimeCertificadoSanitarioPexaron(TF_CertificadoInspecao*& janela);
