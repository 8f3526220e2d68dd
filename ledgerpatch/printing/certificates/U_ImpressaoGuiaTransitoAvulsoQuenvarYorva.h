#pragma once
// The Quenvar Yorva transit guide: eighteen lines from row 16 on both forms.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoQuenvarYorva(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
