/*
 * Hands the window and the printer, with one constant table of positions and switches, to the
 * shared continuous-form engine, which does the printing. The table is a function-local static,
 * built on the first call and reused unchanged, so this code carries no state from one run to the
 * next.
 */
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaGlendorsQuillon.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Continuo.h"

void ImprimeNotaAvulsaGlendorsQuillon(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using namespace avulsa::continuo;
    // Positions are {row, column}: the star entries {59, 17} to {59, 150} repeat linhaTotais1 = 59
    // with its five columns, and row 61 does the same for the second totals row. Move a total and
    // its stars must move too, since the numbers are written out twice. With 32 lines from row 23
    // the items end on row 54, ahead of the totals. The designated names must keep the order in
    // which FormaContinua declares them, or this does not compile.
    static const FormaContinua kGlendors{
        .linhaItens = 23, .limite = 32,
        .xx = {3, 107}, .numero = {3, 147}, .numeroPe = {83, 147}, .natureza = {9, 1}, .naturezaComp20 = false,
        .cfop = {9, 62}, .nome = {12, 1}, .documento = {12, 112}, .emissao = {12, 142}, .saida = {14, 142},
        .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 120}, .cidade = {16, 1}, .fone = {16, 72},
        .uf = {16, 101}, .hora = {16, 142}, .inscricao = {16, 107},
        .linhaExtenso = 18, .linhaTitulos = 18, .ultimaLinhaTitulos = 24, .cNumeroTitulo = 107, .cVencimento = 130,
        .cValor = 149,
        .cCodigo = 1, .cQuantidade = 85, .cClassificacao = 66, .cSituacao = 73, .cUnidade = 79, .cPeso = 0,
        .cUnitario = 104, .cTotal = 136, .cIcms = 150, .cIpi = 157, .cDescricao = 10, .cCorpo = 7, .cGrupo = 11,
        .cFrete = 11,
        .linhaTotais1 = 59, .linhaTotais2 = 61, .colunasTotais1 = {17, 50, 82, 115, 150},
        .colunasTotais2 = {17, 50, 82, 115, 150},
        .transporte = {{64, 3}, {64, 101}, {64, 107}, {64, 135},
                        {66, 3}, {66, 76}, {66, 129}, {66, 135},
                        {68, 5}, {68, 27}, {68, 123}, {68, 150}},
        .produtor = {71, 3}, .produtorEmpresa9 = nullptr, .linhaAdicionais = 71, .linhaDetalhamento = 0,
        .colunasDetalhamento = {}, .linhaClassificacoes = 0, .colunaClassificacoes = 0, .classificacoesPorLinha = 1,
        .canhotoCliente = {83, 35}, .canhotoTotal = {83, 100}, .canhotoNumero = {},
        .estrelas = {{59, 17, "********"}, {59, 50, "********"}, {59, 82, "********"}, {59, 115, "********"},
                     {59, 150, "********"}, {61, 17, "********"}, {61, 50, "********"}, {61, 82, "********"},
                     {61, 115, "********"}, {61, 150, "********"}, {64, 3, "********"}, {64, 101, "*"},
                     {64, 107, "********"}, {64, 135, "********"}, {66, 3, "********"}, {66, 76, "********"},
                     {66, 129, "**"}, {66, 135, "********"}, {68, 5, "********"}, {68, 27, "********"},
                     {68, 125, "********"}, {68, 150, "********"}},
        .entregaPlantas = false, .numeroNegrito = true, .mascaraQuantidade = "000#.###", .produtorProprio = true};
    Imprime(janela, rd, kGlendors);
}
