/*
 * Prints the selected stand-alone invoices on Calvimor's continuous stationery by handing one
 * constant table of rows and columns to the shared engine in avulsa::continuo, which does the
 * querying, paging and printing.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Calvimor.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Continuo.h"

void ImprimeNotaAvulsaQuenvarCalvimor(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using namespace avulsa::continuo;
    // Static because the engine keeps a reference to the table during the run. Rows depend on one
    // another: 25 body rows below row 26 end at 51, just above the totals on 52, and the
    // additional notes print on 66 and 67, one and two rows below linhaAdicionais, just above the
    // breakdown on 68. A description piece of 45 characters from column 14 ends at 58, before the
    // quantity at 61. cIpi 0 leaves the IPI column out. Moving a box also means moving its entry
    // in estrelas, which repeats the coordinates by hand.
    static const FormaContinua kCalvimor{
        .linhaItens = 26, .limite = 25,
        .xx = {2, 102}, .numero = {3, 147}, .numeroPe = {83, 147}, .natureza = {9, 3}, .naturezaComp20 = false,
        .cfop = {9, 55}, .nome = {12, 3}, .documento = {12, 104}, .emissao = {12, 150}, .saida = {14, 150},
        .endereco = {14, 3}, .bairro = {14, 90}, .cep = {14, 119}, .cidade = {16, 3}, .fone = {16, 66},
        .uf = {16, 95}, .hora = {16, 150}, .inscricao = {16, 103},
        .linhaExtenso = 18, .linhaTitulos = 19, .ultimaLinhaTitulos = 24, .cNumeroTitulo = 107, .cVencimento = 130,
        .cValor = 149,
        .cCodigo = 2, .cQuantidade = 61, .cClassificacao = 71, .cSituacao = 79, .cUnidade = 89, .cPeso = 100,
        .cUnitario = 120, .cTotal = 140, .cIcms = 153, .cIpi = 0, .cDescricao = 14, .cCorpo = 7, .cGrupo = 14,
        .cFrete = 11,
        .linhaTotais1 = 52, .linhaTotais2 = 54, .colunasTotais1 = {19, 50, 85, 115, 145},
        .colunasTotais2 = {19, 50, 85, 115, 145},
        .transporte = {{58, 3}, {58, 99}, {58, 107}, {58, 133},
                        {60, 3}, {60, 96}, {60, 127}, {60, 130},
                        {62, 11}, {62, 23}, {62, 125}, {62, 149}},
        .produtor = {64, 3}, .produtorEmpresa9 = "OMBRITO. IND. COM. ALIM. LTDA.", .linhaAdicionais = 65,
        .linhaDetalhamento = 68, .colunasDetalhamento = {3, 12, 26, 46, 65},
        .linhaClassificacoes = 71, .colunaClassificacoes = 3, .classificacoesPorLinha = 1,
        .canhotoCliente = {84, 40}, .canhotoTotal = {84, 108}, .canhotoNumero = {69, 108},
        .estrelas = {{52, 19, "********"}, {52, 50, "********"}, {52, 85, "********"}, {52, 115, "********"},
                     {52, 145, "********"}, {54, 19, "********"}, {54, 50, "********"}, {54, 85, "********"},
                     {54, 115, "********"}, {54, 145, "********"}, {58, 3, "********"}, {58, 99, "*"},
                     {58, 107, "********"}, {58, 133, "********"}, {60, 3, "********"}, {60, 96, "********"},
                     {60, 126, "**"}, {60, 133, "********"}, {62, 11, "********"}, {62, 23, "********"},
                     {62, 125, "********"}, {62, 149, "********"}}};
    Imprime(janela, rd, kCalvimor);
}
