#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The transit guide of Dastrel's Pará plant on RDprint2; marks no lots.
void ImprimeGuiaTransitoDastrelPara(TF_CertificadoInspecao*& janela);
