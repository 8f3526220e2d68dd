#pragma once
// The single-sheet stand-alone forms of Trelbom, Vunda and Kalvoto: one engine, a table of rows per
// form. Four receivable titles side by side, a body of at most 20 lines (items, description
// chunks, observations); an invoice whose body needs more is refused. A selection of company 3
// goes to Tavrex's form.
#include "host/print/U_Nota_Avulsa.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/print/RDprint.h"

namespace avulsa::trelbom {

struct Mapa {
    Posicao xx;       // linha 0: no exit mark
    Posicao numero;
    bool numeroExpandido;  // else comp12
    PosicoesCabecalho cabecalho;
    int linhaTitulos;      // the titles' numbers; their due dates two rows below, their values three
    int linhaItens;        // the row above the first item
    int linhaTotais1, linhaTotais2;
    QuadrosTransporte transporte;
    int linhaAdicionais;
    int linhaDetalhamento;    // its heading (0: no breakdown)
    int linhaClassificacoes;  // 0: no list
    // Kalvoto: a blank carrier name without carrier, and no ICMS base without ICMS.
    bool semTransportadoraEmBranco;
};

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const Mapa& mapa);

}  // namespace avulsa::trelbom

void ImprimeNotaAvulsaTrelbom(TF_Nota_Avulsa* janela, print::TRDprint* rd);
