#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Trelbom.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"

void ImprimeNotaDevolucaoTrelbom(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::folha;
    static const FormaUnica kTrelbom{
        .linhas = 86, .colunas = 160, .seis = false, .comentario = "", .substituicao = false, .horaEntrada = false,
        .tipoNota = false,
        .xx = {}, .numero = {6, 113}, .cliente = {.natureza = {14, 12}, .fonteNatureza = {}, .cfop = {14, 56},
        .nome = {18, 12}, .documento = {18, 101}, .emissao = {18, 140}, .endereco = {20, 12}, .bairro = {20, 83},
        .cep = {20, 112}, .entrada = {20, 140}, .cidade = {23, 12}, .fone = {23, 65}, .uf = {23, 91},
        .inscricao = {23, 98}, .hora = {}},
        .linhaItens = 28,
        .itens = {.codigo = 12, .descricao = 22, .quantidade = 73, .classificacao = 0, .situacao = 85, .unidade = 91,
                  .peso = 96, .unitario = 109, .total = 133, .aliquota = 147, .textoLinhas = 8},
        .limite = 20, .larguraObservacoes = 133, .colunaObservacoes = 22,
        .totais = {57, 59, {23, 52, 83, 111, 141}},
        .transporte = {.transportadora = {63, 12}, .tipoFrete = {63, 93}, .placa = {63, 100}, .cgc = {63, 126},
        .endereco = {65, 12}, .cidade = {65, 85}, .uf = {65, 118}, .inscricao = {65, 124},
        .volumes = {68, 15}, .especie = {68, 38}, .bruto = {68, 120}, .liquido = {68, 141}},
        .primeiraReferencia = 72, .ultimaReferencia = 78, .colunaReferencias = 12,
        .canhotoNumero = {}, .linhaListaInferior = 0, .listaInferior = {}};
    Imprime(janela, rd, kTrelbom);
}
