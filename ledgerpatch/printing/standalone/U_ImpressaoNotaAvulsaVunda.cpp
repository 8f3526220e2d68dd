/*
 * Describes the sheet in one constant map, built on the first call, and has the Trelbom engine
 * print the window's invoices with it.
 */
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaVunda.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Trelbom.h"

void ImprimeNotaAvulsaVunda(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using avulsa::trelbom::Mapa;
    // The thirteen header pairs are {row, column} without names, so their order alone ties each to
    // its field; insert or swap none. Items start on row 31 and totals on 58, which leaves 27 rows
    // between.
    static const Mapa kVunda{
        .xx = {}, .numero = {1, 127}, .numeroExpandido = true,
        .cabecalho = {{11, 12}, {11, 58}, {15, 12}, {15, 110}, {15, 149}, {18, 12}, {18, 86},
                      {18, 120}, {18, 149}, {20, 12}, {20, 66}, {20, 97}, {20, 104}},
        .linhaTitulos = 23, .linhaItens = 31, .linhaTotais1 = 58, .linhaTotais2 = 61,
        .transporte = {.transportadora = {65, 12}, .tipoFrete = {65, 102}, .placa = {65, 107}, .cgc = {65, 133},
                       .endereco = {67, 12}, .cidade = {67, 87}, .uf = {67, 127}, .inscricao = {67, 133},
                       .volumes = {70, 15}, .especie = {70, 28}, .bruto = {70, 120}, .liquido = {70, 141}},
        .linhaAdicionais = 76, .linhaDetalhamento = 75, .linhaClassificacoes = 82, .semTransportadoraEmBranco = false};
    avulsa::trelbom::Imprime(janela, rd, kVunda);
}
