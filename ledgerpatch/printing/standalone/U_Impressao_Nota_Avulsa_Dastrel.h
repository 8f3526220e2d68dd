#pragma once
// Dastrel's stand-alone forms (the main form, the chemicals plant's and CP's): one engine, a table
// of positions per form. The sheet is tested after each item's lines, and a long invoice goes on
// over further sheets with the amount carried. The main form hands a selection of the chemicals
// plant (company 6) to that plant's form.
#include "host/print/U_Nota_Avulsa.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/print/RDprint.h"

namespace avulsa::dastrel {

struct Mapa {
    // The main form: its hand-over, Setup, the ticket comment of its statements, and items that are
    // no product (no quantity, or not of kind 'P') printed as code and 140-character text rows.
    bool principal;
    // The chemicals plant's form: the client's RICMS regime filters the ICMS observations, the
    // item's IPI rate and amount, the due-date line, the observations right under short bodies.
    bool quimica;
    int capacidade;
    int linhaItens;         // the first item row of the first sheet
    int linhaContinuacao;   // the row above a continuation sheet's carried-over line
    Posicao xx, numero;
    PosicoesCabecalho cabecalho;
    // Item columns (0: not printed).
    int cCodigo, cDescricao, cPeso, cClassificacao, cSituacao, cUnidade, cQuantidade, cUnitario, cTotal, cIcms, cIpi,
        cValorIpi;
    const char* mascaraIcms;
    int linhaGrupo;         // the ICMS observations' first row (the chemicals form: after a long body)
    Posicao corpo;          // the body observation's first row (the second below it)
    int linhaTotais;        // and the row two below
    QuadrosTransporte transporte;
    Posicao detalhamento;   // the breakdown's heading
    int colunaDetalhamento; // of its rows' code
    int linhaAposDetalhamento;
    int colunaAdicionais;
    Posicao vencimento;     // the due-date line (chemicals form)
    int linhaClassificacoes;
    int colunaClassificacoes;  // of the first classification (the others at 18, 34, 50)
    Posicao canhotoCliente, canhotoTotal, canhotoNumero;
};

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const Mapa& mapa);

// The additional observations in chunks of 70 from `linha` at `coluna`: four chunks, and three
// more while the row stays above 57.
void ImprimeAdicionais(print::TRDprint& rd, int linha, int coluna, const std::string& texto);

}  // namespace avulsa::dastrel

void ImprimeNotaAvulsaDastrel(TF_Nota_Avulsa* janela, print::TRDprint* rd);
