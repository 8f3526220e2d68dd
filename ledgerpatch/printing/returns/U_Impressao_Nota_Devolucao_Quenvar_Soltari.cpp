#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Soltari.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"

void ImprimeNotaDevolucaoQuenvarSoltari(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::folha;
    static const FormaUnica kSoltari{
        .linhas = 96, .colunas = 150, .seis = false, .comentario = "", .substituicao = true, .horaEntrada = true,
        .tipoNota = true,
        .xx = {3, 100}, .numero = {3, 120}, .cliente = {.natureza = {8, 5}, .fonteNatureza = {}, .cfop = {8, 48},
        .nome = {11, 5}, .documento = {11, 92}, .emissao = {11, 123}, .endereco = {13, 5}, .bairro = {13, 81},
        .cep = {13, 104}, .entrada = {13, 123}, .cidade = {15, 5}, .fone = {15, 61}, .uf = {15, 83},
        .inscricao = {15, 92}, .hora = {15, 123}},
        .linhaItens = 21,
        .itens = {.codigo = 6, .descricao = 16, .quantidade = 68, .classificacao = 0, .situacao = 78, .unidade = 82,
                  .peso = 91, .unitario = 104, .total = 122, .aliquota = 134, .textoLinhas = 16},
        .limite = 20, .larguraObservacoes = 122, .colunaObservacoes = 16,
        .totais = {43, 45, {21, 46, 75, 101, 126}},
        .transporte = {.transportadora = {48, 5}, .tipoFrete = {48, 89}, .placa = {48, 92}, .cgc = {48, 120},
        .endereco = {50, 5}, .cidade = {50, 74}, .uf = {50, 102}, .inscricao = {50, 120},
        .volumes = {52, 11}, .especie = {52, 32}, .bruto = {52, 100}, .liquido = {52, 120}},
        .primeiraReferencia = 55, .ultimaReferencia = 60, .colunaReferencias = 5,
        .canhotoNumero = {66, 118}, .linhaListaInferior = 71,
        .listaInferior = {.codigo = 9, .descricao = 17, .quantidade = 0, .classificacao = 0, .situacao = 0,
                          .unidade = 0, .peso = 101, .unitario = 108, .total = 122, .aliquota = 0, .textoLinhas = 0}};
    Imprime(janela, rd, kSoltari);
}
