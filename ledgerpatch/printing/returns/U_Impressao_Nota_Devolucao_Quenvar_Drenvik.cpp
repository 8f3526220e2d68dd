#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Drenvik.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"

void ImprimeNotaDevolucaoQuenvarDrenvik(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::folha;
    static const FormaUnica kDrenvik{
        .linhas = 96, .colunas = 150, .seis = false, .comentario = "/*PRG#7920*/", .substituicao = false,
        .horaEntrada = true, .tipoNota = true,
        .xx = {2, 85}, .numero = {2, 120}, .cliente = {.natureza = {7, 5}, .fonteNatureza = {}, .cfop = {7, 47},
        .nome = {10, 5}, .documento = {11, 88}, .emissao = {11, 123}, .endereco = {12, 5}, .bairro = {13, 81},
        .cep = {13, 103}, .entrada = {13, 123}, .cidade = {14, 5}, .fone = {15, 61}, .uf = {15, 81},
        .inscricao = {15, 92}, .hora = {15, 123}},
        .linhaItens = 20,
        .itens = {.codigo = 6, .descricao = 16, .quantidade = 72, .classificacao = 0, .situacao = 83, .unidade = 87,
                  .peso = 91, .unitario = 100, .total = 118, .aliquota = 133, .textoLinhas = 16},
        .limite = 20, .larguraObservacoes = 122, .colunaObservacoes = 16,
        .totais = {39, 41, {21, 46, 75, 101, 126}},
        .transporte = {.transportadora = {44, 5}, .tipoFrete = {45, 89}, .placa = {45, 91}, .cgc = {45, 120},
        .endereco = {46, 5}, .cidade = {47, 74}, .uf = {47, 102}, .inscricao = {47, 120},
        .volumes = {48, 11}, .especie = {48, 32}, .bruto = {49, 100}, .liquido = {49, 120}},
        .primeiraReferencia = 51, .ultimaReferencia = 60, .colunaReferencias = 5,
        .canhotoNumero = {64, 118}, .linhaListaInferior = 0, .listaInferior = {}};
    Imprime(janela, rd, kDrenvik);
}
