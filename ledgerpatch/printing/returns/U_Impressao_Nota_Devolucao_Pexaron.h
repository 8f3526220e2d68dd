#pragma once
// The Pexaron and Trovisk return forms: one engine, a table of positions per form. A return's
// item rows are the returned products (with the order item's billing unit and description and the
// reverse nature of operation), the sold invoices' discounts and the free-trade-zone code. A return
// runs over numbered sheets: each full sheet closes with the amount carried, asterisks over the
// boxes only the last sheet fills, its sheet number and the stub, and the next one repeats the
// header and opens with the amount carried.
#include <vector>

#include "host/print/U_Devolucao_Nota_Saida.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"
#include "platform/print/RDprint.h"

namespace devolucao::pexaron {

// A printed field: its place, its font (none: the page's) and how many characters of it (0: all).
struct Campo {
    Pos pos;
    const print::TFonte* fonte = nullptr;
    int primeiros = 0;
};

struct FormaPexaron {
    bool dialogo;  // the print dialog first (else the job shows in the printer's preview)
    int linhas, colunas;
    print::TLinhasPorPolegada lpp;
    print::TFonteTamanho pitch;
    int capacidade;  // the lines a sheet's item area holds, a continued sheet's carried line included
    int linhaItens;  // the row above the first item row of every sheet

    // Header, on every sheet.
    Campo xx, numero, natureza, cfop, nome, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf,
        inscricao;

    // Item rows. With `regraKg` a product sold by weight has its quantity after its description and
    // its weight in the quantity column; `cPeso`, when set, prints the weight on every product row.
    const print::TFonte* fonteItens;
    int cCodigo, cDescricao, cNatureza, cClassificacao, cSituacao, cUnidade, cPeso, cQuantidade, cUnitario, cTotal,
        cAliquota;
    bool regraKg;

    // Totals: ICMS base and amount and the products on the first row; freight, other expenses, IPI
    // and the total on the second.
    int linhaTotais, cBase, cImposto, cProdutos, linhaTotais2, cFrete, cDespesas, cIpi, cValorTotal;
    // Carrier and volumes (the plate and the carrier's document are the form's own fields; the
    // gross weight prints only for a foreign client).
    QuadroTransporte transporte;
    Campo placa, documentoTransportadora;

    Campo autorizacao;  // the authorisation text of a continued sheet (none: not printed)
    Campo folha;        // "nn / NN"
    bool palavraFolha;  // "Folha nn / NN", "- Continua..." on a continued sheet
    int primeiraReferencia, ultimaReferencia;
    bool observacoesIcms;  // the sold items' ICMS observations below the references
    Campo canhotoNome, canhotoValor, canhotoNumero;  // the stub, on every sheet
    std::vector<impressao::GrupoEstrelas> estrelas;
};

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaPexaron& forma);

// The return's item rows (:ID_DEVOLUCAO_CLIENTE): products, then the sold invoices' discounts and
// free-trade-zone lines, "ORDER BY 11, 1".
std::string ConsultaItens();
// The ICMS observations of a sold invoice's items (:SEQUENCIAL_NOTA_SAIDA).
std::string ConsultaObservacoesIcms();

}  // namespace devolucao::pexaron

void ImprimeNotaDevolucaoPexaron(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd);
