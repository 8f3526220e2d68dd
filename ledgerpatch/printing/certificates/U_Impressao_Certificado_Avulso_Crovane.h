#pragma once
// The Crovane sanitary certificate: Murlane's page, a new form at each change of the invoice number,
// "CONTINUA..." on row 23, the framed observation filling the body, shown in the preview.
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void ImprimeCertificadoAvulsoCrovane(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela);
