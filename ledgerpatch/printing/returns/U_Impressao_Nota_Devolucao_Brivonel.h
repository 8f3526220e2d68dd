#pragma once
// Brivonel's return form, on Seqantoe's sheet engine. A return printed for the first time takes
// the company's next form number (when the installation does not control its forms), drawn
// under the numbering table's lock and recorded once its pages are made, in one transaction with
// the return's printed state and the stamp of that number on the stock movements of its lots.
// The client block shows the property of the return's first sold invoice; the product notes
// with their lots, the ICMS observations and the sold invoices' list print in the item area.
#include <string>

#include "host/print/U_Devolucao_Nota_Saida.h"
#include "platform/print/RDprint.h"

namespace devolucao::brivonel {

// The return's rows: its products (unit product's classification and ICMS group, the lots in the
// product's note), the distinct ICMS observations, the sold invoices' list (:REFERENCIA, none when
// Null).
std::string ConsultaItens();
// The stamp of the printed number (:nota) on the stock movements of the return's lots.
std::string CarimboLotes();

}  // namespace devolucao::brivonel

void ImprimeNotaDevolucaoBrivonel(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
