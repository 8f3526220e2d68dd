#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Ulmerat.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_MurlaneNorte.h"

void ImprimeNotaDevolucaoUlmerat(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::norte;
    // Murlane Norte's layout at Ulmerat's positions, shown in the preview first, with the ICMS-ST
    // boxes and without the product code; a cancelled entry invoice is written back too.
    static const FormaNorte kUlmerat{
        .linhas = 72, .colunas = 170, .preview = true, .substituicao = true, .entradaSemGravacao = "I",
        .xx = {8, 119}, .numero = {7, 144}, .cliente = {.natureza = {14, 8}, .fonteNatureza = {}, .cfop = {14, 52},
        .nome = {17, 9}, .documento = {17, 115}, .emissao = {17, 150}, .endereco = {19, 9}, .bairro = {19, 89},
        .cep = {19, 128}, .entrada = {19, 150}, .cidade = {21, 9}, .fone = {21, 70}, .uf = {21, 98},
        .inscricao = {21, 120}},
        .linhaItens = 27, .limite = 13,
        .itens = {.codigo = 0, .descricao = 18, .quantidade = 100, .classificacao = 0, .situacao = 91, .unidade = 97,
                  .peso = 70, .unitario = 108, .total = 135, .aliquota = 156, .larguraDescricao = 53,
                  .larguraPeso = 12, .mascaraAliquota = "##0.00", .textoLinhas = 18},
        .observacao = {41, 9},
        .totais = {45, 47, {26, 60, 90, 120, 148}},
        .transporte = {.transportadora = {50, 9}, .tipoFrete = {50, 92}, .placa = {50, 103}, .cgc = {50, 138},
        .endereco = {52, 9}, .cidade = {52, 79}, .uf = {52, 122}, .inscricao = {52, 138},
        .volumes = {54, 20}, .especie = {54, 34}, .bruto = {54, 130}, .liquido = {54, 152}, .mascaraPeso = "###.000", .larguraPeso = 0},
        .tributacao = {57, 10}, .colunasTributacao = {10, 19, 32, 57, 74},
        .canhotoNumero = {68, 107}};
    Imprime(janela, rd, kUlmerat);
}
