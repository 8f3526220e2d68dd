#pragma once
// The certificate forms that stamp the lots per item row: an edible or inedible geometry chosen
// once, the observation's rows reserved at the foot of the first form's item area and printed
// again at the foot of the last, "x" fill lines over the last form's empty item rows, and a data
// block with the page totals on every form; each layout a table.
#include <vector>

#include "framework/certificados/FormasQuenvar.h"
#include "host/print/U_CertificadoInspecao.h"

namespace certificados::familia_a {

// What a data-block cell prints.
enum class Conteudo {
    Notas, Serie, PesoPagina, QuantidadePagina,
    Graus,          // not when edGrau1 is "0"
    PontoEmbarque, Remetente, Marca, Consignatario, Origem, Embarcador,
    Placas,         // "ROD: " + PLACAS
    PlacaVeiculo,   // "ROD: " + PLACA_VEICULO
    Destino, HoraLacre, NumeroLacre,
    Vias,           // only when more than 0
    Cidade, Dia, NomeMes, Ano,
};

// A cell, with the columns it takes in the final block and in a block closing a form of the item
// loop when they differ (0: `coluna`).
struct Celula {
    int linha;
    int coluna;
    Conteudo conteudo;
    int colunaFinal = 0;
    int colunaLaco = 0;
};

struct Geometria {
    int primeiraLinha;
    int linhas;  // item rows a form
    int descricao, peso, quantidade, natureza;  // item line columns (fill lines and slices at `descricao`)
    std::vector<Celula> bloco;
};

// A form of the shared table with the order-based cells: the firm's place prints the brand, the
// inspection number's the origin, the transport's `transporte`; `colunaCidade` moves the place
// (0: the form's).
Geometria GeometriaDe(const formas::FormaQuenvar& forma, Conteudo transporte = Conteudo::Placas, int colunaCidade = 0);

// The date of a data block.
enum class Data {
    EmissaoOuItem,   // edit_data_emissao, else the first row's DATA_EMISSAO
    EmissaoOuHoje,   // edit_data_emissao, else today
    HojeSalvoIdc,    // the issue date (as EmissaoOuItem) when IMPRIME_DADOS_CERTIFICADO is 1, else today
    HojeNaTrocaSalvoIdc,  // as EmissaoOuItem, but today in the edible form's page changes unless the parameter is 1
};

struct Layout {
    const char* ticketLotes;
    const char* ticketUpdate;  // "" for none
    Geometria comestivel;
    Geometria naoComestivel;
    // The edibility check picks only the block's columns; the items use the edible geometry.
    bool geometriaUnica;
    Data data;
    // Memo1 joins the observation untrimmed.
    bool memoSemAparar;
    // The consignee cut to this many characters ("DIVERSOS" whole; 0: whole).
    int corteConsignatario;
    // A seal time of 0 prints "XXXXXX" (else nothing).
    bool horaZeroX;
    // The year with two digits.
    bool anoCurto;
    // The origin's fallback ignores EdtSIF.
    bool origemSemEdtSif;
    // The sender is this firm (the transfer edit when checked); nullptr: typed or REMETENTE.
    const char* remetenteFixo;
    // The inedible form's shipper is the firm of companies 2 and 6.
    bool embarcadorPorEmpresa;
    // The page set-up the layout gives RDprint1 once the check has passed (nullptr: none).
    void (*preparaImpressora)(TF_CertificadoInspecao&);
};

// The rows an observation of `caracteres` characters reserves (120 a row, at most 8).
int LinhasObservacao(int caracteres);

void Imprime(const Layout& layout, TF_CertificadoInspecao*& janela, void (*verifica)(TF_CertificadoInspecao&));

}  // namespace certificados::familia_a
