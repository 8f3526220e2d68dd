#pragma once
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

// Bank slips on Banco Real's form (24 x 82, 12 cpi), one per receivable of the host's dataset.
void ImprimeBoletosNotaSaidaReal(db::Query*& Dados, print::TRDprint*& Impressora);
