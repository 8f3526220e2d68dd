/*
 * Prints one stand-alone invoice form by handing a constant table of rows and columns to the
 * shared Murlane engine, which does all the drawing.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_MurlaneNorte.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Murlane.h"

void ImprimeNotaAvulsaMurlaneNorte(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    // Static, so the table is built once, on the first call. The rows have to fit together: with
    // linhaInicial 21 and capacidade 11 the items fill rows 22 to 32, which leaves the body
    // observation at 34 and the totals at 40 and 42 clear of them.
    static const avulsa::murlane::Mapa kNorte{
        .colunas = 166, .fontes = false, .seisDigitos = false, .horaSaida = true, .enderecoDaPropriedade = false,
        .capacidade = 11, .linhaInicial = 21,
        .xx = {2, 61}, .numero = {2, 88}, .natureza = {7, 2}, .naturezaComCodigo = false, .codigoNatureza = {7, 31},
        .nome = {10, 2}, .documento = {10, 62}, .emissao = {10, 86}, .endereco = {12, 2}, .bairro = {12, 53},
        .cep = {12, 73}, .saida = {12, 86}, .cidade = {14, 2}, .fone = {14, 37}, .uf = {14, 57},
        .inscricao = {14, 62}, .hora = {14, 86},
        .cCodigo = 1, .cSituacao = 51, .cUnidade = 55, .cQuantidade = 57, .cPeso = 65, .cUnitario = 72,
        .cTotal = 83, .cIcms = 94, .cDescricao = 7, .mascaraPeso = "#####.00",
        .linhaCorpo = 34, .linhaTotais = 40, .colunasTotais = {14, 30, 55, 70, 82},
        .linhaTransportadora = 45, .colunasTransportadora = {{4, 57, 59, 75}, {4, 48, 70, 75}, {10, 20, 67, 84}},
        .cortaCidadeTransportadora = 0, .adicionais = {53, 2}, .linhaCanhoto = 61};
    avulsa::murlane::Imprime(janela, rd, kNorte);
}
