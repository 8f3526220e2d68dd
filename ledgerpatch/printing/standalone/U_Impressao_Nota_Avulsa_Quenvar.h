#pragma once
// The single-sheet stand-alone forms of Quenvar (the main form and its two plants' forms): one
// engine, a table of positions per form. An invoice whose body needs more rows than the form has
// is refused ("A nota possui mais itens que o permitido!"). The main form hands the selection of
// a plant to that plant's form.
#include <utility>
#include <vector>

#include "host/print/U_Nota_Avulsa.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/print/RDprint.h"

namespace avulsa::folha {

using Pos = Posicao;
struct Titulo {
    int linha, numero, vencimento, valor;  // a receivable's row and its three columns
};
struct FormaUnica {
    int linhas, colunas;
    const char* comentario;  // the ticket comment of the form's statements ("" for none)
    bool valorSubstituicao;  // the ICMS-ST amount named VALOR_ICMS_SUBSTITUICAO
    // Header.
    Pos xx, numero, natureza, cfop, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
        inscricao, hora;
    // Receivables: fixed slots, or (extenso) from the last amount-in-words row down at these columns.
    std::vector<Titulo> titulos;
    bool extenso;
    Titulo titulosDoExtenso;  // its linha: the first amount-in-words row
    // Body.
    int linhaItens;  // the row above the first item
    int cCodigo, cDescricao, cQuantidade, cClassificacao, cSituacao, cUnidade, cPeso, cUnitario, tUnitario,
        cTotal, cIcms, cIpi;
    const char* mascaraPeso;
    int larguraCorpo, colunaCorpo;
    int larguraGrupo, colunaGrupo, colunaGrupoSeguinte;
    int colunaFrete;
    // Totals and carrier.
    int linhaTotais1, linhaTotais2;
    int colunasTotais[5];
    QuadrosTransporte transporte;
    // Lower blocks.
    Pos produtor;
    int pedacoProdutor;      // pieces of this many characters (3 at most); 0: one line
    bool produtorNaEmpresa15;  // company 15 prints no producer line
    int linhaDetalhamento;   // the first breakdown row
    int colunasDetalhamento[5];
    bool adicionaisAposDetalhamento;  // else from the row the producer line (or the body) left
    int colunaAdicionais, larguraAdicionais, pedacosAdicionais;
    int linhaClassificacoes;
    int colunasClassificacoes[4];
    // Stub.
    Pos canhotoData, canhotoCliente, canhotoTotal, canhotoNumero;
    int larguraCanhotoCliente;
    // The lower item list (row of its header; 0: none).
    int linhaListaInferior;
    // Variations of the forms of other clients (Sormaki).
    int limiteCorpo = 20;
    int linhaVaziaAbaixoDe = 19;      // an empty row before the CIF line for a body of fewer lines
    int tCodigo = 7;                  // the item code's pad width
    bool descricaoInteira = false;    // the description whole on the item's one row
    int linhaRecebiveisCorridos = 0;  // titles flowing along the rows from here (0: the slots)
    bool substituicaoFixa = false;    // the ICMS-ST boxes print "0,00" (no ST columns queried)
    const char* mascaraPesoTotal = "###.00";
    bool seis = false;                // six lines per inch, through the spooler
    bool unidadeDoItem = false;
};

// The run over the selection; a selection whose highest company code is one of `entregas`' goes
// whole to that company's form.
using LayoutAvulsa = void (*)(TF_Nota_Avulsa*, print::TRDprint*);
void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const FormaUnica& forma,
             std::vector<std::pair<int, LayoutAvulsa>> entregas = {});

}  // namespace avulsa::folha

void ImprimeNotaAvulsaQuenvar(TF_Nota_Avulsa* janela, print::TRDprint* rd);
