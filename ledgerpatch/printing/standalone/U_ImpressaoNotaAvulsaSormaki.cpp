/*
 * Fills one constant description of the sheet and passes it with the window and printer to the
 * single-sheet engine, which does the printing. The table is built on the first call and shared by
 * later ones.
 */
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaSormaki.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar.h"

void ImprimeNotaAvulsaSormaki(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using namespace avulsa::folha;
    // Pairs are {row, column}: {12, 138} could not be read the other way on a sheet of 66 rows by
    // 160 columns. The 13 body rows from row 21 end on row 33, clear of the totals on 41 and 43.
    // Body text 150 wide from column 9 ends in column 158, so widening it by more than two columns
    // would pass the sheet's edge.
    static const FormaUnica kSormaki{
        .linhas = 66, .colunas = 160, .comentario = "", .valorSubstituicao = false,
        .xx = {4, 96}, .numero = {4, 128}, .natureza = {9, 1}, .cfop = {9, 52}, .nome = {12, 1},
        .documento = {12, 96}, .emissao = {12, 138}, .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 111},
        .saida = {14, 138}, .cidade = {16, 1}, .fone = {16, 68}, .uf = {16, 89}, .inscricao = {16, 96}, .hora = {},
        .titulos = {}, .extenso = false, .titulosDoExtenso = {},
        .linhaItens = 21, .cCodigo = 1, .cDescricao = 9, .cQuantidade = 0, .cClassificacao = 76, .cSituacao = 84,
        .cUnidade = 93, .cPeso = 97, .cUnitario = 108, .tUnitario = 10, .cTotal = 127, .cIcms = 145, .cIpi = 0,
        .mascaraPeso = "#####.00", .larguraCorpo = 150, .colunaCorpo = 9, .larguraGrupo = 143, .colunaGrupo = 9,
        .colunaGrupoSeguinte = 9, .colunaFrete = 11,
        .linhaTotais1 = 41, .linhaTotais2 = 43, .colunasTotais = {19, 50, 85, 115, 140},
        .transporte = {{46, 2}, {46, 73}, {46, 79}, {46, 105},
                        {48, 2}, {48, 70}, {48, 97}, {48, 105},
                        {50, 11}, {50, 20}, {50, 105}, {50, 138}},
        .produtor = {}, .pedacoProdutor = 0, .produtorNaEmpresa15 = true,
        .linhaDetalhamento = 0, .colunasDetalhamento = {}, .adicionaisAposDetalhamento = false,
        .colunaAdicionais = 0, .larguraAdicionais = 0, .pedacosAdicionais = 0,
        .linhaClassificacoes = 0, .colunasClassificacoes = {},
        .canhotoData = {}, .canhotoCliente = {}, .canhotoTotal = {}, .canhotoNumero = {},
        .larguraCanhotoCliente = 0, .linhaListaInferior = 0,
        .limiteCorpo = 13, .linhaVaziaAbaixoDe = 12, .tCodigo = 5, .descricaoInteira = true,
        .linhaRecebiveisCorridos = 18, .substituicaoFixa = true, .mascaraPesoTotal = "###.000", .seis = true,
        .unidadeDoItem = true};
    Imprime(janela, rd, kSormaki);
}
