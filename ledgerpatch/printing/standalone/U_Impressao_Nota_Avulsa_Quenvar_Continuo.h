#pragma once
// Quenvar's continuous stand-alone forms (Continuo, Parvone, Calvimor): one engine, a table of
// positions per form. A long invoice runs on over further sheets with the amount carried; the
// plants' selections go to the plants' single-sheet forms.
#include <vector>

#include "host/print/U_Nota_Avulsa.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/print/RDprint.h"

namespace avulsa::continuo {

using Pos = Posicao;
struct FormaContinua {
    int linhaItens, limite;
    Pos xx, numero, numeroPe, natureza;
    bool naturezaComp20;
    Pos cfop, nome, documento, emissao, saida, endereco, bairro, cep, cidade, fone, uf, hora, inscricao;
    int linhaExtenso;  // the row above the amount in words (0: none)
    int linhaTitulos, ultimaLinhaTitulos, cNumeroTitulo, cVencimento, cValor;
    int cCodigo, cQuantidade, cClassificacao, cSituacao, cUnidade, cPeso, cUnitario, cTotal, cIcms, cIpi, cDescricao;
    int cCorpo, cGrupo, cFrete;  // cFrete 0: no CIF line
    int linhaTotais1, linhaTotais2;
    int colunasTotais1[5], colunasTotais2[5];
    QuadrosTransporte transporte;
    Pos produtor;
    const char* produtorEmpresa9;
    int linhaAdicionais, linhaDetalhamento;
    int colunasDetalhamento[5];
    int linhaClassificacoes, colunaClassificacoes, classificacoesPorLinha;
    Pos canhotoCliente, canhotoTotal, canhotoNumero;
    std::vector<impressao::GrupoEstrelas> estrelas;
    // Variations of other clients' continuous forms (Glendors Quillon).
    bool entregaPlantas = true;       // Quenvar's plants' selections go to their forms
    bool numeroNegrito = false;       // the top form number in bold
    const char* mascaraQuantidade = "00#.###";
    bool produtorProprio = false;     // the issuing company's own name for every company
};

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const FormaContinua& forma);

}  // namespace avulsa::continuo

void ImprimeNotaAvulsaQuenvarContinuo(TF_Nota_Avulsa* janela, print::TRDprint* rd);
