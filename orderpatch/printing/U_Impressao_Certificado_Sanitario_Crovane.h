#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Crovane's certificates on RDprint2, one per invoice, each with the framed observation in its item
// area; prints only.
void ImprimeCertificadoSanitarioCrovane(TF_CertificadoInspecao*& janela);
