/*
 * Gives the continuous stand-alone form its Parvone layout. The function holds no printing logic
 * of its own: it passes the window, the printer and a constant table of positions to Imprime from
 * avulsa::continuo, so a change here moves text on the paper and leaves the sequence of printing
 * alone.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Parvone.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Continuo.h"

void ImprimeNotaAvulsaQuenvarParvone(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using namespace avulsa::continuo;
    // Built on the first call and const afterwards, so later prints share it. Designated
    // initializers must follow the order in which FormaContinua declares its members, or the table
    // does not compile. The stars of the totals repeat the boxes of the totals: row 53, column 18
    // stands both in linhaTotais1 with colunasTotais1 and in {53, 18, "********"}, so moving a
    // total means changing both entries.
    static const FormaContinua kParvone{
        .linhaItens = 27, .limite = 24,
        .xx = {3, 104}, .numero = {1, 147}, .numeroPe = {81, 147}, .natureza = {9, 2}, .naturezaComp20 = true,
        .cfop = {9, 48}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150}, .saida = {16, 150},
        .endereco = {16, 3}, .bairro = {16, 90}, .cep = {16, 119}, .cidade = {19, 3}, .fone = {19, 66},
        .uf = {19, 95}, .hora = {19, 150}, .inscricao = {19, 103},
        .linhaExtenso = 0, .linhaTitulos = 22, .ultimaLinhaTitulos = 25, .cNumeroTitulo = 22, .cVencimento = 34,
        .cValor = 63,
        .cCodigo = 1, .cQuantidade = 53, .cClassificacao = 64, .cSituacao = 70, .cUnidade = 75, .cPeso = 79,
        .cUnitario = 88, .cTotal = 110, .cIcms = 132, .cIpi = 136, .cDescricao = 10, .cCorpo = 7, .cGrupo = 10,
        .cFrete = 0,
        .linhaTotais1 = 53, .linhaTotais2 = 56, .colunasTotais1 = {18, 45, 80, 110, 145},
        .colunasTotais2 = {19, 45, 80, 110, 145},
        .transporte = {{60, 3}, {60, 92}, {60, 98}, {60, 133},
                        {62, 3}, {62, 80}, {62, 119}, {62, 133},
                        {65, 11}, {65, 23}, {65, 117}, {65, 145}},
        .produtor = {68, 3}, .produtorEmpresa9 = nullptr, .linhaAdicionais = 69, .linhaDetalhamento = 70,
        .colunasDetalhamento = {3, 10, 26, 44, 60},
        .linhaClassificacoes = 73, .colunaClassificacoes = 3, .classificacoesPorLinha = 1,
        .canhotoCliente = {84, 2}, .canhotoTotal = {84, 68}, .canhotoNumero = {},
        .estrelas = {{53, 18, "********"}, {53, 45, "********"}, {53, 80, "********"}, {53, 110, "********"},
                     {53, 145, "********"}, {56, 19, "********"}, {56, 45, "********"}, {56, 80, "********"},
                     {56, 110, "********"}, {56, 145, "********"}, {60, 2, "********"}, {60, 92, "*"},
                     {60, 98, "********"}, {60, 133, "********"}, {62, 3, "********"}, {62, 80, "********"},
                     {62, 119, "**"}, {62, 133, "********"}, {65, 5, "********"}, {65, 23, "********"},
                     {65, 117, "********"}, {65, 145, "********"}}};
    Imprime(janela, rd, kParvone);
}
