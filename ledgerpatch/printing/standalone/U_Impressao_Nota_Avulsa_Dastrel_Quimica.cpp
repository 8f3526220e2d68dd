/*
 * Prints the chemicals plant's invoices by passing its position table to the Dastrel engine with
 * quimica on. This brings in the regime filter, the separate IPI aliases and the due-date line.
 * principal must stay off here, since with it the engine would set up the hand-over to this very
 * function again.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dastrel_Quimica.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dastrel.h"

void ImprimeNotaAvulsaDastrelQuimica(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using avulsa::dastrel::Mapa;
    // The zero in cPeso leaves the weight out. mascaraIcms also formats the IPI rate, so both
    // rates are printed without decimals.
    static const Mapa kQuimica{
        .principal = false, .quimica = true, .capacidade = 13, .linhaItens = 20, .linhaContinuacao = 19,
        .xx = {4, 108}, .numero = {4, 144}, .cabecalho = {{9, 5}, {9, 50}, {12, 5}, {12, 105}, {12, 148}, {14, 5}, {14, 90},
                       {14, 124}, {14, 148}, {16, 5}, {16, 66}, {16, 96}, {16, 106}},
        .cCodigo = 6, .cDescricao = 22, .cPeso = 0, .cClassificacao = 63, .cSituacao = 67, .cUnidade = 75,
        .cQuantidade = 82, .cUnitario = 97, .cTotal = 112, .cIcms = 135, .cIpi = 142, .cValorIpi = 150,
        .mascaraIcms = "#0", .linhaGrupo = 35, .corpo = {35, 4}, .linhaTotais = 39,
        .transporte = {.transportadora = {44, 4}, .tipoFrete = {44, 100}, .placa = {44, 104}, .cgc = {44, 128},
                       .endereco = {46, 4}, .cidade = {46, 84}, .uf = {46, 122}, .inscricao = {46, 128},
                       .volumes = {48, 12}, .especie = {48, 22}, .bruto = {48, 118}, .liquido = {48, 144}},
        .detalhamento = {51, 3}, .colunaDetalhamento = 2, .linhaAposDetalhamento = 54, .colunaAdicionais = 3,
        .vencimento = {56, 5}, .linhaClassificacoes = 57, .colunaClassificacoes = 3, .canhotoCliente = {62, 31},
        .canhotoTotal = {62, 96}, .canhotoNumero = {62, 142}};
    avulsa::dastrel::Imprime(janela, rd, kQuimica);
}
