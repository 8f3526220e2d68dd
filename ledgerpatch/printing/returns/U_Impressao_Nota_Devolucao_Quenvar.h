#pragma once
// The single-sheet return forms (the Quenvar head office and its two plants, Sormaki, Trelbom,
// Vunda): one engine, a table of positions per form. A return whose item area needs more counted
// lines than the form holds is refused ("A nota possui mais itens que o permitido!"). The head
// office's form hands a selection of a plant to that plant's form.
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"
#include "platform/print/RDprint.h"

namespace devolucao::folha {

struct FormaUnica {
    int linhas, colunas;
    bool seis;               // six lines per inch, through the spooler (else eight)
    const char* comentario;  // the ticket comment of the form's statements ("" for none)
    bool substituicao;       // the ICMS-ST boxes print the entry invoice's (else "0,00")
    bool horaEntrada, tipoNota;
    // Header.
    Pos xx, numero;
    QuadroCliente cliente;
    // Item area: the row above the first item, the columns, the entry observations' pieces.
    int linhaItens;
    ColunasItens itens;
    int limite;
    int larguraObservacoes, colunaObservacoes;
    QuadroTotais totais;
    QuadroTransporte transporte;
    // References (primeira 0: none), stub number, the lower item list (row above its first item).
    int primeiraReferencia, ultimaReferencia, colunaReferencias;
    Pos canhotoNumero;
    int linhaListaInferior;
    ColunasItens listaInferior;
};

// The run over the selection on the form.
void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaUnica& forma,
             std::vector<std::pair<int, LayoutDevolucao>> entregas = {}, LayoutDevolucao outros = nullptr);

}  // namespace devolucao::folha

void ImprimeNotaDevolucaoQuenvar(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
