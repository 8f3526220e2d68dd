/*
 * Gives the single-sheet stand-alone form its Soltari layout. The function fills a constant table
 * of rows, columns and widths and hands it, with the window and the printer, to Imprime from
 * avulsa::folha, which does the printing.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Soltari.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar.h"

void ImprimeNotaAvulsaQuenvarSoltari(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using namespace avulsa::folha;
    // Neighbouring boxes share rows, so widths and columns have to be changed together. At one
    // character a column, additional text of 48 from column 5 ends at column 52, just before the
    // detail table's first column, 54; the stub's customer name of 52 from column 36 ends at 87,
    // before the total at 90. The titles are listed left place, then right, on rows 17 and 18,
    // with a fifth on the right of row 19.
    static const FormaUnica kSoltari{
        .linhas = 96, .colunas = 150, .comentario = "", .valorSubstituicao = false,
        .xx = {3, 87}, .numero = {3, 120}, .natureza = {8, 5}, .cfop = {8, 48}, .nome = {11, 5},
        .documento = {11, 92}, .emissao = {11, 123}, .endereco = {13, 5}, .bairro = {13, 81}, .cep = {13, 104},
        .saida = {13, 123}, .cidade = {15, 5}, .fone = {15, 61}, .uf = {15, 83}, .inscricao = {15, 92},
        .hora = {15, 123},
        .titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}},
        .extenso = false, .titulosDoExtenso = {},
        .linhaItens = 21, .cCodigo = 6, .cDescricao = 16, .cQuantidade = 68, .cClassificacao = 0, .cSituacao = 78,
        .cUnidade = 82, .cPeso = 91, .cUnitario = 104, .tUnitario = 12, .cTotal = 122, .cIcms = 134, .cIpi = 0,
        .mascaraPeso = "#####.00", .larguraCorpo = 122, .colunaCorpo = 16, .larguraGrupo = 122, .colunaGrupo = 16,
        .colunaGrupoSeguinte = 11, .colunaFrete = 16,
        .linhaTotais1 = 43, .linhaTotais2 = 45, .colunasTotais = {21, 46, 75, 101, 126},
        .transporte = {{48, 5}, {48, 89}, {48, 92}, {48, 120},
                        {50, 5}, {50, 74}, {50, 102}, {50, 120},
                        {52, 11}, {52, 32}, {52, 100}, {52, 120}},
        .produtor = {55, 5}, .pedacoProdutor = 48, .produtorNaEmpresa15 = true,
        .linhaDetalhamento = 55, .colunasDetalhamento = {54, 63, 76, 95, 111}, .adicionaisAposDetalhamento = false,
        .colunaAdicionais = 5, .larguraAdicionais = 48, .pedacosAdicionais = 6,
        .linhaClassificacoes = 62, .colunasClassificacoes = {54, 70, 86, 102},
        .canhotoData = {66, 20}, .canhotoCliente = {66, 36}, .canhotoTotal = {66, 90}, .canhotoNumero = {66, 118},
        .larguraCanhotoCliente = 52, .linhaListaInferior = 70};
    Imprime(janela, rd, kSoltari);
}
