#pragma once
// The Quenvar family of invoice forms: the plants' forms (Soltari, Drenvik) and the main form lay
// out the same blocks at their own positions. A form is a table of positions; one routine prints
// the selection on any of them, and the hand-over routine sends a call to the plant's form when
// the window's list stands on a plant's invoice.
#include <string>
#include <vector>

#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

namespace impressao::quenvar {

struct Pos {
    int linha = 0, coluna = 0;  // linha 0: not on this form
};

// A receivable's place: its row and the columns of number, due date and value.
struct PosTitulo {
    int linha, numero, vencimento, valor;
};

struct Formulario {
    int linhas = 96, colunas = 150;

    // Header.
    Pos xx, numero;
    Pos natureza;
    bool naturezaCondensada = false;  // the nature of operation in the 17 cpi font
    bool naturezaComp20 = false;      // ... in the 20 cpi one
    Pos cfop, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, inscricao, hora;

    // The amount in words (main form): pieces of 80 from this row on; the receivables then stand
    // one per row beside the words' last row, in `colunasTitulo`.
    Pos extenso;
    int colunasTitulo[3] = {0, 0, 0};
    // Fixed receivable places (plant forms); titles past them are not printed.
    std::vector<PosTitulo> titulos;
    int maxTitulos = 0;

    // Items: the row before the first, the product columns (classificacao 0: not printed), the
    // text and observation rows' columns.
    int linhaItens = 0;
    int cCodigo = 0, cDescricao = 0, cQuantidade = 0, cClassificacao = 0, cSituacao = 0, cUnidade = 0, cPeso = 0,
        cUnitario = 0, cTotal = 0, cAliquota = 0;
    int cTexto = 0, cTotalTexto = 0;  // text rows, observation rows and the freight note start at cTexto
    int larguraObservacao = 0;

    // Tax and total rows: columns of base, tax, substitution base, substitution tax, total.
    int linhaImpostos = 0, linhaTotais = 0;
    int colunasTotais[5] = {0, 0, 0, 0, 0};
    int colunaFreteTotais = 0;  // the freight box of the totals row, when not under the base
    bool substituicao = false;  // the substitution values in place of "0,00"

    // Carrier and volumes.
    Pos transportadora, tipoFrete, placa;
    bool placaCondensada = false;
    Pos cgcTransportadora, enderecoTransportadora, cidadeTransportadora, ufTransportadora, ieTransportadora;
    Pos volumes, especie, marca, pesoBruto, pesoLiquido, pedido;
    int larguraPesos = 0;  // the weights right-aligned in this many characters (0: as formatted)

    // Lower blocks.
    Pos produtor;
    int pedacoProdutor = 0;  // pieces of this many characters, one per row (at most 3); 0: whole
    Pos suframa;
    int linhaResumo = 0;
    int colunasResumo[5] = {0, 0, 0, 0, 0};
    int larguraObservacaoResumo = 18;
    Pos tituloPauta;  // "Pauta Fiscal:"
    int cabecalhoPauta = 0, ultimaPauta = 0, voltaPauta = 0, cCodigoPauta = 0, cPrecoPauta = 0, deslocaPauta = 0;
    int linhaClassificacao = 0;
    int colunasClassificacao[4] = {0, 0, 0, 0};
    Pos motorista;
    int larguraMotorista = 100;

    // Receipt stub: its row, the date (0: none), the client cut to `larguraCliente`, the value and
    // the form number (0: none); the Soltari stub adds a second row and the item list.
    int linhaCanhoto = 0, cDataCanhoto = 0, cClienteCanhoto = 0, larguraCliente = 52, cValorCanhoto = 0,
        cNumeroCanhoto = 0;
    bool canhotoComItens = false;

    // The ticket comment the form's own statements carry.
    const char* comentario = "";

    // The 100-row single-sheet forms (Trelbom, Vunda, Kalvoto) print through the same routine with
    // these differences from the Quenvar forms:
    // - receivables in up to four boxes, a column each: number, due date and value on the rows
    //   `linhasTituloColuna`, each right-aligned in 20 (`colunasTituloColuna` empty: not used);
    std::vector<int> colunasTituloColuna;
    int linhasTituloColuna[3] = {0, 0, 0};
    // - the products' description and the text rows cut at their own widths; a text row "." is
    //   a blank row (it still counts);
    int larguraDescricao = 40, larguraTexto = 50;
    bool pontoEmBranco = false;
    // - the weight column always the net weight (not the quantity of an item billed by the box);
    bool pesoPorCaixa = true;
    // - no CIF freight note after the observations;
    bool notaFreteNoCorpo = true;
    // - a heading over the ICMS summary, printed when it has rows;
    Pos cabecalhoResumo;
    // - the reference prices' column groups stop left of this column (0: no limit);
    int colunaLimitePauta = 0;
    // - the load's driver on the carrier row, his document beside him (no "Motorista:" label);
    Pos documentoMotorista;
    // - a cancelled printer set-up ends the run: the job is dropped, nothing is written.
    bool setupEncerra = false;

    // Continuous forms: the body runs over sheets of `limiteFolha` body rows (see FolhasContinuas),
    // each sheet with the header and the stub's form number; body text and the freight line at
    // `cCorpo`; the words in as many pieces of 80 as they take; the classifications run from
    // `classificacaoCorrida` on, four per row from `cClassificacao0` in steps of 16; a company in MS
    // prints its freight as base, ICMS and rate.
    int limiteFolha = 0;
    Pos numeroFolha;
    int cCorpo = 0;
    Pos classificacaoCorrida;
    int classificacoesPorLinha = 4;
    std::vector<GrupoEstrelas> estrelas;
    bool linhaFrete = true;               // the freight line in the body
    bool freteMS = true;                  // a company in MS states the freight's ICMS
    bool linhaAntesObservacoes = false;   // a blank row between the items and the observations
    bool produtorEmpresa9 = false;        // company 9 names its own producer
    Pos numeroRepetido;                   // the form number once more, in the default pitch
};

// Prints the key-0 selection on the form, one job per invoice, drawing and writing back the form
// numbers as Sormaki's road does.
void ImprimeFormulario(TF_Nota_Faturada*& janela, const Formulario& f);

// "MERCADORIA PRODUZIDA POR " the producer " SIF " the number: companies 2 and 6 name their fixed
// producers, company 9 `produtorEmpresa9` where the form names one, any other its own name.
std::string TextoProdutor(double empresa, const std::string& razaoSocial, const std::string& sif,
                          const char* produtorEmpresa9 = nullptr);

// Prints the key-0 selection on a continuous form (limiteFolha set), one job per invoice.
void ImprimeFormularioContinuo(TF_Nota_Faturada*& janela, const Formulario& f);

// The hand-over of the forms that have no plant form of their own: when the window's invoice
// list stands on an invoice of company 4 (Soltari) or 5 (Drenvik), that plant's layout prints the
// whole selection and this returns true. A selection that mixes a plant's invoices with other
// companies' is refused before anything prints, as some would land on another plant's form.
bool EntregaPorEmpresa(TF_Nota_Faturada*& janela);

// The ICMS summary of the invoice (Q_Resumo) from row `linha` on, at the given columns; returns the
// row after its last.
int ImprimeResumoIcms(TF_Nota_Faturada& w, print::TRDprint& rd, int linha, const int colunas[5],
                      int larguraObservacao);

// The invoice's fiscal classifications ("code-NCM"), at most eight: four on row `linha` at the
// given columns, four on the next.
void ImprimeClassificacoes(TF_Nota_Faturada& w, print::TRDprint& rd, int linha, const int colunas[4]);

}  // namespace impressao::quenvar
