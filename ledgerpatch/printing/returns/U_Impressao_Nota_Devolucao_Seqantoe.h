#pragma once
// The return forms of Seqantoe and Brivonel: one engine of continuation sheets. A return's item
// rows run over as many sheets as the lines they print take: a row that does not fit closes the
// sheet with the amount carried ("A TRANSPORTAR....") and its total boxes voided, and opens the
// next one with its header and the same amount ("DE TRANSPORTE ....."); the closing blocks print
// on the last sheet. Seqantoe prints the entry invoice's number and marks the return printed.
#include <functional>
#include <vector>

#include "host/print/U_Devolucao_Nota_Saida.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"
#include "platform/print/RDprint.h"

namespace devolucao::seqantoe {

struct FormaFolhas {
    int linhaItens;     // the row above a sheet's first item line
    int linhasFolha;    // the item lines of a first sheet (a continued one gives one to the carried amount)
    int colunaEntrada;  // the carried-in line's column
    const std::vector<impressao::GrupoEstrelas>* estrelas;  // a continued sheet's voided boxes
};

struct CorpoFolhas {
    std::function<void(bool continuacao)> cabecalho;  // the sheet's header
    std::function<void()> fechaFolha;                 // the foot of a sheet that continues
    std::function<int(db::Query&)> linhas;            // the lines the current row takes
    std::function<void(db::Query&, int linha)> imprime;  // prints the current row from `linha`
};

// Prints the return's item rows (each adding its VALOR_TOTAL_PRODUTO to the amount carried) over
// the sheets they take, the first sheet's header first.
void ImprimeCorpo(print::TRDprint& rd, db::Query& itens, const FormaFolhas& forma, const CorpoFolhas& corpo);

// The page (66 x 140, six lines per inch, 12 characters per inch) and the header both forms share:
// the client's own name and document, the return's own observation, by entry number.
FormularioDevolucao Formulario();

// The number as the forms print it at the head and at a continued sheet's foot: plain digits,
// the last six of a longer number.
std::string NumeroTexto(double numero);

// The sum of the volumes of the return's sold invoices (:id_devolucao_cliente).
std::string ConsultaVolumes();
// The volumes box: the sold invoices' volumes of the return.
std::string Volumes(const Devolucao& d);

// An amount with "###,###,##0.00", right-aligned to `largura` (0: as it stands).
std::string Valor(double valor, int largura = 0);
// The ICMS rate of an item: "0%" ("12%"), or "%" alone without a rate.
std::string Aliquota(const db::Field& aliquota);

}  // namespace devolucao::seqantoe

void ImprimeNotaDevolucaoSeqantoe(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
