#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Fenwik's certificate: Quenvar's form four columns to the right, 16 or 14 item rows from row 18; the lots stamped per item row.
void ImprimeCertificadoSanitarioFenwik(TF_CertificadoInspecao*& janela);
