#pragma once
// The Ambrel transit guide: the certificate's page, and a full body breaks before the observation.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoAmbrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
