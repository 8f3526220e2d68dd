#pragma once
// Ludrica's stand-alone form (company 3), reached through Brivonel's: products and services in
// areas of their own, the ISS and the retained taxes.
#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaLudrica(TF_Nota_Avulsa* janela, print::TRDprint* rd);
