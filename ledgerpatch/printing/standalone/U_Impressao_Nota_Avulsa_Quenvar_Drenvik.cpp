/*
 * Prints stand-alone invoices on Drenvik's single-sheet form by passing a table of positions to
 * the avulsa::folha engine; the continuous engine names this function as its handover for company
 * code 5.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Drenvik.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar.h"

void ImprimeNotaAvulsaQuenvarDrenvik(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using namespace avulsa::folha;
    // Four receivables fit, two on each of rows 17 and 18; titulosDoExtenso stays empty because
    // extenso is false. Producer pieces and additional notes are 48 wide from column 5, so they
    // end at column 52, clear of the breakdown and classifications that start at 54. Widening
    // either would overprint those blocks.
    static const FormaUnica kDrenvik{
        .linhas = 96, .colunas = 150, .comentario = "/*PRG#7919*/", .valorSubstituicao = true,
        .xx = {2, 85}, .numero = {2, 120}, .natureza = {7, 5}, .cfop = {7, 47}, .nome = {10, 5},
        .documento = {11, 88}, .emissao = {11, 123}, .endereco = {12, 5}, .bairro = {13, 81}, .cep = {13, 103},
        .saida = {13, 123}, .cidade = {14, 5}, .fone = {15, 61}, .uf = {15, 81}, .inscricao = {15, 92},
        .hora = {15, 123},
        .titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}},
        .extenso = false, .titulosDoExtenso = {},
        .linhaItens = 20, .cCodigo = 6, .cDescricao = 16, .cQuantidade = 72, .cClassificacao = 0, .cSituacao = 83,
        .cUnidade = 87, .cPeso = 91, .cUnitario = 100, .tUnitario = 12, .cTotal = 118, .cIcms = 133, .cIpi = 0,
        .mascaraPeso = "#####.00", .larguraCorpo = 122, .colunaCorpo = 16, .larguraGrupo = 122, .colunaGrupo = 16,
        .colunaGrupoSeguinte = 11, .colunaFrete = 16,
        .linhaTotais1 = 39, .linhaTotais2 = 41, .colunasTotais = {21, 46, 75, 101, 126},
        .transporte = {{44, 5}, {45, 89}, {45, 91}, {45, 120},
                        {46, 5}, {47, 74}, {47, 102}, {47, 120},
                        {48, 11}, {48, 32}, {49, 100}, {49, 120}},
        .produtor = {51, 5}, .pedacoProdutor = 48, .produtorNaEmpresa15 = true,
        .linhaDetalhamento = 52, .colunasDetalhamento = {54, 63, 76, 95, 111}, .adicionaisAposDetalhamento = false,
        .colunaAdicionais = 5, .larguraAdicionais = 48, .pedacosAdicionais = 6,
        .linhaClassificacoes = 59, .colunasClassificacoes = {54, 70, 86, 102},
        .canhotoData = {64, 20}, .canhotoCliente = {64, 36}, .canhotoTotal = {64, 90}, .canhotoNumero = {64, 118},
        .larguraCanhotoCliente = 52, .linhaListaInferior = 0};
    // No handover list is passed, so a selection that arrives here stays on this form instead of
    // being sent on again.
    Imprime(janela, rd, kDrenvik);
}
