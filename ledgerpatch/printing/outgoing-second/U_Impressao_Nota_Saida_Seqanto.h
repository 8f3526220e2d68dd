#pragma once
#include <vector>

#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"

// Prints the window's selected invoices on Seqanto's 66-row continuous form on RDprint2, all in
// one job, each with its own number (or the window's, raised per invoice); a long body continues on
// further sheets with the amount carried. Each printed invoice is marked printed and committed.
void ImprimeNotaSaidaSeqanto(TF_Nota_Faturada*& Janela);

// The boxes Seqanto's form voids on a sheet that continues (its invoices and its returns).
const std::vector<impressao::GrupoEstrelas>& EstrelasSeqanto();
