#pragma once
// The Pintel Merquoz transit guide: twelve lines from row 11 five columns left, the three-piece
// observation and the guide's own block (the form's shift, not the window's).
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoPintelMerquoz(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
