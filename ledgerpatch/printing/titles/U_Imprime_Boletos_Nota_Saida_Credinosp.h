#pragma once
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

// Bank slips on Credinosp's form (32 x 82, 8 lines per inch, 12 cpi), one per receivable of the host's dataset.
void ImprimeBoletosNotaSaidaCredinosp(db::Query*& Dados, print::TRDprint*& Impressora);
