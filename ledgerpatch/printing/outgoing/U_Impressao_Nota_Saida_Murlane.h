#pragma once
#include "host/print/U_Nota_Faturada.h"

// Prints the selection on Murlane's 96-column form as one job, one page per invoice, writing each
// printed invoice back right after its page. Asks the window's print dialog first.
void ImprimeNotaSaidaMurlane(TF_Nota_Faturada*& Janela);

namespace murlane {

// The two Murlane forms differ in printer, rows and a few columns; one routine prints both.
struct Formulario {
    bool norte = false;  // the northern plant's 166-column form
};
void ImprimeNotas(TF_Nota_Faturada*& Janela, const Formulario& f);

}  // namespace murlane
