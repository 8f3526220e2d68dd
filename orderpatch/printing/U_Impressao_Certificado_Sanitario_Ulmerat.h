#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The Ulmerat certificate on RDprint1: ten item lines a form (rows 12 to 21), the window's
// certificate block on every form, the lots stamped once for the print.
void ImprimeCertificadoSanitarioUlmerat(TF_CertificadoInspecao*& janela);
