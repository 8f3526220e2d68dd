#pragma once
#include <string>

#include "host/print/U_Nota_Faturada.h"

// Prints the window's selected invoices on Brivonel's 66-row continuous form on RDprint3, all in
// one job: a form number drawn for each invoice not yet printed (a printed one keeps its own), a
// long body over further sheets with the amount carried; each invoice is numbered (W-A), marked
// printed and its lots' current-account rows stamped once its pages are made.
void ImprimeNotaSaidaBrivonel(TF_Nota_Faturada*& Janela);

// Brivonel's registration with the agriculture ministry, as its forms print it (a setting).
std::string RegistroMinisterioBrivonel();
