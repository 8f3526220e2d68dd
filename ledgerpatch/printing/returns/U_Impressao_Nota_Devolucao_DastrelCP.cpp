/*
 * Prints returns on the CP form by handing the shared Dastrel engine one constant table of
 * positions. The function has no printing steps of its own: sheet breaks, carried amounts and
 * numbering come from the engine, steered by the table's fields. A box that moves on the paper is
 * therefore moved here, while a change to the engine also reaches the other forms that use it.
 */
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_DastrelCP.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dastrel.h"

// Counting one row a line, 14 lines below row 24 end on row 38, just above the authorisation text
// on row 39, so linhaItens, capacidade and autorizacao have to change together. The initialisers
// must keep FormaDastrel's declaration order.
void ImprimeNotaDevolucaoDastrelCP(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::dastrel;
    // Dastrel's layout at the CP form's positions, numbering its forms in series 6, no weights
    // in the volume line.
    static const FormaDastrel kDastrelCP{
        .comentario = "", .serieSeis = true, .ipi = false, .linhaItens = 24, .linhaContinuacao = 21,
        .capacidade = 14, .xx = {8, 102}, .numero = {4, 144},
        .cliente = {.natureza = {14, 2}, .fonteNatureza = print::comp17, .cfop = {14, 49}, .nome = {17, 2},
                    .documento = {17, 104}, .emissao = {17, 148}, .endereco = {19, 4}, .bairro = {19, 79},
                    .cep = {19, 124}, .entrada = {19, 148}, .cidade = {21, 4}, .fone = {21, 66}, .uf = {21, 95},
                    .inscricao = {21, 106}, .hora = {}},
        .itens = {.codigo = 2, .descricao = 12, .quantidade = 99, .classificacao = 0, .situacao = 88, .unidade = 94,
                  .peso = 72, .unitario = 119, .total = 145, .aliquota = 156, .descontoValor = 120,
                  .larguraPeso = 12, .textoLinhas = 2},
        .colunaAliquotaIpi = 0, .colunaValorIpi = 0,
        .totais = {42, 44, {12, 44, 80, 110, 138}},
        .transporte = {.transportadora = {47, 2}, .tipoFrete = {47, 98}, .placa = {47, 102}, .cgc = {47, 128},
                       .endereco = {49, 2}, .cidade = {49, 82}, .uf = {49, 120}, .inscricao = {49, 128},
                       .volumes = {51, 12}, .especie = {51, 20}, .bruto = {}, .liquido = {}},
        .marca = {51, 50}, .autorizacao = {39, 12}, .folha = {52, 2}, .canhoto = {63, 144},
        .estrelas = {{42, 12, "******"}, {42, 44, "******"}, {42, 80, "******"}, {42, 110, "******"},
                     {42, 138, "******"}, {44, 12, "******"}, {44, 44, "******"}, {44, 80, "******"},
                     {44, 110, "******"}, {44, 138, "******"}, {47, 2, "****************"}, {47, 98, "**"},
                     {47, 102, "********"}, {47, 128, "********"}, {49, 2, "****************"},
                     {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"}, {51, 12, "***"},
                     {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"}},
        .primeiraReferencia = 53, .ultimaReferencia = 57, .colunaReferencias = 23};
    // The delivery list stays at its empty default, so this form passes no other layout to the
    // engine.
    Imprime(janela, rd, kDastrelCP);
}
