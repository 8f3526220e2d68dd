#pragma once
// Hexilu's stand-alone invoice form: printer text of 36-line sheets (CR LF lines, a few ESC/P
// codes), items, discounts and instalments in one list, sent raw to the printer; the notes are
// marked printed once the printer has them.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaHexilu(TF_Nota_Avulsa* janela, print::TRDprint* rd);
