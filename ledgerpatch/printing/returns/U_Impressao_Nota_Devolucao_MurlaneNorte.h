#pragma once
// The return forms that number themselves (Murlane Norte, Ulmerat): one engine, a table of
// positions per form. The number is the company's next form number when controla_formulario is
// 0 and the return is written back, printed in plain digits; the return's own observation and
// the entry invoice's tax breakdown print below the items. A return with more items than the
// item rows hold is refused.
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"
#include "platform/print/RDprint.h"

namespace devolucao::norte {

struct FormaNorte {
    int linhas, colunas;
    bool preview;         // the job is shown in the kit's preview first
    bool substituicao;    // the ICMS-ST boxes print the entry invoice's (else "0,00")
    const char* entradaSemGravacao;  // entry-invoice states that are not written back
    Pos xx, numero;
    QuadroCliente cliente;
    int linhaItens;  // the row above the first item
    int limite;      // the item rows of the form
    ColunasItens itens;
    Pos observacao;  // the return's observation (and the row below for its continuation)
    QuadroTotais totais;
    QuadroTransporte transporte;
    Pos tributacao;  // the breakdown's heading; its rows below
    int colunasTributacao[5];
    Pos canhotoNumero;
};

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaNorte& forma);

}  // namespace devolucao::norte

void ImprimeNotaDevolucaoMurlaneNorte(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
