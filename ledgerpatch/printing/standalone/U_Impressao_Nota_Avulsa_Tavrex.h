#pragma once
// Tavrex's stand-alone invoice form, and the two-area engine of the forms that print products and
// services in separate areas of one sheet: each area with its own row, line count and running
// total, both continued on further sheets with the amounts carried. A form is a table of
// positions and the callbacks that print its item columns and close a sheet.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/print/U_Nota_Avulsa.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

void ImprimeNotaAvulsaTavrex(TF_Nota_Avulsa* janela, print::TRDprint* rd);

namespace avulsa::duas_areas {

struct Posicoes {
    int linhaProdutos = 30;        // the first product row of an invoice's first sheet
    int linhaProdutosSeguinte = 26;  // the row of the carried-over product line of a further sheet
    int linhaServicos = 52;        // the first service row of every sheet
    // Services print when the products are done or the product area holds this many lines.
    int produtosPorFolha = 10;
    int servicosPorFolha = 5;      // description lines a service run prints on a sheet
    int larguraProduto = 45, pedacosProduto = 4, colunaProduto = 16;
    // A form whose product description goes on in pieces of another width than its first
    // (0: the first's) and prints more pieces than the hold-back budget counts (0: as many).
    int larguraProdutoSeguinte = 0, pedacosImpressos = 0;
    int larguraServico = 80, colunaServico = 20;
    // The descriptions' print (empty: the page's font).
    print::TFonte fonteProduto, fonteServico;
    // The carry lines of each area; a closing line goes on the area's next row.
    LinhaTransporte aTransportarProdutos{28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    LinhaTransporte aTransportarServicos{28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    LinhaTransporte deTransporteProdutos{8, "DE TRANSPORTE ..... ", "###,###,##0.00"};
    LinhaTransporte deTransporteServicos{2, "DE TRANSPORTE ..... ", "###,###,##0.00"};
    // Each area counts its own lines for the hold-back test: the products' lines alone, and the
    // services' rows with their further description pieces (the last service waits while one is
    // left), instead of one budget of both areas and a count of service passes.
    bool contagemPorArea = false;
};

struct Chamadas {
    // The columns of a product (the description is the engine's) on its first row.
    std::function<void(db::Query& item, int linha)> produto;
    // The columns of a service on the row of its first description line.
    std::function<void(db::Query& item, int linha)> servico;
    // The withholding line under a service pass that has IRRF, with the tax withheld so far.
    // Printed once per service, after its last description piece; the tax of a service is
    // withheld once however many passes its description takes.
    std::function<void(db::Query& item, int linha, double retido)> retencao;
    // A row of the product query that is no product (a form's observation row): it takes its row
    // of the product area and prints nothing, without counting as a product line.
    std::function<bool(db::Query& item)> semProduto;
    // Closes a full sheet after its closing carry lines and opens the next one (voided boxes,
    // stub, Novapagina, the sheet's header).
    std::function<void()> quebra;
    // A discount row (TIPO 'D', after the items of its query) on the row it takes; `servicos`: in
    // the services' area. Without it every row is an item. In the products' area a discount
    // prints only when the invoice has no services (it prints there instead), and its value adds
    // to the total of the area that prints it.
    std::function<void(db::Query& item, int linha, bool servicos)> desconto;
    // A description piece as the form prints it (as cut when not set).
    std::function<std::string(const std::string& pedaco)> pedaco;
    // After the services of a sheet, on the services' row, which it moves on over what it prints.
    std::function<void(int& linhaServico)> aposServicos;
};

// The item area of one invoice: the products (in `produtos`) and the services (in `servicos`),
// both opened on the invoice and read to their end.
class DuasAreas {
public:
    DuasAreas(print::TRDprint& rd, db::Query& produtos, db::Query& servicos, Posicoes p, Chamadas c);

    // Prints every item, breaking sheets as the areas fill.
    void Imprime();

    int linhaProduto;          // the row of the next product line
    int linhaServico;          // the row of the next service line
    double totalProdutos = 0;  // the product values printed so far
    double totalServicos = 0;  // the service values started so far
    double retido = 0;         // the income tax withheld on the services started
    int folhas = 1;
    // The rows the service area has printed on the current sheet (0, 0: none), so that what a
    // closing sheet voids leaves them legible.
    int primeiraLinhaServicos = 0, ultimaLinhaServicos = 0;

private:
    bool ImprimeServicosTransporte();  // true when it printed a service line or broke the sheet
    void ImprimeProduto();
    void Transporta();
    void ImprimeServico(int linha, const std::string& texto);
    void ImprimeDescricao(int linha, const std::string& texto);

    print::TRDprint& rd_;
    db::Query& produtos_;
    db::Query& servicos_;
    Posicoes p_;
    Chamadas c_;
    int linhasProdutos_ = 0, linhasServicos_ = 0;
    int passes_ = 0;      // service passes left
    int orcamento_ = 0;   // the line budget of the products' hold-back test
    std::string pendente_;
    bool primeiraPassada_ = false;
    bool transporte_ = false;
    bool temServicos_ = false;  // the invoice has services (its discounts print among them)
    bool Desconto(db::Query& q) const;
};

// The services of the invoice (:SEQ_NOTA) in their order, with the item statement's columns.
std::string ConsultaServicos();
// Its products (:SEQ_NOTA, the item's own unit, its nature of operation and `colunas`), in their
// order unless `semOrdem`.
std::string ConsultaProdutos(const std::string& colunas = {}, bool semOrdem = false);
// The sum of the invoice's items of one kind ('P', 'S'; :Sequencial) under the column `nome`.
std::string ConsultaTotalTipo(const char* tipo, const char* nome);
// The ISS the invoice's taxation rows debit (:SEQUENCIAL_NOTA_SAIDA), as Valor_ISS.
std::string ConsultaIss();

// The boxes a continued sheet of the 83-column service forms leaves empty, starred: the service
// boxes when the invoice has services, the tax, total, carrier and volume boxes (save those on the
// rows the sheet's services took), and the form number on the stub.
void AnulaFolha(NotaAvulsa& n, const DuasAreas& areas, bool comServicos);

// The carrier's number as a company's, 14 digits punctuated; nothing when empty, "." as stored.
std::string CnpjTransportadora(const NotaAvulsa& n);

// Where a form prints a product's columns (0: not on the form), all in `fonte` (empty: the
// page's): the code ("#####" padded to `larguraCodigo`), the item's nature of operation (its
// first 25 characters), the classification (4), the tax situation, the unit (3), the weight
// (`mascaraPeso` padded to `larguraPeso`), the quantity ("00#.###", 7), the unit value (9) and
// the total (10) in amounts, the ICMS rate ("#0") and the IPI rate ("#0.0").
struct ColunasProduto {
    print::TFonte fonte;
    int codigo = 0, larguraCodigo = 5;
    int natureza = 0, classificacao = 0, situacao = 0, unidade = 0;
    int peso = 0;
    const char* mascaraPeso = "";
    int larguraPeso = 0;
    int quantidade = 0, unitario = 0, total = 0, icms = 0, ipi = 0;
};
void ImprimeColunasProduto(print::TRDprint& rd, db::Query& item, int linha, const ColunasProduto& c);

// The titles of the invoice by due date from `linha` down, as many to a row as `lugares` has
// places: each its due date and its amount (right-aligned to 10) at a place's two columns.
struct LugarTitulo {
    int vencimento, valor;
};
void ImprimeTitulos(NotaAvulsa& n, int linha, const std::vector<LugarTitulo>& lugares);

// The forms that print both areas as Pexaron's does (Trovisk's too): the product statement, the
// areas and product columns, the header and what voids a continued sheet.
struct FormaServicos {
    Posicoes posicoes;
    ColunasProduto colunas;
    std::string produtos;  // the product statement (:SEQ_NOTA)
    std::function<bool(db::Query&)> semProduto;
    std::function<void(NotaAvulsa&, bool continuacao)> cabecalho;
    std::function<void(NotaAvulsa&)> receber;
    // Voids a continued sheet's boxes and prints its stub (before Novapagina).
    std::function<void(NotaAvulsa&, const DuasAreas&, bool comServicos)> anula;
};
// The areas of those forms: ten product lines from `linhaProdutos` (the carried-over line of a
// further sheet there too) and service blocks of five from `linhaServicos`, the services at column
// 8 in comp12; a description of 27 characters on its first row and pieces of 32 on up to six more.
Posicoes PosicoesServicos(int linhaProdutos, int linhaServicos, int colunaProduto, print::TFonte fonteProduto);

struct AreasImpressas {
    int linhaProduto;  // the row below the last product
    bool comServicos;
};
// The header, the titles and both areas over their sheets, each service's withheld tax under it
// ("Imposto de Renda Retido na Fonte " and the total withheld, comp12).
AreasImpressas ImprimeAreas(NotaAvulsa& n, const FormaServicos& f);

// The tax and total boxes of the invoice (amounts padded to 10): ICMS base, ICMS and the
// products' total on `linha1`; freight, expenses, IPI and the invoice total on `linha2`.
void ImprimeTotaisServicos(NotaAvulsa& n, int linha1, std::array<int, 3> colunas1, int linha2,
                           std::array<int, 4> colunas2);

}  // namespace avulsa::duas_areas
