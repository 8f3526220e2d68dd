#pragma once
// Tavrex's stand-alone invoice form, and the two-area engine of the forms that print products and
// services in separate areas of one sheet: each area with its own row, line count and running
// total, both continued on further sheets with the amounts carried. A form is a table of
// positions and the callbacks that print its item columns and close a sheet.
#include <functional>
#include <string>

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
    int larguraServico = 80, colunaServico = 20;
    // The carry lines of each area; a closing line goes on the area's next row.
    LinhaTransporte aTransportarProdutos{28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    LinhaTransporte aTransportarServicos{28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    LinhaTransporte deTransporteProdutos{8, "DE TRANSPORTE ..... ", "###,###,##0.00"};
    LinhaTransporte deTransporteServicos{2, "DE TRANSPORTE ..... ", "###,###,##0.00"};
    // Each area counts its own lines for the hold-back test: the products' lines alone, and the
    // services' rows with their further description pieces (the last service waits while one is
    // left), instead of one budget of both areas and a count of service passes.
    bool contagemPorArea = false;
    // The pieces a long product description counts with (0: pedacosProduto).
    int pedacosContados = 0;
};

struct Chamadas {
    // The columns of a product (the description is the engine's) on its first row.
    std::function<void(db::Query& item, int linha)> produto;
    // The columns of a service on the row of its first description line.
    std::function<void(db::Query& item, int linha)> servico;
    // The withholding line under a service pass that has IRRF, with the tax withheld so far.
    std::function<void(db::Query& item, int linha, double retido)> retencao;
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
    std::string Fatia(const std::string& texto, int k) const;  // the k-th product piece as printed
};

}  // namespace avulsa::duas_areas
