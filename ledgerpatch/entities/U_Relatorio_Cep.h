#pragma once
// TF_Relatorio_Cep: the printed list of the postal codes (postal code and city).
#include "framework/U_Relatorio_Default.h"

class TF_Relatorio_Cep : public TF_Relatorio_Default {
public:
    TF_Relatorio_Cep();
};

extern TF_Relatorio_Cep* F_Relatorio_Cep;
