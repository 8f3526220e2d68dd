#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The certificate of Quenvar's Yorva plant: always Quenvar's edible form, dated today when no date is typed; the lots stamped per item row.
void ImprimeCertificadoSanitarioQuenvarYorva(TF_CertificadoInspecao*& janela);
