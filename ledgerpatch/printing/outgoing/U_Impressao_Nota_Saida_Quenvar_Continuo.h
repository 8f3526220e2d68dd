#pragma once
#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

// The Quenvar continuous form; a selection of the Soltari (4) or Drenvik (5) plant goes to its form.
void ImprimeNotaSaidaQuenvarContinuo(TF_Nota_Faturada*& Janela);

namespace impressao::quenvar {
// The continuous form's positions, which the Calvimor plant's form shares in part.
Formulario FormularioContinuo();
}  // namespace impressao::quenvar
