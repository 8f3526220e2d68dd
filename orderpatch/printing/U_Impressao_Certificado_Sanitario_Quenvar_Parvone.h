#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The certificate of Quenvar's Parvone plant: one form of 12 item rows from row 17 (edibility moves the city only); the lots stamped per item row.
void ImprimeCertificadoSanitarioQuenvarParvone(TF_CertificadoInspecao*& janela);
