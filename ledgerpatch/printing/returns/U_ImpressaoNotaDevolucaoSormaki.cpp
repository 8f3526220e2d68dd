/*
 * Prints a return invoice by handing a constant table of sheet positions to the shared Imprime of
 * devolucao::folha. No printing logic lives here, so moving a field on the paper means changing
 * its entry in the table.
 */
#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoSormaki.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"

void ImprimeNotaDevolucaoSormaki(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::folha;
    // Built on the first call and reused by later ones, so nothing that belongs to a single
    // invoice may go in it. Pairs are row, then column. The entries must keep the order in which
    // FormaUnica declares its members, or the table does not compile. Observations 141 wide from
    // column 11 end at column 151, inside the 160.
    static const FormaUnica kSormaki{
        .linhas = 66, .colunas = 160, .seis = true, .comentario = "", .substituicao = false, .horaEntrada = false,
        .tipoNota = false,
        .xx = {4, 96}, .numero = {4, 128}, .cliente = {.natureza = {9, 1}, .fonteNatureza = print::comp17, .cfop = {9, 52},
        .nome = {12, 1}, .documento = {12, 96}, .emissao = {12, 138}, .endereco = {14, 1}, .bairro = {14, 83},
        .cep = {14, 111}, .entrada = {14, 138}, .cidade = {16, 1}, .fone = {16, 68}, .uf = {16, 89},
        .inscricao = {16, 96}, .hora = {}},
        .linhaItens = 21,
        .itens = {.codigo = 1, .descricao = 9, .quantidade = 0, .classificacao = 76, .situacao = 84, .unidade = 93,
                  .peso = 97, .unitario = 108, .total = 127, .aliquota = 145, .larguraCodigo = 5,
                  .mascaraCodigo = "#####", .descontoDescricao = 11, .textoLinhas = 8},
        .limite = 13, .larguraObservacoes = 141, .colunaObservacoes = 11,
        .totais = {41, 43, {19, 50, 85, 115, 140}},
        .transporte = {.transportadora = {46, 2}, .tipoFrete = {46, 73}, .placa = {46, 79}, .cgc = {46, 105},
        .endereco = {48, 2}, .cidade = {48, 70}, .uf = {48, 97}, .inscricao = {48, 105},
        .volumes = {50, 11}, .especie = {50, 20}, .bruto = {50, 105}, .liquido = {50, 138}},
        .primeiraReferencia = 0, .ultimaReferencia = 0, .colunaReferencias = 0,
        .canhotoNumero = {}, .linhaListaInferior = 0, .listaInferior = {}};
    Imprime(janela, rd, kSormaki);
}
