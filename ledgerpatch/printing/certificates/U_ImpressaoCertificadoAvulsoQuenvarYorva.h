#pragma once
// The Quenvar Yorva sanitary certificate: the Quenvar edible page on both forms.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoQuenvarYorva(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
