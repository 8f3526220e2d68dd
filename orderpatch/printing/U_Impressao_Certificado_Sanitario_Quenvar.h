#pragma once
#include "framework/certificados/CertificadoFamiliaA.h"
#include "host/print/U_CertificadoInspecao.h"

// Quenvar's certificate on RDprint1: edible (18 item rows from row 16) or inedible (14 from row 19) form; the lots stamped per item row.
void ImprimeCertificadoSanitarioQuenvar(TF_CertificadoInspecao*& janela);

// Quenvar's edible form (its plants' forms start from it).
const certificados::familia_a::Geometria& FormaComestivelQuenvar();
