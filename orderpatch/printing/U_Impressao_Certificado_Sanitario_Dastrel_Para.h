#pragma once
#include "host/print/U_CertificadoInspecao.h"

// The certificate of Dastrel's Pará plant on RDprint2, fourteen item lines a form; prints only.
void ImprimeCertificadoSanitarioDastrelPara(TF_CertificadoInspecao*& janela);
