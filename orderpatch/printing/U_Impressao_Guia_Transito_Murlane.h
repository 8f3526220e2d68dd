#pragma once
#include "host/print/U_CertificadoInspecao.h"
#include "platform/db/Query.h"

// Closes the query and opens it on the Murlane guide's item statement.
void MontaConsultaItensGuiaMurlane(db::Query& q);

// Murlane's transit guide on RDprint2 over its own item statement; marks no lots.
void ImprimeGuiaTransitoMurlane(TF_CertificadoInspecao*& janela);
