#pragma once
// The stand-alone forms of Brivonel and of its companies 3 (Ludrica) and 7 (Prendix): one engine.
// Each form number is the company's next one, drawn under the numbering table's lock and written
// with the printed invoice (Brivonel: unless the installation controls the forms); the sheets are
// tested after each item's lines, with the product's observation under its item. Ludrica lists its
// services in an area of their own, Prendix prints its kind-11 tax box.
#include <string>

#include "host/print/U_Nota_Avulsa.h"
#include "platform/print/RDprint.h"

namespace avulsa::brivonel {

enum class Forma { Brivonel, Ludrica, Prendix };
void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, Forma forma);

// The packaging declaration of a batch-controlled invoice, in rows of 60 (the last of 40).
std::string Declaracao();

}  // namespace avulsa::brivonel

void ImprimeNotaAvulsaBrivonel(TF_Nota_Avulsa* janela, print::TRDprint* rd);
