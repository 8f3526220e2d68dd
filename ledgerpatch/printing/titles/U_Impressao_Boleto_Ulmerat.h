#pragma once
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

// Bank slips on the Ulmerat client's own form, on the printer as the host set it up.
void ImprimeBoletoUlmerat(db::Query*& Dados, print::TRDprint*& Impressora);
