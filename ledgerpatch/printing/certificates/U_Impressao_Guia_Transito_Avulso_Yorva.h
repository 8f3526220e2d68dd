#pragma once
// The Yorva transit guide: twelve lines from row 15 led by the product code and the plant's SIF, the
// invoice's brand in the firm's place, the SIF of the invoice's company; the edible form puts the
// observation right after the items and closes it with one fill line (its body holds twelve lines:
// row 27 is the block's).
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeGuiaTransitoAvulsoYorva(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
