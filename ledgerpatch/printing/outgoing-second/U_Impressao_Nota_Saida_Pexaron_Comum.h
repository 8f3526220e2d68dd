#pragma once
// The previewed continuous forms of Pexaron and Trovisk: one engine, each form a table. Every
// invoice is its own job, opened in the printer's preview after its set-up, with the invoice's own
// number, the receivables in slots on their rows, the body (products, the load's seal line only on
// the invoice of the load's first order, body observations joined into one row) running over as
// many sheets as it takes, the totals, carrier and stub; an invoice not yet printed is written
// back when it is printed from the preview.
#include <vector>

#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

namespace impressao::previa {

// A printed field: its place, its font (none: the page's) and how many characters of it (0: all).
struct Campo {
    int linha = 0, coluna = 0;  // linha 0: not printed
    const print::TFonte* fonte = nullptr;
    int primeiros = 0;
};

struct Parcela {
    int cData, cValor;
};

struct Formulario {
    int linhas, colunas;
    print::TLinhasPorPolegada lpp;
    print::TFonteTamanho pitch;
    bool porta;  // each invoice's job on the port of its billing kind
    int capacidade, capacidadeContinua;  // item rows on the first sheet and on each continued one

    // Header, reprinted on every sheet; the time (`horaTodas`: on every sheet) and the seal stamp
    // on the first.
    Campo xx, numero, natureza, cfop, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
        inscricao, hora, selo;
    bool horaTodas;

    // Receivables from `linhaParcelas`, a row holding the slots.
    int linhaParcelas;
    std::vector<Parcela> parcelas;

    // Body.
    bool itensPexaron;  // Q_Item_Nota_Pexaron's rows (with each product's fiscal operation), else Q_Item_Nota_Geral's
    int linhaCorpo;
    const print::TFonte* fonteItem;
    int cCodigo, cDescricao, cNatureza, cClassificacao, cCst, cUnidade, cPeso, cQuantidade, cUnitario, cTotal, cIcms;
    bool regraKg;  // a product sold by weight: its piece count after the description, its weight as quantity
    int cTextoDescricao, cLacreDescricao, cTextoTotal;
    int cObservacaoCorpo;
    const print::TFonte* fonteObservacaoCorpo;

    // After the body: the CAT line on a multi-sheet invoice (Pexaron), the fiscal line and the
    // ICMS-group observations (Pexaron).
    Campo autorizacao;
    int linhaFiscal;
    int linhaObservacoes;
    PecaObservacao pecas[3];
    const print::TFonte* fonteObservacoes;

    // Totals: base, ICMS and products on the first row; freight, expenses, IPI and total on the second.
    int linhaTotais, cBase, cImposto, cProdutos, linhaTotais2, cFrete, cDespesas, cIpi, cValorTotal;
    int linhaTransp, cRazao, cTipoFrete, cPlaca, cDocumentoTransp;
    const print::TFonte* fontePlaca;
    int linhaTransp2, cEndereco, cCidade, cUfTransp, cInscricaoTransp;
    int linhaVolumes, cVolumes, cEspecie, cMarca, cPesoBruto, cPesoLiquido;
    // Pexaron's seller and order rows.
    bool vendedor;

    // The sheet line (last sheet: P / P; continued: n / P, with `continua` after it).
    Campo folha;
    const char* continua;
    // Classification grid: four to a row from the row after the observations (Pexaron), or one
    // to a row from `linhaClassificacao` (+1 on a multi-sheet invoice).
    bool gradeQuatro;
    int linhaClassificacao;
    const print::TFonte* fonteGrade;

    // The stub (every sheet).
    Campo canhotoNome, canhotoValor, canhotoNumero, canhotoFantasia, canhotoPlaca;
    const char* mascaraCanhoto;

    std::vector<GrupoEstrelas> estrelas;
};

void ImprimeNotas(TF_Nota_Faturada*& janela, const Formulario& f);

}  // namespace impressao::previa
