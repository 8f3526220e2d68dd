#pragma once
// The Kelvasto transit guide on its two forms: A (twelve lines from row 16) unless the window's
// ModeloFormulario is 0, then B (nine lines from row 15); the joined observation in pieces of 128.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoKelvasto(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
