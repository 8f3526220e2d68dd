#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Calvimor.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Parvone.h"

void ImprimeNotaDevolucaoQuenvarCalvimor(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::continuo;
    // Parvone's layout at Calvimor's positions, 25 item lines a sheet.
    static const FormaContinua kCalvimor{
        .limite = 25, .linhaItens = 26,
        .xx = {2, 115}, .numero = {3, 147}, .canhoto = {83, 147}, .cliente = {.natureza = {9, 3}, .fonteNatureza = print::comp17,
        .cfop = {9, 55}, .nome = {12, 3}, .documento = {12, 104}, .emissao = {12, 150}, .endereco = {14, 3},
        .bairro = {14, 90}, .cep = {14, 119}, .entrada = {14, 150}, .cidade = {16, 3}, .fone = {16, 64},
        .uf = {16, 93}, .inscricao = {16, 103}, .hora = {16, 150}},
        .itens = {.codigo = 2, .descricao = 14, .quantidade = 61, .classificacao = 71, .situacao = 79, .unidade = 89,
                  .peso = 100, .unitario = 120, .total = 140, .aliquota = 153, .descontoValor = 135,
                  .larguraQuantidade = 8, .larguraPeso = 10, .textoLinhas = 8},
        .colunaObservacoes = 11,
        .totais = {52, 54, {19, 50, 85, 115, 145}},
        .transporte = {.transportadora = {58, 3}, .tipoFrete = {58, 99}, .placa = {58, 107}, .cgc = {58, 133},
        .endereco = {60, 3}, .cidade = {60, 96}, .uf = {60, 126}, .inscricao = {60, 133},
        .volumes = {62, 11}, .especie = {62, 23}, .bruto = {62, 125}, .liquido = {62, 149}},
        .numeroFinal = {69, 108}, .primeiraReferencia = 64, .ultimaReferencia = 77,
        .estrelas = {{52, 19, "********"}, {52, 50, "********"}, {52, 85, "********"}, {52, 115, "********"},
                     {52, 145, "********"}, {54, 19, "********"}, {54, 50, "********"}, {54, 85, "********"},
                     {54, 115, "********"}, {54, 145, "********"}, {58, 3, "********"}, {58, 99, "*"},
                     {58, 107, "********"}, {58, 133, "********"}, {60, 3, "********"}, {60, 96, "********"},
                     {60, 126, "**"}, {60, 133, "********"}, {62, 11, "*****"}, {62, 23, "*****"},
                     {62, 125, "********"}, {62, 149, "********"}}};
    Imprime(janela, rd, kCalvimor);
}
