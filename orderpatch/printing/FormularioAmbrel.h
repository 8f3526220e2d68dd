#pragma once
#include "framework/certificados/Certificado.h"

// Ambrel's certificate and transit guide are printed on one form: the items from row 15 (a
// production and validity line under each), no edibility check, the observation from Memo1 alone
// and the data block at the form's own rows 38 to 51, columns with the shift of -5. They differ in
// the quantity's width and in which origin the block prints; each document adds its own settings.
certificados::LayoutItens FormularioAmbrel(int larguraQuantidade, certificados::Fonte origem);
