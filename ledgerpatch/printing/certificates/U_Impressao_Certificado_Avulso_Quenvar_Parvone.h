#pragma once
// The Quenvar Parvone sanitary certificate: twelve lines from row 17 on both forms.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoQuenvarParvone(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
