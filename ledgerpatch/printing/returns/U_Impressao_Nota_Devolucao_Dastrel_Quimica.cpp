/*
 * Prints returns on the Quimica plant's form through the shared Dastrel engine. What sets this
 * form apart is data: a constant table, built on the first call and reused afterwards, gives the
 * positions and switches that the engine reads. Setting ipi goes together with the two IPI
 * columns, 142 and 150.
 */
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dastrel_Quimica.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dastrel.h"

// First and continuation sheets both start below row 19. Counting one row a line, a first sheet's
// 14 lines take rows 20 to 33; a continuation gives row 20 to the carried line and has 13 left.
// The totals' asterisks repeat the rows and columns of totais, for example row 39 column 12, so a
// total that moves needs both entries changed.
void ImprimeNotaDevolucaoDastrelQuimica(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::dastrel;
    // Dastrel's layout at the Quimica plant's positions, with the IPI columns and no weights.
    static const FormaDastrel kQuimica{
        .comentario = "", .serieSeis = false, .ipi = true, .linhaItens = 19, .linhaContinuacao = 19, .capacidade = 14,
        .xx = {4, 108}, .numero = {4, 144},
        .cliente = {.natureza = {9, 5}, .fonteNatureza = print::comp17, .cfop = {9, 50}, .nome = {12, 5},
                    .documento = {12, 105}, .emissao = {12, 148}, .endereco = {14, 5}, .bairro = {14, 90},
                    .cep = {14, 124}, .entrada = {14, 148}, .cidade = {16, 5}, .fone = {16, 66}, .uf = {16, 96},
                    .inscricao = {16, 106}, .hora = {}},
        .itens = {.codigo = 6, .descricao = 22, .quantidade = 82, .classificacao = 0, .situacao = 67, .unidade = 75,
                  .peso = 0, .unitario = 97, .total = 112, .aliquota = 135, .descontoDescricao = 12,
                  .descontoValor = 120, .mascaraAliquota = "#0", .textoLinhas = 2},
        .colunaAliquotaIpi = 142, .colunaValorIpi = 150,
        .totais = {39, 41, {12, 44, 80, 110, 138}},
        .transporte = {.transportadora = {44, 4}, .tipoFrete = {44, 100}, .placa = {44, 104}, .cgc = {44, 128},
                       .endereco = {46, 4}, .cidade = {46, 84}, .uf = {46, 122}, .inscricao = {46, 128},
                       .volumes = {48, 12}, .especie = {48, 21}, .bruto = {}, .liquido = {}},
        .marca = {48, 52}, .autorizacao = {37, 12}, .folha = {56, 3}, .canhoto = {62, 142},
        .estrelas = {{39, 12, "******"}, {39, 44, "******"}, {39, 80, "******"}, {39, 110, "******"},
                     {39, 138, "******"}, {41, 12, "******"}, {41, 44, "******"}, {41, 80, "******"},
                     {41, 110, "******"}, {41, 138, "******"}, {44, 4, "****************"}, {44, 100, "**"},
                     {44, 104, "********"}, {44, 128, "********"}, {46, 4, "****************"},
                     {46, 84, "****************"}, {46, 122, "***"}, {46, 128, "*********"}, {48, 12, "***"},
                     {48, 22, "*****"}, {48, 118, "*******"}, {48, 144, "*******"}},
        .primeiraReferencia = 53, .ultimaReferencia = 57, .colunaReferencias = 23};
    // Passing no deliveries keeps the whole selection on this table.
    Imprime(janela, rd, kQuimica);
}
