#pragma once
// The Murlane family of stand-alone forms (Murlane, Murlane Norte, Crovane): one engine, a table
// of positions per form. Each draws its form numbers unless the installation controls them, and
// continues a long invoice on further sheets.
#include "host/print/U_Nota_Avulsa.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/print/RDprint.h"

namespace avulsa::murlane {

using Posicao = avulsa::Posicao;
struct Mapa {
    int colunas;          // of the sheet (66 lines at 12 characters per inch)
    bool fontes;          // header in `normal`, items in `comp12`; otherwise every text with Imp
    bool seisDigitos;     // zero skip and the last six digits of a longer number
    bool horaSaida;       // the server's time in the header
    bool enderecoDaPropriedade;
    int capacidade;       // item rows of a sheet
    int linhaInicial;     // the row above the first item row
    Posicao xx, numero, natureza;
    bool naturezaComCodigo;  // code, "-" and description in 25 characters; else the description in 28
    Posicao codigoNatureza, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, inscricao, hora;
    // Item columns: code, tax situation, unit, quantity, weight, unit value, total, ICMS, description.
    int cCodigo, cSituacao, cUnidade, cQuantidade, cPeso, cUnitario, cTotal, cIcms, cDescricao;
    const char* mascaraPeso;
    int linhaCorpo;               // body observation, column 7
    int linhaTotais;              // and the row two below
    int colunasTotais[5];
    int linhaTransportadora;      // and the rows two and four below
    int colunasTransportadora[3][4];
    int cortaCidadeTransportadora;  // 0: whole
    Posicao adicionais;
    int linhaCanhoto;             // the stub's form number, column 86
};

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const Mapa& mapa);

}  // namespace avulsa::murlane

void ImprimeNotaAvulsaMurlane(TF_Nota_Avulsa* janela, print::TRDprint* rd);
