#pragma once
#include "host/print/U_Nota_Faturada.h"

// Prints the selection on Dulvero's 68-row form as one job; each invoice not yet printed is
// numbered and written back before it is printed, inside one transaction. Invoices run over
// pages of 20 item rows with carried amounts.
void ImprimeNotaSaidaDulvero(TF_Nota_Faturada*& Janela);

namespace dulvero {

struct Formulario {
    bool novo = false;  // the newer form, with the IPI columns
};
void ImprimeNotas(TF_Nota_Faturada*& Janela, const Formulario& f);

}  // namespace dulvero
