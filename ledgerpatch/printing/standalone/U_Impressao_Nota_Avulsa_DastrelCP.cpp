/*
 * Prints CP's invoices by passing its own position table to the Dastrel engine. Both flags are
 * off, so each item is printed as a full product row with at most five description rows, and there
 * is no hand-over to another form.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_DastrelCP.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dastrel.h"

void ImprimeNotaAvulsaDastrelCP(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using avulsa::dastrel::Mapa;
    // The zeros in cIpi and cValorIpi suppress the IPI columns. After an ICMS breakdown the
    // additional observations start on row 59, already past the engine's limit of 57, so at most
    // four chunks (280 characters) are printed.
    static const Mapa kCP{
        .principal = false, .quimica = false, .capacidade = 10, .linhaItens = 24, .linhaContinuacao = 24,
        .xx = {8, 102}, .numero = {4, 144}, .cabecalho = {{14, 2}, {14, 49}, {17, 2}, {17, 104}, {17, 148}, {19, 4}, {19, 79},
                       {19, 124}, {19, 148}, {21, 4}, {21, 66}, {21, 95}, {21, 106}},
        .cCodigo = 2, .cDescricao = 12, .cPeso = 72, .cClassificacao = 83, .cSituacao = 88, .cUnidade = 94,
        .cQuantidade = 99, .cUnitario = 119, .cTotal = 145, .cIcms = 156, .cIpi = 0, .cValorIpi = 0,
        .mascaraIcms = "#0.0", .linhaGrupo = 35, .corpo = {38, 2}, .linhaTotais = 42,
        .transporte = {.transportadora = {47, 2}, .tipoFrete = {47, 98}, .placa = {47, 102}, .cgc = {47, 128},
                       .endereco = {49, 2}, .cidade = {49, 82}, .uf = {49, 120}, .inscricao = {49, 128},
                       .volumes = {51, 12}, .especie = {51, 20}, .bruto = {51, 116}, .liquido = {51, 142}},
        .detalhamento = {53, 2}, .colunaDetalhamento = 2, .linhaAposDetalhamento = 59, .colunaAdicionais = 2,
        .vencimento = {}, .linhaClassificacoes = 60, .colunaClassificacoes = 2, .canhotoCliente = {64, 30},
        .canhotoTotal = {64, 95}, .canhotoNumero = {63, 144}};
    avulsa::dastrel::Imprime(janela, rd, kCP);
}
