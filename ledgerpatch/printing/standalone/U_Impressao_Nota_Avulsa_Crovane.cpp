/*
 * Prints an invoice by handing the Murlane engine a constant table of rows and columns. Nothing is
 * computed here, so moving a field on Crovane's paper means changing a number in the table and
 * nothing else.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Crovane.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Murlane.h"

void ImprimeNotaAvulsaCrovane(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    // Static, so the table is built on the first call and stays alive for as long as the engine
    // refers to it. C++ wants the named fields in the order in which Mapa declares them.
    static const avulsa::murlane::Mapa kCrovane{
        .colunas = 166, .fontes = false, .seisDigitos = false, .horaSaida = false, .enderecoDaPropriedade = true,
        .capacidade = 14, .linhaInicial = 19,
        .xx = {4, 60}, .numero = {4, 86}, .natureza = {9, 2}, .naturezaComCodigo = false, .codigoNatureza = {9, 30},
        .nome = {12, 2}, .documento = {12, 62}, .emissao = {12, 86}, .endereco = {14, 2}, .bairro = {14, 52},
        .cep = {14, 73}, .saida = {14, 86}, .cidade = {16, 2}, .fone = {16, 37}, .uf = {16, 56},
        .inscricao = {16, 62}, .hora = {0, 0},
        .cCodigo = 1, .cSituacao = 50, .cUnidade = 54, .cQuantidade = 56, .cPeso = 64, .cUnitario = 72,
        .cTotal = 83, .cIcms = 94, .cDescricao = 7, .mascaraPeso = "#####.0",
        .linhaCorpo = 33, .linhaTotais = 42, .colunasTotais = {8, 24, 50, 70, 82},
        .linhaTransportadora = 47, .colunasTransportadora = {{4, 55, 59, 75}, {4, 48, 70, 75}, {10, 20, 67, 84}},
        .cortaCidadeTransportadora = 0, .adicionais = {54, 1}, .linhaCanhoto = 63};
    avulsa::murlane::Imprime(janela, rd, kCrovane);
}
