#pragma once
#include "framework/certificados/Certificado.h"
#include "host/print/U_CertificadoInspecao.h"

// Kelvasto's sanitary certificate for the orders selected in the window, on RDprint1; stamps the
// orders' lots with the document kind and number.
void ImprimeCertificadoSanitarioKelvasto(TF_CertificadoInspecao*& janela);

// Kelvasto's certificate with the order's values on `forma` (Kelvasto's or Tuvrel's): one form
// for edible and inedible products, the typed consignee, the issue date, the observation joined
// with blanks and "CONTINUA..." on the row after the block's first line.
certificados::LayoutItens LayoutKelvasto(const certificados::formas::Forma& forma, const char* ticket);
