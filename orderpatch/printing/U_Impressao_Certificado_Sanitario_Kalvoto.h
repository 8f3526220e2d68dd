#pragma once
#include "host/print/U_CertificadoInspecao.h"

// Kalvoto's certificate on RDprint1 set to 57 x 155 at 8 lpi and 20 cpi: 16 item rows from row 20 or 11 from row 24; the lots stamped per item row.
void ImprimeCertificadoSanitarioKalvoto(TF_CertificadoInspecao*& janela);
