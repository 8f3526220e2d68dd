#pragma once
// The Dastrel client's three continuous forms (the company-6 chemicals form, the main form and the
// CP form): one engine, each form a table of its set-up, positions, sheet capacity, observation
// pieces and statement ticket. Every form prints the invoice's own number, one job per invoice,
// running over as many sheets as the items take, then the own-number write-back with the series
// the company must have.
#include <string>
#include <vector>

#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

namespace impressao::dastrel {

struct Pos {
    int linha = 0, coluna = 0;  // linha 0: not printed
};

// How a form's run starts and each invoice's job opens.
enum class Entrada {
    Dialogo,     // the window's print dialog, once; the job through the print manager
    Porta,       // the port of the invoice's billing kind, straight to it
    PortaSetup,  // that port, then the printer set-up of each invoice's job
};

struct Formulario {
    const char* comentario;  // the ticket comment of the form's statements
    Entrada entrada;
    int colunas;
    bool gerenciador;
    int capacidade;           // item rows on the first sheet (a continued one holds one less)
    bool omiteLacreVazio;     // seal rows without a seal number (".") are neither counted nor printed

    // Header (reprinted on every continued sheet, but for the seal-stamp line).
    Pos xx, numero, natureza, cfop, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
        inscricao, selo;
    int linhaCorpo;  // the row before the first item row

    // Item columns (0: the form has no such column).
    int cCodigo, cDescricao, cPeso, cClassificacao, cCst, cUnidade, cQuantidade, cUnitario, cTotal, cIcms;
    const char* mascaraIcms;
    int cIpi, cValorIpi;
    int cTextoDescricao, cTextoTotal, cObservacaoCorpo;

    // Observations: the ICMS-group ones from `linhaObservacoes` (only when part of the products is
    // outside the ICMS base, where `soForaDaBase`), the order note from `linhaNotaPedido` cut at
    // `larguraNotaPedido` characters; both in the form's three pieces.
    int linhaObservacoes;
    bool soForaDaBase;
    // The observations by the state's region and the client's ICMS regime (the chemicals form's own
    // statement) instead of the window's.
    bool observacaoPorRegime;
    int linhaNotaPedido, larguraNotaPedido;
    PecaObservacao pecas[3];
    Pos autorizacao;           // the CAT line on a multi-sheet invoice's last sheet
    Pos autorizacaoContinua;   // and on each sheet that continues

    // Totals, carrier, volumes and order.
    Pos observacoes;
    int linhaTotais, linhaTotais2;
    int linhaTransp, cRazao, cTipoFrete, cPlaca, cCgc;
    int linhaTransp2, cEndereco, cCidade, cUfTransp, cInscricaoTransp;
    int linhaVolumes, cVolumes, cEspecie, cMarca, cPesoBruto, cPesoLiquido;
    Pos pedido, contrato;

    // Domestic block: the ICMS summary heading, the heading row of the reference prices and the
    // last row they may take (on a one-sheet invoice, and on one of several); the fixed new-address lines of invoices of kind "NS"/99, where
    // the form prints them instead of the reference prices.
    Pos resumo;
    int linhaPauta, ultimaPauta, ultimaPautaFolhas;
    bool novoEndereco;
    Pos vencimentos;  // due dates (0: the form has none)
    // Foreign block: the order observation in pieces of 73 from `linhaObsExportacao`, at most
    // `pecasObsExportacao`, and the exchange quotation.
    int linhaObsExportacao, pecasObsExportacao;
    Pos cotacao;

    // The sheet line: on the last sheet at `folha` (domestic; `folhaExterior` foreign), on each
    // continued sheet at `folhaContinua`; the classification grid from `linhaGrade` (0: the row
    // after the sheet line's row) at `colunasGrade`.
    Pos folha, folhaExterior, folhaContinua;
    int linhaGrade;
    int colunasGrade[4];

    // The stub: client and total on `linhaCanhoto`, delivery place below, and the number.
    int linhaCanhoto, cCliente, larguraCliente, cValorTotal;
    const char* textoValorTotal;
    int cLocalEntrega;
    Pos numeroCanhoto;

    std::vector<GrupoEstrelas> estrelas;  // the boxes a continued sheet voids
};

// Prints the key-0 selection on the form.
void ImprimeNotas(TF_Nota_Faturada*& janela, const Formulario& f);

// The fixed lines of the CP form for invoices of kind "NS"/99: the issuer's new registration and
// address, from the settings notas/dastrel_nova_inscricao, notas/dastrel_novo_endereco and
// notas/dastrel_novo_municipio.
std::vector<std::string> LinhasNovoEndereco();

}  // namespace impressao::dastrel
