#pragma once
// The Pexaron sanitary certificate on its own page (44 x 94 at 10 characters per inch): ten lines
// from row 12 in the page's font, "DIVERSOS" by the window's flag, up to three memo pieces of 86.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoPexaron(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
