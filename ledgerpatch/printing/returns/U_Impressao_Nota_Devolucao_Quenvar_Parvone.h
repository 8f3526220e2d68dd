#pragma once
// The continuous return forms of the Quenvar plants Parvone and Calvimor: one engine, a table of
// positions per form. A return runs over as many sheets as its items need, the amount carried
// from sheet to sheet; room for the entry invoice's observations is kept on the last item's
// sheet. A selection of the Soltari or Drenvik plant goes to that plant's form.
#include <vector>

#include "host/print/U_Devolucao_Nota_Saida.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"
#include "platform/print/RDprint.h"

namespace devolucao::continuo {

struct FormaContinua {
    int limite;        // item lines a sheet holds
    int linhaItens;    // the row above the first item
    Pos xx, numero, canhoto;
    QuadroCliente cliente;
    ColunasItens itens;
    int colunaObservacoes;
    QuadroTotais totais;
    QuadroTransporte transporte;
    Pos numeroFinal;  // the number once more on the last sheet (linha 0: none)
    int primeiraReferencia, ultimaReferencia;
    std::vector<impressao::GrupoEstrelas> estrelas;  // the boxes voided on a continued sheet
};

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaContinua& forma);

}  // namespace devolucao::continuo

void ImprimeNotaDevolucaoQuenvarParvone(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
