#pragma once
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

// Bank slips on Bradesco's form (24 x 82, 12 cpi), one per receivable of the host's dataset.
void ImprimeBoletosNotaSaidaBradesco(db::Query*& Dados, print::TRDprint*& Impressora);
