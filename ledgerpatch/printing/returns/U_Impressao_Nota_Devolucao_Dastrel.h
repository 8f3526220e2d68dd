#pragma once
// The Dastrel return forms (Dastrel and its Quimica plant): one engine, a table of positions per
// form. A return runs over numbered sheets: each full sheet closes with the amount carried, the
// authorisation text, asterisks over the boxes only the last sheet fills and "Folha nn / NN -
// Continua...", and the next one opens with the amount carried. The sold invoices' body
// observations print among the items. The Dastrel form hands a selection of company 6 to Quimica.
#include <vector>

#include "host/print/U_Devolucao_Nota_Saida.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"
#include "platform/print/RDprint.h"

namespace devolucao::dastrel {

struct FormaDastrel {
    const char* comentario;
    bool serieSeis;       // the entry number is the company's next of series 6 (controla_formulario 0)
    bool ipi;             // the items' IPI rate and amount (no weight)
    int linhaItens;       // the row above the first item of the first sheet
    int linhaContinuacao; // the row above the carried line of a continuation sheet
    int capacidade;       // the lines a sheet holds (the carried line takes one of a continuation)
    Pos xx, numero;
    QuadroCliente cliente;
    ColunasItens itens;
    int colunaAliquotaIpi, colunaValorIpi;
    QuadroTotais totais;
    QuadroTransporte transporte;
    Pos marca;
    Pos autorizacao, folha, canhoto;
    std::vector<impressao::GrupoEstrelas> estrelas;
    int primeiraReferencia, ultimaReferencia, colunaReferencias;
    // Variations of the Orvalen form.
    bool observacoesCorpo = true;  // the sold invoices' body observations among the items
    bool soAntesDaLinha = false;   // a sheet continues only for a further row
    int colunaEmissaoContinuacao = 0;  // the issue date's column on continuation sheets
    void (*produto)(Devolucao&, db::Query&, int linha) = nullptr;  // the product line's own layout
    Pos observacao;                // the return's observation, three rows of 152 characters
    Pos rodapeCliente, rodapeTotal;  // the foot line of every sheet
    Pos documentoTransportadora;   // the carrier's document punctuated by its kind
};

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaDastrel& forma,
             std::vector<std::pair<int, LayoutDevolucao>> entregas = {});

}  // namespace devolucao::dastrel

void ImprimeNotaDevolucaoDastrel(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
