#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The certificate of Quenvar's Calvimor plant: 16 item rows from row 20, the block down to row 53; the lots stamped per item row.
void ImprimeCertificadoSanitarioQuenvarCalvimor(TF_CertificadoInspecao*& janela);
